// TRIVOLE: the game in its Qt window.
#include <QApplication>
#include <QStyleFactory>

#include "app/affichage.h"
#include "app/signaux.h"
#include "core/jeu.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_settings_store.h"
#include "window/qt/fenetre_qt.h"

int main(int argc, char* argv[]) {
    // No display: one line in French and status 1, not Qt's abort.
    trivole::guetter_l_ouverture_de_l_affichage();
    QApplication app(argc, argv);
    trivole::affichage_ouvert();
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.trivole.Trivole"));
    // One look on every desktop: the window's colours are its own.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    trivole::QtSettingsStore reglages;
    trivole::QtPlatform ui(reglages);
    trivole::Jeu jeu(ui);
    ui.connect(&jeu);

    jeu.Form_Load();
    // Start-up refused the stored settings: the program ends there, unseen.
    if (ui.ended()) return 1;

    // Signals and the end of the session close the window as its close box does.
    trivole::fermer_a_la_demande_du_systeme(ui.fenetre());
    ui.fenetre().show();
    return QApplication::exec();
}
