// Start-up, the new game, and the routing of clicks by turn state.
#include "banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

// Adds nothing to Banc; the tests use its jeu, ui and sys members and its helpers, such as
// rapport, fin_du_coup and demarrer, directly.
class Demarrage : public Banc {};

// Checks the state before any Départ click: no game, both sides waiting, the level scroll shown
// and only the ClkNom timer running.
TEST_F(Demarrage, ApresLeChargementAucunePartieNeTourne) {
    EXPECT_EQ(jeu->etat, 0);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Appuyez sur Départ");
    EXPECT_EQ(ui->text(StatutBleu), "ATTENTE");
    EXPECT_EQ(ui->text(StatutRouge), "ATTENTE");
    EXPECT_TRUE(ui->visible(ScrollNiveau));
    // Pieces 0 to 8 are blue and 9 to 17 are red, as the reserve test below lays them out, so this
    // covers both sides.
    for (int id = 0; id < 18; ++id) {
        EXPECT_FALSE(ui->visible(pion(id))) << id;
        EXPECT_EQ(ui->state(rond(id)).border, palette::jaune) << id;
        EXPECT_FALSE(ui->visible(labPion(id)));
    }
    // There are 24 points and 16 lines, the same sizes as the geometry tables.
    for (int p = 0; p < 24; ++p) EXPECT_FALSE(ui->visible(labloge(p)));
    for (int t = 0; t < 16; ++t) EXPECT_FALSE(ui->visible(labchar(t)));
    for (MenuItem m : {MenuItem::mnuCases, MenuItem::mnuTrivoles, MenuItem::mnuPieces})
        EXPECT_FALSE(ui->checked(m));
    // All three intervals are already set, but cadence only runs once a game has started.
    EXPECT_EQ(sys->interval(Timer::cadence), 20);
    EXPECT_EQ(sys->interval(Timer::cligno), 40);
    EXPECT_EQ(sys->interval(Timer::ClkNom), 150);
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    EXPECT_FALSE(sys->timer_enabled(Timer::cligno));
    EXPECT_TRUE(sys->timer_enabled(Timer::ClkNom));
    EXPECT_EQ(jeu->mini, FAUX);
    // The report is compared byte for byte through octets, so both the accented text and the line
    // endings are checked as written.
    EXPECT_EQ(rapport(), octets({"====   ====   Séance de TRIVOLE   ===   ==="}));
}

TEST_F(Demarrage, AvantLaPremierePartieUnClicSurUneCaseNeFaitRien) {
    ui->set_visible(J_ai_confisque, true);
    // Clicks 20 pixels into point 0, whose box has its corner at 288,8. click_at returns true
    // because the point takes the click, but in state 0 the click only hides the notice.
    EXPECT_TRUE(ui->click_at(288 + 20, 8 + 20));  // inside point 0
    EXPECT_FALSE(ui->visible(J_ai_confisque));
    EXPECT_EQ(jeu->etat, 0);
    EXPECT_EQ(jeu->plateau.loges[0], AUCUN);
    EXPECT_EQ(sys->beeps, 0);
}

// The first Départ sets qui to 1. Etat stays 0 while the cadence timer plays red's opening, and
// fin_du_coup brings it to state 11. The second Départ switches back to qui 0 and goes straight to
// state 11.
TEST_F(Demarrage, LeDepartAlterneEtLOrdinateurCommenceSansReglages) {
    ui->set_visible(J_ai_confisque, true);  // a capture notice outlives its game
    ui->click(BoutonDepart);
    EXPECT_TRUE(ui->visible(J_ai_confisque));
    EXPECT_EQ(jeu->qui, 1);
    EXPECT_EQ(jeu->etat, 0);  // the computer's opening move is under way
    EXPECT_TRUE(sys->timer_enabled(Timer::cadence));
    EXPECT_FALSE(ui->visible(ScrollNiveau));
    EXPECT_FALSE(sys->timer_enabled(Timer::ClkNom));
    // All 13 letters nom(0) to nom(12) are left yellow once ClkNom stops.
    for (int k = 0; k < 13; ++k) EXPECT_EQ(ui->state(nom(k)).fore, palette::jaune);
    EXPECT_EQ(ui->text(StatutRouge), "POSE");
    EXPECT_EQ(ui->text(StatutBleu), "POSE");
    fin_du_coup();
    EXPECT_EQ(jeu->etat, 11);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez une case");

    ui->click(BoutonDepart);
    EXPECT_EQ(jeu->qui, 0);
    EXPECT_EQ(jeu->etat, 11);
    EXPECT_EQ(ui->text(QUOI_FAIRE), "Choisissez une case");
    EXPECT_FALSE(sys->timer_enabled(Timer::cadence));
    EXPECT_EQ(jeu->plateau.loges[0], AUCUN);  // the new game starts empty

    // The second game gets only its header and level, because no move has been played in it yet.
    EXPECT_EQ(rapport(),
              octets({"====   ====   Séance de TRIVOLE   ===   ===", "***   Début de partie   ***",
                      "Niveau 0", "ROUGE pose un pion en  0.", "***   Début de partie   ***", "Niveau 0"}));
}

