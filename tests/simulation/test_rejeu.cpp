// The replay of a game from a script: the script's grammar, and a replayed
// game's report, boxes and stored settings.
#include <sstream>

#include "tools/rejeu.h"
#include "tools/simulation.h"
#include "unit/banc.h"

namespace trivole::test {
namespace {

using outils::Action;

outils::Script lire(const std::string& texte) {
    std::istringstream in(texte);
    return outils::lire_script(in);
}

TEST(Script, LesActionsEtLeursArguments) {
    const outils::Script s = lire(
        "# a game\n"
        "depart\n"
        "\n"
        "  niveau 3  \r\n"
        "case 0\n"
        "case 23\n"
        "\t# indented comment\n"
        "bleu 8\n"
        "rouge 9\n"
        "rouge 17\n"
        "oui\n");
    ASSERT_TRUE(s.erreurs.empty()) << s.erreurs[0].message;
    const std::vector<std::tuple<Action::Genre, int, int>> attendu{
        {Action::Genre::depart, 0, 2},  {Action::Genre::niveau, 3, 4}, {Action::Genre::case_, 0, 5},
        {Action::Genre::case_, 23, 6},  {Action::Genre::bleu, 8, 8},   {Action::Genre::rouge, 9, 9},
        {Action::Genre::rouge, 17, 10}, {Action::Genre::oui, 0, 11}};
    ASSERT_EQ(s.actions.size(), attendu.size());
    for (std::size_t i = 0; i < attendu.size(); ++i) {
        EXPECT_EQ(s.actions[i].genre, std::get<0>(attendu[i])) << i;
        EXPECT_EQ(s.actions[i].valeur, std::get<1>(attendu[i])) << i;
        EXPECT_EQ(s.actions[i].ligne, std::get<2>(attendu[i])) << i;
    }
}

TEST(Script, ChaqueLigneFautiveEstSignaleeAvecSonNumero) {
    const outils::Script s = lire(
        "depart\n"      // 1
        "jouer 3\n"     // 2 unknown
        "case 24\n"     // 3 out of range
        "case\n"        // 4 missing
        "case 3 4\n"    // 5 too many
        "bleu 9\n"      // 6 red id
        "rouge 8\n"     // 7 blue id
        "niveau -1\n"   // 8 sign
        "depart now\n"  // 9 extra word
        "Depart\n"      // 10 case matters
        "case x\n"      // 11 not a number
        "oui\n"         // 12
        "case 5\n");    // 13 after oui
    std::vector<int> lignes;
    for (const auto& e : s.erreurs) lignes.push_back(e.ligne);
    EXPECT_EQ(lignes, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13}));
    EXPECT_NE(s.erreurs[0].message.find("jouer"), std::string::npos);
    EXPECT_NE(s.erreurs[1].message.find("0 to 23"), std::string::npos);
}

class Rejeu : public ::testing::Test {
protected:
    int rejouer(const std::string& script) {
        sortie.str("");
        notes.str("");
        return outils::rejouer(lire(script), reglages, sortie, notes);
    }
    std::string rapport() const { return lire_fichier(dossier.chemin() / "RAPPORT.TXT"); }

    DossierTemporaire dossier;
    ReglagesEnMemoire reglages;
    std::ostringstream sortie, notes;
};

// No stored settings, level 0: the computer starts; the person completes
// 8, 15, 9 with the fourth piece, takes the red piece on 4 (the fourth red
// piece, 12), and leaves after the computer's next placement. Its report is
// the tests' data file of the first run.
constexpr const char* premiere_partie = "depart\ncase 8\ncase 9\ncase 3\ncase 15\nrouge 12\noui\n";

TEST_F(Rejeu, LaPremierePartieDuRapportAuMotPres) {
    ASSERT_EQ(rejouer(premiere_partie), 0);
    EXPECT_EQ(rapport(), octets(lire_lignes(TRIVOLE_PREMIERE_PARTIE)));
    EXPECT_EQ(sortie.str(), "");
    EXPECT_EQ(notes.str(), "");

    // "oui" stored the settings: the next run's first game is the person's.
    ASSERT_EQ(rejouer("niveau 3\ndepart\ncase 3\n"), 0);
    EXPECT_EQ(rapport(), octets({"====   ====   Séance de TRIVOLE   ===   ===", "***   Début de partie   ***",
                                 "Niveau 3", " BLEU pose un pion en  3.", "ROUGE pose un pion en  8."}));
}

TEST_F(Rejeu, LesBoitesSontEcritesEtLesClicsPerdusNotes) {
    // The computer fills 0, 1, 2, 3 and completes 2, 1, 3 with its fourth
    // piece, taking blue 0 from 20; the person completes 8, 15, 9, first
    // clicks red 10 on 1, which that trivole protects, then red 9 on 0.
    ASSERT_EQ(rejouer("depart\nrouge 17\nniveau 3\ncase 20\ncase 8\ncase 9\ncase 15\nrouge 10\nrouge 9\n"),
              0);
    EXPECT_EQ(sortie.str(), "boite: La piece fait partie du trivole 1\n");
    EXPECT_EQ(notes.str(),
              "line 2: nothing happens, the piece takes no clicks (in its reserve, or taken)\n"
              "line 3: nothing happens, the level bar is hidden during a game\n");
    EXPECT_NE(rapport().find(octets({"le pion de la case 0 est confisqué.", "ROUGE pose un pion en  0."})),
              std::string::npos);

    // Settings that fail their test end the program at start-up, with a box.
    reglages.save("trivole", "config", "niveau", "05");
    reglages.save("trivole", "config", "qui", "05");
    EXPECT_EQ(rejouer("depart\n"), 1);
    EXPECT_EQ(sortie.str(), "boite: Mauvaise signature\n");
}

}  // namespace
}  // namespace trivole::test
