// TRIVOLE: the game in its Qt window.
#include <QApplication>
#include <QStyleFactory>

#include "core/jeu.h"
#include "platform/qt/qt_settings_store.h"
#include "platform/qt/services_qt.h"
#include "window/fenetre.h"
#include "window/qt/vue.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.trivole.Trivole"));
    // One look on every desktop: the window's colours are its own.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    trivole::QtSettingsStore reglages;
    trivole::ServicesQt systeme(reglages);
    trivole::Fenetre fenetre(systeme);
    trivole::VueQt vue(fenetre);
    systeme.set_fenetre(&vue);
    trivole::Jeu jeu(fenetre);
    fenetre.connect(&jeu);

    jeu.Form_Load();
    // Start-up refused the stored settings: the program ends there, unseen.
    if (systeme.ended()) return 1;

    vue.show();
    return QApplication::exec();
}
