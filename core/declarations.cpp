#include "core/declarations.h"

#include <cmath>

namespace trivole {

long arrondi(double v) {
    double entier = std::floor(v);
    const double reste = v - entier;
    if (reste > 0.5 || (reste == 0.5 && std::fmod(entier, 2.0) != 0.0)) entier += 1.0;
    return static_cast<long>(entier);
}

void Declarations::init_jeu() {
    // Neighbours along the trivoles. Slots 0 and 1 run round the ring, slot 2
    // goes inward (outward from the inner ring), slot 3 outward from the middle
    // ring; missing neighbours are AUCUN and always come last in a row.
    for (int p = 1; p < nb_cases; ++p) {
        voisins[0][p] = static_cast<octet>(p - 1);
        voisins[1][p] = static_cast<octet>(p + 1);
        if (p % 2 == 1) {
            voisins[2][p] = AUCUN;
            voisins[3][p] = AUCUN;
        } else if (p < 7) {
            voisins[2][p] = static_cast<octet>(p + 8);
            voisins[3][p] = AUCUN;
        } else if (p <= 14) {
            voisins[2][p] = static_cast<octet>(p + 8);
            voisins[3][p] = static_cast<octet>(p - 8);
        } else {
            voisins[2][p] = static_cast<octet>(p - 8);
            voisins[3][p] = AUCUN;
        }
    }
    voisins[0][0] = 7;
    voisins[1][0] = 1;
    voisins[2][0] = 8;
    voisins[3][0] = AUCUN;
    // Close the three rings.
    voisins[0][8] = 15;
    voisins[0][16] = 23;
    voisins[1][7] = 0;
    voisins[1][15] = 8;
    voisins[1][23] = 16;

    // Sides of the squares: the middle point, then its two corners.
    for (int e = 0; e < nb_cases; e += 2) {
        trivoles[0][e / 2] = static_cast<octet>(e);
        trivoles[1][e / 2] = voisins[0][e];
        trivoles[2][e / 2] = voisins[1][e];
    }
    // Crossing lines: from the middle ring, inward, then outward. Line 12 is
    // the left one, through point 14; 13 to 15 start at 8, 10 and 12.
    for (int t = 12; t < nb_trivoles; ++t) {
        const int s = t == 12 ? 14 : 2 * (t - 9);
        trivoles[0][t] = static_cast<octet>(s);
        trivoles[1][t] = voisins[2][s];
        trivoles[2][t] = voisins[3][s];
    }

    // The two lines through each point, lower number first.
    for (int p = 0; p < nb_cases; ++p) {
        int trouvees = 0;
        for (int t = 0; t < nb_trivoles && trouvees < 2; ++t) {
            if (trivoles[0][t] == p || trivoles[1][t] == p || trivoles[2][t] == p) {
                trivoles_de_case[trouvees++][p] = static_cast<octet>(t);
            }
        }
    }

    plateau.place_pion.fill(AUCUN);
    plateau.loges.fill(AUCUN);
    plateau.rouges_par_trivole.fill(0);
    plateau.bleus_par_trivole.fill(0);
    plateau.pions_par_trivole.fill(0);
    plateau.bleus_restants = 9;
    plateau.rouges_restants = 9;

    phase_bleu = POSE;
    phase_rouge = POSE;
}

}  // namespace trivole
