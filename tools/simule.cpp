// trivole-simule: seeded games of a random person against the computer at
// every level, through the real handlers and the in-memory window, with the
// game's invariants checked after every event. Writes RAPPORT.TXT in the
// current directory.
#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>

#include "tools/simulation.h"

namespace {

// The exit statuses described here match the ones main returns.
const char* const aide =
    "usage: trivole-simule [--seed S] [--games N] [--max-actions N] [--trace] [--require-all-ends]\n"
    "\n"
    "Plays N games per level (0 to 3) of a random person against the computer, with\n"
    "real clicks on the in-memory window, clicks during the computer's moves, random\n"
    "presses of \"Départ\", level changes between games and several program runs. After\n"
    "every event it checks the game's invariants; the first broken one is printed with\n"
    "the seed and the event number, and the exit status is 1. RAPPORT.TXT is written to\n"
    "the current directory: run it in a scratch directory.\n"
    "\n"
    "  --seed S            the generator's seed (default 1); the same seed plays the same games\n"
    "  --games N           games per level (default 20)\n"
    "  --max-actions N     person's actions before a game is given up (default 3000)\n"
    "  --trace             one line per event on standard error\n"
    "  --require-all-ends  exit status 3 unless every one of the four ends was seen\n";

// Accepts only a nonempty run of decimal digits. A null pointer, an empty string, a sign or any
// other character makes it return false: "42" gives 42, while "-1" and "4x" are refused.
bool entier(const char* texte, std::uint64_t& valeur) {
    if (texte == nullptr || *texte == '\0') return false;
    valeur = 0;
    for (const char* c = texte; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return false;
        valeur = valeur * 10 + static_cast<std::uint64_t>(*c - '0');
    }
    return true;
}

}  // namespace

// Exit status: 0 on success, 1 when an invariant broke, 2 on a bad argument, 3 when
// --require-all-ends finds an end never seen.
int main(int argc, char** argv) {
    using namespace trivole::outils;
    Options options;
    bool toutes_les_fins = false;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* suivant = i + 1 < argc ? argv[i + 1] : nullptr;
        std::uint64_t v = 0;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::cout << aide;
            return 0;
        } else if (std::strcmp(a, "--seed") == 0 && entier(suivant, v)) {
            options.graine = v;
            ++i;
        } else if (std::strcmp(a, "--games") == 0 && entier(suivant, v) && v <= 100000) {
            options.parties_par_niveau = static_cast<int>(v);
            ++i;
        } else if (std::strcmp(a, "--max-actions") == 0 && entier(suivant, v) && v > 0 && v <= 10000000) {
            options.actions_max = static_cast<int>(v);
            ++i;
        } else if (std::strcmp(a, "--trace") == 0) {
            options.trace = &std::cerr;
        } else if (std::strcmp(a, "--require-all-ends") == 0) {
            toutes_les_fins = true;
        } else {
            std::cerr << "trivole-simule: bad argument \"" << a << "\"\n" << aide;
            return 2;
        }
    }

    // The bilan is printed even when the run stopped on a broken invariant, with the counts up to
    // that point.
    const Bilan bilan = simuler(options);
    std::cout << "seed " << options.graine << ", " << options.parties_par_niveau << " games per level\n";
    imprimer(std::cout, bilan);
    if (bilan.faute) {
        std::cerr << "trivole-simule: invariant broken: " << *bilan.faute << '\n';
        return 1;
    }
    // All four ends are checked only when no invariant broke, so status 1 takes precedence over
    // status 3.
    if (toutes_les_fins) {
        for (int f = 0; f < nb_fins; ++f) {
            if (bilan.total(static_cast<Fin>(f)) == 0) {
                std::cerr << "trivole-simule: no game ended by \"" << nom_fin(static_cast<Fin>(f)) << "\"\n";
                return 3;
            }
        }
    }
    return 0;
}
