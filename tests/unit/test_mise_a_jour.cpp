// Applying a move to the record, the lines it completes, and who may then
// capture what.
#include "banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

class MiseAJour : public Banc {
protected:
    void SetUp() override {
        Banc::SetUp();
        ui->click(BoutonDepart);
        fin_du_coup();
        debut = rapport().size();
    }

    // A piece comes from its reserve onto point p and the move is applied.
    void poser(int id, int p) {
        ui->set_enabled(pion(id), true);
        ui->move(pion(id), ui->left(loge(p)) + 2, ui->top(loge(p)) + 2);
        jeu->pion_courant = static_cast<octet>(id);
        jeu->case_depart = AUCUN;
        jeu->case_arrivee = static_cast<octet>(p);
        jeu->mise_a_jour();
    }

    std::string nouvelles_lignes() const { return rapport_depuis(debut); }

    std::vector<std::string> textes_des_boites() const {
        std::vector<std::string> t;
        for (const auto& b : sys->boxes) t.push_back(b.text);
        return t;
    }

    std::size_t debut = 0;
};

// The counters of the trivoles a move touches, for one colour.
struct Compte {
    int trivole, pions, couleur;
};

struct Mouvement {
    const char* nom;
    std::vector<std::pair<int, int>> avant;  // the position before the move
    int pion, depart, arrivee;
    bool couleur_du_plateau;  // the piece takes the board's background
    std::vector<Compte> apres;
};
void PrintTo(const Mouvement& c, std::ostream* os) { *os << c.nom; }

class Application : public MiseAJour, public ::testing::WithParamInterface<Mouvement> {};

