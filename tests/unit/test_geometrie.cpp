// The board's three tables and the reset of the record.
#include <gtest/gtest.h>

#include "core/declarations.h"

namespace trivole {
namespace {

// The tables as printed in the rules: a row per point or per line.
constexpr octet voisins_attendus[24][4] = {
    {7, 1, 8, 99},    {0, 2, 99, 99},   {1, 3, 10, 99},   {2, 4, 99, 99},   {3, 5, 12, 99},
    {4, 6, 99, 99},   {5, 7, 14, 99},   {6, 0, 99, 99},   {15, 9, 16, 0},   {8, 10, 99, 99},
    {9, 11, 18, 2},   {10, 12, 99, 99}, {11, 13, 20, 4},  {12, 14, 99, 99}, {13, 15, 22, 6},
    {14, 8, 99, 99},  {23, 17, 8, 99},  {16, 18, 99, 99}, {17, 19, 10, 99}, {18, 20, 99, 99},
    {19, 21, 12, 99}, {20, 22, 99, 99}, {21, 23, 14, 99}, {22, 16, 99, 99},
};
// Each row is a line of three points, with the middle point first. For example, row 0 is {0,7,1},
// and 0 lists both 7 and 1 as neighbours.
constexpr octet trivoles_attendus[16][3] = {
    {0, 7, 1},    {2, 1, 3},    {4, 3, 5},    {6, 5, 7},    {8, 15, 9},   {10, 9, 11},
    {12, 11, 13}, {14, 13, 15}, {16, 23, 17}, {18, 17, 19}, {20, 19, 21}, {22, 21, 23},
    {14, 22, 6},  {8, 16, 0},   {10, 18, 2},  {12, 20, 4},
};
constexpr octet trivoles_de_case_attendus[24][2] = {
    {0, 13}, {0, 1}, {1, 14}, {1, 2},  {2, 15},  {2, 3},   {3, 12},  {0, 3},
    {4, 13}, {4, 5}, {5, 14}, {5, 6},  {6, 15},  {6, 7},   {7, 12},  {4, 7},
    {8, 13}, {8, 9}, {9, 14}, {9, 10}, {10, 15}, {10, 11}, {11, 12}, {8, 11},
};

// Declarations stores its tables as [slot][point] or [slot][line], so the indexes are swapped
// against the expected rows.
TEST(Geometrie, LesTroisTablesSontCellesDuPlateau) {
    Declarations d;
    d.init_jeu();
    for (int p = 0; p < 24; ++p) {
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(d.voisins[k][p], voisins_attendus[p][k]) << "point " << p << " slot " << k;
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(d.trivoles_de_case[k][p], trivoles_de_case_attendus[p][k]) << "point " << p;
    }
    for (int t = 0; t < 16; ++t) {
        for (int k = 0; k < 3; ++k) EXPECT_EQ(d.trivoles[k][t], trivoles_attendus[t][k]) << "trivole " << t;
    }
}

// Every slot after the first empty one must also be empty, and each real neighbour must list the
// point back.
TEST(Geometrie, LesVoisinsSontSymetriquesEtLesAucunViennentEnDernier) {
    Declarations d;
    d.init_jeu();
    for (int p = 0; p < 24; ++p) {
        bool aucun_vu = false;
        for (int k = 0; k < 4; ++k) {
            const octet q = d.voisins[k][p];
            if (q == AUCUN) {
                aucun_vu = true;
                continue;
            }
            // A real neighbour found after an empty slot fails here.
            EXPECT_FALSE(aucun_vu) << "point " << p;
            bool reciproque = false;
            // For example, point 8 lists 0, so 0 must list 8 in one of its four slots.
            for (int j = 0; j < 4; ++j) reciproque = reciproque || d.voisins[j][q] == p;
            EXPECT_TRUE(reciproque) << p << " and " << int(q);
        }
    }
}

// init_jeu must clear the board record and the phases. It must keep the neighbour tables and leave
// alone the fields that the start of a game sets.
TEST(Geometrie, InitJeuVideLeRecordEtNeToucheQueLesPhases) {
    Declarations d;
    d.init_jeu();
    d.plateau.loges[3] = 12;
    d.plateau.place_pion[12] = 3;
    d.plateau.rouges_par_trivole[1] = 2;
    d.plateau.bleus_par_trivole[5] = 1;
    d.plateau.pions_par_trivole[1] = 3;
    d.plateau.bleus_restants = 4;
    d.plateau.rouges_restants = 3;
    d.phase_bleu = SAUT;
    d.phase_rouge = GLISSE;
    d.etat = 13;
    d.bleus_poses = 7;
    d.prochain_rouge = 15;
    d.niveau = 2;
    d.qui = 1;
    d.pion_courant = 4;
    d.case_depart = 6;
    d.case_arrivee = 7;
    d.trouve = VRAI;
    d.trivole_a = 5;
    d.trivole_b = 6;
    // A copy taken before the second init_jeu, to show that the tables come out equal.
    const auto tables = d.voisins;

    d.init_jeu();

    for (octet v : d.plateau.loges) EXPECT_EQ(v, AUCUN);
    for (octet v : d.plateau.place_pion) EXPECT_EQ(v, AUCUN);
    for (int t = 0; t < 16; ++t) {
        EXPECT_EQ(d.plateau.rouges_par_trivole[t], 0);
        EXPECT_EQ(d.plateau.bleus_par_trivole[t], 0);
        EXPECT_EQ(d.plateau.pions_par_trivole[t], 0);
    }
    // Both reserves go back to nine pieces.
    EXPECT_EQ(d.plateau.bleus_restants, 9);
    EXPECT_EQ(d.plateau.rouges_restants, 9);
    EXPECT_EQ(d.phase_bleu, POSE);
    EXPECT_EQ(d.phase_rouge, POSE);
    EXPECT_EQ(d.voisins, tables);
    // What the start of a game sets for itself is left alone.
    EXPECT_EQ(d.etat, 13);
    EXPECT_EQ(d.bleus_poses, 7);
    EXPECT_EQ(d.prochain_rouge, 15);
    EXPECT_EQ(d.niveau, 2);
    EXPECT_EQ(d.qui, 1);
    EXPECT_EQ(d.pion_courant, 4);
    EXPECT_EQ(d.case_depart, 6);
    EXPECT_EQ(d.case_arrivee, 7);
    EXPECT_EQ(d.trouve, VRAI);
    EXPECT_EQ(d.trivole_a, 5);
    EXPECT_EQ(d.trivole_b, 6);
}

// Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and -27.5 gives -28. Values
// that are not halves round to the nearest integer: -2.6 gives -3 and 7.49 gives 7.
TEST(Arrondi, LesMoitiesVontAuPair) {
    EXPECT_EQ(arrondi(2.5), 2);
    EXPECT_EQ(arrondi(3.5), 4);
    EXPECT_EQ(arrondi(20.5), 20);
    EXPECT_EQ(arrondi(45.5), 46);
    EXPECT_EQ(arrondi(-27.5), -28);
    EXPECT_EQ(arrondi(-2.6), -3);
    EXPECT_EQ(arrondi(7.49), 7);
}

}  // namespace
}  // namespace trivole
