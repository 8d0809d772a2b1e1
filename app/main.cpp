// TRIVOLE: the game in its Qt window.
#include <QApplication>
#include <QStyleFactory>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/affichage.h"
#include "app/ligne_de_commande.h"
#include "app/signaux.h"
#include "core/seance.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/services_qt.h"
#include "window/qt/accessible.h"
#include "window/qt/vue.h"

namespace {

// The game in its window, from start-up to the close: the status to end with.
int jouer() {
    trivole::QtSettingsStore reglages;
    trivole::ServicesQt systeme(reglages);
    trivole::Seance seance(systeme);
    trivole::VueQt vue(seance.fenetre, seance.parole, systeme);
    systeme.set_window(&vue);

    // Start-up refused the stored settings: the program ends there, unseen.
    if (!seance.demarrer()) return 1;

    // Signals and the end of the session close the window as its close box does.
    trivole::fermer_a_la_demande_du_systeme(vue);
    vue.show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    // --help, --version and a refused command line are answered before any
    // display is looked for.
    if (const std::optional<int> fin = trivole::lire_la_ligne_de_commande(argc, argv)) return *fin;
    // No display: one line in French and status 1, not Qt's abort.
    trivole::guetter_l_ouverture_de_l_affichage();
    QApplication app(argc, argv);
    trivole::affichage_ouvert();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(TRIVOLE_ID));
    // One look on every desktop: the window's colours are its own.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Screen readers see the window through objects made when they ask.
    trivole::installer_l_accessibilite();

    const int statut = jouer();
    // Qt 6.4's Wayland client now and then hangs for ever while it closes its
    // connection to the compositor (its event thread never leaves
    // wl_display_read_events), leaving an invisible process behind. All the
    // game keeps is written by now (the report after each group of lines,
    // the settings when the window closed): on Wayland the program ends here,
    // and the system closes the connection.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(statut);
    }
    return statut;
}
