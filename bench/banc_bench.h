// What the benchmarks share: the in-memory window with the report's file
// writes left out (so that the figures are the game's own work), and a game
// object started like the program, with positions laid out directly.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/jeu.h"
#include "platform/memory/memory_platform.h"

namespace trivole::bench {

// The report's lines are built and encoded as usual, then dropped.
class FenetreSansFichier : public MemoryPlatform {
public:
    bool write_lines(std::string_view, FileMode, const std::vector<std::string>& lines) override {
        lignes += static_cast<long>(lines.size());
        return true;
    }
    long lignes = 0;
};

struct Banc {
    explicit Banc(MemoryPlatform& fenetre) : ui(fenetre), jeu(fenetre) {
        ui.connect(&jeu);
        jeu.Form_Load();
    }

    // Each (piece, point) in play on its point, the record counted from it;
    // every other piece is off the board. A game runs.
    void position(std::initializer_list<std::pair<int, int>> pieces) {
        jeu.init_jeu();
        for (int id = 0; id < nb_pions; ++id) ui.set_enabled(ctl::pion(id), false);
        for (auto [id, p] : pieces) {
            jeu.plateau.loges[p] = static_cast<octet>(id);
            jeu.plateau.place_pion[id] = static_cast<octet>(p);
            ui.set_enabled(ctl::pion(id), true);
            ui.set_visible(ctl::pion(id), true);
            for (int k = 0; k < 2; ++k) {
                const int t = jeu.trivoles_de_case[k][p];
                ++jeu.plateau.pions_par_trivole[t];
                ++(est_rouge(id) ? jeu.plateau.rouges_par_trivole : jeu.plateau.bleus_par_trivole)[t];
            }
        }
        ui.set_text(ctl::StatutRouge, "GLISSE");
        ui.set_text(ctl::StatutBleu, "GLISSE");
    }

    MemoryPlatform& ui;
    Jeu jeu;
};

}  // namespace trivole::bench
