// The simulator's checks must fail when the game goes wrong: each kind of
// damage to a real mid-game position is caught and named, and the report
// reader refuses broken lines.
#include <fstream>
#include <functional>

#include "tools/invariants.h"
#include "tools/simulation.h"
#include "unit/banc.h"

namespace trivole::test {
namespace {

using namespace ctl;
using outils::verifier_plateau;

// Fixture that starts each test from a fresh run of the program in a temporary directory, through
// Banc.
class Invariants : public Banc {
protected:
    // The computer starts; the person places on 8, 9 and 3 (the computer
    // places on 0, 1, 2 and 4): seven pieces, both sides placing, no capture.
    void partie() {
        // The start button hands the first move to the computer, which places before the person
        // can click.
        ui->click(BoutonDepart);
        // Runs the computer's animation to its end, so its piece rests on its point before the
        // person clicks.
        fin_du_coup();
        // Each point click is followed by the computer's reply, giving the seven-piece position
        // the comment above describes.
        for (int p : {8, 9, 3}) jouer_case(p);
        ASSERT_EQ(jeu->etat, 11);
        // The undamaged position must pass, so any fault found later comes from the damage a test
        // applies.
        ASSERT_EQ(verifier_plateau(*seance), std::nullopt);
    }
};

// The checks must accept a real game at each moment: before it starts, mid-placement, and while a
// reply is still animating.
TEST_F(Invariants, UnePartieJoueeLesRespecteTous) {
    EXPECT_EQ(verifier_plateau(*seance), std::nullopt);  // before the first game
    partie();
    // During the computer's placement, the piece in flight is in play but not yet on its point.
    ui->click(loge(15));  // completes 8, 15, 9: capture state
    // Completing the line means the person must now choose a red piece to take.
    ASSERT_EQ(jeu->etat, 18);
    // Taking red 12 ends the person's turn and starts the computer's placement.
    ui->click(rouge(12));
    // The cadence timer still running shows the computer's piece is in flight when the check below
    // runs.
    ASSERT_TRUE(sys->timer_enabled(Timer::cadence));
    EXPECT_EQ(verifier_plateau(*seance), std::nullopt);
    fin_du_coup();
    EXPECT_EQ(verifier_plateau(*seance), std::nullopt);
}

// Each damage is applied alone to a fresh copy of the same position and must give a fault whose
// text contains the expected words.
TEST_F(Invariants, ChaqueDommageEstDetecteEtNomme) {
    struct Dommage {
        const char* attendu;  // a part of the message
        // The damage gets the game record, the window and the system, so it can break counters,
        // widgets or timers.
        std::function<void(Jeu&, Fenetre&, Services&)> faire;
    };
    const std::vector<Dommage> dommages{
        {"place_pion", [](Jeu& j, Fenetre&, Services&) { j.plateau.place_pion[0] = 10; }},
        {"not on the board", [](Jeu& j, Fenetre&, Services&) { j.plateau.loges[8] = AUCUN; }},
        {"not a piece", [](Jeu& j, Fenetre&, Services&) { j.plateau.loges[20] = 42; }},
        {"trivole 4 counts", [](Jeu& j, Fenetre&, Services&) { ++j.plateau.bleus_par_trivole[4]; }},
        {"trivole 13 counts", [](Jeu& j, Fenetre&, Services&) { --j.plateau.pions_par_trivole[13]; }},
        {"etat 10", [](Jeu& j, Fenetre&, Services&) { j.etat = 10; }},
        {"not a turn state", [](Jeu& j, Fenetre&, Services&) { j.etat = 14; }},
        {"prochain_rouge", [](Jeu& j, Fenetre&, Services&) { j.prochain_rouge = 19; }},
        {"blue pieces in play", [](Jeu& j, Fenetre&, Services&) { --j.plateau.bleus_restants; }},
        {"red pieces in play", [](Jeu& j, Fenetre&, Services&) { ++j.prochain_rouge; }},
        {"out of play", [](Jeu&, Fenetre& ui, Services&) { ui.set_enabled(rouge(9), false); }},
        {"stands at point",
         [](Jeu&, Fenetre& ui, Services&) { ui.move(Bleu(1), ui.left(loge(9)) + 3, ui.top(loge(9)) + 3); }},
        {"stands at point",
         [](Jeu&, Fenetre& ui, Services&) { ui.move(rouge(9), ui.left(loge(0)) + 1, ui.top(loge(0)) + 1); }},
        {"column slot", [](Jeu&, Fenetre& ui, Services&) { ui.move(Bleu(5), 200, 200); }},
        {"cadence and cligno",
         [](Jeu&, Fenetre&, Services& sys) { sys.set_timer_enabled(Timer::cligno, true); }},
        {"level bar is visible", [](Jeu&, Fenetre& ui, Services&) { ui.set_visible(ScrollNiveau, true); }},
        {"no game runs",
         [](Jeu&, Fenetre& ui, Services&) {
             // Status shown as waiting together with the level bar shown is expected to read as
             // the game not running, unlike the bar alone, which expects the level-bar message.
             ui.set_text(StatutRouge, "ATTENTE");
             ui.set_visible(ScrollNiveau, true);
         }},
    };
    for (const Dommage& d : dommages) {
        // Restarts the program so the previous entry's damage does not carry into this one.
        demarrer();
        partie();
        d.faire(*jeu, *ui, *sys);
        const auto faute = verifier_plateau(*seance);
        // ASSERT stops the loop at the first damage that goes unseen and names it.
        ASSERT_TRUE(faute.has_value()) << d.attendu;
        // Prints the whole fault message when it names something other than the expected damage.
        EXPECT_NE(faute->find(d.attendu), std::string::npos) << *faute;
    }
}

// A person whose turn is to slide but who has no possible slide must be reported as a fault.
TEST_F(Invariants, UnePersonneBloqueeQuiDoitGlisserEstUneFaute) {
    ui->click(BoutonDepart);
    fin_du_coup();
    // Blue on 1 between red 0 and 2: no slide.
    position({{0, 1}, {9, 0}, {10, 2}});
    // Moves each piece's widget onto its point, so that the only thing wrong left for the check to
    // find is the blocked slide.
    for (auto [id, p] : {std::pair{0, 1}, {9, 0}, {10, 2}})
        ui->move(pion(id), ui->left(loge(p)) + 2, ui->top(loge(p)) + 2);
    // The counters agree with the laid-out pieces: one blue placed, reds 9 and 10 used, so the
    // next red is 11.
    jeu->bleus_poses = 1;
    jeu->prochain_rouge = 11;
    jeu->phase_bleu = GLISSE;
    jeu->etat = 12;
    const auto faute = verifier_plateau(*seance);
    ASSERT_TRUE(faute.has_value());
    EXPECT_NE(faute->find("cannot"), std::string::npos) << *faute;
}

TEST(LignesDuRapport, SeulesLesLignesDuJeuPassent) {
    // Converts each UTF-8 literal to Windows-1252 first, because that is the encoding the report
    // lines are written in.
    const auto ok = [](const std::string& utf8) {
        return !outils::verifier_ligne(outils::en_cp1252(utf8)).has_value();
    };
    // Accepted lines pad point numbers to two characters, as in " 8" and "23".
    for (const char* l :
         {"====   ====   Séance de TRIVOLE   ===   ===", "Niveau 3", " BLEU pose un pion en  8.",
          "ROUGE pose un pion en 23.", " BLEU glisse un pion de  4 à 12.", "Un pion ROUGE saute de 13 à  5.",
          "le pion de la case 7 est confisqué.", "le pion de la case 15 est confisqué.", " BLEU est bloqué.",
          " ", "FIN de SÉANCE"}) {
        EXPECT_TRUE(ok(l)) << l;
    }
    // Rejected lines include level 4 beyond 0–3, unpadded or zero-padded numbers, point 24, a
    // trailing space, and empty or blank lines.
    for (const char* l :
         {"Niveau 4", " BLEU pose un pion en 8.", " BLEU pose un pion en 08.", " BLEU pose un pion en 24.",
          "ROUGE glisse un pion de 4 à 12.", "le pion de la case 07 est confisqué.",
          "le pion de la case  7 est confisqué.", "FIN de SEANCE", "", "  ", "ROUGE pose un pion en  0. "}) {
        EXPECT_FALSE(ok(l)) << l;
    }
    // UTF-8 where Windows-1252 belongs.
    EXPECT_TRUE(outils::verifier_ligne("FIN de SÉANCE").has_value());
}

TEST(LignesDuRapport, LesFinsSeLisentDansLeurGroupe) {
    EXPECT_EQ(outils::fin_annoncee(outils::en_cp1252("ROUGE est bloqué.")), outils::Fin::rouge_bloque);
    EXPECT_EQ(outils::fin_annoncee(outils::en_cp1252(" BLEU n'a plus que 2 pions.")),
              outils::Fin::rouge_gagne);
    // A win banner is not read as an end announcement.
    EXPECT_EQ(outils::fin_annoncee(outils::en_cp1252("***    BLEU a gagné     ***")), std::nullopt);
}

TEST(LecteurRapport, ChaqueEvenementLaisseDesLignesEntieresEnCRLF) {
    DossierTemporaire dossier;
    // Binary mode writes the bytes unchanged; ajout appends to the file, otherwise the file is
    // truncated first.
    const auto ecrire = [](const std::string& octets, bool ajout) {
        std::ofstream f("RAPPORT.TXT", std::ios::binary | (ajout ? std::ios::app : std::ios::trunc));
        f << octets;
    };
    outils::LecteurRapport lecteur("RAPPORT.TXT");
    EXPECT_EQ(lecteur.lire(true), std::nullopt);  // no file yet
    // Passing true marks the start of a run, the only moment the file may shrink.
    ecrire(octets({"====   ====   Séance de TRIVOLE   ===   ==="}), false);
    EXPECT_EQ(lecteur.lire(true), std::nullopt);
    ecrire(octets({"***   Début de partie   ***", "Niveau 1"}), true);
    EXPECT_EQ(lecteur.lire(false), std::nullopt);
    // nouvelles gives only the lines added since the previous read, already in Windows-1252.
    EXPECT_EQ(lecteur.nouvelles(),
              (std::vector<std::string>{outils::en_cp1252("***   Début de partie   ***"), "Niveau 1"}));

    struct Cas {
        std::string ajout;
        const char* attendu;
    };
    // Faults: a bare LF, a doubled CR, a missing ending, a bad line before a good one, level 9,
    // and bytes outside printable ASCII.
    for (const Cas& c : {Cas{"Niveau 2\n", "CR LF"}, Cas{"Niveau 2\r\r\n", "CR LF"}, Cas{"Niveau 2", "CR LF"},
                         Cas{"Niveau 2\nNiveau 3\r\n", "CR LF"}, Cas{"Niveau 9\r\n", "unknown report line"},
                         // Quoted with its bytes outside printable ASCII spelt out.
                         Cas{"Niveau \xE9\x7F\r\n", "unknown report line \"Niveau \\xE9\\x7F\""}}) {
        // A fresh reader for each case, first reading the one-line file left by the previous case.
        outils::LecteurRapport l("RAPPORT.TXT");
        ASSERT_EQ(l.lire(true), std::nullopt);
        ecrire(c.ajout, true);
        const auto faute = l.lire(false);
        ASSERT_TRUE(faute.has_value()) << c.ajout;
        EXPECT_NE(faute->find(c.attendu), std::string::npos) << *faute;
        // Resets the file to the banner alone for the next case.
        ecrire(octets({"====   ====   Séance de TRIVOLE   ===   ==="}), false);
    }

    // Emptied: only the start of the program may do it.
    outils::LecteurRapport l("RAPPORT.TXT");
    ecrire(octets({"====   ====   Séance de TRIVOLE   ===   ===", "Niveau 0"}), false);
    ASSERT_EQ(l.lire(true), std::nullopt);
    ecrire(octets({"====   ====   Séance de TRIVOLE   ===   ==="}), false);
    // The file shrank during the run, which is a fault.
    EXPECT_TRUE(l.lire(false).has_value());
    ecrire(octets({"====   ====   Séance de TRIVOLE   ===   ===", "Niveau 0"}), false);
    // Back to the two lines it had read, a plain read finds nothing wrong.
    ASSERT_EQ(l.lire(false), std::nullopt);
    ecrire(octets({"====   ====   Séance de TRIVOLE   ===   ==="}), false);
    // The same shrink at the start of a run is accepted.
    EXPECT_EQ(l.lire(true), std::nullopt);
}

// The same seed plays the same games: a reported seed reproduces its failure.
TEST(Simulation, UneGraineRejoueLesMemesParties) {
    DossierTemporaire dossier;
    outils::Options o;
    o.graine = 7;
    o.parties_par_niveau = 2;
    const outils::Bilan a = outils::simuler(o);
    const outils::Bilan b = outils::simuler(o);
    // A fault in the simulation fails here and prints its message.
    ASSERT_EQ(a.faute, std::nullopt) << *a.faute;
    EXPECT_EQ(a.evenements, b.evenements);
    EXPECT_EQ(a.boites, b.boites);
    for (int n = 0; n < 4; ++n) {
        EXPECT_GE(a.niveaux[n].parties, 2);
        EXPECT_EQ(a.niveaux[n].fins, b.niveaux[n].fins);
    }
    o.graine = 8;
    // A different seed must play differently, or the seed would have no effect on the games.
    EXPECT_NE(outils::simuler(o).evenements, a.evenements);
}

}  // namespace
}  // namespace trivole::test
