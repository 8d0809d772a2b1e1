// A game in the Qt window, offscreen, for the widget tests: a run over Qt's
// services with the window model's view, its events going to the game
// through a spy that records every one, settings in memory and a fresh
// current directory for the report.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "core/seance.h"
#include "platform/qt/services_qt.h"
#include "platform/settings_store.h"
#include "window/controles.h"
#include "window/fenetre.h"
#include "window/qt/vue.h"

namespace trivole::test {

// Records every event, then hands it to the game when there is one.
class Espion : public Events {
public:
    void click(Control c) override {
        clics.push_back(c);
        if (jeu != nullptr) jeu->click(c);
    }
    void tick(Timer t) override {
        if (avant_tick) avant_tick(t);
        ticks.push_back(t);
        if (jeu != nullptr) jeu->tick(t);
        if (apres_tick) apres_tick(t);
    }
    void menu(MenuItem m) override {
        menus.push_back(m);
        if (jeu != nullptr) jeu->menu(m);
    }
    void scroll_changed(int v) override {
        defilements.push_back(v);
        if (jeu != nullptr) jeu->scroll_changed(v);
    }
    void unload() override {
        ++dechargements;
        if (jeu != nullptr) jeu->unload();
    }

    Jeu* jeu = nullptr;
    std::vector<Control> clics;
    std::vector<Timer> ticks;
    std::vector<MenuItem> menus;
    std::vector<int> defilements;
    int dechargements = 0;
    std::function<void(Timer)> avant_tick, apres_tick;
};

// Screen widths, in pixels, that give each layout.
constexpr int ecran_large = 1280;
constexpr int ecran_petit = 640;

class Partie {
public:
    struct Options {
        int ecran = ecran_large;
        bool jeu = true;      // wire the game (else events are only recorded)
        bool charger = true;  // run Form_Load
        bool montrer = true;  // show the window and wait for it
        std::vector<std::pair<std::string, std::string>> reglages;  // key, value in section "config"
    };

    Partie() : Partie(Options{}) {}
    explicit Partie(const Options& o) : systeme(reglages), seance(systeme), vue(ui, parole, systeme) {
        ancien_ = QDir::currentPath();
        QDir::setCurrent(dossier.path());
        for (const auto& [cle, valeur] : o.reglages)
            reglages.save(systeme.program_name(), "config", cle, valeur);
        systeme.force_screen_width(o.ecran);
        systeme.set_window(&vue);
        if (o.jeu) espion.jeu = &jeu;
        seance.ecouter(&espion);
        if (o.charger) seance.demarrer();
        if (o.montrer) montrer();
    }
    ~Partie() { QDir::setCurrent(ancien_); }
    Partie(const Partie&) = delete;
    Partie& operator=(const Partie&) = delete;

    VueQt& fenetre() { return vue; }

    void montrer() {
        vue.show();
        QVERIFY(QTest::qWaitForWindowExposed(&vue));
    }

    // A click of the person at a window pixel, through the window system.
    void cliquer(int x, int y) {
        QTest::mouseClick(vue.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    // A click at the middle of a control.
    void cliquer(Control c) {
        const Rect r = ui.area(c);
        cliquer(r.left + r.width / 2, r.top + r.height / 2);
    }

    QTemporaryDir dossier;
    ReglagesEnMemoire reglages;
    ServicesQt systeme;
    Seance seance;
    Fenetre& ui = seance.fenetre;
    Parole& parole = seance.parole;
    Jeu& jeu = seance.jeu;
    VueQt vue;
    Espion espion;

private:
    QString ancien_;
};

inline QColor qcouleur(Couleur c) { return QColor(rouge_de(c), vert_de(c), bleu_de(c)); }

}  // namespace trivole::test
