// Whole games played through the window's handlers, click by click at the
// points' centres: the report transcripts, and every level to every end.
#include "banc.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;

// One of the star lines that frame the winner's banner in each end-of-game group of the report.
const char* const etoiles = "***   ***   ***   ***   ***";

// A fixture that drives whole games through the window's clicks and checks the game's record
// against the pieces shown between moves.
class Parties : public Banc {
protected:
    // The record agrees with itself and with the pieces on the window.
    void verifier_le_releve(const std::string& ou) {
        // Read through const references, so the checks cannot change the game they inspect.
        const Jeu& j = *jeu;
        const Plateau& pl = j.plateau;
        // Per-trivole tallies rebuilt from the board, to compare with the counters the game keeps
        // up to date itself.
        std::array<int, nb_trivoles> rouges{}, bleus{};
        int bleus_en_jeu = 0, rouges_en_jeu = 0;
        for (int p = 0; p < nb_cases; ++p) {
            const int id = pl.loges[p];
            if (id == AUCUN) continue;
            ASSERT_LT(id, nb_pions) << ou;
            EXPECT_EQ(pl.place_pion[id], p) << ou;
            EXPECT_TRUE(ui->enabled(pion(id))) << ou << " piece " << id;
            const int dx = ui->left(pion(id)) - ui->left(loge(p));
            // A piece stands 1 or 2 pixels right of its point's control, and the next check makes
            // it the same amount lower, so its offset lies on the diagonal.
            EXPECT_TRUE(dx == 1 || dx == 2) << ou << " piece " << id;
            EXPECT_EQ(ui->top(pion(id)) - ui->top(loge(p)), dx) << ou << " piece " << id;
            (est_rouge(id) ? rouges_en_jeu : bleus_en_jeu)++;
            // Each point lies on two trivoles, so every piece adds one to both tallies, found
            // through trivoles_de_case.
            for (int k = 0; k < 2; ++k) ++(est_rouge(id) ? rouges : bleus)[j.trivoles_de_case[k][p]];
        }
        for (int t = 0; t < nb_trivoles; ++t) {
            EXPECT_EQ(pl.rouges_par_trivole[t], rouges[t]) << ou << " trivole " << t;
            EXPECT_EQ(pl.bleus_par_trivole[t], bleus[t]) << ou << " trivole " << t;
            EXPECT_EQ(pl.pions_par_trivole[t], rouges[t] + bleus[t]) << ou << " trivole " << t;
        }
        // Pieces still in the reserve count as remaining.
        EXPECT_EQ(pl.bleus_restants, bleus_en_jeu + 9 - j.bleus_poses) << ou;
        // Red ids run up to nb_pions, and prochain_rouge is the next one to place, so the gap
        // between them is red's reserve. For blue the reserve is 9 - bleus_poses: with 4 blue
        // pieces on the board and 6 placed, 4 + 3 = 7 remain.
        EXPECT_EQ(pl.rouges_restants, rouges_en_jeu + nb_pions - j.prochain_rouge) << ou;
        const octet e = j.etat;
        // Between clicks only these four states are accepted.
        EXPECT_TRUE(e == 11 || e == 12 || e == 13 || e == 18) << ou << " etat " << int(e);
        // Three pieces left means jumping; otherwise a side places while its reserve holds pieces,
        // then slides. For example, blue with 9 placed and 5 remaining must be in GLISSE.
        EXPECT_EQ(j.phase_bleu, pl.bleus_restants == 3 ? SAUT : j.bleus_poses < 9 ? POSE : GLISSE) << ou;
        EXPECT_EQ(j.phase_rouge, pl.rouges_restants == 3       ? SAUT
                                 : j.prochain_rouge < nb_pions ? POSE
                                                               : GLISSE)
            << ou;
    }

