#include "app/ligne_de_commande.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <cstdio>

namespace trivole {

namespace {

constexpr int ligne_refusee = 2;

void refuser(const QString& raison) {
    const QString ligne = QStringLiteral("trivole : %1 ; voyez trivole --help.\n").arg(raison);
    std::fputs(ligne.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// The arguments that name an option the game does not take, as they were
// typed: "-platform" rather than the eight letters the parser, which reads
// -abc as -a -b -c, finds unknown in it.
QStringList options_inconnues(const QStringList& arguments, const QStringList& noms_inconnus) {
    QStringList fautives;
    for (const QString& a : arguments.mid(1)) {
        if (a == QLatin1String("--")) break;
        if (!a.startsWith(u'-') || a == QLatin1String("-")) continue;
        const bool longue = a.startsWith(QLatin1String("--"));
        const QString noms = longue ? a.mid(2).section(u'=', 0, 0) : a.mid(1);
        const bool inconnue =
            longue ? noms_inconnus.contains(noms) : std::any_of(noms.begin(), noms.end(), [&](QChar c) {
                return noms_inconnus.contains(QString(c));
            });
        if (inconnue) fautives << a;
    }
    return fautives;
}

}  // namespace

std::optional<int> lire_la_ligne_de_commande(int& argc, char** argv) {
    // Started with nothing on its command line, as from the menu: nothing to
    // read, and the start-up spends nothing on it.
    if (argc <= 1) return std::nullopt;
    // A core application only: it opens no display, and it gives the parser
    // the arguments as the system encodes them and its --help-all Qt's own
    // options. It goes before the window's application is made.
    const QCoreApplication lecture(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trivole"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TRIVOLE_VERSION));

    QCommandLineParser analyse;
    analyse.setApplicationDescription(QStringLiteral(
        "Jeu de plateau de la famille du moulin, contre l'ordinateur, dans une seule fenêtre."));
    analyse.addHelpOption();
    analyse.addVersionOption();

    const QStringList arguments = QCoreApplication::arguments();
    if (!analyse.parse(arguments)) {
        const QStringList inconnues = analyse.unknownOptionNames();
        if (inconnues.isEmpty()) {
            // An option given a value it does not take, such as --help=x.
            refuser(QStringLiteral("ligne de commande refusée (%1)").arg(arguments.mid(1).join(u' ')));
        } else {
            QStringList noms = options_inconnues(arguments, inconnues);
            if (noms.isEmpty()) noms = inconnues;
            refuser((noms.size() == 1 ? QStringLiteral("option inconnue : %1")
                                      : QStringLiteral("options inconnues : %1"))
                        .arg(noms.join(QStringLiteral(", "))));
        }
        return ligne_refusee;
    }
    // The game opens no file and takes no argument.
    if (const QStringList en_trop = analyse.positionalArguments(); !en_trop.isEmpty()) {
        refuser(QStringLiteral("argument inattendu : « %1 », le jeu n'en prend aucun").arg(en_trop.first()));
        return ligne_refusee;
    }
    // Qt writes the help or the version on standard output, as it does for
    // every program, and ends with status 0.
    if (analyse.isSet(QStringLiteral("help")) || analyse.isSet(QStringLiteral("help-all")) ||
        analyse.isSet(QStringLiteral("version"))) {
        analyse.process(arguments);
        return 0;
    }
    return std::nullopt;
}

}  // namespace trivole
