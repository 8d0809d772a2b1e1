// The board, for every layer: its numbers, the turn states, and its shape as
// the three tables every rule reads. They are constants, made here once at
// compile time; the game's own copies are filled from them (init_jeu).
#pragma once

#include <array>
#include <cstdint>

namespace trivole {

using octet = std::uint8_t;

// The one value that means "none" in every table and register.
constexpr octet AUCUN = 99;

constexpr int cases_par_carre = 8;  // on each of the three nested squares
constexpr int nb_carres = 3;
constexpr int nb_cases = nb_carres * cases_par_carre;
constexpr int nb_trivoles = 16;
constexpr int cases_par_trivole = 3;  // a line is complete when it holds three pieces
constexpr int nb_voisins_max = 4;     // slots of a point's row of neighbours
constexpr int pions_par_camp = 9;
constexpr int nb_pions = 2 * pions_par_camp;
constexpr int premier_rouge = pions_par_camp;  // blue pieces come first, then red
constexpr bool est_rouge(int pion) { return pion >= premier_rouge; }
// A side down to three pieces jumps; at two it has lost.
constexpr int pions_pour_sauter = 3;
constexpr int pions_de_la_defaite = 2;

// Turn states.
namespace etats {
constexpr octet aucune_partie = 0;  // also while the computer opens a game
constexpr octet bleu_pose_apres_prise = 10;
constexpr octet bleu_pose = 11;
constexpr octet bleu_choisit = 12;
constexpr octet bleu_deplace = 13;
constexpr octet bleu_confisque = 18;
constexpr octet rouge_repond = 21;
}  // namespace etats

// Phases of either side.
constexpr octet POSE = 0, GLISSE = 1, SAUT = 2;

// The board's shape: voisins[slot][point] (the neighbours along the lines,
// AUCUN last), trivoles[k][trivole] (the three points of each line, in the
// order the computer scans them), trivoles_de_case[0 or 1][point] (the two
// lines through each point, lower number first).
struct Geometrie {
    std::array<std::array<octet, nb_cases>, nb_voisins_max> voisins{};
    std::array<std::array<octet, nb_trivoles>, cases_par_trivole> trivoles{};
    std::array<std::array<octet, nb_cases>, 2> trivoles_de_case{};
};

constexpr Geometrie geometrie = [] {
    Geometrie g;
    auto& voisins = g.voisins;
    constexpr int n = cases_par_carre;
    // Neighbours along the lines. Points run clockwise round each square from
    // the middle of its top side, so even points are middles of sides. Slots
    // 0 and 1 run round the square; slot 2 goes inward (outward from the
    // inner square), slot 3 outward from the middle square; missing
    // neighbours are AUCUN and always come last in a row.
    for (int p = 1; p < nb_cases; ++p) {
        voisins[0][p] = static_cast<octet>(p - 1);
        voisins[1][p] = static_cast<octet>(p + 1);
        const int carre = p / n;
        if (p % 2 == 1) {
            voisins[2][p] = AUCUN;
            voisins[3][p] = AUCUN;
        } else if (carre == 0) {
            voisins[2][p] = static_cast<octet>(p + n);
            voisins[3][p] = AUCUN;
        } else if (carre == 1) {
            voisins[2][p] = static_cast<octet>(p + n);
            voisins[3][p] = static_cast<octet>(p - n);
        } else {
            voisins[2][p] = static_cast<octet>(p - n);
            voisins[3][p] = AUCUN;
        }
    }
    voisins[0][0] = n - 1;
    voisins[1][0] = 1;
    voisins[2][0] = n;
    voisins[3][0] = AUCUN;
    // Close each square: its first point follows its last.
    for (int premier = n; premier < nb_cases; premier += n)
        voisins[0][premier] = static_cast<octet>(premier + n - 1);
    for (int premier = 0; premier < nb_cases; premier += n)
        voisins[1][premier + n - 1] = static_cast<octet>(premier);

    // Sides of the squares: the middle point, then its two corners.
    constexpr int nb_cotes = nb_cases / 2;
    for (int e = 0; e < nb_cases; e += 2) {
        g.trivoles[0][e / 2] = static_cast<octet>(e);
        g.trivoles[1][e / 2] = voisins[0][e];
        g.trivoles[2][e / 2] = voisins[1][e];
    }
    // Lines across the squares: from the middle square, inward, then outward.
    // The first of them is the left one, through point 14; the others start
    // at 8, 10 and 12 (the top, right and bottom middles of the middle square).
    for (int t = nb_cotes; t < nb_trivoles; ++t) {
        const int s = t == nb_cotes ? 2 * n - 2 : n + 2 * (t - nb_cotes - 1);
        g.trivoles[0][t] = static_cast<octet>(s);
        g.trivoles[1][t] = voisins[2][s];
        g.trivoles[2][t] = voisins[3][s];
    }

    // The two lines through each point, lower number first.
    for (int p = 0; p < nb_cases; ++p) {
        int trouvees = 0;
        for (int t = 0; t < nb_trivoles && trouvees < 2; ++t) {
            if (g.trivoles[0][t] == p || g.trivoles[1][t] == p || g.trivoles[2][t] == p) {
                g.trivoles_de_case[trouvees++][p] = static_cast<octet>(t);
            }
        }
    }
    return g;
}();

// The points with four neighbours: the middles of the middle square's sides.
constexpr bool quatre_voisins(int point) { return point < nb_cases && geometrie.voisins[3][point] != AUCUN; }

}  // namespace trivole
