// TRIVOLE: the game in its Qt window.
#include <QApplication>
#include <QStyleFactory>

#include "core/jeu.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_settings_store.h"
#include "window/qt/fenetre_qt.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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

    ui.fenetre().show();
    return QApplication::exec();
}
