// What a person who does not see the screen is told, step by step, as the
// window model decides it: every change a sighted player sees, once, in
// the order it happens; a message box tells its own text. The expected
// words are written out here by hand, from the game's rules and texts.
#include <algorithm>
#include <functional>
#include <set>
#include <sstream>

#include "banc.h"
#include "window/accessibilite.h"
#include "window/controles.h"
#include "window/parole.h"

namespace trivole::test {
namespace {

using namespace ctl;
using Journal = std::vector<std::string>;

// What a screen reader hears: each announcement as the speech rule makes
// it, at the end of each step, as in the real program.
class Oreille : public Parole::Listener {
public:
    void told(const Parole::Step& etape) override {
        if (!etape.announcement.empty()) journal.push_back(etape.announcement);
    }
    Journal journal;  // the announcements, and the boxes as "boîte : <text>"
};

class CeQuiEstDit : public Banc {
protected:
    void SetUp() override {
        Banc::SetUp();
        brancher();
    }
    void TearDown() override { seance->parole.remove_listener(&oreille); }
    void brancher() {
        seance->parole.add_listener(&oreille);
        sys->a_l_ouverture = [this](std::string_view texte) {
            oreille.journal.push_back("boîte : " + std::string(texte));
        };
    }

    // What one step tells, the boxes it opens among its announcements.
    Journal etape(const std::function<void()>& action) {
        oreille.journal.clear();
        action();
        // Nothing is said twice in one step.
        std::set<std::string> lignes;
        for (const std::string& annonce : oreille.journal) {
            std::istringstream flot(annonce);
            for (std::string l; std::getline(flot, l);)
                EXPECT_TRUE(lignes.insert(l).second) << "twice: " << l;
        }
        return oreille.journal;
    }
    Journal clic(int point) {
        return etape([&] { ui->click_at(centre_x(point), centre_y(point)); });
    }
    Journal animation() {
        return etape([&] { fin_du_coup(); });
    }
    // An action and the computer's reply, to its end, as one step.
    Journal coup(const std::function<void()>& action) {
        return etape([&] {
            {
                Fenetre::Step pas(*ui);
                action();
            }
            fin_du_coup();
        });
    }
    Journal coup(int point) {
        return coup([&] { ui->click_at(centre_x(point), centre_y(point)); });
    }
    // The game called directly, as one step.
    Journal appel(const std::function<void()>& action) {
        return etape([&] {
            Fenetre::Step pas(*ui);
            action();
        });
    }

    // A position in the middle of a game, with the prompt the game showed
    // when it was blue's turn, as a screen reader has read it.
    void milieu(const std::vector<std::pair<int, int>>& pieces, octet phase_bleu, octet phase_rouge,
                octet etat, const char* invite = "Choisissez la pièce à faire glisser") {
        situation(pieces, phase_bleu, phase_rouge, etat);
        ui->set_text(QUOI_FAIRE, invite);
        seance->parole.all_told();
    }