TEST_P(Application, LeReleveSuitLeCoup) {
    const Mouvement& m = GetParam();
    position(m.avant);
    const Couleur temoin = rgb(1, 2, 3);
    ui->set_back_color(pion(m.pion), temoin);
    jeu->pion_courant = static_cast<octet>(m.pion);
    jeu->case_depart = static_cast<octet>(m.depart);
    jeu->case_arrivee = static_cast<octet>(m.arrivee);
    ui->set_enabled(pion(m.pion), true);
    jeu->mise_a_jour();

    const Plateau& pl = jeu->plateau;
    EXPECT_EQ(ui->state(pion(m.pion)).back, m.couleur_du_plateau ? rgb(128, 192, 192) : temoin);
    EXPECT_EQ(pl.loges[m.arrivee], m.pion);
    EXPECT_EQ(pl.place_pion[m.pion], m.arrivee);
    if (m.depart != AUCUN) {
        EXPECT_EQ(pl.loges[m.depart], AUCUN);
    }
    const auto& couleur = est_rouge(m.pion) ? pl.rouges_par_trivole : pl.bleus_par_trivole;
    const auto& autre = est_rouge(m.pion) ? pl.bleus_par_trivole : pl.rouges_par_trivole;
    for (const Compte& c : m.apres) {
        EXPECT_EQ(pl.pions_par_trivole[c.trivole], c.pions) << "trivole " << c.trivole;
        EXPECT_EQ(couleur[c.trivole], c.couleur) << "trivole " << c.trivole;
        EXPECT_EQ(autre[c.trivole], c.pions - c.couleur) << "trivole " << c.trivole;
    }
    EXPECT_EQ(sys->beeps, 0);
    EXPECT_EQ(nouvelles_lignes(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Coups, Application,
    ::testing::Values(
        // Point 5 lies on trivoles 2 (4, 3, 5) and 3 (6, 5, 7).
        Mouvement{"PoseBleue", {{9, 4}}, 0, AUCUN, 5, true, {{2, 2, 1}, {3, 1, 1}}},
        Mouvement{"PoseRouge", {{0, 6}}, 9, AUCUN, 5, true, {{2, 1, 1}, {3, 2, 1}}},
        // From 4 (trivoles 2 and 15) to 5: trivole 2 loses and regains the piece.
        Mouvement{"GlisseBleue", {{0, 4}, {1, 12}}, 0, 4, 5, false, {{2, 1, 1}, {15, 1, 1}, {3, 1, 1}}},
        Mouvement{"SautRouge",
                  {{9, 20}, {10, 4}},
                  9,
                  20,
                  7,
                  false,
                  {{10, 0, 0}, {15, 1, 1}, {0, 1, 1}, {3, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(MiseAJour, UnePriseVideLaCaseDecompteEtPasseLaMainSansTesterDeTrivole) {
    // Red 9 on 5 and 10 on 4 share trivole 2; red slides next.
    position({{9, 5}, {10, 4}, {0, 20}});
    jeu->phase_rouge = GLISSE;
    ui->move(rouge(9), colonne_gauche, haut_de_case(0, false));
    ui->set_enabled(rouge(9), false);
    jeu->pion_courant = 9;
    jeu->case_depart = 5;
    jeu->case_arrivee = AUCUN;
    jeu->mise_a_jour();

    const Plateau& pl = jeu->plateau;
    EXPECT_EQ(pl.loges[5], AUCUN);
    EXPECT_EQ(pl.place_pion[9], 5);  // the captured piece keeps its last point
    EXPECT_EQ(pl.pions_par_trivole[2], 1);
    EXPECT_EQ(pl.rouges_par_trivole[2], 1);
    EXPECT_EQ(pl.pions_par_trivole[3], 0);
    EXPECT_EQ(pl.rouges_par_trivole[3], 0);
    EXPECT_EQ(ui->state(rouge(9)).back, jeu->fond_gauche);
    // The computer plays at once: its slide is chosen, written and animated.
    EXPECT_TRUE(sys->timer_enabled(Timer::cadence));
    EXPECT_EQ(nouvelles_lignes(),
              octets({"le pion de la case 5 est confisqué.", "ROUGE glisse un pion de  4 à  3."}));
    EXPECT_EQ(sys->beeps, 0);
}

TEST_F(MiseAJour, UnePriseDeBleuRendLaMainAuBleu) {
    position({{0, 5}, {1, 4}, {9, 20}});
    jeu->phase_bleu = GLISSE;
    jeu->etat = etats::rouge_repond;
    ui->set_enabled(Bleu(0), false);
    jeu->pion_courant = 0;
    jeu->case_depart = 5;
    jeu->case_arrivee = AUCUN;
    jeu->mise_a_jour();

    EXPECT_EQ(jeu->plateau.loges[5], AUCUN);
    EXPECT_EQ(jeu->plateau.bleus_par_trivole[2], 1);
    EXPECT_EQ(ui->state(Bleu(0)).back, jeu->fond_droite);
    EXPECT_EQ(jeu->etat, 12);  // invite_bleu
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez un pion");
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    EXPECT_EQ(nouvelles_lignes(), octets({"le pion de la case 5 est confisqué."}));
}

// The line tests, for a piece arriving on point 1: A is trivole 0 (0, 7, 1),
// B is trivole 1 (2, 1, 3).
struct Ligne {
    const char* nom;
    std::vector<std::pair<int, int>> avant;
    int pion;
    int beeps;
    octet etat;  // 11 before the move
    const char* invite;
    std::vector<std::string> boites;
    std::vector<std::string> lignes;
};
void PrintTo(const Ligne& c, std::ostream* os) { *os << c.nom; }

class Lignes : public MiseAJour, public ::testing::WithParamInterface<Ligne> {};

TEST_P(Lignes, CeQueLeCoupDeclenche) {
    const Ligne& l = GetParam();
    position(l.avant);
    jeu->etat = etats::bleu_pose;
    ui->set_text(QUOI_FAIRE, "avant");
    poser(l.pion, 1);
    EXPECT_EQ(sys->beeps, l.beeps);
    EXPECT_EQ(jeu->etat, l.etat);
    EXPECT_EQ(ui->text(QUOI_FAIRE), l.invite);
    EXPECT_EQ(textes_des_boites(), l.boites);
    std::string attendu;
    for (const std::string& s : l.lignes) attendu += octets({s});
    EXPECT_EQ(nouvelles_lignes(), attendu);
}

// Red 9 alone on 20 can be taken; red 9, 10, 11 on trivole 8 (16, 23, 17) cannot.
#define PRENABLE \
    { 9, 20 }
#define PROTEGES \
    {9, 16}, {10, 23}, { 11, 17 }
const char* const aucun = " Aucun pion rouge ne peut être pris. ";
const char* const boite_aucun = "Aucun rouge ne peut être pris";
const char* const ligne_aucun = "AUCUN pion ROUGE ne peut être confisqué.";

INSTANTIATE_TEST_SUITE_P(
    Trivoles, Lignes,
    ::testing::Values(
        Ligne{"BleuAPrenable", {{0, 0}, {1, 7}, PRENABLE}, 2, 1, 18, "  CONFISQUEZ", {}, {}},
        Ligne{"BleuARienAPrendre", {{0, 0}, {1, 7}, PROTEGES}, 2, 1, 11, aucun, {boite_aucun}, {ligne_aucun}},
        Ligne{"BleuBPrenableSansBip", {{0, 2}, {1, 3}, PRENABLE}, 2, 0, 18, "  CONFISQUEZ", {}, {}},
        Ligne{"BleuBRienAPrendreSansBip",
              {{0, 2}, {1, 3}, PROTEGES},
              2,
              0,
              11,
              aucun,
              {boite_aucun},
              {ligne_aucun}},
        // Both at once: one beep; the refusal twice, or the capture state once.
        Ligne{"BleuABRienAPrendre",
              {{0, 0}, {1, 7}, {3, 2}, {4, 3}, PROTEGES},
              2,
              1,
              11,
              aucun,
              {boite_aucun, boite_aucun},
              {ligne_aucun, ligne_aucun}},
        Ligne{"BleuABPrenable", {{0, 0}, {1, 7}, {3, 2}, {4, 3}, PRENABLE}, 2, 1, 18, "  CONFISQUEZ", {}, {}},
        // A full trivole of both colours starts nothing.
        Ligne{"Melange", {{0, 0}, {9, 7}, {10, 2}, {3, 3}}, 2, 0, 11, "avant", {}, {}},
        // Red: the computer takes the first blue piece in play, beeping for A and B alike.
        Ligne{"RougeA",
              {{9, 0}, {10, 7}, {0, 20}, {1, 22}},
              12,
              1,
              10,
              "Choisissez une case",
              {},
              {"le pion de la case 20 est confisqué."}},
        Ligne{"RougeB",
              {{9, 2}, {10, 3}, {0, 20}, {1, 22}},
              12,
              1,
              10,
              "Choisissez une case",
              {},
              {"le pion de la case 20 est confisqué."}},
        Ligne{"RougeABPrendDeuxPions",
              {{9, 0}, {10, 7}, {11, 2}, {13, 3}, {0, 20}, {1, 22}},
              12,
              2,
              10,
              "Choisissez une case",
              {},
              {"le pion de la case 20 est confisqué.", "le pion de la case 22 est confisqué."}},
        // The first capture leaves no blue piece in play: the second finds none to take.
        Ligne{"RougeABUnSeulBleuEnJeu",
              {{9, 0}, {10, 7}, {11, 2}, {13, 3}, {0, 20}},
              12,
              2,
              10,
              "Choisissez une case",
              {"AUCUN PION BLEU PRENABLE !!!"},
              {"le pion de la case 20 est confisqué.", "AUCUN pion BLEU ne peut être confisqué."}},
        Ligne{"RougeABRienAPrendre",
              {{9, 0}, {10, 7}, {11, 2}, {13, 3}, {0, 16}, {1, 23}, {2, 17}},
              12,
              2,
              11,
              "avant",
              {"AUCUN PION BLEU PRENABLE !!!", "AUCUN PION BLEU PRENABLE !!!"},
              {"AUCUN pion BLEU ne peut être confisqué.", "AUCUN pion BLEU ne peut être confisqué."}}),
    [](const auto& info) { return std::string(info.param.nom); });
#undef PRENABLE
#undef PROTEGES

// The second capture of a red move completing two trivoles works from the
// destination's second trivole as the outer call took it, not from the
// registers the first capture has overwritten.
TEST_F(MiseAJour, LaSecondePriseDUnDoubleTrivolePartDuTrivoleB) {
    position({{9, 0}, {10, 7}, {11, 2}, {13, 3}, {0, 10}, {1, 12}, {2, 4}});
    poser(12, 1);
    EXPECT_FALSE(ui->enabled(Bleu(0)));
    EXPECT_FALSE(ui->enabled(Bleu(1)));
    EXPECT_TRUE(ui->enabled(Bleu(2)));
    EXPECT_EQ(jeu->plateau.bleus_restants, 7);
    EXPECT_EQ(ui->top(Bleu(0)), haut_de_case(0, false));
    EXPECT_EQ(ui->top(Bleu(1)), haut_de_case(1, false));
    EXPECT_EQ(ui->text(J_ai_confisque), "J'ai confisqué le pion de la case 12");
}

TEST_F(MiseAJour, UnDoubleTrivoleRougeQuiGagneAuPremierNePrendPasDeuxFois) {
    position({{9, 0}, {10, 7}, {11, 2}, {13, 3}, {0, 20}, {1, 22}, {2, 14}});
    jeu->plateau.bleus_restants = 3;
    poser(12, 1);
    EXPECT_EQ(sys->beeps, 1);  // no beep for B: the game was over
    EXPECT_EQ(textes_des_boites(), std::vector<std::string>{"Il n'en reste que 2 : VOUS AVEZ PERDU"});
    EXPECT_EQ(jeu->plateau.bleus_restants, 2);
    EXPECT_TRUE(ui->enabled(Bleu(1)));
    EXPECT_EQ(jeu->plateau.loges[22], 1);
    verifier_fin_de_partie();
    EXPECT_EQ(nouvelles_lignes(),
              octets({" BLEU n'a plus que 2 pions.", "***   ***   ***   ***   ***",
                      "***   ROUGE a gagné     ***", "***   ***   ***   ***   ***", " "}));
}

TEST_F(MiseAJour, UnDoubleTrivoleRougeQuiPasseParTroisPionsGagneAuSecond) {
    position({{9, 0}, {10, 7}, {11, 2}, {13, 3}, {0, 20}, {1, 22}, {2, 14}, {3, 13}});
    jeu->plateau.bleus_restants = 4;
    poser(12, 1);
    EXPECT_EQ(sys->beeps, 2);
    EXPECT_EQ(jeu->phase_bleu, SAUT);
    EXPECT_EQ(jeu->plateau.bleus_restants, 2);
    EXPECT_FALSE(ui->enabled(Bleu(0)));
    EXPECT_FALSE(ui->enabled(Bleu(1)));
    EXPECT_EQ(ui->text(StatutBleu), "ATTENTE");
    EXPECT_EQ(nouvelles_lignes(),
              octets({"le pion de la case 20 est confisqué.", " BLEU n'a plus que 2 pions.",
                      "***   ***   ***   ***   ***", "***   ROUGE a gagné     ***",
                      "***   ***   ***   ***   ***", " "}));
}

// Which red piece the person may take: one that stands in no trivole complete
// in red; the pieces out of play do not count.
struct Prenable {
    const char* nom;
    std::vector<std::pair<int, int>> rouges;
    std::vector<std::pair<int, int>> hors_jeu;  // captured earlier: disabled, last point kept
    bool prenable;
};
void PrintTo(const Prenable& c, std::ostream* os) { *os << c.nom; }

class DroitDePrise : public MiseAJour, public ::testing::WithParamInterface<Prenable> {};

TEST_P(DroitDePrise, VerifConfRouge) {
    const Prenable& c = GetParam();
    auto pieces = c.rouges;
    pieces.push_back({0, 2});
    position(pieces);
    Jeu& j = *jeu;
    for (auto [id, p] : c.hors_jeu) j.plateau.place_pion[id] = static_cast<octet>(p);
    j.etat = etats::bleu_pose;
    j.trouve = VRAI;  // left over from an earlier search
    j.verif_conf_rouge();
    EXPECT_EQ(j.etat, c.prenable ? 18 : 11);
    EXPECT_EQ(ui->text(QUOI_FAIRE), c.prenable ? "  CONFISQUEZ" : " Aucun pion rouge ne peut être pris. ");
    EXPECT_EQ(sys->boxes.size(), c.prenable ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, DroitDePrise,
    ::testing::Values(Prenable{"Seul", {{9, 20}}, {}, true},
                      Prenable{"TousDansUnTrivoleRouge", {{9, 0}, {10, 7}, {11, 1}}, {}, false},
                      // Red 12 on 3: its trivole 1 (2, 1, 3) is full but holds blue 0 on 2.
                      Prenable{"TrivolePleinMelange", {{9, 0}, {10, 7}, {11, 1}, {12, 3}}, {}, true},
                      // Trivole 13 (8, 16, 0) is the second trivole of its three points.
                      Prenable{"ProtegeParSonSecondTrivole", {{9, 16}, {10, 8}, {11, 0}}, {}, false},
                      Prenable{"PrisAvantNeComptePas", {{9, 0}, {10, 7}, {11, 1}}, {{12, 20}}, false},
                      Prenable{"AucunEnJeu", {}, {{9, 20}}, false}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace trivole::test
