// The person's side: placing, choosing, sliding and jumping blue pieces, and
// capturing red ones, all through clicks on the in-memory window.
#include "banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

class Bleus : public Banc {
protected:
    void SetUp() override {
        Banc::SetUp();
        ui->click(BoutonDepart);  // the computer opens on point 0
        fin_du_coup();
        debut = rapport().size();
    }
    // A click at the centre of point p, without running the computer's reply.
    bool cliquer(int p) { return ui->click_at(centre_x(p), centre_y(p)); }
    std::string nouvelles_lignes() const { return rapport_depuis(debut); }

    std::size_t debut = 0;
};

TEST_F(Bleus, UnePoseMetLePionSuivantSurLaCaseEtPasseLaMain) {
    ASSERT_TRUE(cliquer(5));
    EXPECT_TRUE(ui->enabled(Bleu(0)));
    EXPECT_EQ(ui->left(Bleu(0)), ui->left(loge(5)) + 2);
    EXPECT_EQ(ui->top(Bleu(0)), ui->top(loge(5)) + 2);
    EXPECT_EQ(ui->state(Bleu(0)).width, 40);
    EXPECT_EQ(jeu->bleus_poses, 1);
    EXPECT_EQ(jeu->plateau.loges[5], 0);
    EXPECT_TRUE(sys->timer_enabled(Timer::cadence));  // the computer answers at once
    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[1], 10);
    EXPECT_EQ(jeu->etat, 11);
    ASSERT_TRUE(cliquer(6));
    EXPECT_EQ(jeu->plateau.loges[6], 1);  // pieces enter in id order
    EXPECT_EQ(nouvelles_lignes(), octets({" BLEU pose un pion en  5.", "ROUGE pose un pion en  1.",
                                          " BLEU pose un pion en  6.", "ROUGE pose un pion en  2."}));
}

TEST_F(Bleus, LaLigneDuCoupPrecedeCeQueLeCoupDeclenche) {
    // Blue 0 and 1 wait on trivole 0; every red piece stands in trivole 8.
    situation({{0, 0}, {1, 7}, {9, 16}, {10, 23}, {11, 17}}, POSE, POSE, 11);
    cliquer(1);
    fin_du_coup();
    EXPECT_EQ(nouvelles_lignes(),
              octets({" BLEU pose un pion en  1.", "AUCUN pion ROUGE ne peut être confisqué.",
                      "ROUGE pose un pion en  2."}));
    EXPECT_EQ(jeu->etat, 11);
}

// Eight pieces each; blue 0 and 1 wait on trivole 0 (0, 7, 1).
const std::vector<std::pair<int, int>> huit_et_huit{{0, 0},   {1, 7},   {2, 9},   {3, 11}, {4, 13},  {5, 15},
                                                    {6, 18},  {7, 20},  {9, 3},   {10, 5}, {11, 12}, {12, 14},
                                                    {13, 17}, {14, 19}, {15, 21}, {16, 22}};

TEST_F(Bleus, LaNeuviemePoseFaitGlisserAvantLaPrise) {
    situation(huit_et_huit, POSE, POSE, 11);
    cliquer(1);
    EXPECT_EQ(jeu->etat, 18);
    EXPECT_EQ(jeu->phase_bleu, GLISSE);
    EXPECT_EQ(ui->text(StatutBleu), "GLISSE");
    EXPECT_EQ(ui->text(QUOI_FAIRE), "  CONFISQUEZ");
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
}

// The ninth placement, and no earlier one, ends blue's placing phase before
// the computer replies; red's placement of the same rank ends red's (level 0:
// red takes point 1, the lowest empty one).
struct DernieresPoses {
    const char* nom;
    std::vector<std::pair<int, int>> avant;
    octet phase;
    const char* statut;  // both sides' status words
    int rouge_en_1;      // the red piece placed in reply
    octet etat;
    const char* invite;
};
void PrintTo(const DernieresPoses& c, std::ostream* os) { *os << c.nom; }