    // Plays the clicks one by one after the computer's opening at the level;
    // the game must run until the last click ends it.
    void jouer_jusqu_a_la_fin(int niveau, const std::vector<int>& clics) {
        // The level is set on the bar before Départ; the test below checks it appears in the
        // report's header.
        ui->scroll_to(niveau);
        ui->click(BoutonDepart);
        // Lets the computer's opening finish before the first click, so that click lands on a
        // settled board.
        fin_du_coup();
        for (std::size_t k = 0; k < clics.size(); ++k) {
            // The record is checked after the opening and after every move except the one that
            // ends the game.
            ASSERT_TRUE(jeu->partie_en_cours()) << "the game ended before click " << k;
            verifier_le_releve("before click " + std::to_string(k));
            const int p = clics[k];
            // Stops at the first click the window does not take, naming its index and point.
            ASSERT_TRUE(ui->click_at(centre_x(p), centre_y(p))) << "click " << k << " on " << p;
            fin_du_coup();
        }
        // The last click must end the game, so a sequence that is too short and one that is too
        // long both fail.
        ASSERT_FALSE(jeu->partie_en_cours());
    }
};

// The program's first run, whose whole report the tests' data file holds.
TEST_F(Parties, LeRapportDUneSeanceCourteAuNiveau0) {
    ui->click(BoutonDepart);
    fin_du_coup();
    jouer({8, 9, 3, 15});
    // In this state the next click is read as the red piece to take, as the click on 4 below
    // shows.
    ASSERT_EQ(jeu->etat, 18);
    jouer({4});  // the red piece on 4
    ui->click(BoutonQuitter);
    ASSERT_TRUE(ui->visible(adieu));
    // Quitting first shows the farewell panel; only the OUI answer closes the window and ends the
    // session's report.
    ASSERT_TRUE(ui->click(BoutonOUI));
    EXPECT_TRUE(sys->window_closed());
    EXPECT_EQ(rapport(), octets(lire_lignes(TRIVOLE_PREMIERE_PARTIE)));
    // The bytes themselves: Windows-1252 accents, CR LF after every line.
    const std::string r = rapport();
    // The literal is split in two because "\xE9a" would be read as a single hex escape, with 'a'
    // taken as a hex digit; the same applies to "\xC9A" below.
    EXPECT_NE(r.find("S\xE9"
                     "ance"),
              std::string::npos);
    EXPECT_NE(r.find("confisqu\xE9.\r\n"), std::string::npos);
    // 15 bytes: "FIN de S", then É as one byte, "ANCE", and CR LF, 8 + 1 + 4 + 2.
    EXPECT_EQ(r.substr(r.size() - 15),
              "FIN de S\xC9"
              "ANCE\r\n");
}

// The person's last slide, from 20 to 19, completes trivole 9 (18, 17, 19)
// and takes the seventh red piece.
const std::vector<int> glissade_gagnante{19, 7, 3, 12, 8,  17, 18, 6,  13, 11, 4,  19, 20, 20, 19,
                                         10, 3, 4, 19, 20, 2,  20, 19, 6,  19, 20, 10, 20, 19, 9};

TEST_F(Parties, LaFinDUnePartieGagneeParUneGlissade) {
    jouer_jusqu_a_la_fin(0, glissade_gagnante);
    const std::string fin = octets({" BLEU glisse un pion de 20 à 19.", "ROUGE n'a plus que 2 pions.",
                                    etoiles, "***    BLEU a gagné     ***", etoiles, " "});
    const std::string r = rapport();
    // Keeps the substr below from running on a report shorter than the expected tail, where the
    // unsigned subtraction would wrap around.
    ASSERT_GE(r.size(), fin.size());
    EXPECT_EQ(r.substr(r.size() - fin.size()), fin);
}

enum class Fin { bleu_gagne, rouge_gagne, rouge_bloque, bleu_bloque };

// One scripted game: nom names the test instance, and clics lists the points clicked after the
// computer's opening.
struct Partie {
    const char* nom;
    int niveau;
    Fin fin;
    std::vector<int> clics;
};
// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const Partie& c, std::ostream* os) { *os << c.nom; }

class PartiesEntieres : public Parties, public ::testing::WithParamInterface<Partie> {};

