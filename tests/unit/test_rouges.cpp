// The computer: its choice of a placement, a slide or a jump at each level,
// the animation of its move and the hand-over, and its captures.
#include <cmath>

#include "banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

using Pieces = std::vector<std::pair<int, int>>;

class Rouges : public Banc {
protected:
    void SetUp() override {
        Banc::SetUp();
        ui->click(BoutonDepart);  // the computer opens on point 0
        fin_du_coup();
        debut = rapport().size();
    }
    // The computer's turn from the position, at the level: the move is chosen
    // and written, its animation started.
    void tour(const Pieces& pieces, octet phase_bleu, octet phase_rouge, int niveau) {
        situation(pieces, phase_bleu, phase_rouge, phase_bleu == POSE ? 11 : 21);
        // Once red has placed its pieces, those it has lost keep the point
        // they were taken on: here the highest empty point, apart from the
        // lines the tests complete, where a choice that forgot they are out
        // of play would find a move.
        if (phase_rouge != POSE) {
            octet vide = 23;
            while (jeu->plateau.loges[vide] != AUCUN) --vide;
            for (int id = premier_rouge; id < nb_pions; ++id) {
                if (!ui->enabled(rouge(id))) jeu->plateau.place_pion[id] = vide;
            }
        }
        jeu->niveau = static_cast<octet>(niveau);
        debut = rapport().size();
        jeu->joue_rouge();
    }
    std::string nouvelles_lignes() const { return rapport_depuis(debut); }
    // Every chooser leaves the move in the registers and points the chosen
    // piece and disc at the piece that moves.
    void verifier_registres(int id, int depart, int arrivee) const {
        EXPECT_EQ(jeu->pion_courant, id);
        EXPECT_EQ(jeu->case_depart, depart);
        EXPECT_EQ(jeu->case_arrivee, arrivee);
        EXPECT_EQ(jeu->pion_choisi, rouge(id));
        EXPECT_EQ(jeu->rond_choisi, rondRouge(id));
    }

    std::size_t debut = 0;
};

// ---- Placing.

struct Pose {
    const char* nom;
    int niveau;
    Pieces pieces;
    int arrivee;
    const char* ligne;
};
void PrintTo(const Pose& c, std::ostream* os) { *os << c.nom; }

class Placement : public Rouges, public ::testing::WithParamInterface<Pose> {};

TEST_P(Placement, LaCaseChoisie) {
    const Pose& c = GetParam();
    tour(c.pieces, POSE, POSE, c.niveau);
    const int id = jeu->prochain_rouge;
    verifier_registres(id, AUCUN, c.arrivee);
    EXPECT_TRUE(ui->enabled(rouge(id)));  // in play while still in its reserve slot
    EXPECT_EQ(ui->top(rouge(id)), haut_de_case(id - 9, false));
    EXPECT_EQ(nouvelles_lignes(), octets({c.ligne}));
    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[c.arrivee], id);
    EXPECT_EQ(jeu->prochain_rouge, id + 1);
}