class FinDesPoses : public Bleus, public ::testing::WithParamInterface<DernieresPoses> {};

TEST_P(FinDesPoses, AvantLaReponse) {
    const DernieresPoses& c = GetParam();
    situation(c.avant, POSE, POSE, 11);
    cliquer(4);
    EXPECT_EQ(jeu->phase_bleu, c.phase);
    EXPECT_EQ(ui->text(StatutBleu), c.statut);
    EXPECT_EQ(ui->text(StatutRouge), c.statut);  // red's piece of the same rank is on its way
    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[1], c.rouge_en_1);
    EXPECT_EQ(jeu->etat, c.etat);
    EXPECT_EQ(ui->text(QUOI_FAIRE), c.invite);
}

// Seven pieces each: huit_et_huit without blue 7 and red 16.
const std::vector<std::pair<int, int>> sept_et_sept{{0, 0},   {1, 7},   {2, 9},   {3, 11}, {4, 13},
                                                    {5, 15},  {6, 18},  {9, 3},   {10, 5}, {11, 12},
                                                    {12, 14}, {13, 17}, {14, 19}, {15, 21}};

INSTANTIATE_TEST_SUITE_P(Rangs, FinDesPoses,
                         ::testing::Values(DernieresPoses{"Huitieme", sept_et_sept, POSE, "POSE", 16, 11,
                                                          "Choisissez une case"},
                                           DernieresPoses{"Neuvieme", huit_et_huit, GLISSE, "GLISSE", 17, 12,
                                                          "Choisissez la pièce à faire glisser"}),
                         [](const auto& info) { return std::string(info.param.nom); });

// Blue slides: 0 on 3, 1 on 13; red slides too.
const std::vector<std::pair<int, int>> glissade{{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}};

TEST_F(Bleus, ChoisirPuisRelacherUnPion) {
    situation(glissade, GLISSE, GLISSE, 12);
    cliquer(3);
    EXPECT_EQ(jeu->etat, 13);
    EXPECT_EQ(jeu->pion_courant, 0);
    EXPECT_EQ(jeu->pion_choisi, Bleu(0));
    EXPECT_EQ(jeu->rond_choisi, rondBleu(0));
    EXPECT_EQ(ui->fill_color(rondBleu(0)), rgb(0, 255, 255));
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la case d'arrivée");

    cliquer(13);  // another blue piece: nothing changes
    EXPECT_EQ(jeu->etat, 13);
    EXPECT_EQ(jeu->pion_courant, 0);
    EXPECT_EQ(ui->fill_color(rondBleu(1)), rgb(0, 0, 255));
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la case d'arrivée");

    cliquer(3);  // the chosen piece again: released
    EXPECT_EQ(jeu->etat, 12);
    EXPECT_EQ(ui->fill_color(rondBleu(0)), rgb(0, 0, 255));
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la pièce à déplacer");

    cliquer(13);  // now another piece can be chosen
    EXPECT_EQ(jeu->etat, 13);
    EXPECT_EQ(jeu->pion_courant, 1);
    EXPECT_EQ(sys->beeps, 0);
    EXPECT_EQ(nouvelles_lignes(), "");
}