TEST_P(PartiesEntieres, JusquALaFin) {
    const Partie& c = GetParam();
    jouer_jusqu_a_la_fin(c.niveau, c.clics);
    struct Attendu {
        const char* boite;
        std::vector<std::string> lignes;
    };
    // Picks, for the expected end, the text of the last message box and the lines that close the
    // report.
    const Attendu a = [&]() -> Attendu {
        switch (c.fin) {
            case Fin::bleu_gagne:
                return {
                    "Il ne m'en reste que 2 : VOUS AVEZ GAGNÉ.  BRAVO !",
                    {"ROUGE n'a plus que 2 pions.", etoiles, "***    BLEU a gagné     ***", etoiles, " "}};
            case Fin::rouge_gagne:
                return {
                    "Il n'en reste que 2 : VOUS AVEZ PERDU",
                    {" BLEU n'a plus que 2 pions.", etoiles, "***   ROUGE a gagné     ***", etoiles, " "}};
            case Fin::rouge_bloque:
                return {"JE SUIS BLOQUÉ : plus de case libre",
                        {"ROUGE est bloqué.", etoiles, "***    BLEU a gagné     ***", etoiles, " "}};
            case Fin::bleu_bloque:
                return {"VOUS ÊTES BLOQUÉ : plus de case libre",
                        {" BLEU est bloqué.", etoiles, "***   ROUGE a gagné     ***", etoiles, " "}};
        }
        // Only reached by a Fin value outside the four enumerators.
        return {};
    }();
    ASSERT_FALSE(sys->boxes.empty());
    EXPECT_EQ(sys->boxes.back().text, a.boite);
    std::string fin;
    for (const std::string& l : a.lignes) fin += octets({l});
    const std::string r = rapport();
    ASSERT_GE(r.size(), fin.size());
    EXPECT_EQ(r.substr(r.size() - fin.size()), fin);
    // The level line must follow the start banner directly: the first "Niveau n" sits exactly at
    // the banner's offset plus its length.
    EXPECT_EQ(
        r.find(octets({"Niveau " + std::to_string(c.niveau)})),
        r.find(octets({"***   Début de partie   ***"})) + octets({"***   Début de partie   ***"}).size());

    verifier_fin_de_partie();
    // Only a win by captures leaves a side with exactly two pieces; a blocked end leaves both
    // counts above that.
    EXPECT_EQ(jeu->plateau.rouges_restants == 2, c.fin == Fin::bleu_gagne);
    EXPECT_EQ(jeu->plateau.bleus_restants == 2, c.fin == Fin::rouge_gagne);

    // Nothing moves any more until Départ, whatever is clicked.
    const Plateau avant = jeu->plateau;
    const int bips = sys->beeps;
    int rouges_cliques = 0;
    for (int p = 0; p < nb_cases; ++p) {
        const octet id = avant.loges[p];
        ui->click_at(centre_x(p), centre_y(p));
        // Only a click on a red piece still enabled should beep, so the expected beeps are counted
        // from the position before the click.
        if (id != AUCUN && est_rouge(id) && ui->enabled(rouge(id))) ++rouges_cliques;
        // Lets any timer started by the click run out before the next point is tried.
        sys->advance(200);
    }
    EXPECT_EQ(jeu->plateau.loges, avant.loges);
    EXPECT_EQ(jeu->etat, 0);
    EXPECT_EQ(sys->beeps, bips + rouges_cliques);
    // None of the clicks after the end adds anything to the report.
    EXPECT_EQ(rapport(), r);
    // The level can be changed for the next game, which starts afresh.
    ui->scroll_to((c.niveau + 1) % 4);
    ui->click(BoutonDepart);
    EXPECT_EQ(jeu->etat, 11);
    // The new game's report holds only its own two header lines, with nothing carried over from
    // the game before.
    EXPECT_EQ(rapport_depuis(r.size()),
              octets({"***   Début de partie   ***", "Niveau " + std::to_string((c.niveau + 1) % 4)}));
}