// Blue 0 and 1 on 16 and 23 make trivole 8 blockable at 17; red 9 and 10 on 20
// and 19 make trivole 10 completable at 21.
INSTANTIATE_TEST_SUITE_P(
    Niveaux, Placement,
    ::testing::Values(
        Pose{"Niveau0Vide", 0, {}, 0, "ROUGE pose un pion en  0."},
        Pose{"Niveau1Vide", 1, {}, 0, "ROUGE pose un pion en  0."},
        Pose{"Niveau2Vide", 2, {}, 0, "ROUGE pose un pion en  0."},
        Pose{"Niveau3Vide", 3, {}, 8, "ROUGE pose un pion en  8."},
        // The middles of the sides, shared out so that nothing is to complete or block.
        Pose{"Niveau3MilieuxPris",
             3,
             {{0, 8}, {9, 16}, {1, 10}, {10, 18}, {2, 12}, {11, 20}, {3, 14}},
             23,
             "ROUGE pose un pion en 23."},
        Pose{"Niveau0NeCompletePas", 0, {{9, 20}, {10, 19}, {0, 4}}, 0, "ROUGE pose un pion en  0."},
        Pose{"Niveau1Complete", 1, {{9, 20}, {10, 19}, {0, 4}}, 21, "ROUGE pose un pion en 21."},
        Pose{"Niveau1NeBloquePas", 1, {{0, 16}, {1, 23}}, 0, "ROUGE pose un pion en  0."},
        Pose{"Niveau2Bloque", 2, {{0, 16}, {1, 23}}, 17, "ROUGE pose un pion en 17."},
        Pose{"Niveau2CompleterAvantBloquer",
             2,
             {{0, 16}, {1, 23}, {9, 20}, {10, 19}},
             21,
             "ROUGE pose un pion en 21."},
        Pose{"Niveau2LePremierTrivoleABloquer",
             2,
             {{0, 16}, {1, 23}, {2, 2}, {3, 3}},
             1,
             "ROUGE pose un pion en  1."},
        Pose{"Niveau3BloquerAvantLeParcours", 3, {{0, 16}, {1, 23}}, 17, "ROUGE pose un pion en 17."},
        Pose{"Niveau3CompleterAvantTout",
             3,
             {{0, 16}, {1, 23}, {9, 20}, {10, 19}},
             21,
             "ROUGE pose un pion en 21."},
        // Trivole 0 (0, 7, 1) holds red 9 and 10 but is full with blue 0 on 1:
        // only trivole 10 is left to complete.
        Pose{"Niveau1PasUnTrivoleDejaPlein",
             1,
             {{9, 0}, {10, 7}, {0, 1}, {11, 20}, {12, 19}},
             21,
             "ROUGE pose un pion en 21."},
        // Two crossing trivoles to complete and none along a side: 12 (14, 22,
        // 6) comes before 15 (12, 20, 4).
        Pose{"Niveau1DeuxTrivolesQuiTraversent",
             1,
             {{9, 14}, {10, 22}, {11, 12}, {12, 20}, {0, 0}, {1, 3}, {2, 9}, {3, 17}},
             6,
             "ROUGE pose un pion en  6."},
        // Blue 0 and 1 on 10 and 2: trivole 14 (10, 18, 2), a crossing one, is
        // the one to block.
        Pose{"Niveau2BloqueUnTrivoleQuiTraverse",
             2,
             {{0, 10}, {1, 2}, {9, 5}},
             18,
             "ROUGE pose un pion en 18."}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Rouges, LeParcoursDesCasesPreferees) {
    const int ordre[23] = {8, 10, 12, 14, 16, 18, 20, 23, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 22, 0, 2, 4, 6};
    position({});
    for (int k = 0; k < 23; ++k) {
        jeu->trouve = FAUX;
        jeu->pose_parcours();
        EXPECT_EQ(jeu->trouve, VRAI) << k;
        EXPECT_EQ(jeu->case_arrivee, ordre[k]) << k;
        jeu->plateau.loges[ordre[k]] = 0;  // taken: the next visit goes on
    }
    // Every visited point taken: nothing found, the last visit left behind.
    jeu->trouve = FAUX;
    jeu->pose_parcours();
    EXPECT_EQ(jeu->trouve, FAUX);
    EXPECT_EQ(jeu->case_arrivee, 8);
    // The chooser then takes the one point never visited.
    jeu->niveau = 3;
    jeu->prochain_rouge = 9;
    jeu->pose_rouge();
    EXPECT_EQ(jeu->case_arrivee, 21);
}

TEST_F(Rouges, LaNeuviemePoseFaitGlisserRougeDesLeChoix) {
    tour({{9, 0},
          {10, 1},
          {11, 2},
          {12, 3},
          {13, 4},
          {14, 5},
          {15, 6},
          {16, 7},
          {0, 8},
          {1, 9},
          {2, 10},
          {3, 11},
          {4, 12},
          {5, 13},
          {6, 14},
          {7, 15},
          {8, 16}},
         GLISSE, POSE, 0);
    EXPECT_EQ(jeu->pion_courant, 17);
    EXPECT_EQ(jeu->phase_rouge, GLISSE);
    EXPECT_EQ(ui->text(StatutRouge), "GLISSE");
    EXPECT_TRUE(sys->timer_enabled(Timer::cadence));
    fin_du_coup();
    // Past the placing phase the count stops one past the last red id.
    EXPECT_EQ(jeu->prochain_rouge, 18);
    jeu->etat = etats::rouge_repond;
    jeu->joue_rouge();  // red 17 slides from 17 to 18
    EXPECT_EQ(jeu->case_depart, 17);
    fin_du_coup();
    EXPECT_EQ(jeu->prochain_rouge, 18);
}

// ---- Sliding.

struct Glisse {
    const char* nom;
    int niveau;
    Pieces pieces;
    int depart, arrivee;
};
void PrintTo(const Glisse& c, std::ostream* os) { *os << c.nom; }

class Glissade : public Rouges, public ::testing::WithParamInterface<Glisse> {};

TEST_P(Glissade, LeCoupChoisi) {
    const Glisse& c = GetParam();
    tour(c.pieces, GLISSE, GLISSE, c.niveau);
    const int id = jeu->plateau.loges[c.depart];
    ASSERT_TRUE(est_rouge(id) && id < nb_pions);
    verifier_registres(id, c.depart, c.arrivee);
    EXPECT_EQ(nouvelles_lignes(), octets({"ROUGE glisse un pion de " + deux_chiffres(c.depart) + " à " +
                                          deux_chiffres(c.arrivee) + "."}));
    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[c.arrivee], id);
    EXPECT_EQ(jeu->plateau.loges[c.depart], AUCUN);
}