// The starter is carried in the stored settings. The first run's game was opened by the computer,
// so after demarrer on a fresh window the next Départ gives qui 0.
TEST_F(Demarrage, LeStarterAlterneAussiDUneExecutionALAutre) {
    ui->click(BoutonDepart);  // the computer starts
    fin_du_coup();
    sys->close_window();
    // The next run: a new window, the same stored settings.
    demarrer();
    ui->click(BoutonDepart);
    EXPECT_EQ(jeu->qui, 0);  // the person starts the next run's first game
    EXPECT_EQ(jeu->etat, 11);
}

// scroll_to(2) updates both the Niveau label and reglage_niveau, and the header line repeats that
// level.
TEST_F(Demarrage, LEnTeteDePartieDonneLeNiveauChoisi) {
    ui->scroll_to(2);
    EXPECT_EQ(ui->text(Niveau), "2");
    ui->click(BoutonDepart);
    EXPECT_NE(rapport().find(octets({"***   Début de partie   ***", "Niveau 2"})), std::string::npos);
    EXPECT_EQ(jeu->reglage_niveau, "2");
}

// Plays one game so the reserves have moved, then checks that the next start puts them back. Piece
// i of each side goes to top 8+56*i, so piece 8 goes to 456. Blue stands at left 12, red at 564,
// and all are disabled.
TEST_F(Demarrage, LesReservesSontGarniesAChaqueDepart) {
    ui->click(BoutonDepart);
    fin_du_coup();
    ui->click(BoutonDepart);
    for (int i = 0; i < 9; ++i) {
        for (int id : {i, 9 + i}) {
            const auto& s = ui->state(pion(id));
            EXPECT_TRUE(s.visible);
            EXPECT_FALSE(s.enabled);
            EXPECT_EQ(s.left, id < 9 ? 12 : 564);
            EXPECT_EQ(s.top, 8 + 56 * i);
            EXPECT_EQ(s.width, 40);
            EXPECT_EQ(s.back, id < 9 ? jeu->fond_gauche : jeu->fond_droite);
        }
    }
}

// The routing table: for every turn state, what each kind of click starts.
struct Cas {
    // The turn state under test; the four flags say what a click on each kind of target must start
    // in it.
    octet etat;
    bool pose;       // a point click places the next blue piece
    bool deplace;    // a point click moves the chosen piece
    bool choisit;    // a blue piece click chooses it (or cancels the choice)
    bool confisque;  // a red piece click captures it
};
// The state and what its clicks start.
std::string nom(const Cas& c) {
    // Builds the gtest parameter name, for example Cas{13,false,true,true,false} gives
    // "Etat13DeplaceChoisit"; "Rien" marks a state where no click starts anything.
    std::string n = "Etat" + std::to_string(c.etat);
    if (c.pose) n += "Pose";
    if (c.deplace) n += "Deplace";
    if (c.choisit) n += "Choisit";
    if (c.confisque) n += "Confisque";
    if (!c.pose && !c.deplace && !c.choisit && !c.confisque) n += "Rien";
    return n;
}
// Lets gtest show a failing Cas by that name instead of its raw bytes.
void PrintTo(const Cas& c, std::ostream* os) { *os << nom(c); }

class Routage : public Banc, public ::testing::WithParamInterface<Cas> {
protected:
    // Blue 0 on 3 and 1 on 5 (0 chosen), red 9 on 20 and 10 on 22; blue jumps.
    void SetUp() override {
        Banc::SetUp();
        ui->click(BoutonDepart);
        fin_du_coup();
        // The position is set after red's opening move, so the hand-built board replaces what that
        // move left.
        position({{0, 3}, {1, 5}, {9, 20}, {10, 22}});
        jeu->bleus_poses = 2;
        jeu->prochain_rouge = 11;
        // In the jump phase, piece 0 may go from 3 to any free point, such as 7, which the deplace
        // branch expects.
        jeu->phase_bleu = SAUT;
        jeu->pion_courant = 0;
        jeu->pion_choisi = Bleu(0);
        jeu->rond_choisi = rondBleu(0);
        // The state is forced last, so nothing done earlier in SetUp can overwrite it.
        jeu->etat = GetParam().etat;
        // The marker shows whether a click rewrote the prompt.
        ui->set_text(QUOI_FAIRE, "avant");
        avant = jeu->plateau;
    }
    // Compares only the board record; etat and the controls are checked separately.
    bool record_inchange() const {
        const Plateau& p = jeu->plateau;
        return p.loges == avant.loges && p.place_pion == avant.place_pion &&
               p.rouges_restants == avant.rouges_restants && p.bleus_restants == avant.bleus_restants;
    }
    Plateau avant{};
};

