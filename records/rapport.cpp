/*
 * Builds each report line as UTF-8 text and sends every group through ecrire. That function keeps
 * the last line, hands the group to the window, converts the group to Windows-1252 and asks the
 * system to write it. Only seance writes in output mode, which empties the file; every other group
 * is appended after it.
 */
#include "records/rapport.h"

#include "records/cp1252.h"

namespace trivole {

namespace {
constexpr const char* etoiles = "***   ***   ***   ***   ***";
}

// Pads a number below 10 with one space, so 7 becomes " 7" and 12 becomes "12".
std::string deux_chiffres(int point) { return (point < 10 ? " " : "") + std::to_string(point); }

void Rapport::ecrire(FileMode mode, News nouvelle, std::vector<std::string> lignes) {
    // Calling back() requires a non-empty group, and every caller passes at least one line. The
    // window receives the UTF-8 text, and it receives it even when the write then fails.
    ligne = lignes.back();
    ui_.reported(lignes, nouvelle);
    for (std::string& l : lignes) l = vers_cp1252(l);
    if (systeme_.write_lines(nom_fichier, mode, lignes)) return;
    // The game never reads the report back: it goes on without it, the person
    // is told once, and every later group tries the file again.
    if (!averti_) {
        averti_ = true;
        systeme_.message_box(
            "Le fichier RAPPORT.TXT ne peut pas être écrit dans le dossier courant "
            "(dossier protégé, disque plein, ou RAPPORT.TXT n'y est pas un simple fichier). "
            "La partie continue sans rapport.");
    }
}

void Rapport::seance() {
    ecrire(FileMode::output, News::session, {"====   ====   Séance de TRIVOLE   ===   ==="});
}

void Rapport::debut_partie(int niveau) {
    ecrire(FileMode::append, News::game, {"***   Début de partie   ***", "Niveau " + std::to_string(niveau)});
}

void Rapport::pose(bool rouge, int arrivee) {
    // " BLEU" carries a leading space so that both colours take five characters and the move lines
    // stay in columns.
    ecrire(FileMode::append, News::move,
           {std::string(rouge ? "ROUGE" : " BLEU") + " pose un pion en " + deux_chiffres(arrivee) + "."});
}

void Rapport::glisse(bool rouge, int depart, int arrivee) {
    ecrire(FileMode::append, News::move,
           {std::string(rouge ? "ROUGE" : " BLEU") + " glisse un pion de " + deux_chiffres(depart) + " à " +
            deux_chiffres(arrivee) + "."});
}

void Rapport::saute(bool rouge, int depart, int arrivee) {
    ecrire(FileMode::append, News::move,
           {std::string(rouge ? "Un pion ROUGE" : "Le pion BLEU ") + " saute de " + deux_chiffres(depart) +
            " à " + deux_chiffres(arrivee) + "."});
}

void Rapport::confisque(int case_du_pion) {
    // The square number is written without deux_chiffres, so it gets no padding.
    ecrire(FileMode::append, News::capture,
           {"le pion de la case " + std::to_string(case_du_pion) + " est confisqué."});
}

void Rapport::aucun_rouge_prenable() {
    ecrire(FileMode::append, News::none_takeable, {"AUCUN pion ROUGE ne peut être confisqué."});
}

void Rapport::aucun_bleu_prenable() {
    ecrire(FileMode::append, News::none_takeable, {"AUCUN pion BLEU ne peut être confisqué."});
}

void Rapport::gagnant(const char* premiere, const char* banniere) {
    // Each end group is five lines: the reason, a row of stars, the banner, another row of stars
    // and a line holding one space.
    ecrire(FileMode::append, News::end, {premiere, etoiles, banniere, etoiles, " "});
}

void Rapport::bleu_gagne() { gagnant("ROUGE n'a plus que 2 pions.", "***    BLEU a gagné     ***"); }

void Rapport::rouge_gagne() { gagnant(" BLEU n'a plus que 2 pions.", "***   ROUGE a gagné     ***"); }

void Rapport::rouge_bloque() { gagnant("ROUGE est bloqué.", "***    BLEU a gagné     ***"); }

void Rapport::bleu_bloque() { gagnant(" BLEU est bloqué.", "***   ROUGE a gagné     ***"); }

void Rapport::fin_seance() { ecrire(FileMode::append, News::session, {"FIN de SÉANCE"}); }

}  // namespace trivole
