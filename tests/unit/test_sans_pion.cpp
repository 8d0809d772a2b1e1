// A side falls to three pieces while some of its pieces still wait in its
// reserve: it starts jumping and never places them. With none of its pieces
// on the board it has no move, and the game ends as a blocked game.
#include "banc.h"

namespace trivole::test {
namespace {

using namespace ctl;

const std::string etoiles = "***   ***   ***   ***   ***";

class SansPion : public Banc, public ::testing::WithParamInterface<int> {};

TEST_P(SansPion, LOrdinateurSansPionSurLePlateauPerd) {
    jeu->niveau = static_cast<octet>(GetParam());
    // Red's only piece on the board is about to be taken, which leaves it three.
    situation({{0, 8}, {1, 15}, {9, 20}}, POSE, POSE, etats::bleu_pose);
    jeu->plateau.rouges_restants = 4;
    const std::size_t avant = rapport().size();

    ui.click_at(centre_x(9), centre_y(9));  // completes 8, 15, 9
    ASSERT_EQ(jeu->etat, etats::bleu_confisque);
    ui.click(rouge(9));
    fin_du_coup();

    EXPECT_EQ(jeu->plateau.rouges_restants, 3);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "JE SUIS BLOQUÉ : plus de case libre");
    verifier_fin_de_partie();
    EXPECT_EQ(rapport_depuis(avant),
              octets({" BLEU pose un pion en  9.", "le pion de la case 20 est confisqué.", "ROUGE est bloqué.",
                      etoiles, "***    BLEU a gagné     ***", etoiles, " "}));
}

TEST_P(SansPion, LaPersonneSansPionSurLePlateauPerd) {
    jeu->niveau = static_cast<octet>(GetParam() == 0 ? 1 : GetParam());  // level 0 completes nothing
    // Red completes 0, 7, 1 and takes blue's only piece on the board, which leaves it three.
    situation({{0, 23}, {9, 0}, {10, 7}}, POSE, POSE, etats::bleu_pose);
    jeu->plateau.bleus_restants = 4;
    const std::size_t avant = rapport().size();

    jeu->joue_rouge();
    fin_du_coup();

    EXPECT_EQ(jeu->plateau.bleus_restants, 3);
    EXPECT_EQ(jeu->phase_bleu, SAUT);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "VOUS ÊTES BLOQUÉ : plus de case libre");
    verifier_fin_de_partie();
    EXPECT_EQ(rapport_depuis(avant),
              octets({"ROUGE pose un pion en  1.", "le pion de la case 23 est confisqué.", " BLEU est bloqué.",
                      etoiles, "***   ROUGE a gagné     ***", etoiles, " "}));
}

TEST_F(Banc, UnePersonneQuiSauteAvecUnPionSurLePlateauJoue) {
    jeu->niveau = 1;
    situation({{0, 23}, {1, 20}, {9, 0}, {10, 7}}, POSE, POSE, etats::bleu_pose);
    jeu->plateau.bleus_restants = 4;
    jeu->joue_rouge();
    fin_du_coup();
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(jeu->etat, etats::bleu_choisit);
    EXPECT_EQ(ui.text(QUOI_FAIRE), "Choisissez la pièce à faire sauter");
}

INSTANTIATE_TEST_SUITE_P(ParNiveau, SansPion, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace trivole::test