// Red 9 on 0 is hemmed in; red 10 on 8 may go to 15; red 11, 12 on 17, 19 and
// red 13 on 10 can complete trivole 9 at 18.
const Pieces premier_ou_complet{{9, 0}, {0, 7}, {1, 1}, {10, 8}, {11, 17}, {12, 19}, {13, 10}, {2, 22}};
// Trivole 5 (10, 9, 11) waits for 10; its candidates are 18 and 2 in slot order.
const Pieces candidats_18_2{{9, 9}, {10, 11}, {11, 18}, {12, 2}, {0, 20}, {1, 21}};
// Red on 16 and 0 around 8, and on 15 and 9: trivole 4 (8, 15, 9) is met first.
const Pieces trivole_13{{9, 16}, {10, 0}, {11, 15}, {12, 9}, {0, 22}};
// Trivole 4 waits for 9, whose only red neighbour is its own piece on 8.
const Pieces propre_trou{{9, 20}, {10, 8}, {11, 15}, {0, 10}};
// Trivole 2 (4, 3, 5) with 12 beside 4, and trivole 11 (22, 21, 23) with 14 beside 22.
const Pieces deux_a_completer{{9, 21}, {10, 23}, {11, 14}, {12, 3}, {13, 5}, {14, 12}, {0, 0}};
// Blue trivoles 0 (gap 1, no red beside it) and 8 (gap 17, red 10 on 18 beside
// it); red 9 on 20 comes first in a plain scan.
const Pieces a_bloquer{{0, 0}, {1, 7}, {2, 16}, {3, 23}, {9, 20}, {10, 18}};
// The same, and trivole 2 (4, 3, 5) completable by red 13 on 2 sliding to 3.
const Pieces bloquer_ou_completer{{0, 0},   {1, 7},  {2, 16}, {3, 23}, {9, 20},
                                  {10, 18}, {11, 4}, {12, 5}, {13, 2}};

// Trivole 5 waits for 10; candidate 1 is red 11 on 18, candidate 2 blue 8 on 2.
const Pieces bleu_8_candidat{{9, 9}, {10, 11}, {11, 18}, {8, 2}, {0, 20}, {1, 21}, {2, 6}, {3, 13}};
// Trivoles 0 (0, 7, 1) and 5 (10, 9, 11) both wait for a red piece, at 1 and
// at 11, and neither gap has a red neighbour off its own line: 1's is 2, 11's
// is 12, both empty. Point 11 lies beside 10, the first of trivole 5's own
// points, which must not be taken for trivole 0's. The first legal slide
// follows: red 9 from 0 to 1.
const Pieces deux_trous_sans_candidat{{9, 0}, {10, 7}, {11, 10}, {12, 9}, {0, 20}, {1, 22}, {2, 5}};
// Blue 0 and 1 on 16 and 0 leave 8 to block; red 10 on 15 is in its slot 0,
// red 9 on 9 in its slot 1. (Red 9 and 10 would complete trivole 4 at 8, but
// its other neighbours 16 and 0 are blue.)
const Pieces deux_voisins_rouges{{0, 16}, {1, 0}, {2, 20}, {9, 9}, {10, 15}, {11, 4}};
// Blue 0 and 1 on 15 and 9 leave 8 to block; its only red neighbour, red 9 on
// 0, is in slot 3, past the empty 16 in slot 2.
const Pieces voisin_de_l_autre_carre{{0, 15}, {1, 9}, {2, 20}, {9, 0}, {10, 5}, {11, 21}};
// Blue trivoles 0 (gap 1, red 9 on 2 beside it), 8 (gap 17, red 10 on 18
// beside it) and 13 (gap 8, no red beside it); blue 4 on 10 keeps red 9 and
// 10 from completing trivole 14.
const Pieces deux_a_bloquer_en_rouge{{0, 0}, {1, 7}, {2, 16}, {3, 23}, {4, 10}, {9, 2}, {10, 18}, {11, 5}};
// Red 9 on 8 has only 0 free around it, in slot 3.
const Pieces libre_par_la_case_3{{9, 8}, {10, 9}, {11, 20}, {0, 15}, {1, 16}, {2, 22}};

