// The turn states through real clicks: who may act when, what a click does
// while the computer's move is under way, and a new game pressed in the middle
// of that move.
#include "banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

class Tours : public Banc {
protected:
    bool cliquer(int p) { return ui->click_at(centre_x(p), centre_y(p)); }
    void etape(octet etat, const char* invite, bool animation) {
        EXPECT_EQ(jeu->etat, etat);
        if (invite != nullptr) {
            EXPECT_EQ(ui->text(QUOI_FAIRE), invite);
        }
        EXPECT_EQ(sys->timer_enabled(Timer::cadence), animation);
    }
};

TEST_F(Tours, DuChargementALaPrise) {
    etape(0, "Appuyez sur Départ", false);
    ui->click(BoutonDepart);  // the computer starts
    etape(0, nullptr, true);
    fin_du_coup();
    etape(11, "Choisissez une case", false);
    for (int p : {8, 9, 3}) {
        cliquer(p);
        etape(11, nullptr, true);  // placed: the computer's turn, the state kept
        fin_du_coup();
        etape(11, "Choisissez une case", false);
    }
    cliquer(15);  // completes trivole 4 (8, 15, 9)
    etape(18, "  CONFISQUEZ", false);
    cliquer(8);   // a blue piece: nothing
    cliquer(23);  // a point: nothing
    etape(18, "  CONFISQUEZ", false);
    EXPECT_EQ(sys->beeps, 1);  // the trivole's
    cliquer(4);                // the red piece on 4
    etape(18, "", true);
    EXPECT_FALSE(ui->enabled(rouge(12)));
    fin_du_coup();
    etape(11, "Choisissez une case", false);
    EXPECT_EQ(jeu->plateau.loges[4], 13);  // red placed its next piece there
}

TEST_F(Tours, DuChoixALaGlissade) {
    ui->click(BoutonDepart);
    fin_du_coup();
    situation({{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}}, GLISSE, GLISSE, 12);
    ui->set_text(QUOI_FAIRE, "Choisissez la pièce à faire glisser");
    cliquer(20);  // a red piece: a beep, nothing else
    EXPECT_EQ(sys->beeps, 1);
    cliquer(4);  // a point: nothing
    etape(12, "Choisissez la pièce à faire glisser", false);
    cliquer(3);
    etape(13, "Choisissez la case d'arrivée", false);
    cliquer(3);
    etape(12, "Choisissez la pièce à déplacer", false);
    cliquer(3);
    cliquer(20);
    EXPECT_EQ(sys->beeps, 2);
    cliquer(12);  // not a neighbour of 3
    etape(13, "Choisissez la case d'arrivée", false);
    EXPECT_EQ(sys->boxes.size(), 1u);
    cliquer(2);
    etape(21, nullptr, true);
    fin_du_coup();
    etape(12, "Choisissez la pièce à faire glisser", false);
}

// A game dropped in state 13 leaves the chosen piece's disc as it was.
TEST_F(Tours, UnDepartPendantUnChoixGardeLeDisqueClair) {
    ui->click(BoutonDepart);
    fin_du_coup();
    situation({{0, 3}, {1, 13}, {9, 20}, {10, 16}}, GLISSE, GLISSE, 12);
    cliquer(3);
    ASSERT_EQ(jeu->etat, 13);
    ui->click(BoutonDepart);  // the person starts the new game
    etape(11, "Choisissez une case", false);
    EXPECT_EQ(ui->fill_color(rondBleu(0)), rgb(0, 255, 255));
    EXPECT_FALSE(ui->enabled(Bleu(0)));
    cliquer(7);
    EXPECT_EQ(jeu->plateau.loges[7], 0);
}

// ---- Clicks while the computer's move runs.

enum class Remise { apres_pose, apres_prise, apres_glissade };

struct Intrusion {
    const char* nom;
    Remise remise;
    octet etat;       // the state kept through the animation
    int case_libre;   // an empty point
    int bleu, rouge;  // points of a blue and of a red piece in play that do not move
    octet etat_final;
};
void PrintTo(const Intrusion& c, std::ostream* os) { *os << c.nom; }

class Intrusions : public Tours, public ::testing::WithParamInterface<Intrusion> {
protected:
    void remettre(Remise r) {
        ui->click(BoutonDepart);
        fin_du_coup();
        switch (r) {
            case Remise::apres_pose: cliquer(5); break;
            case Remise::apres_prise:
                jouer({8, 9, 3});
                cliquer(15);
                cliquer(4);
                break;
            case Remise::apres_glissade:
                situation({{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}}, GLISSE, GLISSE, 12);
                cliquer(3);
                cliquer(4);
                break;
        }
    }
};

