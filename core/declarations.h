// The values shared by every unit of the game: the board's geometry, the game
// record, the turn state and the move registers. One `Declarations` object
// holds them all (inside `Jeu`); the routines of every unit read and write
// them in place, as they take no arguments.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/plateau.h"
#include "platform/platform.h"

namespace trivole {

using Drapeau = std::int16_t;  // a flag: -1 true, 0 false
constexpr Drapeau VRAI = -1;
constexpr Drapeau FAUX = 0;

// The computer's levels run from 0 to the level bar's highest value.
constexpr int niveau_max = info(Kind::ScrollNiveau).max;

// The letters of the signature.
constexpr int nb_lettres = info(Kind::nom).count;

// The computer's move goes to its point in this many ticks of `cadence`.
constexpr int pas_du_trajet = 10;

struct Plateau {
    std::array<octet, nb_cases> loges;       // piece on each point, AUCUN = empty
    std::array<octet, nb_pions> place_pion;  // point of each piece, AUCUN = not placed
    std::array<octet, nb_trivoles> rouges_par_trivole;
    std::array<octet, nb_trivoles> bleus_par_trivole;
    std::array<octet, nb_trivoles> pions_par_trivole;
    octet bleus_restants;
    octet rouges_restants;
};

struct Declarations {
    // Geometry, filled by init_jeu from the board's tables (platform/plateau.h):
    // voisins[slot][point], trivoles[k][trivole], trivoles_de_case[0 or 1][point].
    decltype(Geometrie::voisins) voisins{};
    decltype(Geometrie::trivoles) trivoles{};
    decltype(Geometrie::trivoles_de_case) trivoles_de_case{};

    Plateau plateau{};

    octet bleus_poses = 0;
    // Id of the next red piece to place. After the placing phase nothing reads
    // it, so it stops one past the last red id instead of counting on forever.
    octet prochain_rouge = premier_rouge;
    octet etat = etats::aucune_partie;
    octet niveau = 0;
    octet trivole_a = 0;
    octet trivole_b = 0;
    octet phase_bleu = POSE;
    octet phase_rouge = POSE;
    octet pion_courant = 0;
    octet case_depart = AUCUN;
    octet case_arrivee = AUCUN;
    octet qui = 0;
    Drapeau trouve = FAUX;
    Drapeau mini = FAUX;
    Couleur fond_gauche = 0;
    Couleur fond_droite = 0;
    std::string reglage_niveau;
    std::string reglage_qui;
    Control pion_choisi{Kind::Bleu, 0};
    Control rond_choisi{Kind::rondBleu, 0};
    std::array<float, 6> trajet{};   // start left, top; target left, top; step x, y
    int pas = 0;                     // ticks of the running move animation
    std::array<octet, 3> lettres{};  // signature animation

    // Fills the three geometry tables, empties the record and resets both phases.
    void init_jeu();
};

// Rounds to the nearest whole number, halves to the even neighbour.
long arrondi(double v);

}  // namespace trivole