INSTANTIATE_TEST_SUITE_P(
    Niveaux, Glissade,
    ::testing::Values(
        Glisse{"Niveau0LePremierPionLibre", 0, premier_ou_complet, 8, 15},
        Glisse{"Niveau1Complete", 1, premier_ou_complet, 10, 18},
        Glisse{"Niveau1LeSecondCandidat", 1, candidats_18_2, 2, 10},
        Glisse{"Niveau1LePremierCandidatSeul", 1, {{9, 9}, {10, 11}, {11, 18}, {0, 20}}, 18, 10},
        // Trivole 13 (8, 16, 0) waits for 8: candidate 1 is the empty 15,
        // candidate 2 red 11 on 9.
        Glisse{"Niveau1LeSecondCandidatSeul", 1, {{9, 16}, {10, 0}, {11, 9}, {0, 22}, {1, 3}, {2, 12}}, 9, 8},
        Glisse{"Niveau1Trivole4AvantTrivole13", 1, trivole_13, 0, 8},
        Glisse{"Niveau1Trivole13", 1, {{9, 16}, {10, 0}, {11, 15}, {0, 22}}, 15, 8},
        Glisse{"Niveau1JamaisDansSonPropreTrou", 1, propre_trou, 20, 19},
        Glisse{"Niveau1LePremierTrivole", 1, deux_a_completer, 12, 4},
        Glisse{"Niveau1NeBloquePas", 1, a_bloquer, 20, 19}, Glisse{"Niveau2Bloque", 2, a_bloquer, 18, 17},
        Glisse{"Niveau2CompleterAvantBloquer", 2, bloquer_ou_completer, 2, 3},
        Glisse{"Niveau3CompleterAvantBloquer", 3, bloquer_ou_completer, 2, 3},
        Glisse{"Niveau3UnSeulCandidat", 3, a_bloquer, 18, 17},
        // Gaps 1, 8, 17 (and 20, a fourth, ignored): the gap with four neighbours in place 1.
        Glisse{"Niveau3Place1",
               3,
               {{0, 0}, {1, 7}, {2, 15}, {3, 9}, {4, 18}, {5, 19}, {6, 21}, {9, 2}, {10, 16}, {11, 12}},
               16,
               8},
        // Gaps 1, 3 and 10 (trivole 3's gap 6 has no red neighbour: its place is reused).
        Glisse{"Niveau3Place2", 3, {{0, 0}, {1, 7}, {2, 4}, {3, 5}, {4, 9}, {5, 11}, {9, 2}}, 2, 10},
        // Gaps 1, 3, 6; a fourth, 10, is ignored: place 0.
        Glisse{"Niveau3QuatriemeIgnore",
               3,
               {{0, 0}, {1, 7}, {2, 4}, {3, 5}, {4, 9}, {5, 11}, {9, 2}, {10, 14}},
               2,
               1},
        Glisse{"Niveau1UnBleuNEstPasCandidat", 1, bleu_8_candidat, 18, 10},
        Glisse{"Niveau1LesPointsDuTrivolePrecedentSontOublies", 1, deux_trous_sans_candidat, 0, 1},
        Glisse{"Niveau0LaCase3EnDernier", 0, libre_par_la_case_3, 8, 0},
        Glisse{"Niveau2LaPremiereCaseVoisine", 2, deux_voisins_rouges, 15, 8},
        Glisse{"Niveau3LaPremiereCaseVoisine", 3, deux_voisins_rouges, 15, 8},
        Glisse{"Niveau2JusquALaCase3", 2, voisin_de_l_autre_carre, 0, 8},
        Glisse{"Niveau3JusquALaCase3", 3, voisin_de_l_autre_carre, 0, 8},
        Glisse{"Niveau2LePremierTrivoleABloquer", 2, deux_a_bloquer_en_rouge, 2, 1}),
    [](const auto& info) { return std::string(info.param.nom); });

struct Preference {
    std::array<octet, 3> vides;
    int place;
};

TEST(PlacePreferee, LaDerniereCaseAQuatreVoisinsSinonLaPremiere) {
    for (const Preference& c :
         {Preference{{3, 8, 5}, 1}, Preference{{10, 12, 14}, 2}, Preference{{8, 3, 99}, 0},
          Preference{{5, 99, 99}, 0}, Preference{{12, 3, 14}, 2}, Preference{{3, 5, 6}, 0}}) {
        Jeu::Candidats l;
        l.vide = c.vides;
        for (octet v : c.vides) l.compte += v != AUCUN;
        EXPECT_EQ(Jeu::place_preferee(l), c.place)
            << int(c.vides[0]) << " " << int(c.vides[1]) << " " << int(c.vides[2]);
    }
}

class RougeBloque : public Rouges, public ::testing::WithParamInterface<int> {};

TEST_P(RougeBloque, LeJoueurGagne) {
    // Red 9 on 1 and 10 on 3; blue 2 slides from 5 to 4 and shuts them in.
    situation({{0, 0}, {1, 2}, {2, 5}, {9, 1}, {10, 3}}, GLISSE, GLISSE, 12);
    jeu->niveau = static_cast<octet>(GetParam());
    debut = rapport().size();
    ui->click_at(centre_x(5), centre_y(5));
    ui->click_at(centre_x(4), centre_y(4));
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(sys->boxes[0].text, "JE SUIS BLOQUÉ : plus de case libre");
    EXPECT_EQ(sys->vus[0].statut_rouge, "GLISSE");
    verifier_fin_de_partie();
    EXPECT_FALSE(sys->timer_enabled(Timer::cligno));
    EXPECT_EQ(ui->left(rouge(9)), ui->left(loge(1)) + 2);
    EXPECT_EQ(ui->left(rouge(10)), ui->left(loge(3)) + 2);
    EXPECT_EQ(nouvelles_lignes(),
              octets({" BLEU glisse un pion de  5 à  4.", "ROUGE est bloqué.", "***   ***   ***   ***   ***",
                      "***    BLEU a gagné     ***", "***   ***   ***   ***   ***", " "}));
    sys->advance(1000);
    EXPECT_EQ(jeu->etat, 0);
}

INSTANTIATE_TEST_SUITE_P(ATousLesNiveaux, RougeBloque, ::testing::Values(0, 1, 2, 3));

// ---- The person left without a slide.

struct Enfermement {
    const char* nom;
    Pieces pieces;
    bool bloque;
};
void PrintTo(const Enfermement& c, std::ostream* os) { *os << c.nom; }

class BleuSansGlissade : public Rouges, public ::testing::WithParamInterface<Enfermement> {};