TEST_F(Bleus, UneGlissadeRefuseeGardeLeChoixPuisUneVoisineEstAcceptee) {
    situation(glissade, GLISSE, GLISSE, 12);
    cliquer(3);
    cliquer(12);
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(sys->boxes[0].text, "On ne peut pas glisser de3 à 12.");
    EXPECT_EQ(jeu->etat, 13);
    EXPECT_EQ(ui->fill_color(rondBleu(0)), rgb(0, 255, 255));
    EXPECT_EQ(jeu->plateau.loges[3], 0);
    EXPECT_EQ(ui->left(Bleu(0)), ui->left(loge(3)) + 2);
    EXPECT_EQ(nouvelles_lignes(), "");

    cliquer(4);
    EXPECT_EQ(ui->left(Bleu(0)), ui->left(loge(4)) + 1);
    EXPECT_EQ(ui->top(Bleu(0)), ui->top(loge(4)) + 1);
    for (int id = 1; id < nb_pions; ++id) EXPECT_GT(ui->stacking(Bleu(0)), ui->stacking(pion(id))) << id;
    EXPECT_EQ(jeu->plateau.loges[4], 0);
    EXPECT_EQ(jeu->plateau.loges[3], AUCUN);
    EXPECT_EQ(ui->fill_color(rondBleu(0)), rgb(0, 0, 255));
    EXPECT_EQ(jeu->etat, 21);
    EXPECT_TRUE(sys->timer_enabled(Timer::cadence));
    fin_du_coup();
    EXPECT_EQ(jeu->etat, 12);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la pièce à faire glisser");
    EXPECT_EQ(nouvelles_lignes(),
              octets({" BLEU glisse un pion de  3 à  4.", "ROUGE glisse un pion de 20 à 19."}));
}

// A slide goes to a neighbour of the piece's point in any of its slots, and
// nowhere else.
struct Pas {
    const char* nom;
    int depart, arrivee;
    bool permis;
};
void PrintTo(const Pas& c, std::ostream* os) { *os << c.nom; }

class GlissadeBleue : public Bleus, public ::testing::WithParamInterface<Pas> {};

TEST_P(GlissadeBleue, SeulementVersUneVoisine) {
    const Pas& c = GetParam();
    situation({{0, c.depart}, {1, 3}, {2, 22}, {9, 20}, {10, 5}, {11, 11}}, GLISSE, GLISSE, 12);
    cliquer(c.depart);
    ASSERT_EQ(jeu->etat, 13);
    cliquer(c.arrivee);
    if (c.permis) {
        EXPECT_TRUE(sys->boxes.empty());
        EXPECT_EQ(jeu->plateau.loges[c.arrivee], 0);
        EXPECT_EQ(jeu->plateau.loges[c.depart], AUCUN);
        EXPECT_EQ(jeu->etat, 21);  // the computer replies
        const std::string ligne = octets(
            {" BLEU glisse un pion de " + deux_chiffres(c.depart) + " à " + deux_chiffres(c.arrivee) + "."});
        EXPECT_EQ(nouvelles_lignes().substr(0, ligne.size()), ligne);
    } else {
        ASSERT_EQ(sys->boxes.size(), 1u);
        EXPECT_EQ(sys->boxes[0].text, "On ne peut pas glisser de" + std::to_string(c.depart) + " à " +
                                          std::to_string(c.arrivee) + ".");
        EXPECT_EQ(jeu->etat, 13);
        EXPECT_EQ(jeu->plateau.loges[c.depart], 0);
        EXPECT_EQ(nouvelles_lignes(), "");
    }
}

