// What the benchmarks share: the system in memory with the report's file
// writes left out (so that the figures are the game's own work), and a run
// started like the program, with positions laid out directly.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/seance.h"
#include "platform/memory/services_memoire.h"
#include "tools/position.h"

namespace trivole::bench {

// The report's lines are built and encoded as usual, then dropped.
class ServicesSansFichier : public ServicesMemoire {
public:
    bool write_lines(std::string_view, FileMode, const std::vector<std::string>& lines) override {
        lignes += static_cast<long>(lines.size());
        return true;
    }
    long lignes = 0;
};

struct Banc {
    explicit Banc(ServicesMemoire& systeme) : seance(systeme) { seance.demarrer(); }

    // Each (piece, point) in play on its point, the record counted from it;
    // every other piece is off the board. A game runs.
    void position(const std::vector<std::pair<int, int>>& pieces) { disposer_position(jeu, pieces); }

    Seance seance;
    Fenetre& ui = seance.fenetre;
    Jeu& jeu = seance.jeu;
};

}  // namespace trivole::bench