TEST_P(BleuSansGlissade, ApresLeCoupRouge) {
    const Enfermement& c = GetParam();
    tour(c.pieces, GLISSE, GLISSE, 0);
    ASSERT_EQ(jeu->case_depart, 4);
    ASSERT_EQ(jeu->case_arrivee, 3);
    fin_du_coup();
    if (c.bloque) {
        ASSERT_EQ(sys->boxes.size(), 1u);
        EXPECT_EQ(sys->boxes[0].text, "VOUS ÊTES BLOQUÉ : plus de case libre");
        verifier_fin_de_partie();
    } else {
        EXPECT_TRUE(sys->boxes.empty());
        EXPECT_EQ(jeu->etat, 12);
        EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la pièce à faire glisser");
    }
}

// Red 9 slides from 4 to 3. Blue 1, 2 and 3 on 23, 22 and 13 are shut in;
// blue 0 on 8 has red on 15, 9 and 16, and point 0, its neighbour on the
// outer square, is free or not.
const Pieces autour_de_8{{9, 4},   {10, 15}, {11, 9}, {12, 16}, {13, 21}, {14, 14},
                         {15, 12}, {0, 8},   {1, 23}, {2, 22},  {3, 13}};
const Pieces autour_de_8_et_0 = [] {
    Pieces p = autour_de_8;
    p.push_back({16, 0});
    return p;
}();

