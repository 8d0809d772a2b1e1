// The window's own buttons and decorations, which live beside the game: the
// help, the exit panel and the signature letters.
#include "banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

class Boutons : public Banc {};

// The help viewer starts beside the game, which goes on as it was; when it
// cannot start, the person is told why nothing opens.
TEST_F(Boutons, LAideDemarreSonVisionneurSansArreterLeJeu) {
    ui->click(BoutonDepart);
    ASSERT_TRUE(sys->timer_enabled(Timer::cadence));
    ui->click(BoutonAide);
    ASSERT_EQ(sys->started.size(), 1u);
    EXPECT_EQ(sys->started[0].program, "trivole-aide");
    EXPECT_EQ(sys->started[0].arguments, std::vector<std::string>{"trivole.html"});
    EXPECT_TRUE(sys->boxes.empty());
    EXPECT_TRUE(sys->timer_enabled(Timer::cadence));
    fin_du_coup();
    EXPECT_EQ(jeu->etat, 11);

    sys->program_starts = false;
    ui->click(BoutonAide);
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(
        sys->boxes[0].text,
        "L'aide ne peut pas être affichée : le programme trivole-aide est introuvable ou ne peut pas être "
        "lancé.");
    EXPECT_EQ(jeu->etat, 11);
}

// The exit panel stops nothing: the computer's move lands and the person
// plays while it shows; "Quitter" again only raises it, and "Annuler" hides
// it without writing or saving anything.
TEST_F(Boutons, LePanneauDeSortieNArreteRien) {
    ui->click(BoutonDepart);
    const std::size_t avant = rapport().size();
    ui->click(BoutonQuitter);
    EXPECT_TRUE(ui->visible(adieu));
    ui->bring_to_front(rouge(9));
    ui->click(BoutonQuitter);
    EXPECT_TRUE(ui->visible(adieu));
    EXPECT_GT(ui->stacking(adieu), ui->stacking(rouge(9)));

    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[0], 9);
    jouer_case(5);
    EXPECT_EQ(jeu->plateau.loges[5], 0);
    EXPECT_TRUE(ui->visible(adieu));

    ui->click(BoutonAnnul);
    EXPECT_FALSE(ui->visible(adieu));
    EXPECT_FALSE(sys->window_closed());
    EXPECT_EQ(rapport_depuis(avant), octets({" BLEU pose un pion en  5.", "ROUGE pose un pion en  1."}));
}

// The letters shimmer from start-up: each tick paints one letter yellow, the
// one two further magenta and the one four further cyan, then moves on five.
// The first game turns them all yellow for good.
TEST_F(Boutons, LesLettresChatoientJusquAuPremierDepart) {
    const Couleur defaut = ui->state(nom(0)).fore;
    struct Tick {
        int jaune, magenta, cyan;
    } const ticks[] = {{0, 2, 4}, {5, 7, 9}, {10, 12, 1}};
    for (const Tick& t : ticks) {
        sys->advance(150);
        EXPECT_EQ(ui->state(nom(t.jaune)).fore, palette::jaune) << t.jaune;
        EXPECT_EQ(ui->state(nom(t.magenta)).fore, palette::magenta_clair) << t.magenta;
        EXPECT_EQ(ui->state(nom(t.cyan)).fore, palette::cyan_clair) << t.cyan;
    }
    EXPECT_EQ(ui->state(nom(3)).fore, defaut);  // not named yet
    for (int k = 0; k < 10; ++k) sys->advance(150);
    EXPECT_EQ(jeu->lettres[0], 0);  // thirteen ticks bring it back

    for (int partie = 0; partie < 2; ++partie) {
        ui->click(BoutonDepart);
        fin_du_coup();
        sys->advance(2000);
        for (int k = 0; k < 13; ++k) EXPECT_EQ(ui->state(nom(k)).fore, palette::jaune) << k;
    }
}

}  // namespace
}  // namespace trivole::test
