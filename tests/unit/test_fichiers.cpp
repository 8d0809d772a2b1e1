// The report's and the settings' writers on real files, with whatever may
// stand at their path; a group cut short by a full disk; the settings lock.
//
// Every test here arms an alarm first: a writer that waits on a fifo or a
// lock for good is killed by it, and the test fails instead of hanging.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include "banc.h"
#include "platform/fichiers.h"

namespace trivole::test {
namespace {

namespace fs = std::filesystem;
using namespace ctl;

constexpr unsigned delai_sans_fin = 20;  // seconds: far beyond any wait of the program

class SansAttenteSansFin : public ::testing::Test {
protected:
    void SetUp() override { ::alarm(delai_sans_fin); }
    void TearDown() override { ::alarm(0); }
    DossierTemporaire dossier;
};

void ecrire(const fs::path& p, std::string_view contenu) { std::ofstream(p, std::ios::binary) << contenu; }

std::optional<passwd> nobody() {
    const passwd* p = ::getpwnam("nobody");
    if (p == nullptr) return std::nullopt;
    return *p;
}

// Runs `f` in a child process under the user nobody, and gives back what it
// returned: root may write in any folder, nobody may not.
bool comme_nobody(const std::function<bool()>& f) {
    const passwd n = *nobody();
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        const bool ok = ::setgid(n.pw_gid) == 0 && ::setuid(n.pw_uid) == 0;
        ::_exit(ok && f() ? 0 : 1);
    }
    int statut = 0;
    ::waitpid(enfant, &statut, 0);
    return WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
}

// What stands at the writers' path, what the writers do there, and what must
// hold afterwards.
struct Lieu {
    const char* nom;
    // Lays the case out in the folder `d` and gives the writers' path, or
    // sets `saut` to the reason the case cannot be made here.
    std::function<fs::path(const fs::path& d, std::string& saut)> preparer;
    bool ecrit;
    // After either writer, given the bytes it meant to write.
    std::function<void(const fs::path& d, const fs::path& chemin, const std::string& ecrits)> verifier;
    bool comme_nobody = false;  // when running as root, the writers run as nobody
};

const std::string ancien = "ancien\r\n";

void contient(const fs::path& p, const std::string& attendu) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(p))) << p;
    EXPECT_EQ(lire_fichier(p), attendu) << p;
}

