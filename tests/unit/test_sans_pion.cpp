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

    ui->click_at(centre_x(9), centre_y(9));  // completes 8, 15, 9
    ASSERT_EQ(jeu->etat, etats::bleu_confisque);
    ui->click(rouge(9));
    fin_du_coup();

    EXPECT_EQ(jeu->plateau.rouges_restants, 3);
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(sys->boxes[0].text, "JE SUIS BLOQUÉ : plus de case libre");
    verifier_fin_de_partie();
    EXPECT_EQ(rapport_depuis(avant),
              octets({" BLEU pose un pion en  9.", "le pion de la case 20 est confisqué.",
                      "ROUGE est bloqué.", etoiles, "***    BLEU a gagné     ***", etoiles, " "}));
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
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(sys->boxes[0].text, "VOUS ÊTES BLOQUÉ : plus de case libre");
    verifier_fin_de_partie();
    EXPECT_EQ(rapport_depuis(avant),
              octets({"ROUGE pose un pion en  1.", "le pion de la case 23 est confisqué.",
                      " BLEU est bloqué.", etoiles, "***   ROUGE a gagné     ***", etoiles, " "}));
}

TEST_F(Banc, UnePersonneQuiSauteAvecUnPionSurLePlateauJoue) {
    jeu->niveau = 1;
    situation({{0, 23}, {1, 20}, {9, 0}, {10, 7}}, POSE, POSE, etats::bleu_pose);
    jeu->plateau.bleus_restants = 4;
    jeu->joue_rouge();
    fin_du_coup();
    EXPECT_TRUE(sys->boxes.empty());
    EXPECT_EQ(jeu->etat, etats::bleu_choisit);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez la pièce à faire sauter");
}

// Two red pieces on the board, on a line whose third point is empty, and the
// third piece still in the reserve: no piece can jump into that gap, so the
// jump is chosen by the next rule, and it moves a piece that is in play.
TEST_P(SansPion, DeuxPionsSurUnTrivoleSansTroisiemeSautent) {
    jeu->niveau = static_cast<octet>(GetParam());
    situation({{0, 20}, {1, 22}, {2, 23}, {9, 8}, {10, 15}}, GLISSE, SAUT, etats::aucune_partie);
    jeu->plateau.rouges_restants = 3;
    const std::size_t avant = rapport().size();

    jeu->joue_rouge();
    const int pion = jeu->pion_courant;
    ASSERT_TRUE(pion == 9 || pion == 10) << pion;
    EXPECT_EQ(jeu->case_depart, pion == 9 ? 8 : 15);
    if (jeu->niveau < 2) {
        EXPECT_EQ(ui->text(QUOI_FAIRE), "Pas de trivole direct");
        EXPECT_EQ(rapport_depuis(avant), octets({"Un pion ROUGE saute de  8 à  0."}));
    }
    fin_du_coup();

    // The record still agrees with the board.
    for (int t = 0; t < nb_trivoles; ++t) {
        int rouges = 0, bleus = 0;
        for (int k = 0; k < 3; ++k) {
            const octet id = jeu->plateau.loges[jeu->trivoles[k][t]];
            if (id == AUCUN) continue;
            (est_rouge(id) ? rouges : bleus) += 1;
        }
        EXPECT_EQ(jeu->plateau.rouges_par_trivole[t], rouges) << "trivole " << t;
        EXPECT_EQ(jeu->plateau.bleus_par_trivole[t], bleus) << "trivole " << t;
    }
    EXPECT_EQ(ui->left(rouge(pion)), ui->left(loge(jeu->plateau.place_pion[pion])) + 2);
}

INSTANTIATE_TEST_SUITE_P(ParNiveau, SansPion, ::testing::Values(0, 1, 2, 3));

}  // namespace
}  // namespace trivole::test
