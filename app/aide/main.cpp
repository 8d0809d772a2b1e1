// trivole-aide [--check] [DOCUMENT]
//
// Shows one of TRIVOLE's help documents (trivole.html when none is named) in
// a window of its own. The game starts it detached, so this window lives
// beside the game's and is not modal to it. With --check nothing is shown:
// the program only tells whether it finds the document, for scripts and tests
// (exit 0 and the path on standard output, or exit 1 and the French message
// on standard error).
#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>
#include <QStringList>
#include <cstdio>

#include "aide.h"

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

int verifier(int argc, char** argv) {
    QCoreApplication programme(argc, argv);
    const Appel appel = lire_appel(QCoreApplication::arguments());
    if (!appel.erreur.isEmpty()) {
        ecrire_erreur(appel.erreur);
        return mauvais_appel;
    }
    const QStringList dossiers = trivole::aide::dossiers_de_recherche(QCoreApplication::applicationDirPath());
    const QString chemin = trivole::aide::chercher(appel.document, dossiers);
    if (chemin.isEmpty()) {
        ecrire_erreur(trivole::aide::message_introuvable(appel.document, dossiers));
        return introuvable;
    }
    std::printf("%s\n", chemin.toLocal8Bit().constData());
    return reussite;
}

int afficher(int argc, char** argv) {
    QApplication programme(argc, argv);
    QApplication::setApplicationName(QStringLiteral("trivole-aide"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.trivole.Trivole"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/images/trivole-48.png")));
    const QString titre = QString::fromUtf8(trivole::aide::titre);

    const Appel appel = lire_appel(QCoreApplication::arguments());
    if (!appel.erreur.isEmpty()) {
        ecrire_erreur(appel.erreur);
        QMessageBox::warning(nullptr, titre, appel.erreur);
        return mauvais_appel;
    }
    const QStringList dossiers = trivole::aide::dossiers_de_recherche(QCoreApplication::applicationDirPath());
    const QString chemin = trivole::aide::chercher(appel.document, dossiers);
    if (chemin.isEmpty()) {
        const QString message = trivole::aide::message_introuvable(appel.document, dossiers);
        ecrire_erreur(message);
        QMessageBox::warning(nullptr, titre, message);
        return introuvable;
    }
    trivole::aide::FenetreAide fenetre(chemin);
    fenetre.show();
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
