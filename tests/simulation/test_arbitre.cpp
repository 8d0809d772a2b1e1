// The referee of the seeded games must see a rule broken: each game below is
// taken up in a position laid out directly, then damaged so that the game
// itself breaks one rule (a table of its own, a count, a flag of the window,
// a routine called out of turn), and the referee must name that rule. The
// same positions played without damage must pass.
#include <functional>

#include "tools/arbitre.h"
#include "unit/banc.h"

namespace trivole::test {
namespace {

using namespace ctl;
using Pieces = std::vector<std::pair<int, int>>;

class Arbitrage : public Banc {
protected:
    // The person slides blue 0 from 4 to 3 and completes trivole 1 (2, 1, 3);
    // no red piece stands in a complete line. Four blue and five red pieces.
    void la_personne_glisse() {
        prendre({{0, 4}, {1, 2}, {2, 1}, {3, 13}, {9, 20}, {10, 16}, {11, 9}, {12, 22}, {13, 10}}, GLISSE,
                GLISSE, etats::bleu_choisit);
    }
    // The same, and red 9, 10, 11 fill trivole 8 (16, 23, 17).
    void rouges_proteges() {
        prendre({{0, 4}, {1, 2}, {2, 1}, {3, 13}, {9, 16}, {10, 23}, {11, 17}, {12, 20}}, GLISSE, GLISSE,
                etats::bleu_choisit);
    }
    // Blue 0, 1, 2 placed, red 9, 10, 11 too; blue places next.
    void tout_le_monde_pose() {
        prendre({{0, 4}, {1, 2}, {2, 13}, {9, 0}, {10, 20}, {11, 16}}, POSE, POSE, etats::bleu_pose);
    }
    // Blue is down to three pieces and jumps.
    void la_personne_saute() {
        prendre({{0, 4}, {1, 2}, {2, 13}, {9, 20}, {10, 16}, {11, 9}, {12, 22}}, SAUT, GLISSE,
                etats::bleu_choisit);
    }
    // The computer's turn at level 1: red 11 slides from 2 to 1 and completes
    // trivole 0 (0, 7, 1); the lowest blue piece it may take is 0, on 5.
    void l_ordinateur_complete(const Pieces& bleus = {{0, 5}, {1, 13}, {2, 22}, {3, 18}, {4, 15}}) {
        Pieces p{{9, 0}, {10, 7}, {11, 2}, {12, 20}};
        p.insert(p.end(), bleus.begin(), bleus.end());
        prendre(p, bleus.size() == 3 ? SAUT : GLISSE, GLISSE, etats::rouge_repond);
        jeu->niveau = 1;
    }
    void l_ordinateur_joue() {
        jeu->joue_rouge();
        fin_du_coup();
    }

    // The position, as a game that has come this far; the referee takes it up.
    void prendre(const Pieces& pieces, octet phase_bleu, octet phase_rouge, octet etat) {
        situation(pieces, phase_bleu, phase_rouge, etat);
        arbitre.reprendre(*jeu);
        debut = rapport().size();
    }

    void cliquer(int p) { ui->click_at(centre_x(p), centre_y(p)); }

    // The report's lines since the position was taken up, as the file holds
    // them; all of them when a new run has started the file afresh.
    std::vector<std::string> nouvelles_lignes() const {
        std::vector<std::string> l;
        std::string r = rapport();
        r = r.size() < debut ? r : r.substr(debut);
        for (std::size_t i = 0; i < r.size();) {
            const std::size_t fin = r.find("\r\n", i);
            l.push_back(r.substr(i, fin - i));
            i = fin + 2;
        }
        return l;
    }

    // What the referee says of the lines written since it last looked, the
    // game and its window as they are now: the first fault is kept.
    void juger() {
        const auto f = arbitre.suivre(nouvelles_lignes(), *seance);
        if (!faute) faute = f;
        debut = rapport().size();
    }

