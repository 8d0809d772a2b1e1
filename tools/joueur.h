// A person at the window, played by a seeded random generator: it looks at
// the board as the window shows it and acts only through the window, with
// clicks at pixels of points, pieces and buttons, and the level scroll bar.
//
// It plays with a purpose, so that games reach each of their ends: it
// prefers legal moves, completes its lines, blocks the computer's, takes a
// piece when it may, or on purpose boxes itself or the computer in. How it
// weighs these is its temperament, drawn again for every game.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/jeu.h"
#include "window/fenetre.h"

namespace trivole::outils {

// splitmix64: small, fast, and the same sequence on every machine.
class Hasard {
public:
    explicit Hasard(std::uint64_t graine) : etat_(graine) {}
    std::uint64_t suivant() {
        std::uint64_t z = (etat_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int entier(int n) {
        return n <= 1 ? 0 : static_cast<int>(suivant() % static_cast<std::uint64_t>(n));
    }                                                                                            // 0..n-1
    int entre(int a, int b) { return a + entier(b - a + 1); }                                    // a..b
    double reel() { return static_cast<double>(suivant() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    bool chance(double p) { return reel() < p; }
    template <typename T>
    const T& parmi(const std::vector<T>& v) {  // one element, v not empty
        return v[static_cast<std::size_t>(entier(static_cast<int>(v.size())))];
    }

private:
    std::uint64_t etat_;
};

enum class Temperament : std::uint8_t {
    hasard,    // any legal move
    glouton,   // completes its lines, blocks the computer's
    bloqueur,  // also takes the computer's room to slide
    casanier,  // takes its own room away: it ends up blocked
};
const char* nom_temperament(Temperament);

// A move the person means to make: from a point (AUCUN for a placement) to a point.
struct Projet {
    octet depart = AUCUN;
    octet arrivee = AUCUN;
};

class Joueur {
public:
    Joueur(Jeu& jeu, Fenetre& ui, Hasard& hasard) : jeu_(jeu), ui_(ui), h_(hasard) {}

    void nouvelle_partie();
    // Clicks at pixels through the window's hit-testing (the default), or
    // delivered straight to the control the pixel would reach.
    void par_pixels(bool oui) { par_pixels_ = oui; }
    Temperament temperament() const { return temperament_; }

    // One purposeful action for the turn state the window shows; false when
    // the state asks nothing of the person.
    bool jouer();

    // Clicks as the person makes them.
    void cliquer_case(int point);
    void cliquer_pion(int id);
    void cliquer(Control);          // anywhere inside the control, as the window shows it
    void cliquer_au_hasard();       // any pixel of the window
    void cliquer_n_importe_quoi();  // a point, a piece or a pixel, whatever the state

    // Legal moves of the blue side in the record (placements, slides or jumps).
    std::vector<Projet> coups_bleus() const;
    std::vector<int> rouges_prenables() const;

private:
    using Plateau24 = std::array<std::int8_t, nb_cases>;  // -1 empty, 0 blue, 1 red

    Plateau24 vue() const;
    int mobilite(const Plateau24&, int couleur) const;
    bool complete(const Plateau24&, int point, int couleur) const;
    double note(const Projet&);
    std::optional<Projet> meilleur(const std::vector<Projet>&);  // the best noted, first on a tie
    bool choisir_piece();
    bool choisir_arrivee();
    bool confisquer();

    Jeu& jeu_;
    Fenetre& ui_;
    Hasard& h_;
    Temperament temperament_ = Temperament::glouton;
    std::optional<Projet> projet_;
    bool par_pixels_ = true;
};

}  // namespace trivole::outils