TEST_P(Intrusions, AucunClicNeCommenceRien) {
    const Intrusion& c = GetParam();
    remettre(c.remise);
    ASSERT_TRUE(sys->timer_enabled(Timer::cadence));
    ASSERT_EQ(jeu->etat, c.etat);
    const int bips = sys->beeps;
    const Plateau avant = jeu->plateau;
    const octet poses = jeu->bleus_poses;
    const octet mobile = jeu->pion_courant, depart = jeu->case_depart, arrivee = jeu->case_arrivee;
    const std::size_t lignes = rapport().size();
    ASSERT_EQ(avant.loges[c.case_libre], AUCUN);
    ASSERT_NE(arrivee, c.case_libre);
    for (int tic = 1; tic < 10; ++tic) {
        sys->advance(20);
        EXPECT_TRUE(cliquer(c.case_libre));
        EXPECT_TRUE(cliquer(c.bleu));
        EXPECT_TRUE(cliquer(c.rouge));
        EXPECT_TRUE(ui->click(pion(mobile)));  // the moving piece itself
        EXPECT_EQ(jeu->etat, c.etat) << tic;
    }
    EXPECT_EQ(sys->beeps, bips + 18);  // the red clicks only beep
    EXPECT_EQ(jeu->plateau.loges, avant.loges);
    EXPECT_EQ(jeu->plateau.rouges_restants, avant.rouges_restants);
    EXPECT_EQ(jeu->bleus_poses, poses);
    EXPECT_EQ(jeu->pion_courant, mobile);
    EXPECT_EQ(jeu->case_depart, depart);
    EXPECT_EQ(jeu->case_arrivee, arrivee);
    EXPECT_EQ(rapport().size(), lignes);
    EXPECT_TRUE(sys->boxes.empty());
    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[arrivee], mobile);
    EXPECT_EQ(jeu->etat, c.etat_final);
}

INSTANTIATE_TEST_SUITE_P(Remises, Intrusions,
                         ::testing::Values(Intrusion{"ApresUnePose", Remise::apres_pose, 11, 23, 5, 0, 11},
                                           Intrusion{"ApresUnePrise", Remise::apres_prise, 18, 23, 8, 0, 11},
                                           Intrusion{"ApresUneGlissade", Remise::apres_glissade, 21, 23, 13,
                                                     16, 12}),
                         [](const auto& info) { return std::string(info.param.nom); });

// ---- Départ while the computer's move runs.

TEST_F(Tours, UnDepartArreteLeCoupEnCours) {
    ui->click(BoutonDepart);
    fin_du_coup();
    cliquer(5);  // red 10 sets off for point 1
    sys->advance(40);
    ASSERT_EQ(ui->fill_color(rondRouge(10)), rgb(255, 255, 0));  // caught mid-blink
    ASSERT_EQ(jeu->pas, 2);
    const std::size_t lignes = rapport().size();

    ui->click(BoutonDepart);  // the person starts the new game
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    EXPECT_FALSE(sys->timer_enabled(Timer::cligno));
    EXPECT_EQ(jeu->pas, 0);
    EXPECT_EQ(ui->fill_color(rondRouge(10)), rgb(255, 0, 0));
    sys->advance(1000);
    for (int p = 0; p < nb_cases; ++p) EXPECT_EQ(jeu->plateau.loges[p], AUCUN) << p;
    EXPECT_FALSE(ui->enabled(rouge(10)));
    EXPECT_EQ(ui->left(rouge(10)), 564);
    EXPECT_EQ(ui->top(rouge(10)), haut_de_case(1, false));
    EXPECT_EQ(jeu->etat, 11);
    EXPECT_EQ(rapport_depuis(lignes), octets({"***   Début de partie   ***", "Niveau 0"}));

    // The new game runs as any other.
    cliquer(5);
    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[5], 0);
    EXPECT_EQ(jeu->plateau.loges[0], 9);
    EXPECT_EQ(ui->left(rouge(9)), ui->left(loge(0)) + 2);
}

TEST_F(Tours, UnDepartPendantLOuvertureDeLOrdinateurRepartDeZero) {
    ui->click(BoutonDepart);
    fin_du_coup();
    ui->click(BoutonDepart);
    cliquer(5);
    sys->advance(100);        // red 9 half way to point 0
    ui->click(BoutonDepart);  // the computer starts: a fresh move of red 9
    EXPECT_TRUE(sys->timer_enabled(Timer::cadence));
    EXPECT_EQ(jeu->pas, 0);
    EXPECT_FLOAT_EQ(jeu->trajet[0], 564);  // from its reserve slot again
    sys->advance(180);
    EXPECT_EQ(jeu->plateau.loges[0], AUCUN);  // nine ticks: not there yet
    sys->advance(20);
    EXPECT_EQ(jeu->plateau.loges[0], 9);
    EXPECT_EQ(jeu->plateau.loges[5], AUCUN);
    EXPECT_EQ(jeu->etat, 11);
    EXPECT_EQ(jeu->prochain_rouge, 10);
}

}  // namespace
}  // namespace trivole::test
