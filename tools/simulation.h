// Seeded games of a random person against the computer, through the real
// handlers and the in-memory window, with every invariant checked after
// every event (each click, menu choice, scroll and timer tick).
//
// A run is a series of program runs ("séances"): each starts like the
// program (Form_Load, the settings that the previous run stored), plays a
// few games with the level changed between them, and ends through the exit
// panel or by closing the window. The report RAPPORT.TXT is written to the
// current directory and read back after every event.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "platform/settings_store.h"
#include "tools/invariants.h"

namespace trivole::outils {

struct Options {
    std::uint64_t graine = 1;
    int parties_par_niveau = 20;
    int actions_max = 3000;         // actions of the person in one game before giving it up
    std::ostream* trace = nullptr;  // one line per event when set
};

struct Bilan {
    struct ParNiveau {
        int parties = 0;  // games started at this level
        std::array<int, nb_fins> fins{};
        int abandonnees = 0;   // dropped by Départ or by leaving
        int trop_longues = 0;  // of which given up after too many actions
    };
    std::array<ParNiveau, 4> niveaux{};
    long evenements = 0;
    int seances = 0;
    int boites = 0;
    int bips = 0;
    // The first broken invariant: seed, event number and what broke.
    std::optional<std::string> faute;

    int total(Fin f) const;
};

Bilan simuler(const Options&);

// The bilan as a few lines of text: end counts per level.
void imprimer(std::ostream&, const Bilan&);

}  // namespace trivole::outils