INSTANTIATE_TEST_SUITE_P(Positions, BleuSansGlissade,
                         ::testing::Values(Enfermement{"LibreVersLeCarreExterieur", autour_de_8, false},
                                           Enfermement{"ToutEstPris", autour_de_8_et_0, true}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Jumping.

struct Saut {
    const char* nom;
    int niveau;
    Pieces pieces;
    int depart, arrivee;
    bool sans_trivole;  // "Pas de trivole direct" during the animation
};
void PrintTo(const Saut& c, std::ostream* os) { *os << c.nom; }

class Sauts : public Rouges, public ::testing::WithParamInterface<Saut> {};

TEST_P(Sauts, LeSautChoisi) {
    const Saut& c = GetParam();
    ui->set_text(QUOI_FAIRE, "");
    tour(c.pieces, GLISSE, SAUT, c.niveau);
    const int id = jeu->plateau.loges[c.depart];
    ASSERT_TRUE(est_rouge(id) && id < nb_pions);
    verifier_registres(id, c.depart, c.arrivee);
    EXPECT_EQ(ui->text(QUOI_FAIRE), c.sans_trivole ? "Pas de trivole direct" : "");
    EXPECT_EQ(nouvelles_lignes(), octets({"Un pion ROUGE saute de " + deux_chiffres(c.depart) + " à " +
                                          deux_chiffres(c.arrivee) + "."}));
    sys->advance(100);
    EXPECT_EQ(ui->text(QUOI_FAIRE), c.sans_trivole ? "Pas de trivole direct" : "");
    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[c.arrivee], id);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la pièce à faire glisser");
}

// Red 12 and 15 on 0 and 7 wait for 1 on trivole 0; red 9 stands apart.
const Pieces saut_complete{{9, 20}, {12, 0}, {15, 7}, {0, 5}, {1, 6}, {2, 16}, {3, 23}, {4, 13}};
// Nothing to complete; blue 0 and 1 on 16 and 23 leave 17 to block.
const Pieces saut_bloque{{9, 20}, {12, 0}, {15, 2}, {0, 16}, {1, 23}, {2, 13}};
// Nothing to complete nor block.
const Pieces saut_libre{{9, 20}, {12, 0}, {15, 2}, {0, 5}, {1, 13}, {2, 22}};
// Red 10 on 0 shares trivole 0 with blue 7 and 1; 13 on 4 and 16 on 10 do not.
const Pieces un_menace{{10, 0}, {13, 4}, {16, 10}, {0, 7}, {1, 1}, {2, 16}, {3, 23}};
// All three share a trivole with two blue pieces: 0 (0, 7, 1), 11 (22, 21, 23), 14 (10, 18, 2).
const Pieces tous_menaces{{10, 0}, {13, 22}, {16, 18}, {0, 7}, {1, 1}, {2, 21}, {3, 23}, {4, 10}, {5, 2}};

// The piece that jumps is the one off the line, whatever the ids of the two on
// it. Trivole 5 (10, 9, 11): red 9 on its third point, 10 on its second.
const Pieces rouges_9_et_10_sur_le_trivole_5{{9, 11}, {10, 9}, {11, 20}, {0, 0},
                                             {1, 3},  {2, 5},  {3, 14},  {4, 17}};
// Trivole 9 (18, 17, 19): red 9 on its first point, 10 on its third.
const Pieces rouges_9_et_10_sur_le_trivole_9{{9, 18}, {10, 19}, {11, 4}, {0, 0},
                                             {1, 1},  {2, 6},   {3, 13}, {4, 22}};
// Red on 0, 7 and 8: trivole 0 (0, 7, 1) waits for 1 and trivole 13 (8, 16,
// 0) for 16.
const Pieces deux_a_completer_en_sautant{{9, 0}, {10, 7}, {11, 8}, {0, 3}, {1, 5}, {2, 12}, {3, 20}, {4, 22}};
// Red 9 on 0 shares trivole 0 with blue 7 and 1, red 10 on 22 trivole 11 with
// blue 21 and 23; red 11 on 4 shares nothing. No trivole to block: the lowest
// empty point, 2.
const Pieces le_troisieme_libre{{9, 0}, {10, 22}, {11, 4}, {0, 7}, {1, 1}, {2, 21}, {3, 23}, {4, 10}};
// Blue 2 and 3 on 10 and 11 leave trivole 5 to block at 9, blue 0 and 1 on 16
// and 23 trivole 8 at 17.
const Pieces deux_a_bloquer_en_sautant{{9, 20}, {12, 0}, {15, 2}, {0, 16}, {1, 23}, {2, 10}, {3, 11}};

INSTANTIATE_TEST_SUITE_P(
    Niveaux, Sauts,
    ::testing::Values(
        Saut{"Niveau0Complete", 0, saut_complete, 20, 1, false},
        Saut{"Niveau1Complete", 1, saut_complete, 20, 1, false},
        Saut{"Niveau2CompleterAvantBloquer", 2, saut_complete, 20, 1, false},
        Saut{"Niveau0SansTrivole", 0, saut_bloque, 20, 1, true},
        Saut{"Niveau1SansTrivole", 1, saut_libre, 20, 1, true},
        Saut{"Niveau2Bloque", 2, saut_bloque, 20, 17, false},
        Saut{"Niveau3Bloque", 3, saut_bloque, 20, 17, false},
        Saut{"Niveau3RienABloquer", 3, saut_libre, 20, 1, false},
        Saut{"Niveau2LePionNonMenaceSaute", 2, un_menace, 4, 17, false},
        Saut{"Niveau3TousMenacesLePremierSaute", 3, tous_menaces, 0, 3, false},
        Saut{"Niveau1CompleteApresDeuxPrises", 1, {{11, 20}, {12, 0}, {15, 7}, {0, 5}, {1, 6}}, 20, 1, false},
        Saut{"Niveau0SansTrivoleApresPrises", 0, {{11, 20}, {12, 0}, {15, 2}, {0, 5}, {1, 13}}, 20, 1, true},
        Saut{"Niveau2DeTroisA17", 2, {{9, 3}, {12, 12}, {15, 14}, {0, 16}, {1, 23}}, 3, 17, false},
        Saut{"Niveau0LePlusPetitSurLeTroisiemePoint", 0, rouges_9_et_10_sur_le_trivole_5, 20, 10, false},
        Saut{"Niveau1LePlusPetitSurLePremierPoint", 1, rouges_9_et_10_sur_le_trivole_9, 4, 17, false},
        Saut{"Niveau1LePremierTrivoleACompleter", 1, deux_a_completer_en_sautant, 8, 1, false},
        Saut{"Niveau2LeTroisiemeSeulLibreSaute", 2, le_troisieme_libre, 4, 2, false},
        Saut{"Niveau3LePremierTrivoleABloquer", 3, deux_a_bloquer_en_sautant, 20, 9, false}),
    [](const auto& info) { return std::string(info.param.nom); });

// ---- The animation and the hand-over.

TEST_F(Rouges, DixPasPuisLePionSurSaCase) {
    ui->click(BoutonDepart);  // the person starts this one
    ui->click_at(centre_x(5), centre_y(5));
    const Control piece = rouge(9);
    const int gauche = ui->left(piece), haut = ui->top(piece);
    ASSERT_EQ(gauche, 564);
    const int cible = ui->left(loge(0));
    EXPECT_EQ(jeu->trajet[0], gauche);
    EXPECT_EQ(jeu->trajet[2], cible);
    EXPECT_FLOAT_EQ(jeu->trajet[4], (cible - gauche) / 10.0f);
    EXPECT_FLOAT_EQ(jeu->trajet[5], (ui->top(loge(0)) - haut) / 10.0f);
    // Each tick adds the step to where the piece stands and rounds to the
    // nearest pixel, halves to even: the rounding errors add up.
    float x = static_cast<float>(gauche), y = static_cast<float>(haut);
    for (int k = 1; k < 10; ++k) {
        sys->advance(20);
        EXPECT_EQ(jeu->pas, k);
        x = std::nearbyint(x + jeu->trajet[4]);
        y = std::nearbyint(y + jeu->trajet[5]);
        EXPECT_EQ(ui->left(piece), x) << k;
        EXPECT_EQ(ui->top(piece), y) << k;
        // The disc blinks between red and yellow on the 40 ms ticks.
        EXPECT_EQ(ui->fill_color(rondRouge(9)), k / 2 % 2 == 1 ? rgb(255, 255, 0) : rgb(255, 0, 0)) << k;
        EXPECT_EQ(jeu->plateau.loges[0], AUCUN);
    }
    EXPECT_TRUE(sys->timer_enabled(Timer::cligno));
    ui->set_fill_color(rondRouge(9), rgb(255, 255, 0));
    sys->advance(20);
    EXPECT_EQ(jeu->pas, 0);
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    EXPECT_FALSE(sys->timer_enabled(Timer::cligno));
    EXPECT_EQ(ui->left(piece), cible + 2);
    EXPECT_EQ(ui->top(piece), ui->top(loge(0)) + 2);
    EXPECT_EQ(ui->fill_color(rondRouge(9)), rgb(255, 0, 0));
    for (int id = 0; id < nb_pions; ++id) {
        if (id != 9) {
            EXPECT_GT(ui->stacking(piece), ui->stacking(pion(id))) << id;
        }
    }
    EXPECT_EQ(jeu->plateau.loges[0], 9);
    EXPECT_EQ(jeu->prochain_rouge, 10);
    EXPECT_EQ(jeu->etat, 11);

    // The next piece comes from the second slot up to the top row, 5.6
    // pixels a tick: read back and rounded each time, it goes up 6 a tick,
    // and the last tick sets it at its point's top + 2 whatever that gives.
    ui->click_at(centre_x(6), centre_y(6));
    const Control suivant = rouge(10);
    ASSERT_EQ(jeu->case_arrivee, 1);
    EXPECT_FLOAT_EQ(jeu->trajet[5], -5.6f);
    x = static_cast<float>(ui->left(suivant));
    y = static_cast<float>(ui->top(suivant));
    const int hauts[] = {58, 52, 46, 40, 34, 28, 22, 16, 10};
    for (int k = 1; k < 10; ++k) {
        sys->advance(20);
        x = std::nearbyint(x + jeu->trajet[4]);
        EXPECT_EQ(ui->left(suivant), x) << k;
        EXPECT_EQ(ui->top(suivant), hauts[k - 1]) << k;
    }
    sys->advance(20);
    EXPECT_EQ(ui->top(suivant), 8 + 2);
}

class PassageDeMain : public Rouges, public ::testing::WithParamInterface<InviteAttendue> {};

// After a red move that took a blue piece: invite_bleu's prompt gives way to
// the hand-over's.
TEST_P(PassageDeMain, SelonLaPhaseDuBleu) {
    const InviteAttendue& c = GetParam();
    // Level 1: red 11 slides from 2 to 1 and completes trivole 0; blue 0 on 20 is taken.
    tour({{9, 0}, {10, 7}, {11, 2}, {0, 20}, {1, 22}, {2, 12}, {3, 14}, {4, 13}}, c.phase_bleu, GLISSE, 1);
    fin_du_coup();
    ASSERT_FALSE(ui->enabled(Bleu(0)));
    EXPECT_EQ(jeu->etat, c.etat);
    EXPECT_EQ(ui->text(QUOI_FAIRE), c.invite);
}

INSTANTIATE_TEST_SUITE_P(Phases, PassageDeMain,
                         ::testing::Values(InviteAttendue{POSE, 11, "Choisissez une case"},
                                           InviteAttendue{GLISSE, 12, "Choisissez la pièce à faire glisser"},
                                           InviteAttendue{SAUT, 12, "Choisissez la pièce à faire sauter"}),
                         [](const auto& info) { return info.param.nom(); });

// ---- Taking a blue piece.

struct PriseBleue {
    const char* nom;
    Pieces bleus;
    int restants;
    bool mini;
    int pris;  // the blue piece taken
    int gauche, haut;
};
void PrintTo(const PriseBleue& c, std::ostream* os) { *os << c.nom; }

class PriseDeRouge : public Rouges, public ::testing::WithParamInterface<PriseBleue> {
protected:
    // Level 1: red 11 goes to 1 and completes trivole 0 with red 9 and 10.
    void jouer_la_prise(Pieces bleus) {
        bleus.insert(bleus.end(), {{9, 0}, {10, 7}});
        tour(bleus, POSE, POSE, 1);
        ASSERT_EQ(jeu->case_arrivee, 1);
        ui->set_visible(J_ai_confisque, false);
    }
};

TEST_P(PriseDeRouge, LePionPrisEtSaPlace) {
    const PriseBleue& c = GetParam();
    if (c.mini) jeu->mini = VRAI;
    jouer_la_prise(c.bleus);
    jeu->plateau.bleus_restants = static_cast<octet>(c.restants);
    fin_du_coup();
    const int p = jeu->plateau.place_pion[c.pris];
    EXPECT_FALSE(ui->enabled(Bleu(c.pris)));
    EXPECT_EQ(ui->left(Bleu(c.pris)), c.gauche);
    EXPECT_EQ(ui->top(Bleu(c.pris)), c.haut);
    EXPECT_EQ(ui->state(Bleu(c.pris)).width, c.mini ? 30 : 40);  // the piece keeps its size
    EXPECT_EQ(ui->state(Bleu(c.pris)).back, jeu->fond_droite);
    EXPECT_EQ(jeu->plateau.loges[p], AUCUN);
    EXPECT_EQ(jeu->plateau.bleus_restants, c.restants - 1);
    EXPECT_TRUE(ui->visible(J_ai_confisque));
    EXPECT_EQ(ui->text(J_ai_confisque), "J'ai confisqué le pion de la case " + std::to_string(p));
    EXPECT_EQ(sys->beeps, 1);
    EXPECT_EQ(nouvelles_lignes(), octets({"ROUGE pose un pion en  1.",
                                          "le pion de la case " + std::to_string(p) + " est confisqué."}));
    EXPECT_EQ(jeu->etat, 11);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez une case");
}

// Blue 0, 1, 2 on 16, 23, 17 fill trivole 8; blue 1 and 2 alone on 16 and 23 do not.
INSTANTIATE_TEST_SUITE_P(
    Choix, PriseDeRouge,
    ::testing::Values(
        PriseBleue{"LePremierEnJeu", {{0, 5}, {3, 20}}, 9, false, 0, 564, 8},
        PriseBleue{"PasCeluiDUnTrivoleComplet", {{0, 16}, {1, 23}, {2, 17}, {3, 20}}, 9, false, 3, 564, 8},
        PriseBleue{"DeuxBleusNeProtegentPas", {{1, 16}, {2, 23}, {3, 20}}, 9, false, 1, 564, 8},
        PriseBleue{"DeuxiemePlace", {{0, 5}, {3, 20}}, 8, false, 0, 564, 64},
        PriseBleue{"DeuxiemePlacePetitEcran", {{0, 5}, {3, 20}}, 8, true, 0, 456, 56},
        // Blue 0, 1, 2 on 14, 22, 6 fill trivole 12, the second trivole of each
        // of their points; their first ones hold one blue piece each.
        PriseBleue{
            "ProtegesParLeSecondTrivoleDeLeurCase", {{0, 14}, {1, 22}, {2, 6}, {3, 20}}, 9, false, 3, 564, 8},
        // Blue 0 to 7 fill the inner square: only blue 8, on 12, is free.
        PriseBleue{"LeDernierBleu",
                   {{0, 16}, {1, 17}, {2, 18}, {3, 19}, {4, 20}, {5, 21}, {6, 22}, {7, 23}, {8, 12}},
                   9,
                   false,
                   8,
                   564,
                   8}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Rouges, ATroisPionsBleuSaute) {
    tour({{9, 0}, {10, 7}, {11, 2}, {0, 20}, {1, 22}, {2, 12}, {3, 14}}, GLISSE, GLISSE, 1);
    jeu->plateau.bleus_restants = 4;
    fin_du_coup();
    EXPECT_EQ(jeu->phase_bleu, SAUT);
    EXPECT_EQ(ui->text(StatutBleu), "SAUT");
    EXPECT_EQ(jeu->etat, 12);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la pièce à faire sauter");
}

TEST_F(Rouges, ADeuxPionsBleuPerd) {
    tour({{9, 0}, {10, 7}, {11, 2}, {0, 20}, {1, 22}, {2, 12}}, SAUT, GLISSE, 1);
    ui->set_visible(J_ai_confisque, false);
    fin_du_coup();
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(sys->boxes[0].text, "Il n'en reste que 2 : VOUS AVEZ PERDU");
    EXPECT_EQ(sys->vus[0].statut_bleu, "SAUT");
    EXPECT_FALSE(sys->vus[0].niveau_visible);
    verifier_fin_de_partie();
    EXPECT_FALSE(ui->visible(J_ai_confisque));
    EXPECT_EQ(jeu->plateau.bleus_restants, 2);
    EXPECT_FALSE(ui->enabled(Bleu(0)));
    EXPECT_EQ(ui->left(Bleu(0)), 564);
    EXPECT_EQ(ui->top(Bleu(0)), 8 + 56 * 6);
    EXPECT_EQ(ui->state(Bleu(0)).back, jeu->fond_droite);
    EXPECT_EQ(jeu->plateau.loges[20], 0);  // the last capture is not applied
    EXPECT_EQ(nouvelles_lignes(), octets({"ROUGE glisse un pion de  2 à  1.", " BLEU n'a plus que 2 pions.",
                                          "***   ***   ***   ***   ***", "***   ROUGE a gagné     ***",
                                          "***   ***   ***   ***   ***", " "}));
    // Nothing is handed over, and the person cannot move any more.
    ui->click_at(centre_x(22), centre_y(22));
    ui->click_at(centre_x(21), centre_y(21));
    EXPECT_EQ(jeu->etat, 0);
    EXPECT_EQ(jeu->plateau.loges[22], 1);
}

TEST_F(Rouges, AucunBleuPrenable) {
    // Every blue piece stands in trivole 8 (16, 23, 17).
    tour({{9, 0}, {10, 7}, {11, 2}, {0, 16}, {1, 23}, {2, 17}}, GLISSE, GLISSE, 1);
    fin_du_coup();
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(sys->boxes[0].text, "AUCUN PION BLEU PRENABLE !!!");
    EXPECT_EQ(jeu->plateau.bleus_restants, 3);
    for (int id = 0; id < 3; ++id) EXPECT_TRUE(ui->enabled(Bleu(id)));
    EXPECT_EQ(nouvelles_lignes(),
              octets({"ROUGE glisse un pion de  2 à  1.", "AUCUN pion BLEU ne peut être confisqué."}));
    EXPECT_EQ(jeu->etat, 12);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la pièce à faire glisser");
}

}  // namespace
}  // namespace trivole::test
