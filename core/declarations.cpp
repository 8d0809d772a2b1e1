/*
 * Rounds halves to the even neighbour, and clears the board record and both sides' phases before
 * each game.
 */
#include "core/declarations.h"

#include <cmath>

namespace trivole {

long arrondi(double v) {
    const double entier = std::floor(v);
    const double reste = v - entier;
    long n = static_cast<long>(entier);
    // Uses floor, so negatives work too: 2.5 stays 2, 3.5 becomes 4, and -2.5 (floor -3, remainder
    // 0.5, odd) becomes -2.
    if (reste > 0.5 || (reste == 0.5 && n % 2 != 0)) ++n;
    return n;
}

void Declarations::init_jeu() {
    voisins = geometrie.voisins;
    trivoles = geometrie.trivoles;
    trivoles_de_case = geometrie.trivoles_de_case;

    plateau.place_pion.fill(AUCUN);
    plateau.loges.fill(AUCUN);
    plateau.rouges_par_trivole.fill(0);
    plateau.bleus_par_trivole.fill(0);
    plateau.pions_par_trivole.fill(0);
    // decompter_prise counts these down on each capture.
    plateau.bleus_restants = pions_par_camp;
    plateau.rouges_restants = pions_par_camp;

    phase_bleu = POSE;
    phase_rouge = POSE;
}

}  // namespace trivole
