// A position laid out directly, for tests and benchmarks: each (piece, point)
// put in play on its point, the record's counters rebuilt from it, every
// other piece off the board, and a game running.
#pragma once

#include <utility>
#include <vector>

#include "core/jeu.h"

namespace trivole {

inline void disposer_position(Jeu& jeu, const std::vector<std::pair<int, int>>& pieces) {
    Controls& ui = jeu.ui;
    Plateau& pl = jeu.plateau;
    jeu.init_jeu();
    for (int id = 0; id < nb_pions; ++id) ui.set_enabled(ctl::pion(id), false);
    for (auto [id, p] : pieces) {
        pl.loges[p] = static_cast<octet>(id);
        pl.place_pion[id] = static_cast<octet>(p);
        ui.set_enabled(ctl::pion(id), true);
        ui.set_visible(ctl::pion(id), true);
        ui.move(ctl::pion(id), ui.left(ctl::loge(p)) + 2, ui.top(ctl::loge(p)) + 2);
        for (int k = 0; k < 2; ++k) {
            const int t = jeu.trivoles_de_case[k][p];
            ++pl.pions_par_trivole[t];
            ++(est_rouge(id) ? pl.rouges_par_trivole : pl.bleus_par_trivole)[t];
        }
    }
    ui.set_text(ctl::StatutRouge, "GLISSE");
    ui.set_text(ctl::StatutBleu, "GLISSE");
}

}  // namespace trivole
