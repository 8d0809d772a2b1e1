#include "platform/fichiers.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <thread>

namespace trivole::fichiers {

namespace {

// Every open: never wait (a fifo with no reader, a device), never take a
// terminal for the process, never leak into a program started later.
constexpr int sans_attente = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::string systeme(const std::string& chemin, int erreur) { return chemin + " : " + std::strerror(erreur); }

std::string pas_un_fichier(const std::string& chemin) { return chemin + " n'est pas un fichier ordinaire"; }

std::string lien_d_autrui(const std::string& chemin) {
    return chemin + " est un lien d'un autre utilisateur dans un dossier partagé";
}

// Closes on every way out.
class Descripteur {
public:
    explicit Descripteur(int fd) : fd_(fd) {}
    ~Descripteur() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close went well: a close can be the
    // first to report a write that failed.
    bool fermer() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writes every byte, going on after a signal or a short write. False, with
// errno set, when a write fails or writes nothing.
bool tout_ecrire(int fd, std::string_view octets, const Ecriture& ecriture) {
    std::size_t fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = ecriture ? ecriture(fd, octets.data() + fait, octets.size() - fait)
                                   : ::write(fd, octets.data() + fait, octets.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        fait += static_cast<std::size_t>(n);
    }
    return true;
}

// Reads up to `taille_max` + 1 bytes: one more than allowed tells that the
// file is too large. False, with errno set, when a read fails.
bool lire_au_plus(int fd, std::size_t taille_max, std::string& octets) {
    octets.clear();
    char bloc[4096];
    while (octets.size() <= taille_max) {
        const ssize_t n = ::read(fd, bloc, sizeof bloc);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        octets.append(bloc, static_cast<std::size_t>(n));
    }
    return true;
}

enum class Lu { fait, erreur, pas_ordinaire };  // erreur: errno says why

// Opens a file without waiting and, when it is a regular file, reads up to
// `taille_max` + 1 bytes of it; `st` gets what it is.
Lu lire_ordinaire(const std::string& chemin, int drapeaux, std::size_t taille_max, std::string& octets,
                  struct stat& st) {
    Descripteur fd(::open(chemin.c_str(), O_RDONLY | drapeaux | sans_attente));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) return Lu::erreur;
    if (!S_ISREG(st.st_mode)) return Lu::pas_ordinaire;
    return lire_au_plus(fd.get(), taille_max, octets) ? Lu::fait : Lu::erreur;
}

// Opens a file of the program's for writing. A final link is followed only
// where the link rule allows it, looked at before the open (some kernels
// refuse such a link with a reason of their own) and again when a link has
// come since (a first open refuses to follow one).
int ouvrir_en_ecriture(const std::string& chemin, int drapeaux, Bilan& bilan) {
    auto refuser = [&](std::string raison) {
        bilan = Bilan::echec(std::move(raison));
        return -1;
    };
    if (lien_d_autrui_en_dossier_partage(chemin)) return refuser(lien_d_autrui(chemin));
    int fd = ::open(chemin.c_str(), drapeaux | sans_attente | O_NOFOLLOW, 0666);
    if (fd < 0 && errno == ELOOP) {
        if (lien_d_autrui_en_dossier_partage(chemin)) return refuser(lien_d_autrui(chemin));
        fd = ::open(chemin.c_str(), drapeaux | sans_attente, 0666);
    }
    if (fd < 0) return refuser(systeme(chemin, errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        bilan = Bilan::echec(pas_un_fichier(chemin));
        return -1;
    }
    return fd;
}

std::string dossier_de(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of('/');
    if (barre == std::string::npos) return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

// A new file beside `chemin`, complete and on disk, renamed over it.
Bilan remplacer_par_renommage(const std::string& chemin, std::string_view octets, mode_t droits) {
    std::string provisoire = chemin + ".XXXXXX";
    const int fd = ::mkostemp(provisoire.data(), O_CLOEXEC);
    if (fd < 0) return Bilan::echec(systeme(dossier_de(chemin), errno));
    const bool ecrit = ::fchmod(fd, droits) == 0 && tout_ecrire(fd, octets, {}) && ::fsync(fd) == 0;
    const int erreur = errno;
    // A close can be the first to report a write that failed.
    if (::close(fd) == 0 && ecrit && ::rename(provisoire.c_str(), chemin.c_str()) == 0) return {};
    const int raison = ecrit ? errno : erreur;
    ::unlink(provisoire.c_str());
    return Bilan::echec(systeme(chemin, raison));
}

// Rewrites a regular file through a descriptor: the same file, under every
// name it has. Should a write fail, the old contents are put back.
Bilan reecrire_sur_place(const std::string& chemin, std::string_view octets, int drapeaux) {
    Bilan bilan;
    Descripteur fd(ouvrir_en_ecriture(chemin, O_RDWR | drapeaux, bilan));
    if (fd.get() < 0) return bilan;
    std::string ancien;
    if (!lire_au_plus(fd.get(), taille_max_reglages, ancien)) return Bilan::echec(systeme(chemin, errno));
    auto ecrire = [&](std::string_view contenu) {
        return ::lseek(fd.get(), 0, SEEK_SET) == 0 && tout_ecrire(fd.get(), contenu, {}) &&
               ::ftruncate(fd.get(), static_cast<off_t>(contenu.size())) == 0;
    };
    if (!ecrire(octets) || ::fsync(fd.get()) != 0) {
        const int erreur = errno;
        if (ancien.size() <= taille_max_reglages) ecrire(ancien);
        return Bilan::echec(systeme(chemin, erreur));
    }
    if (!fd.fermer()) return Bilan::echec(systeme(chemin, errno));
    return {};
}

// The file name of the program a process runs, as Qt's QLockFile records it
// ("" when it cannot be told).
std::string nom_du_programme(pid_t pid) {
    const std::string lien = "/proc/" + std::to_string(pid) + "/exe";
    char cible[4096];
    const ssize_t n = ::readlink(lien.c_str(), cible, sizeof cible - 1);
    if (n <= 0) return {};
    std::string nom(cible, static_cast<std::size_t>(n));
    // A program rebuilt while it runs still runs.
    constexpr std::string_view efface = " (deleted)";
    if (nom.size() > efface.size() && nom.compare(nom.size() - efface.size(), efface.size(), efface) == 0) {
        nom.resize(nom.size() - efface.size());
    }
    return nom.substr(nom.find_last_of('/') + 1);
}

std::string nom_d_hote() {
    char nom[256] = {};
    if (::gethostname(nom, sizeof nom - 1) != 0) return {};
    return nom;
}

}  // namespace

bool lien_d_autrui_en_dossier_partage(const std::string& chemin) {
    struct stat lien {};
    if (::lstat(chemin.c_str(), &lien) != 0 || !S_ISLNK(lien.st_mode)) return false;
    struct stat dossier {};
    // A folder that cannot be looked at cannot be vouched for.
    if (::stat(dossier_de(chemin).c_str(), &dossier) != 0) return true;
    const bool partage = (dossier.st_mode & S_ISVTX) != 0 && (dossier.st_mode & S_IWOTH) != 0;
    return partage && lien.st_uid != ::geteuid() && lien.st_uid != dossier.st_uid;
}

Bilan ecrire_lignes(const std::string& chemin, FileMode mode, const std::vector<std::string>& lignes,
                    const Ecriture& ecriture) {
    std::string octets;
    for (const std::string& ligne : lignes) {
        octets += ligne;
        octets += "\r\n";
    }
    Bilan bilan;
    Descripteur fd(
        ouvrir_en_ecriture(chemin, O_WRONLY | O_CREAT | (mode == FileMode::append ? O_APPEND : 0), bilan));
    if (fd.get() < 0) return bilan;
    // Emptied only now that it is known to be a regular file.
    if (mode == FileMode::output && ::ftruncate(fd.get(), 0) != 0)
        return Bilan::echec(systeme(chemin, errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return Bilan::echec(systeme(chemin, errno));
    if (!tout_ecrire(fd.get(), octets, ecriture)) {
        const int erreur = errno;
        if (::ftruncate(fd.get(), st.st_size) != 0) {
            return Bilan::echec(systeme(chemin, erreur) + ", et le groupe écrit en partie y reste");
        }
        return Bilan::echec(systeme(chemin, erreur));
    }
    if (!fd.fermer()) return Bilan::echec(systeme(chemin, errno));
    return {};
}

Bilan lire_reglages(const std::string& chemin, std::string& octets) {
    struct stat st {};
    switch (lire_ordinaire(chemin, 0, taille_max_reglages, octets, st)) {
        case Lu::erreur:
            octets.clear();
            return errno == ENOENT ? Bilan{} : Bilan::echec(systeme(chemin, errno));
        case Lu::pas_ordinaire: return Bilan::echec(pas_un_fichier(chemin));
        case Lu::fait: break;
    }
    if (octets.size() <= taille_max_reglages) return {};
    return Bilan::echec(chemin + " est bien plus grand qu'un fichier de réglages (plus de " +
                        std::to_string(taille_max_reglages) + " octets), il est tenu pour abîmé");
}

Bilan remplacer_reglages(const std::string& chemin, std::string_view octets) {
    struct stat st {};
    if (::lstat(chemin.c_str(), &st) != 0) {
        if (errno != ENOENT) return Bilan::echec(systeme(chemin, errno));
        const mode_t masque = ::umask(0);
        ::umask(masque);
        return remplacer_par_renommage(chemin, octets, 0666 & ~masque);
    }
    if (S_ISLNK(st.st_mode)) {
        if (lien_d_autrui_en_dossier_partage(chemin)) return Bilan::echec(lien_d_autrui(chemin));
        // What the link points to is looked at before it is opened.
        struct stat cible {};
        if (::stat(chemin.c_str(), &cible) == 0 && !S_ISREG(cible.st_mode)) {
            return Bilan::echec(pas_un_fichier(chemin));
        }
        // A link left dangling gets its file.
        return reecrire_sur_place(chemin, octets, O_CREAT);
    }
    if (!S_ISREG(st.st_mode)) return Bilan::echec(pas_un_fichier(chemin));
    if (st.st_nlink > 1) return reecrire_sur_place(chemin, octets, 0);
    // A rename would go through a file protected from writing: it stays.
    if (::faccessat(AT_FDCWD, chemin.c_str(), W_OK, AT_EACCESS) != 0)
        return Bilan::echec(systeme(chemin, errno));
    return remplacer_par_renommage(chemin, octets, st.st_mode & 07777);
}

Verrou::Verrou(std::string chemin, std::chrono::milliseconds attente) : chemin_(std::move(chemin)) {
    const auto fin = std::chrono::steady_clock::now() + attente;
    for (;;) {
        if (creer()) return;
        if (errno != EEXIST) {
            raison_ = systeme(chemin_, errno);
            return;
        }
        if (retirer_s_il_est_abandonne() && creer()) return;
        const auto maintenant = std::chrono::steady_clock::now();
        if (maintenant >= fin) {
            raison_ = chemin_ + " est tenu par un autre programme, ou n'est pas un verrou";
            return;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(std::chrono::milliseconds(10), fin - maintenant));
    }
}

Verrou::~Verrou() {
    if (tenu_) ::unlink(chemin_.c_str());
}

bool Verrou::creer() {
    Descripteur fd(::open(chemin_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | sans_attente, 0644));
    if (fd.get() < 0) return false;
    tenu_ = true;
    const std::string qui =
        std::to_string(::getpid()) + '\n' + nom_du_programme(::getpid()) + '\n' + nom_d_hote() + '\n';
    // Even without its contents the file keeps others out; only its age
    // would then tell that it was abandoned.
    tout_ecrire(fd.get(), qui, {});
    return true;
}

bool Verrou::retirer_s_il_est_abandonne() {
    struct stat st {};
    std::string texte;
    if (lire_ordinaire(chemin_, O_NOFOLLOW, 1024, texte, st) != Lu::fait) return false;
    std::string lignes[3];
    std::size_t debut = 0;
    for (std::string& ligne : lignes) {
        const std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) break;
        ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
    }
    const long pid = std::strtol(lignes[0].c_str(), nullptr, 10);
    bool abandonne =
        std::abs(std::difftime(std::time(nullptr), st.st_mtime)) > static_cast<double>(perime.count());
    if (!abandonne && pid > 0 && !lignes[2].empty() && lignes[2] == nom_d_hote()) {
        const pid_t processus = static_cast<pid_t>(pid);
        if (::kill(processus, 0) != 0 && errno == ESRCH) {
            abandonne = true;
        } else if (!lignes[1].empty()) {
            // The process id now belongs to another program.
            const std::string nom = nom_du_programme(processus);
            abandonne = !nom.empty() && nom != lignes[1];
        }
    }
    if (!abandonne) return false;
    // Removed only if it is still the file that was read.
    struct stat encore {};
    return ::lstat(chemin_.c_str(), &encore) == 0 && encore.st_ino == st.st_ino &&
           encore.st_dev == st.st_dev && ::unlink(chemin_.c_str()) == 0;
}

}  // namespace trivole::fichiers