std::vector<Lieu> lieux() {
    const bool root = ::geteuid() == 0;
    return {
        {"un fichier ordinaire",
         [](const fs::path& d, std::string&) {
             ecrire(d / "F", ancien);
             return d / "F";
         },
         true, [](const fs::path&, const fs::path& c, const std::string& e) { contient(c, e); }},
        {"rien", [](const fs::path& d, std::string&) { return d / "F"; }, true,
         [](const fs::path&, const fs::path& c, const std::string& e) { contient(c, e); }},
        {"une fifo sans lecteur",
         [](const fs::path& d, std::string&) {
             ::mkfifo((d / "F").c_str(), 0644);
             return d / "F";
         },
         false, [](const fs::path&, const fs::path& c, const std::string&) { EXPECT_TRUE(fs::is_fifo(c)); }},
        {"une fifo qu'un autre lit",
         [](const fs::path& d, std::string&) {
             ::mkfifo((d / "F").c_str(), 0644);
             // Held open (the descriptor ends with the test process).
             ::open((d / "F").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
             return d / "F";
         },
         false,
         [](const fs::path&, const fs::path& c, const std::string&) {
             EXPECT_TRUE(fs::is_fifo(c));
             const int fd = ::open(c.c_str(), O_RDONLY | O_NONBLOCK);
             char octet;
             EXPECT_LE(::read(fd, &octet, 1), 0) << "bytes went into the fifo";
             ::close(fd);
         }},
        {"un dossier",
         [](const fs::path& d, std::string&) {
             fs::create_directory(d / "F");
             return d / "F";
         },
         false,
         [](const fs::path&, const fs::path& c, const std::string&) {
             EXPECT_TRUE(fs::is_directory(c));
             EXPECT_TRUE(fs::is_empty(c));
         }},
        {"un lien vers un périphérique",
         [root](const fs::path& d, std::string& saut) {
             // As root, a device of the test's own: a writer that replaced it
             // would replace nothing of the system's.
             fs::path cible = "/dev/null";
             if (root) {
                 cible = d / "peripherique";
                 if (::mknod(cible.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
                     saut = "no device node can be made here (mknod refused)";
                 }
             }
             fs::create_symlink(cible, d / "F");
             return d / "F";
         },
         false,
         [](const fs::path&, const fs::path& c, const std::string&) {
             EXPECT_TRUE(fs::is_symlink(c));
             EXPECT_TRUE(fs::is_character_file(c)) << "the device was replaced";
         }},
        {"un lien à soi vers un fichier ordinaire",
         [](const fs::path& d, std::string&) {
             fs::create_directory(d / "ailleurs");
             ecrire(d / "ailleurs" / "cible", ancien);
             fs::create_symlink("ailleurs/cible", d / "F");
             return d / "F";
         },
         true,
         [](const fs::path& d, const fs::path& c, const std::string& e) {
             EXPECT_TRUE(fs::is_symlink(c));
             contient(d / "ailleurs" / "cible", e);
         }},
        {"un lien à soi dans un dossier partagé",
         [](const fs::path& d, std::string&) {
             ecrire(d / "cible", ancien);
             fs::create_symlink(d / "cible", d / "partage" / "F");
             return d / "partage" / "F";
         },
         true,
         [](const fs::path& d, const fs::path& c, const std::string& e) {
             EXPECT_TRUE(fs::is_symlink(c));
             contient(d / "cible", e);
         }},
        {"le lien d'un autre utilisateur dans un dossier partagé",
         [root](const fs::path& d, std::string& saut) {
             if (!root || !nobody()) {
                 saut = "a link owned by another user can only be made by root, with a user nobody";
                 return d / "F";
             }
             ecrire(d / "cible", ancien);
             fs::create_symlink(d / "cible", d / "partage" / "F");
             ::lchown((d / "partage" / "F").c_str(), nobody()->pw_uid, nobody()->pw_gid);
             return d / "partage" / "F";
         },
         false,
         [](const fs::path& d, const fs::path& c, const std::string&) {
             EXPECT_TRUE(fs::is_symlink(c));
             contient(d / "cible", ancien);
         }},
        {"rien, dans un dossier en lecture seule",
         [root](const fs::path& d, std::string& saut) {
             if (root && !nobody()) saut = "root writes in any folder, and there is no user nobody to be";
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
             return d / "F";
         },
         false,
         [](const fs::path& d, const fs::path& c, const std::string&) {
             EXPECT_FALSE(fs::exists(c));
             fs::permissions(d, fs::perms::owner_all, fs::perm_options::add);  // for the clean-up
         },
         true},
        {"un fichier à deux noms",
         [](const fs::path& d, std::string&) {
             ecrire(d / "autre_nom", ancien);
             fs::create_hard_link(d / "autre_nom", d / "F");
             return d / "F";
         },
         true,
         [](const fs::path& d, const fs::path& c, const std::string& e) {
             contient(c, e);
             EXPECT_TRUE(fs::equivalent(c, d / "autre_nom")) << "the two names were split";
             EXPECT_EQ(fs::hard_link_count(c), 2u);
         }},
    };
}

class Ecrivains : public SansAttenteSansFin {
protected:
    // A fresh folder for one writer on one case; "partage" inside it is
    // sticky and writable by all, like /tmp.
    fs::path nouveau_dossier() {
        const fs::path d = dossier.chemin() / std::to_string(compte_++);
        fs::create_directories(d / "partage");
        fs::permissions(d / "partage", fs::perms::all | fs::perms::sticky_bit);
        return d;
    }
    int compte_ = 0;
};

TEST_F(Ecrivains, ChacunNEcritQueDansUnFichierOrdinaire) {
    // Root reaches the folders of the cases as nobody too.
    fs::permissions(dossier.chemin(), fs::perms::others_exec, fs::perm_options::add);
    const bool root = ::geteuid() == 0;
    const std::string lignes_rapport = "A\r\nB\r\n";
    const std::string reglages = "[Config]\nNiveau=14713538\n";
    for (const Lieu& lieu : lieux()) {
        SCOPED_TRACE(lieu.nom);
        std::string saut;
        // The report: created or emptied, then a group appended.
        const fs::path d1 = nouveau_dossier();
        const fs::path c1 = lieu.preparer(d1, saut);
        if (!saut.empty()) {
            std::cout << "[  SKIPPED ] " << lieu.nom << ": " << saut << '\n';
            continue;
        }
        auto rapport = [&] {
            const bool sortie = fichiers::ecrire_lignes(c1, FileMode::output, {"A"}).reussi;
            const bool ajout = fichiers::ecrire_lignes(c1, FileMode::append, {"B"}).reussi;
            EXPECT_EQ(sortie, ajout);
            return sortie && ajout;
        };
        EXPECT_EQ(lieu.comme_nobody && root ? comme_nobody(rapport) : rapport(), lieu.ecrit);
        lieu.verifier(d1, c1, lignes_rapport);

        // The settings, replaced.
        const fs::path d2 = nouveau_dossier();
        const fs::path c2 = lieu.preparer(d2, saut);
        std::string raison;
        auto sauver = [&] {
            const fichiers::Bilan b = fichiers::remplacer_reglages(c2, reglages);
            raison = b.raison;
            return b.reussi;
        };
        EXPECT_EQ(lieu.comme_nobody && root ? comme_nobody(sauver) : sauver(), lieu.ecrit);
        lieu.verifier(d2, c2, reglages);
        // Nothing of the writer is left beside the file.
        EXPECT_EQ(std::distance(fs::directory_iterator(c2.parent_path()), {}),
                  std::distance(fs::directory_iterator(c1.parent_path()), {}));
        if (!lieu.ecrit && !lieu.comme_nobody) {
            EXPECT_NE(raison.find(c2.string()), std::string::npos) << raison;
        }
    }
}

// The kernel may refuse to follow another user's link by itself
// (protected_symlinks); the writers refuse it with their own reason, which
// shows that they do not rely on it.
TEST_F(Ecrivains, LeLienDAutruiEstRefuseParLaRegleDuProgramme) {
    const auto n = nobody();
    if (::geteuid() != 0 || !n) GTEST_SKIP() << "a link owned by another user can only be made by root";
    const fs::path d = nouveau_dossier();
    ecrire(d / "cible", ancien);
    const fs::path lien = d / "partage" / "F";
    fs::create_symlink(d / "cible", lien);
    ::lchown(lien.c_str(), n->pw_uid, n->pw_gid);
    EXPECT_TRUE(fichiers::lien_d_autrui_en_dossier_partage(lien));
    EXPECT_NE(fichiers::ecrire_lignes(lien, FileMode::append, {"x"}).raison.find("autre utilisateur"),
              std::string::npos);
    EXPECT_NE(fichiers::remplacer_reglages(lien, "x").raison.find("autre utilisateur"), std::string::npos);
    // The folder's owner's links are followed, as the kernel's rule has it;
    // so are links in a folder that is not writable by all.
    ::lchown(lien.c_str(), 0, 0);
    EXPECT_FALSE(fichiers::lien_d_autrui_en_dossier_partage(lien));
    fs::create_symlink(d / "cible", d / "G");
    ::lchown((d / "G").c_str(), n->pw_uid, n->pw_gid);
    EXPECT_FALSE(fichiers::lien_d_autrui_en_dossier_partage(d / "G"));
}

// A write(2) that takes `place` more bytes, then fails as a full disk does.
fichiers::Ecriture disque_de(std::size_t& place) {
    return [&place](int fd, const void* octets, std::size_t taille) -> ssize_t {
        if (place == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = ::write(fd, octets, std::min(taille, place));
        if (n > 0) place -= static_cast<std::size_t>(n);
        return n;
    };
}

TEST_F(SansAttenteSansFin, UnGroupeEcritEnPartieEstRetireEnEntier) {
    const fs::path f = dossier.chemin() / "RAPPORT.TXT";
    const std::string avant = octets({"====   ====   Séance de TRIVOLE   ===   ==="});
    const std::vector<std::string> groupe = {outils::en_cp1252("***   Début de partie   ***"), "Niveau 2"};
    const std::size_t taille_groupe = octets({"***   Début de partie   ***", "Niveau 2"}).size();
    // Nothing, within the first line, the line without its CR LF, without its
    // LF, the whole line, all but the last byte of the group.
    for (const std::size_t place : {std::size_t{0}, std::size_t{5}, std::size_t{27}, std::size_t{28},
                                    std::size_t{29}, taille_groupe - 1}) {
        SCOPED_TRACE(place);
        ecrire(f, avant);
        std::size_t reste = place;
        EXPECT_FALSE(fichiers::ecrire_lignes(f, FileMode::append, groupe, disque_de(reste)));
        EXPECT_EQ(reste, 0u);  // the disk did take that much
        EXPECT_EQ(lire_fichier(f), avant);
        // The next group starts a line of its own.
        EXPECT_TRUE(fichiers::ecrire_lignes(f, FileMode::append, {"ROUGE pose un pion en  0."}));
        EXPECT_EQ(lire_fichier(f), avant + octets({"ROUGE pose un pion en  0."}));
    }
    // A start that cannot write its banner leaves an empty report, not half of one.
    std::size_t reste = 10;
    EXPECT_FALSE(fichiers::ecrire_lignes(f, FileMode::output, {"====   ====   Séance"}, disque_de(reste)));
    EXPECT_EQ(lire_fichier(f), "");
}

// The system in memory writing through a disk that fills up when told to.
class DisqueQuiSeRemplit : public ServicesMemoire {
public:
    bool write_lines(std::string_view path, FileMode mode, const std::vector<std::string>& lines) override {
        if (!place) return ServicesMemoire::write_lines(path, mode, lines);
        return fichiers::ecrire_lignes(std::string(path), mode, lines, disque_de(*place)).reussi;
    }
    std::optional<std::size_t> place;  // what the disk still takes; none: no limit
};

TEST_F(SansAttenteSansFin, LaPartieContinueQuandLeDisqueSeRemplit) {
    DisqueQuiSeRemplit disque;
    Seance seance(disque);
    DisqueQuiSeRemplit* sys = &disque;
    Fenetre* ui = &seance.fenetre;
    Jeu& jeu = seance.jeu;
    seance.demarrer();
    auto fin_du_coup = [&] { seance.finir_le_coup(); };
    ui->click(BoutonDepart);
    fin_du_coup();
    // The person's line gets 10 bytes of the disk, the computer's reply none.
    sys->place = 10;
    ui->click(loge(5));
    fin_du_coup();
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_NE(sys->boxes[0].text.find("RAPPORT.TXT"), std::string::npos);
    EXPECT_EQ(jeu.plateau.loges[5], 0);
    EXPECT_EQ(jeu.plateau.loges[1], 10);  // red answered
    EXPECT_EQ(jeu.etat, 11);
    // Room again: the next lines follow the last whole line.
    sys->place.reset();
    ui->click(loge(6));
    fin_du_coup();
    EXPECT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(
        lire_fichier("RAPPORT.TXT"),
        octets({"====   ====   Séance de TRIVOLE   ===   ===", "***   Début de partie   ***", "Niveau 0",
                "ROUGE pose un pion en  0.", " BLEU pose un pion en  6.", "ROUGE pose un pion en  2."}));
}

std::string nom_d_hote() {
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return nom;
}

std::string ce_programme() { return fs::read_symlink("/proc/self/exe").filename().string(); }

// A process id that no process has any more.
pid_t pid_fini() {
    const pid_t enfant = ::fork();
    if (enfant == 0) ::_exit(0);
    ::waitpid(enfant, nullptr, 0);
    return enfant;
}

TEST_F(SansAttenteSansFin, LeVerrouNAttendQuUnTempsBorne) {
    const fs::path v = dossier.chemin() / "trivole.ini.lock";
    const std::string ici = nom_d_hote();
    auto verrou_de = [](long pid, const std::string& programme, const std::string& hote) {
        return std::to_string(pid) + '\n' + programme + '\n' + hote + '\n';
    };
    struct Cas {
        const char* nom;
        std::function<void()> preparer;
        bool pris;
    };
    const Cas cas[] = {
        {"rien", [] {}, true},
        {"un dossier", [&] { fs::create_directory(v); }, false},
        {"une fifo", [&] { ::mkfifo(v.c_str(), 0644); }, false},
        {"un lien", [&] { fs::create_symlink("ailleurs", v); }, false},
        {"le verrou frais d'un autre hôte", [&] { ecrire(v, verrou_de(1, "trivole", "autre-hote")); }, false},
        {"le verrou d'un autre hôte, vieux d'une minute",
         [&] {
             ecrire(v, verrou_de(1, "trivole", "autre-hote"));
             fs::last_write_time(v, fs::last_write_time(v) - std::chrono::minutes(1));
         },
         true},
        {"le verrou d'un programme qui tourne ici",
         [&] { ecrire(v, verrou_de(::getpid(), ce_programme(), ici)); }, false},
        {"le verrou d'un programme fini ici", [&] { ecrire(v, verrou_de(pid_fini(), "trivole", ici)); },
         true},
        {"le verrou d'un numéro de processus repris par un autre programme",
         [&] { ecrire(v, verrou_de(::getpid(), "un-autre-programme", ici)); }, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fs::remove_all(v);
        c.preparer();
        const auto avant = fs::symlink_status(v).type();
        {
            const fichiers::Verrou verrou(v.string(), std::chrono::milliseconds(100));
            EXPECT_EQ(verrou.tenu(), c.pris) << verrou.raison();
            if (verrou.tenu()) {
                EXPECT_EQ(lire_fichier(v), verrou_de(::getpid(), ce_programme(), ici));
                // Another taker waits its time and goes without.
                const fichiers::Verrou second(v.string(), std::chrono::milliseconds(50));
                EXPECT_FALSE(second.tenu());
                EXPECT_NE(second.raison().find(v.string()), std::string::npos);
            }
        }
        if (c.pris) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(v))) << "the lock outlived its holder";
        } else {
            EXPECT_EQ(fs::symlink_status(v).type(), avant) << "what held the lock was removed";
        }
    }
}

}  // namespace
}  // namespace trivole::test
