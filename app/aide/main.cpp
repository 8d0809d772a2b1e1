// trivole-aide [--check] [DOCUMENT]
//
// Shows one of TRIVOLE's help documents (trivole.html when none is named) in
// a window of its own, in front and with the keyboard. The game starts it
// detached, so this window lives beside the game's and is not modal to it.
// One help at a time: started while a help is open on the same display, it
// hands that one the document, which comes forward with it, and ends with
// status 0 (see exemplaire.h). With --check nothing is shown:
// the program only tells whether it finds the document, for scripts and tests
// (exit 0 and the path on standard output, or exit 1 and the French message
// on standard error).
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "aide.h"
#include "app/signaux.h"
#include "exemplaire.h"

namespace {

enum Sortie { reussite = 0, introuvable = 1, mauvais_appel = 2 };

struct Appel {
    bool verification = false;
    QString document = QString::fromUtf8(trivole::aide::document_par_defaut);
    QString erreur;  // non-empty when the command line is refused
};

Appel lire_appel(const QStringList& arguments) {
    Appel appel;
    bool document_donne = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QLatin1String("--check")) {
            appel.verification = true;
        } else if (a.startsWith(QLatin1Char('-'))) {
            appel.erreur =
                QStringLiteral("Option inconnue : %1\nUsage : trivole-aide [--check] [DOCUMENT]").arg(a);
        } else if (document_donne) {
            appel.erreur =
                QStringLiteral("Un seul document à la fois.\nUsage : trivole-aide [--check] [DOCUMENT]");
        } else {
            appel.document = a;
            document_donne = true;
        }
    }
    if (appel.erreur.isEmpty() && !trivole::aide::nom_valide(appel.document)) {
        appel.erreur = trivole::aide::message_nom_refuse(appel.document);
    }
    return appel;
}

void ecrire_erreur(const QString& texte) { std::fprintf(stderr, "%s\n", texte.toLocal8Bit().constData()); }

// The document the command line asks for, found; or why not, in the exit
// status.
struct Document {
    QString chemin;  // empty when the call is refused or the file not found
    Sortie sortie = reussite;
};

// Reads the command line and looks for its document: the one path both modes
// take. A refusal is written on standard error and, for the viewer, which has
// a display, shown in a message box as well.
Document trouver(bool aussi_dans_une_boite) {
    const Appel appel = lire_appel(QCoreApplication::arguments());
    Document d{{}, mauvais_appel};
    QString erreur = appel.erreur;
    if (erreur.isEmpty()) {
        const QStringList dossiers =
            trivole::aide::dossiers_de_recherche(QCoreApplication::applicationDirPath());
        d.chemin = trivole::aide::chercher(appel.document, dossiers);
        d.sortie = d.chemin.isEmpty() ? introuvable : reussite;
        if (d.chemin.isEmpty()) erreur = trivole::aide::message_introuvable(appel.document, dossiers);
    }
    if (d.sortie != reussite) {
        ecrire_erreur(erreur);
        if (aussi_dans_une_boite) {
            QMessageBox::warning(nullptr, QString::fromUtf8(trivole::aide::titre), erreur);
        }
    }
    return d;
}

// Where this person's help on this display keeps its lock and its socket.
QString chemin_d_exemplaire() {
    const QString plateforme = QGuiApplication::platformName();
    const QString affichage = plateforme.startsWith(QLatin1String("wayland"))
                                  ? qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"))
                                  : qEnvironmentVariable("DISPLAY");
    return trivole::aide::chemin_d_exemplaire(
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), plateforme, affichage);
}

int verifier(int argc, char** argv) {
    QCoreApplication programme(argc, argv);
    const Document d = trouver(false);
    if (d.sortie == reussite) std::printf("%s\n", d.chemin.toLocal8Bit().constData());
    return d.sortie;
}

int afficher(int argc, char** argv) {
    QApplication programme(argc, argv);
    QApplication::setApplicationName(QStringLiteral("trivole-aide"));
    QApplication::setDesktopFileName(QStringLiteral(TRIVOLE_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/trivole-48.png")));
    const Document d = trouver(true);
    if (d.sortie != reussite) return d.sortie;

    std::optional<trivole::aide::ExemplaireUnique> exemplaire;
    if (const QString chemin = chemin_d_exemplaire(); !chemin.isEmpty()) {
        exemplaire.emplace(chemin);
        // A few seconds for a help that is starting, or busy, to answer;
        // past them this one shows a help of its own rather than none.
        if (exemplaire->demarrer(d.chemin.toUtf8(), 3000) == trivole::aide::ExemplaireUnique::Issue::transmis)
            return reussite;
    }
    trivole::aide::FenetreAide fenetre(d.chemin);
    if (exemplaire) {
        QObject::connect(
            &*exemplaire, &trivole::aide::ExemplaireUnique::demande, &fenetre,
            [&fenetre](const QByteArray& chemin) { fenetre.montrer(QString::fromUtf8(chemin)); });
    }
    // Ended by the system, it closes as Escape closes it, and the lock and
    // the socket go with it.
    trivole::fermer_a_la_demande_du_systeme(fenetre);
    fenetre.montrer();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // The mode must be known before the application object is made: the check
    // needs no display at all.
    for (int i = 1; i < argc; ++i) {
        if (QLatin1String(argv[i]) == QLatin1String("--check")) return verifier(argc, argv);
    }
    return afficher(argc, argv);
}