// Point 8 has its four slots filled: 15, 9, 16, 0.
INSTANTIATE_TEST_SUITE_P(
    Voisines, GlissadeBleue,
    ::testing::Values(Pas{"Case0", 8, 15, true}, Pas{"Case1", 8, 9, true},
                      Pas{"Case2VersLInterieur", 8, 16, true}, Pas{"Case3VersLExterieur", 8, 0, true},
                      Pas{"Case2DuCarreInterieur", 16, 8, true}, Pas{"Case2DuCarreExterieur", 0, 8, true},
                      Pas{"DeuxPasSurLeCarre", 8, 10, false}, Pas{"UnCoinNeTraversePas", 7, 15, false},
                      Pas{"DeuxCarresDUnCoup", 0, 16, false}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Bleus, EnSautToutPointLibreConvient) {
    situation({{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}}, SAUT, GLISSE, 12);
    cliquer(3);
    cliquer(17);
    EXPECT_TRUE(sys->boxes.empty());
    EXPECT_EQ(jeu->plateau.loges[17], 0);
    EXPECT_EQ(ui->left(Bleu(0)), ui->left(loge(17)) + 1);
    EXPECT_EQ(nouvelles_lignes(),
              octets({"Le pion BLEU  saute de  3 à 17.", "ROUGE glisse un pion de 20 à 19."}));
}

TEST_F(Bleus, UnDeplacementQuiFaitTrivoleAttendLaPrise) {
    // Blue 1 and 2 on 2 and 1: blue 0 slides from 4 to 3 and completes trivole 1.
    situation({{0, 4}, {1, 2}, {2, 1}, {9, 20}, {10, 16}, {11, 9}}, GLISSE, GLISSE, 12);
    cliquer(4);
    cliquer(3);
    EXPECT_EQ(sys->beeps, 1);
    EXPECT_EQ(jeu->etat, 18);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "  CONFISQUEZ");
    EXPECT_EQ(ui->fill_color(rondBleu(0)), rgb(0, 0, 255));
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    EXPECT_EQ(nouvelles_lignes(), octets({" BLEU glisse un pion de  4 à  3."}));
}

// A point that holds a piece delivers no destination, also through the
// one-pixel strip that a slid piece leaves uncovered along its point's right
// and bottom edges.
TEST_F(Bleus, LaBandeDecouverteDUnPionGlisseNeDonnePasDeDestination) {
    situation({{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}}, SAUT, GLISSE, 12);
    cliquer(3);
    cliquer(4);  // blue 0 now stands at point 4 plus one pixel
    fin_du_coup();
    const int x = ui->left(loge(4)) + 41, y = ui->top(loge(4)) + 41;
    ASSERT_EQ(ui->control_at(x, centre_y(4)), loge(4));
    ASSERT_EQ(ui->control_at(centre_x(4), y), loge(4));
    const std::size_t avant = rapport().size();
    cliquer(13);  // blue 1 chosen; it may jump anywhere
    ASSERT_EQ(jeu->etat, 13);
    EXPECT_TRUE(ui->click_at(x, centre_y(4)));
    EXPECT_TRUE(ui->click_at(centre_x(4), y));
    EXPECT_EQ(jeu->etat, 13);
    EXPECT_EQ(jeu->plateau.loges[4], 0);
    EXPECT_EQ(jeu->plateau.loges[13], 1);
    EXPECT_EQ(rapport().size(), avant);
    // A point covered by a placed piece has no such strip.
    EXPECT_EQ(ui->control_at(ui->left(loge(9)) + 41, centre_y(9)), rouge(11));
}

TEST_F(Bleus, UneCaseOccupeeNeRecoitNiPoseNiDeplacement) {
    // The computer opened on 0; however the click comes, point 0 is not a destination.
    ASSERT_EQ(jeu->plateau.loges[0], 9);
    ui->click(loge(0));
    EXPECT_EQ(jeu->bleus_poses, 0);
    EXPECT_EQ(jeu->plateau.loges[0], 9);
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    situation(glissade, SAUT, GLISSE, 12);
    cliquer(3);
    ui->click(loge(20));
    EXPECT_EQ(jeu->plateau.loges[20], 9);
    EXPECT_EQ(jeu->etat, 13);
}

class InviteBleu : public Bleus, public ::testing::WithParamInterface<InviteAttendue> {};

TEST_P(InviteBleu, EtatEtInviteSelonLaPhase) {
    const InviteAttendue& c = GetParam();
    jeu->phase_bleu = c.phase_bleu;
    jeu->etat = etats::rouge_repond;
    ui->set_text(QUOI_FAIRE, "avant");
    jeu->invite_bleu();
    EXPECT_EQ(jeu->etat, c.etat);
    EXPECT_EQ(ui->text(QUOI_FAIRE), c.invite);
}