TEST_P(Routage, UnClicSurUneCaseOuSonNumero) {
    const Cas c = GetParam();
    // Tries the point, then its number label. Once a move is played the loop stops, because a
    // second click would meet a different state.
    for (Control cible : {loge(7), labloge(7)}) {
        ui->set_visible(labloge(7), true);
        ui->set_visible(J_ai_confisque, true);
        ui->click(cible);
        EXPECT_FALSE(ui->visible(J_ai_confisque));  // every point click hides the notice
        if (c.pose) {
            // bleus_poses is 2, so the piece placed on 7 is blue piece 2.
            EXPECT_EQ(jeu->plateau.loges[7], 2);
        } else if (c.deplace) {
            EXPECT_EQ(jeu->plateau.loges[7], 0);
            EXPECT_EQ(jeu->plateau.loges[3], AUCUN);
        } else {
            EXPECT_TRUE(record_inchange());
            EXPECT_EQ(jeu->etat, c.etat);
            EXPECT_EQ(ui->text(QUOI_FAIRE), "avant");
        }
        // No point click ever beeps, whatever the state.
        EXPECT_EQ(sys->beeps, 0);
        if (c.pose || c.deplace) break;  // the move has been played
    }
}

TEST_P(Routage, UnClicSurUnPionBleuOuSonNumero) {
    const Cas c = GetParam();
    ui->set_visible(labPion(0), true);
    ui->click(Bleu(0));
    if (c.choisit) {
        // The first click on the piece switches between states 12 and 13, and the click on the
        // label switches back.
        EXPECT_EQ(jeu->etat, c.etat == 12 ? 13 : 12);
        ui->click(labPion(0));
        EXPECT_EQ(jeu->etat, c.etat);  // the number label acts as the piece
    } else {
        ui->click(labPion(0));
        EXPECT_EQ(jeu->etat, c.etat);
        EXPECT_EQ(ui->text(QUOI_FAIRE), "avant");
    }
    EXPECT_TRUE(record_inchange());
    EXPECT_EQ(sys->beeps, 0);
}

TEST_P(Routage, UnClicSurUnPionRougeOuSonNumero) {
    const Cas c = GetParam();
    ui->set_visible(labPion(9), true);
    ui->click(rouge(9));
    // Only state 18 captures: red 9 leaves the board and rouges_restants drops to 8.
    if (c.confisque) {
        EXPECT_EQ(jeu->plateau.rouges_restants, 8);
        EXPECT_EQ(sys->beeps, 0);
    } else {
        ui->click(labPion(9));
        // In every other state, each refused click beeps once: one for the piece and one for its
        // label.
        EXPECT_EQ(sys->beeps, 2);
        EXPECT_TRUE(record_inchange());
        EXPECT_EQ(jeu->etat, c.etat);
        EXPECT_EQ(ui->text(QUOI_FAIRE), "avant");
    }
}

// Only states 11, 12, 13 and 18 route any click; states 0, 10 and 21 ignore them all.
INSTANTIATE_TEST_SUITE_P(
    ParEtat, Routage,
    ::testing::Values(Cas{0, false, false, false, false}, Cas{10, false, false, false, false},
                      Cas{11, true, false, false, false}, Cas{12, false, false, true, false},
                      Cas{13, false, true, true, false}, Cas{18, false, false, false, true},
                      Cas{21, false, false, false, false}),
    [](const auto& info) { return nom(info.param); });

// After the opening move, blue 5 and red 15 are still in their reserves. click returns false for
// them and there is no beep.
TEST_F(Demarrage, UnPionHorsJeuNePrendAucunClic) {
    ui->click(BoutonDepart);
    fin_du_coup();
    EXPECT_FALSE(ui->click(Bleu(5)));  // still in its reserve
    EXPECT_FALSE(ui->click(rouge(15)));
    EXPECT_EQ(sys->beeps, 0);
}

}  // namespace
}  // namespace trivole::test
