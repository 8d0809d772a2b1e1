// A game in the Qt window, offscreen, for the widget tests: the window, the
// game wired to it through a spy that records every event, settings in
// memory and a fresh current directory for the report.
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/jeu.h"
#include "platform/qt/qt_platform.h"
#include "platform/settings_store.h"
#include "window/controles.h"
#include "window/qt/fenetre_qt.h"

namespace trivole::test {

class ReglagesEnMemoire : public SettingsStore {
public:
    std::string read(std::string_view a, std::string_view s, std::string_view k,
                     std::string_view f) override {
        const auto it = valeurs.find(cle(a, s, k));
        return it == valeurs.end() ? std::string(f) : it->second;
    }
    void save(std::string_view a, std::string_view s, std::string_view k, std::string_view v) override {
        valeurs[cle(a, s, k)] = v;
    }
    static std::tuple<std::string, std::string, std::string> cle(std::string_view a, std::string_view s,
                                                                 std::string_view k) {
        auto bas = [](std::string_view t) {
            std::string r(t);
            for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return r;
        };
        return {std::string(a), bas(s), bas(k)};
    }
    std::map<std::tuple<std::string, std::string, std::string>, std::string> valeurs;
};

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
    explicit Partie(const Options& o) : ui(reglages), jeu(ui) {
        ancien_ = QDir::currentPath();
        QDir::setCurrent(dossier.path());
        for (const auto& [cle, valeur] : o.reglages) reglages.save(ui.program_name(), "config", cle, valeur);
        ui.forcer_largeur_ecran(o.ecran);
        if (o.jeu) espion.jeu = &jeu;
        ui.connect(&espion);
        if (o.charger) jeu.Form_Load();
        if (o.montrer) montrer();
    }
    ~Partie() { QDir::setCurrent(ancien_); }
    Partie(const Partie&) = delete;
    Partie& operator=(const Partie&) = delete;

    FenetreQt& fenetre() { return ui.fenetre(); }
    QWidget* widget(Control c) { return ui.fenetre().widget(c); }

    void montrer() {
        fenetre().show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre()));
    }

    // A click of the person at a window pixel: through the window system, so
    // that Qt itself finds the widget under the pointer.
    void cliquer(int x, int y) {
        QTest::mouseClick(fenetre().windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
    }
    void cliquer(Control c) {
        QWidget* w = widget(c);
        const QPoint centre = w->mapTo(&fenetre(), w->rect().center());
        cliquer(centre.x(), centre.y());
    }

    QTemporaryDir dossier;
    ReglagesEnMemoire reglages;
    QtPlatform ui;
    Jeu jeu;
    Espion espion;

private:
    QString ancien_;
};

inline QColor qcouleur(Couleur c) { return QColor(rouge_de(c), vert_de(c), bleu_de(c)); }

}  // namespace trivole::test
