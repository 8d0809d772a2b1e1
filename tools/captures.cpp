// trivole-captures: the pictures of the window in the README,
// docs/fenetre-grande.png and docs/fenetre-petite.png. In each layout the
// person starts, places a piece on point 2, the computer's reply runs to its
// end and AFFICHAGE shows the trivoles' numbers; the window is then taken as
// it stands, with no display needed:
//
//   QT_QPA_PLATFORM=offscreen build/tools/trivole-captures docs
//
// The clicks go through the window system, as a person's would, so that the
// pressed button keeps the keyboard's focus as it does on screen. The game
// runs in a scratch directory, where its report goes, with settings held in
// memory: the person's own are neither read nor changed.
#include <QApplication>
#include <QDir>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

#include "core/seance.h"
#include "platform/qt/services_qt.h"
#include "platform/settings_store.h"
#include "window/controles.h"
#include "window/fenetre.h"
#include "window/qt/vue.h"

namespace {

using namespace trivole;

// Screen widths, in pixels, that give each layout.
constexpr int ecran_large = 1280;
constexpr int ecran_petit = 640;

// A click of the person at the middle of a control.
void cliquer(VueQt& vue, const Fenetre& ui, Control c) {
    const Rect r = ui.area(c);
    QTest::mouseClick(vue.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(r.left + r.width / 2, r.top + r.height / 2));
}

// Plays the scene on a screen of the width given and saves the window to
// `fichier`; says what went wrong on standard error.
bool capturer(int ecran, const QString& fichier) {
    ReglagesEnMemoire reglages;
    ServicesQt systeme(reglages);
    Seance seance(systeme);
    Fenetre& ui = seance.fenetre;
    VueQt vue(ui, seance.parole, systeme);
    reglages.save(systeme.program_name(), "config", "qui", "1");  // the person starts
    systeme.force_screen_width(ecran);
    systeme.set_window(&vue);
    seance.demarrer();
    vue.show();
    if (!QTest::qWaitForWindowExposed(&vue)) {
        std::fprintf(stderr, "trivole-captures: the window was never shown\n");
        return false;
    }
    cliquer(vue, ui, ctl::BoutonDepart);
    cliquer(vue, ui, ctl::loge(2));
    if (!QTest::qWaitFor([&] { return !systeme.timer_enabled(Timer::cadence); })) {
        std::fprintf(stderr, "trivole-captures: the computer's move never ended\n");
        return false;
    }
    seance.jeu.mnuTrivoles_Click();
    if (!vue.grab().save(fichier)) {
        std::fprintf(stderr, "trivole-captures: cannot write %s\n", qPrintable(fichier));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr,
                     "usage: trivole-captures DIRECTORY\n"
                     "Writes fenetre-grande.png and fenetre-petite.png, the window in both layouts,\n"
                     "into DIRECTORY (docs/ for the README's pictures). Run it with\n"
                     "QT_QPA_PLATFORM=offscreen to need no display.\n");
        return 2;
    }
    QApplication app(argc, argv);
    // The window's look on every desktop, as the program sets it.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Named before the game moves into its scratch directory.
    const QDir dossier(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    const QString ancien = QDir::currentPath();
    QTemporaryDir brouillon;
    if (!brouillon.isValid() || !QDir::setCurrent(brouillon.path())) {
        std::fprintf(stderr, "trivole-captures: no scratch directory for the report\n");
        return 1;
    }
    const bool fait = capturer(ecran_large, dossier.filePath(QStringLiteral("fenetre-grande.png"))) &&
                      capturer(ecran_petit, dossier.filePath(QStringLiteral("fenetre-petite.png")));
    QDir::setCurrent(ancien);
    return fait ? 0 : 1;
}