// Each game starts with the computer's opening. Every number is a click at a
// point's centre: a placement, the piece to move then its destination, or the
// red piece to take. The computer answering the same way to the same clicks,
// each sequence always reaches the same end.
INSTANTIATE_TEST_SUITE_P(
    QuatreNiveauxQuatreFins, PartiesEntieres,
    ::testing::Values(
        Partie{"Niveau0BleuGagne", 0, Fin::bleu_gagne, glissade_gagnante},
        Partie{"Niveau0RougeGagne",
               0,
               Fin::rouge_gagne,
               {6, 11, 18, 10, 12, 6, 16, 20, 11, 20, 19, 6, 14, 11, 12, 19, 18}},
        Partie{"Niveau0RougeBloque", 0, Fin::rouge_bloque, {1, 7, 8, 5, 10, 12, 14, 23, 19}},
        Partie{"Niveau0BleuBloque", 0, Fin::bleu_bloque, {7,  6,  19, 7,  18, 6,  9,  20, 15, 15, 14,
                                                          14, 13, 18, 19, 13, 14, 14, 15, 6,  7,  7,
                                                          0,  20, 12, 12, 13, 0,  7,  7,  6}},
        Partie{"Niveau1BleuGagne", 1, Fin::bleu_gagne, {5, 7,  6,  2,  3,  8,  13, 11, 12, 9, 22, 13, 14,
                                                        4, 14, 13, 15, 13, 14, 3,  14, 13, 1, 13, 14, 10}},
        Partie{"Niveau1RougeGagne",
               1,
               Fin::rouge_gagne,
               {22, 21, 13, 8, 6, 18, 12, 14, 20, 14, 15, 6, 14, 15, 14, 20, 15}},
        Partie{"Niveau1RougeBloque", 1, Fin::rouge_bloque, {7, 8, 10, 7, 5, 14, 23, 12, 15}},
        Partie{"Niveau1BleuBloque", 1, Fin::bleu_bloque, {1, 5, 4, 7, 9, 1, 11, 5, 17, 7, 6, 1, 0}},
        Partie{
            "Niveau2BleuGagne", 2, Fin::bleu_gagne, {22, 7, 3,  6,  14, 1,  19, 16, 15, 17, 22, 23, 10, 23,
                                                     22, 1, 22, 23, 13, 23, 22, 9,  22, 23, 0,  23, 22, 13}},
        Partie{"Niveau2RougeGagne",
               2,
               Fin::rouge_gagne,
               {10, 20, 22, 11, 6, 12, 10, 21, 20, 12, 4, 20, 12, 21, 19}},
        Partie{"Niveau2RougeBloque", 2, Fin::rouge_bloque, {8, 2, 5, 19, 8, 14, 12, 18, 2}},
        Partie{"Niveau2BleuBloque", 2, Fin::bleu_bloque, {7, 5, 4, 2, 9, 7, 11, 13, 15}},
        Partie{"Niveau3BleuGagne", 3, Fin::bleu_gagne, {7,  16, 6, 1, 9,  23, 13, 2,  3,  0, 16, 8,
                                                        23, 16, 1, 0, 14, 0,  1,  10, 1,  0, 12, 0,
                                                        1,  14, 1, 0, 4,  16, 17, 17, 16, 15}},
        Partie{"Niveau3RougeGagne",
               3,
               Fin::rouge_gagne,
               {21, 9, 19, 2, 14, 22, 15, 23, 17, 22, 21, 23, 22, 17, 21}},
        Partie{"Niveau3RougeBloque",
               3,
               Fin::rouge_bloque,
               {15, 11, 9, 13, 0, 2, 4, 19, 21, 0, 8, 13, 14, 4, 12}},
        Partie{"Niveau3BleuBloque", 3, Fin::bleu_bloque, {15, 9, 11, 22, 13, 21, 15, 9, 20}}),
    [](const auto& info) { return std::string(info.param.nom); });

}  // namespace
}  // namespace trivole::test