    outils::Arbitre arbitre;
    std::size_t debut = 0;
    std::optional<std::string> faute;
};

struct Cas {
    const char* quoi;
    std::function<void()> position, jouer;
    const char* faute;  // a part of the referee's message; nullptr: no rule is broken
};

TEST_F(Arbitrage, ChaqueRegleEnfreinteEstNommee) {
    const auto glisse = [this] { la_personne_glisse(); };
    const auto proteges = [this] { rouges_proteges(); };
    const auto pose = [this] { tout_le_monde_pose(); };
    const auto saute = [this] { la_personne_saute(); };
    const auto complete = [this] { l_ordinateur_complete(); };
    // Blue is down to three pieces: the computer's capture ends the game.
    const auto derniere_prise = [this] { l_ordinateur_complete({{0, 5}, {1, 13}, {2, 22}}); };
    const auto prendre_4_3 = [this] {
        cliquer(4);
        cliquer(3);
    };
    const std::vector<Cas> cas{
        // Games played by the rules.
        {"a slide that earns a capture, and the capture", glisse,
         [&] {
             prendre_4_3();
             cliquer(20);
             fin_du_coup();
         },
         nullptr},
        {"a new game cuts the capture that is due", glisse,
         [&] {
             prendre_4_3();
             ui->click(BoutonDepart);
             fin_du_coup();
         },
         nullptr},
        {"a new run cuts the capture that is due", glisse,
         [&] {
             prendre_4_3();
             demarrer();
         },
         nullptr},
        {"placements", pose,
         [&] {
             cliquer(1);
             fin_du_coup();
             cliquer(3);
             fin_du_coup();
         },
         nullptr},
        {"a jump", saute,
         [&] {
             cliquer(13);
             cliquer(5);
             fin_du_coup();
         },
         nullptr},
        {"the computer takes the lowest blue piece it may", complete, [&] { l_ordinateur_joue(); }, nullptr},
        {"the end by capture", derniere_prise, [&] { l_ordinateur_joue(); }, nullptr},

        // Moves.
        {"a slide between points that are not neighbours", glisse,
         [&] {
             jeu->voisins[2][13] = 5;
             cliquer(13);
             cliquer(5);
         },
         "not neighbours"},
        {"a slide before the nine pieces are placed", pose,
         [&] {
             jeu->phase_bleu = GLISSE;
             jeu->etat = etats::bleu_choisit;
             cliquer(4);
             cliquer(3);
         },
         "before placing its nine pieces"},
        {"a jump with four pieces left", glisse,
         [&] {
             jeu->phase_bleu = SAUT;
             cliquer(13);
             cliquer(5);
         },
         "with 4 pieces left"},
        {"a slide with three pieces left", saute,
         [&] {
             jeu->phase_bleu = GLISSE;
             cliquer(4);
             cliquer(3);
         },
         "with three pieces left: it must jump"},
        {"a placement on a piece", pose,
         [&] {
             jeu->plateau.loges[20] = AUCUN;
             ui->click(loge(20));
         },
         "which is not empty"},
        {"the computer moves in the person's turn", glisse, [&] { l_ordinateur_joue(); },
         "ROUGE moved out of turn"},

        // Captures.
        {"the computer moves while the person's capture is due", glisse,
         [&] {
             prendre_4_3();
             l_ordinateur_joue();
         },
         "while a capture earned by BLEU"},
        {"a completed line that earns nothing", glisse,
         [&] {
             jeu->plateau.bleus_par_trivole[1] = 1;
             prendre_4_3();
             fin_du_coup();
         },
         "while a capture earned by BLEU"},
        {"the person takes a protected piece", proteges,
         [&] {
             prendre_4_3();
             jeu->plateau.rouges_par_trivole[8] = 2;
             cliquer(16);
         },
         "stands in a complete line"},
        {"no capture offered while a red piece may be taken", glisse,
         [&] {
             jeu->plateau.rouges_par_trivole.fill(3);
             prendre_4_3();
         },
         "may be taken"},
        {"a second capture for one move of the person", glisse,
         [&] {
             prendre_4_3();
             cliquer(20);
             fin_du_coup();
             jeu->etat = etats::bleu_confisque;
             cliquer(jeu->plateau.place_pion[10]);
         },
         "no completed line earned a capture"},
        {"the computer passes over the lowest blue piece", complete,
         [&] {
             ui->set_enabled(Bleu(0), false);
             l_ordinateur_joue();
         },
         "not 0, the lowest"},
        {"the computer takes twice for one line", complete,
         [&] {
             l_ordinateur_joue();
             juger();
             jeu->confisque_bleu();
         },
         "no completed line earned a capture"},

        // Ends.
        {"a side left with two pieces plays on", derniere_prise,
         [&] {
             ++jeu->plateau.bleus_restants;
             l_ordinateur_joue();
         },
         "left with two pieces and the game goes on"},
        {"a game ended by capture with four pieces left", complete,
         [&] {
             jeu->plateau.bleus_restants = 3;
             l_ordinateur_joue();
         },
         "BLEU has 4 pieces left"},
        {"a capture after the end of the game", derniere_prise,
         [&] {
             l_ordinateur_joue();
             juger();
             jeu->confisque_bleu();
         },
         "with no game running"},
        {"a side declared blocked that has a move", complete, [&] { jeu->fin_rouge_bloque(); },
         "but ROUGE has a move"},
        {"the record and the report part", glisse,
         [&] {
             prendre_4_3();
             jeu->plateau.loges[3] = AUCUN;
         },
         "the record has nothing on point 3"},
    };
    // Every case runs and reports its own failure, named by the trace: one
    // broken case must not hide the others.
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        demarrer();
        ui->click(BoutonDepart);
        fin_du_coup();
        arbitre = outils::Arbitre{};
        faute.reset();
        c.position();
        c.jouer();
        juger();
        if (c.faute == nullptr) {
            EXPECT_EQ(faute, std::nullopt);
        } else if (!faute) {
            ADD_FAILURE() << "the referee named no rule; expected one saying \"" << c.faute << "\"";
        } else {
            EXPECT_NE(faute->find(c.faute), std::string::npos)
                << "the referee said \"" << *faute << "\", expected it to say \"" << c.faute << "\"";
        }
    }
}

// The groups that end a game name the winner.
TEST(ArbitreDesFins, LaBanniereNommeLeGagnant) {
    outils::Arbitre arbitre;
    const std::string etoiles = "***   ***   ***   ***   ***";
    ServicesMemoire systeme;
    Seance seance(systeme);
    const auto faute = arbitre.suivre(
        {"ROUGE est bloqu\xE9.", etoiles, "***   ROUGE a gagn\xE9     ***", etoiles, " "}, seance);
    ASSERT_TRUE(faute.has_value());
    EXPECT_NE(faute->find("winner's banner"), std::string::npos) << *faute;
}

}  // namespace
}  // namespace trivole::test