INSTANTIATE_TEST_SUITE_P(Phases, InviteBleu,
                         ::testing::Values(InviteAttendue{0, 10, "Choisissez une case"},
                                           InviteAttendue{1, 12, "Choisissez un pion"},
                                           InviteAttendue{2, 12, "Choisissez le pion qui saute"},
                                           InviteAttendue{7, 21, "avant"}),
                         [](const auto& info) { return info.param.nom(); });

// ---- Capturing a red piece.

// Red 9, 10, 11 on trivole 0 (0, 7, 1); 12 and 13 with 11 on trivole 1
// (2, 1, 3); 14 and 15 with 9 on trivole 13 (8, 16, 0): all protected. Red 16
// on 20 is free. Blue 0 and 1 on 14 and 6 wait on trivole 12 (14, 22, 6) for
// blue 2 to slide from 21 to 22.
const std::vector<std::pair<int, int>> proteges{{9, 0},   {10, 7},  {11, 1}, {12, 2}, {13, 3}, {14, 8},
                                                {15, 16}, {16, 20}, {0, 14}, {1, 6},  {2, 21}};

class Prise : public Bleus {
protected:
    // Blue 2 slides from 21 to 22 and completes trivole 12: state 18.
    void vers_la_prise(octet phase_rouge = GLISSE, const std::vector<std::pair<int, int>>& plus = {}) {
        auto pieces = proteges;
        pieces.insert(pieces.end(), plus.begin(), plus.end());
        situation(pieces, GLISSE, phase_rouge, 12);
        cliquer(21);
        cliquer(22);
        ASSERT_EQ(jeu->etat, 18);
        debut = rapport().size();
    }
};

struct Protection {
    int point;
    const char* message;
};
// The point and the trivole the refusal names.
std::string nom(const Protection& c) {
    const std::string m = c.message;
    return "Case" + std::to_string(c.point) + "Trivole" + m.substr(m.rfind(' ') + 1);
}
void PrintTo(const Protection& c, std::ostream* os) { *os << nom(c); }

class PionProtege : public Prise, public ::testing::WithParamInterface<Protection> {};

TEST_P(PionProtege, RefuseAvecLeNomDuTrivole) {
    vers_la_prise();
    const int bips = sys->beeps;
    const int id = jeu->plateau.loges[GetParam().point];
    EXPECT_TRUE(cliquer(GetParam().point));
    EXPECT_EQ(sys->beeps, bips + 1);
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(sys->boxes[0].text, GetParam().message);
    EXPECT_EQ(jeu->etat, 18);
    EXPECT_TRUE(ui->enabled(rouge(id)));
    EXPECT_EQ(jeu->plateau.rouges_restants, 8);
    EXPECT_EQ(jeu->plateau.loges[GetParam().point], id);
    EXPECT_EQ(nouvelles_lignes(), "");
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PionProtege,
    ::testing::Values(Protection{1, "La piece fait partie du trivole 0"},   // 0 and 1 full
                      Protection{0, "La piece fait partie du trivole 0"},   // 0 and 13 full
                      Protection{2, "La piece fait partie du trivole 1"},   // 1 full, 14 not
                      Protection{16, "La piece fait partie du trivole 13"}  // 8 not, 13 full
                      ),
    [](const auto& info) { return nom(info.param); });

// Only a trivole complete in red protects: red 16 on 20 is taken though
// trivole 15 (12, 20, 4) holds two red pieces, or is full with blue 3 on 4.
struct Prenable {
    const char* nom;
    std::vector<std::pair<int, int>> plus;  // added to proteges
};
void PrintTo(const Prenable& c, std::ostream* os) { *os << c.nom; }

class PionPrenable : public Prise, public ::testing::WithParamInterface<Prenable> {};

TEST_P(PionPrenable, PrisSansMessage) {
    vers_la_prise(GLISSE, GetParam().plus);
    cliquer(20);
    EXPECT_TRUE(sys->boxes.empty());
    EXPECT_FALSE(ui->enabled(rouge(16)));
    EXPECT_EQ(jeu->plateau.loges[20], AUCUN);
    EXPECT_EQ(jeu->plateau.rouges_restants, 8);
    const std::string ligne = octets({"le pion de la case 20 est confisqué."});
    EXPECT_EQ(nouvelles_lignes().substr(0, ligne.size()), ligne);  // then the computer's reply
}

