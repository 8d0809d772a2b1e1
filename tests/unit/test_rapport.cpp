// The report file's bytes, and a report that cannot be written.
#include <sys/stat.h>

#include <cstdio>
#include <stdexcept>

#include "banc.h"
#include "records/cp1252.h"
#include "tools/montrer.h"
#include "tools/reference_cp1252.h"

namespace trivole::test {
namespace {

using namespace ctl;

// One scalar value in UTF-8, written out here: the encoder's reading of UTF-8
// is part of what is checked.
std::string utf8(char32_t c) {
    const auto o = [](char32_t b) { return static_cast<char>(b); };
    if (c < 0x80) return {o(c)};
    if (c < 0x800) return {o(0xC0 | c >> 6), o(0x80 | (c & 0x3F))};
    if (c < 0x10000) return {o(0xE0 | c >> 12), o(0x80 | (c >> 6 & 0x3F)), o(0x80 | (c & 0x3F))};
    return {o(0xF0 | c >> 18), o(0x80 | (c >> 12 & 0x3F)), o(0x80 | (c >> 6 & 0x3F)), o(0x80 | (c & 0x3F))};
}

// The report's lines, cut at CR LF.
std::vector<std::string> lignes_de(const std::string& fichier) {
    std::vector<std::string> lignes;
    for (std::size_t i = 0, fin; (fin = fichier.find("\r\n", i)) != std::string::npos; i = fin + 2) {
        lignes.push_back(fichier.substr(i, fin - i));
    }
    return lignes;
}

TEST(Cp1252, LesLettresAccentueesDuJeuDonnentLeursOctets) {
    EXPECT_EQ(vers_cp1252("éèàêÉ"), "\xE9\xE8\xE0\xEA\xC9");
    EXPECT_EQ(vers_cp1252("Séance"),
              "S\xE9"
              "ance");
    EXPECT_EQ(vers_cp1252("€ – “ok”"), "\x80 \x96 \x93ok\x94");
    EXPECT_EQ(vers_cp1252("→"), "?");
    EXPECT_EQ(vers_cp1252("a\xC3"), "a?");  // a cut sequence
}

// The code page against the C library's: every Unicode scalar value, alone
// and inside a report line, gives the same bytes through both.
TEST(Cp1252, ChaqueCaractereCommeLeDitIconv) {
    outils::ReferenceCp1252 reference;
    long ecarts = 0;
    std::string premier;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;  // surrogates are no characters
        const std::string seul = utf8(c);
        for (const std::string& texte : {seul, "le pion de la case " + seul + " est confisqué."}) {
            const std::string vu = vers_cp1252(texte);
            const std::string attendu = reference(texte);
            if (vu == attendu || ecarts++ > 0) continue;
            char nom[16];
            std::snprintf(nom, sizeof nom, "U+%04X", static_cast<unsigned>(c));
            premier = std::string(nom) + " in \"" + outils::montrer(texte) + "\" gives \"" +
                      outils::montrer(vu) + "\" instead of \"" + outils::montrer(attendu) + "\"";
        }
    }
    EXPECT_EQ(ecarts, 0) << "the first: " << premier;
}

// The reference itself gives the letters' bytes, '?' for what the code page
// lacks, and leaves malformed text to the encoder.
TEST(Cp1252, LaReferenceDonneLesOctetsDuRapport) {
    outils::ReferenceCp1252 reference;
    EXPECT_EQ(reference("éèàêÉ"), "\xE9\xE8\xE0\xEA\xC9");
    EXPECT_EQ(reference("Œ€\u0081\U000E0041→"), "\x8C\x80???");  // a hole, a tag, an arrow
    EXPECT_THROW(reference("a\xC3"), std::invalid_argument);
}

TEST(DeuxChiffres, SeulementUneEspaceDevantLesNombresDUnChiffre) {
    EXPECT_EQ(deux_chiffres(0), " 0");
    EXPECT_EQ(deux_chiffres(9), " 9");
    EXPECT_EQ(deux_chiffres(10), "10");
    EXPECT_EQ(deux_chiffres(23), "23");
}

class Lignes : public Banc {};

TEST_F(Lignes, ChaqueGenreDeLigneAuMotPres) {
    Rapport& r = jeu->rapport;
    r.pose(false, 8);
    r.pose(true, 12);
    r.glisse(false, 4, 12);
    r.glisse(true, 5, 12);
    r.saute(false, 13, 5);
    r.saute(true, 3, 17);
    r.confisque(7);
    r.confisque(15);
    r.aucun_rouge_prenable();
    r.aucun_bleu_prenable();
    r.fin_seance();
    EXPECT_EQ(rapport(),
              octets({"====   ====   Séance de TRIVOLE   ===   ===", " BLEU pose un pion en  8.",
                      "ROUGE pose un pion en 12.", " BLEU glisse un pion de  4 à 12.",
                      "ROUGE glisse un pion de  5 à 12.", "Le pion BLEU  saute de 13 à  5.",
                      "Un pion ROUGE saute de  3 à 17.", "le pion de la case 7 est confisqué.",
                      "le pion de la case 15 est confisqué.", "AUCUN pion ROUGE ne peut être confisqué.",
                      "AUCUN pion BLEU ne peut être confisqué.", "FIN de SÉANCE"}));
    EXPECT_EQ(r.ligne, "FIN de SÉANCE");
}

TEST_F(Lignes, LesGroupesDeFinDePartie) {
    const std::string entete = octets({"====   ====   Séance de TRIVOLE   ===   ==="});
    const std::string etoiles = "***   ***   ***   ***   ***";
    struct Fin {
        void (Rapport::*ecrire)();
        const char* premiere;
        const char* banniere;
    };
    for (const Fin& f :
         {Fin{&Rapport::bleu_gagne, "ROUGE n'a plus que 2 pions.", "***    BLEU a gagné     ***"},
          Fin{&Rapport::rouge_gagne, " BLEU n'a plus que 2 pions.", "***   ROUGE a gagné     ***"},
          Fin{&Rapport::rouge_bloque, "ROUGE est bloqué.", "***    BLEU a gagné     ***"},
          Fin{&Rapport::bleu_bloque, " BLEU est bloqué.", "***   ROUGE a gagné     ***"}}) {
        jeu->rapport.seance();
        (jeu->rapport.*f.ecrire)();
        EXPECT_EQ(rapport(), entete + octets({f.premiere, etoiles, f.banniere, etoiles, " "}));
        // The banner lines up with the star lines around it in the file,
        // where é is one byte.
        const std::vector<std::string> lignes = lignes_de(rapport());
        ASSERT_EQ(lignes.size(), 6u);
        EXPECT_EQ(lignes[3].size(), lignes[2].size()) << f.banniere;
    }
}

TEST_F(Lignes, UneSecondeExecutionNeGardeQueSesLignes) {
    ui->click(BoutonDepart);
    fin_du_coup();
    ASSERT_NE(rapport().find("ROUGE pose"), std::string::npos);
    demarrer();
    EXPECT_EQ(rapport(), octets({"====   ====   Séance de TRIVOLE   ===   ==="}));
}

class RapportImpossible : public Banc {
protected:
    void SetUp() override {}  // each test breaks the file before starting
};

TEST_F(RapportImpossible, UnDossierALaPlaceDuFichierNArretePasLeJeu) {
    std::filesystem::create_directory(dossier.chemin() / "RAPPORT.TXT");
    demarrer();
    ASSERT_EQ(sys->boxes.size(), 1u);
    EXPECT_NE(sys->boxes[0].text.find("RAPPORT.TXT"), std::string::npos);
    ui->click(BoutonDepart);
    fin_du_coup();
    jouer_case(5);
    EXPECT_EQ(sys->boxes.size(), 1u);  // told once per run
    EXPECT_EQ(jeu->etat, 11);
    EXPECT_EQ(jeu->plateau.loges[5], 0);
    // Every later group tries again, and lands once the file can be written.
    std::filesystem::remove(dossier.chemin() / "RAPPORT.TXT");
    jouer_case(6);
    EXPECT_EQ(rapport(), octets({" BLEU pose un pion en  6.", "ROUGE pose un pion en  2."}));
}

TEST_F(RapportImpossible, UnDisquePleinNArretePasLeJeu) {
    // A file named /dev/full would be no full disk; only the device is one.
    if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full device here";
    std::filesystem::create_symlink("/dev/full", dossier.chemin() / "RAPPORT.TXT");
    demarrer();
    ui->click(BoutonDepart);
    fin_du_coup();
    jouer_case(5);
    EXPECT_EQ(sys->boxes.size(), 1u);
    EXPECT_EQ(jeu->etat, 11);
    EXPECT_EQ(jeu->plateau.loges[5], 0);
}

// A blocked side's end writes its group before the level bar shows again,
// so the report's failure is told while the bar is still hidden; the bar
// comes back all the same.
TEST_F(RapportImpossible, UneFinBloqueeEcritAvantDeRendreLeNiveau) {
    struct Cas {
        const char* boite;
        std::vector<std::pair<int, int>> pieces;
        void (*tour)(Jeu&);
    } const cas[] = {
        {"JE SUIS BLOQUÉ : plus de case libre",
         {{0, 0}, {1, 2}, {2, 4}, {9, 1}, {10, 3}},
         [](Jeu& j) { j.joue_rouge(); }},
        {"VOUS ÊTES BLOQUÉ : plus de case libre",
         {{0, 1}, {1, 3}, {9, 0}, {10, 2}, {11, 4}},
         [](Jeu& j) { j.verif_bleu_bloque(); }},
    };
    const auto fichier = dossier.chemin() / "RAPPORT.TXT";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.boite);
        std::filesystem::remove_all(fichier);
        demarrer();
        ui->click(BoutonDepart);
        fin_du_coup();
        situation(c.pieces, GLISSE, GLISSE, etats::aucune_partie);
        sys->boxes.clear();
        sys->vus.clear();
        std::filesystem::remove(fichier);
        std::filesystem::create_directory(fichier);
        c.tour(*jeu);
        ASSERT_EQ(sys->boxes.size(), 2u);
        EXPECT_EQ(sys->boxes[0].text, c.boite);
        EXPECT_NE(sys->boxes[1].text.find("RAPPORT.TXT"), std::string::npos);
        EXPECT_FALSE(sys->vus[1].niveau_visible);
        verifier_fin_de_partie();
    }
}

}  // namespace
}  // namespace trivole::test