    Oreille oreille;
};

// While the computer's move is under way nothing is told: the person's
// move, the computer's reply and what to do come as one announcement once
// its piece has landed.
TEST_F(CeQuiEstDit, UnePartieCommenceEtLOrdinateurRepond) {
    jeu->qui = 1;  // the person starts
    EXPECT_EQ(etape([&] { ui->click(BoutonDepart); }),
              Journal{"Début de partie\nNiveau 0\nROUGE : POSE\nBLEU : POSE\nChoisissez une case"});
    EXPECT_EQ(clic(8), Journal{});
    // The person's move line, the computer's reply line; the prompt did not change.
    EXPECT_EQ(animation(), Journal{"BLEU pose un pion en  8.\nROUGE pose un pion en  0."});
    // The next game, the computer's: its first move is told with the start.
    EXPECT_EQ(coup([&] { ui->click(BoutonDepart); }),
              Journal{"Début de partie\nNiveau 0\nROUGE pose un pion en  0."});
}

TEST_F(CeQuiEstDit, ChoisirLacherPuisGlisser) {
    milieu({{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}}, GLISSE, GLISSE, etats::bleu_choisit);
    EXPECT_EQ(clic(3), Journal{"pion bleu de la case 3 choisi, vers 2 ou 4\nChoisissez la case d'arrivée"});
    EXPECT_EQ(accessibilite::name(*ui, accessibilite::of(loge(3))), "case 3, pion bleu, choisi");
    EXPECT_EQ(clic(3), Journal{"pion bleu de la case 3 lâché\nChoisissez la pièce à déplacer"});
    EXPECT_EQ(accessibilite::name(*ui, accessibilite::of(loge(3))), "case 3, pion bleu");
    EXPECT_EQ(clic(3), Journal{"pion bleu de la case 3 choisi, vers 2 ou 4\nChoisissez la case d'arrivée"});
    // The piece moved: no word of letting it go.
    EXPECT_EQ(coup(4), Journal{"BLEU glisse un pion de  3 à  4.\nROUGE glisse un pion de 20 à 19.\n"
                               "Choisissez la pièce à faire glisser"});
}

// Red takes a blue piece: blue, down to three, now jumps. The capture is
// told before what it changed.
TEST_F(CeQuiEstDit, LeSautArriveAvecLaPrise) {
    milieu({{9, 0}, {10, 7}, {11, 2}, {0, 5}, {1, 13}, {2, 22}, {3, 18}}, GLISSE, GLISSE,
           etats::rouge_repond);
    jeu->niveau = 1;
    EXPECT_EQ(coup([&] { jeu->joue_rouge(); }),
              Journal{"ROUGE glisse un pion de  2 à  1.\nJ'ai confisqué le pion de la case 5\nBLEU : SAUT\n"
                      "Choisissez la pièce à faire sauter"});
}

// The capture that leaves blue with two pieces: told before the box that
// says who won, which tells only the count.
TEST_F(CeQuiEstDit, LaPriseQuiFinitLaPartieSeDit) {
    milieu({{9, 0}, {10, 7}, {11, 2}, {0, 5}, {1, 13}, {2, 22}}, SAUT, GLISSE, etats::rouge_repond);
    jeu->niveau = 1;
    EXPECT_EQ(coup([&] { jeu->joue_rouge(); }),
              (Journal{"ROUGE glisse un pion de  2 à  1.\nle pion de la case 5 est confisqué.",
                       "boîte : Il n'en reste que 2 : VOUS AVEZ PERDU",
                       "FIN de Partie\nROUGE : ATTENTE\nBLEU : ATTENTE"}));
}

TEST_F(CeQuiEstDit, LaPriseAuChoix) {
    // Blue completes 1-2-3; red's 7-6-5 line protects its three pieces.
    milieu({{0, 1}, {1, 2}, {2, 4}, {3, 13}, {9, 7}, {10, 6}, {11, 5}, {12, 10}, {13, 20}}, GLISSE, GLISSE,
           etats::bleu_choisit);
    EXPECT_EQ(clic(4), Journal{"pion bleu de la case 4 choisi, vers 3 ou 12\nChoisissez la case d'arrivée"});
    EXPECT_EQ(clic(3),
              Journal{"BLEU glisse un pion de  4 à  3.\nCONFISQUEZ\npions rouges à prendre : cases 10, 20"});
    EXPECT_EQ(accessibilite::name(*ui, accessibilite::of(loge(10))), "case 10, pion rouge, à prendre");
    EXPECT_EQ(accessibilite::name(*ui, accessibilite::of(loge(7))), "case 7, pion rouge");
    // A protected piece: the box says why, and nothing else is said.
    EXPECT_EQ(clic(7), Journal{"boîte : La piece fait partie du trivole 3"});
    EXPECT_EQ(coup(10), Journal{"le pion de la case 10 est confisqué.\nROUGE glisse un pion de  7 à  0.\n"
                                "Choisissez la pièce à faire glisser"});
    EXPECT_EQ(accessibilite::name(*ui, accessibilite::of(loge(20))), "case 20, pion rouge");
}

// No red piece can be taken: the box says it; the prompt that says it too,
// and the report's line after the box, are not said again.
TEST_F(CeQuiEstDit, AucunePriseLaBoiteLeDit) {
    milieu({{0, 1}, {1, 2}, {2, 4}, {3, 13}, {9, 7}, {10, 6}, {11, 5}}, GLISSE, GLISSE, etats::bleu_choisit);
    clic(4);
    EXPECT_EQ(coup(3), (Journal{"BLEU glisse un pion de  4 à  3.", "boîte : Aucun rouge ne peut être pris",
                                "ROUGE glisse un pion de  7 à  0.\nChoisissez la pièce à faire glisser"}));
}

TEST_F(CeQuiEstDit, LaFinDePartie) {
    milieu({{0, 1}, {1, 2}, {2, 4}, {3, 13}, {9, 10}, {10, 20}, {11, 7}}, GLISSE, SAUT, etats::bleu_choisit);
    clic(4);
    EXPECT_EQ(
        clic(3),
        Journal{"BLEU glisse un pion de  4 à  3.\nCONFISQUEZ\npions rouges à prendre : cases 7, 10, 20"});
    // The piece taken, then who won, the box's; then what the window shows of the end.
    EXPECT_EQ(clic(10), (Journal{"le pion de la case 10 est confisqué.",
                                 "boîte : Il ne m'en reste que 2 : VOUS AVEZ GAGNÉ.  BRAVO !",
                                 "FIN de Partie\nROUGE : ATTENTE\nBLEU : ATTENTE"}));
}

// The exit panel tells itself as a dialog does, its first answer taking
// the keyboard; that it closed is told.
TEST_F(CeQuiEstDit, LePanneauDeSortie) {
    EXPECT_EQ(etape([&] { ui->click(BoutonQuitter); }), Journal{});
    EXPECT_EQ(ui->focus(), BoutonOUI);
    EXPECT_EQ(etape([&] { ui->click(BoutonQuitter); }), Journal{});  // already open
    EXPECT_EQ(etape([&] { ui->click(BoutonAnnul); }), Journal{"Panneau de sortie fermé"});
    EXPECT_EQ(ui->focus(), BoutonQuitter);
}

// Each control of the table of told controls, changed as the game changes
// it, is told once, with its own words; the same again tells nothing; and
// what the window showed at start-up counts as told. A row added to the
// table without its case here fails.
TEST_F(CeQuiEstDit, ChaqueControleDitSonChangement) {
    struct Cas {
        Control control;
        std::function<void()> changer;
        Journal dit;
    };
    const auto montrer_l_avis = [&] {
        ui->set_text(J_ai_confisque, "J'ai confisqué le pion de la case 5");
        ui->set_visible(J_ai_confisque, true);
    };
    const std::vector<Cas> cas{
        {QUOI_FAIRE, [&] { ui->set_text(QUOI_FAIRE, "  CONFISQUEZ"); }, {"CONFISQUEZ"}},
        {StatutBleu, [&] { ui->set_text(StatutBleu, "SAUT"); }, {"BLEU : SAUT"}},
        {StatutRouge, [&] { ui->set_text(StatutRouge, "GLISSE"); }, {"ROUGE : GLISSE"}},
        {J_ai_confisque, montrer_l_avis, {"J'ai confisqué le pion de la case 5"}},
        {J_ai_confisque, [&] { ui->set_visible(J_ai_confisque, false); }, {}},
        {J_ai_confisque, montrer_l_avis, {"J'ai confisqué le pion de la case 5"}},
        {adieu, [&] { jeu->BoutonQuitter_Click(); }, {}},  // a dialog, told as its answer takes the keyboard
        {adieu, [&] { jeu->BoutonAnnul_Click(); }, {"Panneau de sortie fermé"}},
        {Niveau, [&] { ui->set_value(ScrollNiveau, 2); }, {"Niveau : 2"}},
    };
    for (const ToldControl& row : told_controls) {
        EXPECT_TRUE(
            std::any_of(cas.begin(), cas.end(), [&](const Cas& c) { return c.control == row.control; }))
            << name_of(row.control) << " has no case";
    }
    for (const Cas& c : cas) {
        EXPECT_EQ(appel(c.changer), c.dit) << name_of(c.control);
        EXPECT_EQ(appel(c.changer), Journal{}) << name_of(c.control) << " again";
    }
}

// The menu is told as it opens; an item chosen, its new check mark.
TEST_F(CeQuiEstDit, LeMenuSeDitQuandIlSOuvre) {
    EXPECT_EQ(etape([&] { ui->click(BoutonNum); }), Journal{"menu Options"});
    EXPECT_EQ(etape([&] { ui->choose(MenuItem::mnuCases); }), Journal{"Voir Numéros de cases : coché"});
    EXPECT_EQ(etape([&] { ui->choose(MenuItem::mnuCases); }), Journal{"Voir Numéros de cases : non coché"});
}

TEST_F(CeQuiEstDit, LeNiveau) {
    EXPECT_EQ(etape([&] { ui->scroll_to(2); }), Journal{"Niveau : 2"});
    // The bar that has the keyboard says its value itself.
    ui->set_focus(ScrollNiveau);
    EXPECT_EQ(etape([&] { ui->scroll_to(3); }), Journal{});
    EXPECT_EQ(ui->text(Niveau), "3");
}

// The first time the window shows, its prompt is told: a screen reader reads
// the window's title and where the keyboard is, not the status bar.
TEST_F(CeQuiEstDit, LaPremiereInviteSeDit) {
    EXPECT_EQ(etape([&] { ui->shown(); }), Journal{"Appuyez sur Départ"});
    EXPECT_EQ(etape([&] { ui->shown(); }), Journal{});
}

// An arrow where no line leaves the point says so, and the keyboard stays.
TEST_F(CeQuiEstDit, UneFlecheSansLigne) {
    ui->set_focus(loge(1));
    EXPECT_EQ(etape([&] { ui->press({Key::Name::up}); }), Journal{"pas de case en haut"});
    EXPECT_EQ(etape([&] { ui->press({Key::Name::right}); }), Journal{"pas de case en droite"});
    EXPECT_EQ(ui->focus(), loge(1));
}

// Where the pieces stand is told the first time the keyboard enters the
// board in a game, and on demand with both statuses, the chosen piece and
// the prompt; a game started with the keyboard going to the board tells
// the board itself.
TEST_F(CeQuiEstDit, LePlateauSeDitALaPremiereEntreeEtALaDemande) {
    const std::string rien =
        "aucun des pions bleus ; aucun des pions rouges ; BLEU : 0 pion en réserve, "
        "0 pion rouge pris ; ROUGE : 0 pion en réserve, 0 pion bleu pris";
    ui->set_focus(BoutonDepart);
    EXPECT_EQ(etape([&] { ui->tab(false); }), Journal{rien});
    EXPECT_EQ(etape([&] { ui->arrow(Fenetre::Direction::down); }), Journal{});
    EXPECT_EQ(etape([&] { ui->press(letter('R')); }),
              Journal{rien + "\nBLEU : ATTENTE\nROUGE : ATTENTE\nAppuyez sur Départ"});
    EXPECT_EQ(etape([&] { ui->tab(true); }), Journal{});
    EXPECT_EQ(etape([&] { ui->press(letter('R')); }), Journal{"sur le plateau seulement"});
    EXPECT_EQ(etape([&] { ui->tab(false); }), Journal{});  // told already

    // A game started with the mouse: the board is told at the next entry.
    jeu->qui = 1;
    ui->set_focus(BoutonDepart);
    etape([&] { ui->click(BoutonDepart); });
    EXPECT_EQ(etape([&] { ui->tab(false); }),
              Journal{"aucun des pions bleus ; aucun des pions rouges ; BLEU : 9 pions en réserve, 0 pion "
                      "rouge pris ; ROUGE : 9 pions en réserve, 0 pion bleu pris"});
    coup(8);
    coup(16);
    EXPECT_EQ(etape([&] { ui->press(letter('R')); }),
              Journal{"pions bleus : cases 8, 16 ; pions rouges : cases 0, 1 ; BLEU : 7 pions en réserve, 0 "
                      "pion rouge pris ; ROUGE : 7 pions en réserve, 0 pion bleu pris\nBLEU : POSE\nROUGE : "
                      "POSE\nChoisissez une case"});

    // Ctrl+N: a new game, the computer's, and the keyboard on the board,
    // whose state the game's start tells.
    ui->set_focus(BoutonAide);
    EXPECT_EQ(coup([&] { ui->press(letter('N', true)); }),
              Journal{"Début de partie\nNiveau 0\nROUGE pose un pion en  0."});
    EXPECT_EQ(ui->focus(), loge(8));  // where the keyboard last was on the board
}

// T tells each line of three through the focused point, its number as
// AFFICHAGE shows it, and each point along it as the window draws them,
// left to right or top to bottom, with what stands on it; the same in both
// layouts. Worked out from the board's drawing (the lines are numbered by
// the sides' middles 0, 2, 4... for 0 to 11, then across: 12 through 14,
// 13 through 8, 14 through 10, 15 through 12).
TEST_F(CeQuiEstDit, LesTrivolesDUneCase) {
    const std::pair<int, const char*> cas[] = {
        // A corner of the outer square.
        {1, "trivole 0 : 7 vide, 0 rouge, 1 vide\ntrivole 1 : 1 vide, 2 vide, 3 bleu"},
        // The middle of a side, with a line across.
        {4, "trivole 2 : 5 vide, 4 vide, 3 bleu\ntrivole 15 : 20 bleu, 12 vide, 4 vide"},
        // A middle of the middle square, on a side and across.
        {8, "trivole 4 : 15 vide, 8 vide, 9 rouge\ntrivole 13 : 0 rouge, 8 vide, 16 vide"},
        {18, "trivole 9 : 17 vide, 18 vide, 19 vide\ntrivole 14 : 18 vide, 10 vide, 2 vide"},
    };
    for (const bool petit : {false, true}) {
        if (petit) {
            nouvelle_execution();
            sys->screen_width_pixels = 640;
            seance->demarrer();
            brancher();
        }
        situation({{0, 3}, {1, 20}, {9, 0}, {10, 9}}, POSE, POSE, etats::bleu_pose);
        for (const auto& [point, dit] : cas) {
            ui->set_focus(loge(point));
            EXPECT_EQ(etape([&] { ui->press(letter('T')); }), Journal{dit}) << point << " small " << petit;
            EXPECT_EQ(ui->focus(), loge(point));
        }
    }
}

// D repeats what the last person's action and the computer's reply did on
// the board, as the report wrote them, and what to do now.
TEST_F(CeQuiEstDit, LesDerniersCoups) {
    jeu->qui = 1;  // the person starts
    ui->click(BoutonDepart);
    ui->set_focus(loge(0));
    EXPECT_EQ(etape([&] { ui->press(letter('D')); }), Journal{"aucun coup\nChoisissez une case"});
    coup(8);
    EXPECT_EQ(etape([&] { ui->press(letter('D')); }),
              Journal{"BLEU pose un pion en  8.\nROUGE pose un pion en  0.\nChoisissez une case"});

    // A slide that completes a line, then the capture and the reply.
    milieu({{0, 1}, {1, 2}, {2, 4}, {3, 13}, {9, 7}, {10, 6}, {11, 5}, {12, 10}, {13, 20}}, GLISSE, GLISSE,
           etats::bleu_choisit);
    clic(4);
    clic(3);
    EXPECT_EQ(etape([&] { ui->press(letter('D')); }), Journal{"BLEU glisse un pion de  4 à  3.\nCONFISQUEZ"});
    coup(10);
    EXPECT_EQ(etape([&] { ui->press(letter('D')); }),
              Journal{"le pion de la case 10 est confisqué.\nROUGE glisse un pion de  7 à  0.\n"
                      "Choisissez la pièce à faire glisser"});
    // A new game forgets them; the computer's opening is its first.
    EXPECT_EQ(coup([&] { ui->click(BoutonDepart); }),
              Journal{"Début de partie\nNiveau 0\nROUGE pose un pion en  0.\n"
                      "ROUGE : POSE\nBLEU : POSE\nChoisissez une case"});
    EXPECT_EQ(etape([&] { ui->press(letter('D')); }),
              Journal{"ROUGE pose un pion en  0.\nChoisissez une case"});
}

// The piece chosen to move says where it may go: the empty points beside
// it, any empty point when it jumps, or that it is blocked.
TEST_F(CeQuiEstDit, OuLaPieceChoisiePeutAller) {
    milieu({{0, 3}, {1, 13}, {2, 22}, {3, 1}, {4, 0}, {9, 2}, {10, 7}, {11, 9}}, GLISSE, GLISSE,
           etats::bleu_choisit);
    EXPECT_EQ(clic(13),
              Journal{"pion bleu de la case 13 choisi, vers 12 ou 14\nChoisissez la case d'arrivée"});
    clic(13);
    EXPECT_EQ(clic(1), Journal{"pion bleu de la case 1 choisi, bloqué\nChoisissez la case d'arrivée"});
    milieu({{0, 3}, {1, 13}, {2, 22}, {9, 2}, {10, 7}, {11, 9}}, SAUT, GLISSE, etats::bleu_choisit,
           "Choisissez la pièce à faire sauter");
    EXPECT_EQ(clic(22),
              Journal{"pion bleu de la case 22 choisi, vers toute case vide\nChoisissez la case d'arrivée"});
}

TEST(AnnonceDuRapport, SansDecorEtSansEtoiles) {
    for (const auto& [ligne, dite] : std::vector<std::pair<std::string, std::string>>{
             {"====   ====   Séance de TRIVOLE   ===   ===", ""},
             {"***   ***   ***   ***   ***", ""},
             {" ", ""},
             {"***    BLEU a gagné     ***", "BLEU a gagné"},
             {"***   Début de partie   ***", "Début de partie"},
             {" BLEU pose un pion en  8.", "BLEU pose un pion en  8."},
             {"FIN de SÉANCE", "FIN de SÉANCE"}}) {
        EXPECT_EQ(Parole::as_told(ligne), dite) << ligne;
    }
}

}  // namespace
}  // namespace trivole::test