INSTANTIATE_TEST_SUITE_P(Pieces, PionPrenable,
                         ::testing::Values(Prenable{"DeuxRougesSurSonTrivole", {{17, 12}}},
                                           Prenable{"TrivolePleinDesDeuxCouleurs", {{17, 12}, {3, 4}}}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Prise, LePionPrisVaAuParcEtLOrdinateurRepond) {
    vers_la_prise();
    jeu->plateau.rouges_restants = 6;  // two red pieces were taken before
    cliquer(20);
    EXPECT_FALSE(ui->enabled(rouge(16)));
    EXPECT_EQ(ui->left(rouge(16)), 12);
    EXPECT_EQ(ui->top(rouge(16)), 8 + 56 * 3);
    EXPECT_EQ(ui->state(rouge(16)).width, 40);
    EXPECT_EQ(ui->state(rouge(16)).back, jeu->fond_gauche);
    EXPECT_EQ(jeu->plateau.rouges_restants, 5);
    EXPECT_EQ(jeu->plateau.loges[20], AUCUN);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "");  // until the computer's move ends
    EXPECT_EQ(jeu->etat, 18);
    EXPECT_TRUE(sys->timer_enabled(Timer::cadence));
    fin_du_coup();
    EXPECT_EQ(jeu->etat, 12);
    EXPECT_EQ(nouvelles_lignes(),
              octets({"le pion de la case 20 est confisqué.", "ROUGE glisse un pion de  2 à 10."}));
}

TEST_F(Prise, ATroisPionsRougeSaute) {
    vers_la_prise();
    jeu->plateau.rouges_restants = 4;
    cliquer(20);
    EXPECT_EQ(jeu->plateau.rouges_restants, 3);
    EXPECT_EQ(jeu->phase_rouge, SAUT);
    EXPECT_EQ(ui->text(StatutRouge), "SAUT");
    EXPECT_EQ(ui->top(rouge(16)), 8 + 56 * 5);
    fin_du_coup();
    // Level 0, nothing to complete: the lowest red piece to the lowest empty point.
    EXPECT_EQ(nouvelles_lignes(),
              octets({"le pion de la case 20 est confisqué.", "Un pion ROUGE saute de  0 à  4."}));
}

TEST_F(Prise, ADeuxPionsLeJoueurGagne) {
    vers_la_prise(SAUT);
    jeu->plateau.rouges_restants = 3;
    cliquer(20);
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(sys->boxes[0].text, "Il ne m'en reste que 2 : VOUS AVEZ GAGNÉ.  BRAVO !");
    // The box comes first, then the end of the game.
    EXPECT_EQ(sys->vus[0].quoi_faire, "  CONFISQUEZ");
    EXPECT_EQ(sys->vus[0].statut_rouge, "SAUT");
    EXPECT_FALSE(sys->vus[0].niveau_visible);
    verifier_fin_de_partie();
    EXPECT_EQ(jeu->plateau.rouges_restants, 2);
    EXPECT_FALSE(ui->enabled(rouge(16)));
    EXPECT_EQ(ui->top(rouge(16)), 8 + 56 * 6);
    EXPECT_EQ(ui->state(rouge(16)).back, jeu->fond_gauche);
    // The record keeps the piece: the move is not applied, and nobody plays.
    EXPECT_EQ(jeu->plateau.loges[20], 16);
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    EXPECT_EQ(nouvelles_lignes(),
              octets({"ROUGE n'a plus que 2 pions.", "***   ***   ***   ***   ***",
                      "***    BLEU a gagné     ***", "***   ***   ***   ***   ***", " "}));
}

}  // namespace
}  // namespace trivole::test
