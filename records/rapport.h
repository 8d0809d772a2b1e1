// The game report "RAPPORT.TXT": one function per kind of line, so that every
// caller writes exactly the text of its line. Each call is one group: the file
// is opened, written (Windows-1252, CR LF after every line) and closed again.
//
// Other programs read these lines back and parse their wording: a line worded
// otherwise here must be worded otherwise in each of them too.
// - tools/invariants.cpp: modeles(), the pattern of every line the report may
//   hold, and fin_annoncee(), the first lines of the end groups;
// - tools/arbitre.cpp: the referee's own copies of the banners, of the start
//   of each move line (`coups`), of the capture, "AUCUN pion" and end lines;
// - tools/simulation.cpp: a new game's first two lines, "FIN de SÉANCE";
// - window/parole.cpp: Parole::as_told, which knows a decorative line by its
//   first character and a banner by its stars (and a_dire in
//   tests/e2e/test_accessibilite.py, which says the same);
// - tests/e2e/bureau.py (arrivee_rouge, Trivole.suivre, which
//   bench/startup/mesure.py uses too) and tests/e2e/test_accessibilite.py
//   (POSE, DEPLACE, PRIS, PLUS_QUE_DEUX): the move, capture and end lines,
//   by regular expression.
// Whole reports are expected word for word in tests/donnees/premiere_partie.txt
// (the first run, for four tests) and in the lines written out by tests/unit,
// tests/simulation, tests/settings, tests/widgets and tests/e2e.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace trivole {

class Rapport {
public:
    static constexpr const char* nom_fichier = "RAPPORT.TXT";

    // Every group it writes is also handed to the window, which tells those who
    // do not see the screen what it has to.
    Rapport(Services& systeme, Controls& ui) : systeme_(systeme), ui_(ui) {}

    void seance();  // creates or empties the file, then its banner
    void debut_partie(int niveau);
    void pose(bool rouge, int arrivee);
    void glisse(bool rouge, int depart, int arrivee);
    void saute(bool rouge, int depart, int arrivee);
    void confisque(int case_du_pion);
    void aucun_rouge_prenable();
    void aucun_bleu_prenable();
    void bleu_gagne();    // red is down to two pieces
    void rouge_gagne();   // blue is down to two pieces
    void rouge_bloque();  // red cannot slide
    void bleu_bloque();   // blue cannot slide
    void fin_seance();

    // The last line built, as in the game's buffer of the same name.
    std::string ligne;

private:
    void ecrire(FileMode mode, News nouvelle, std::vector<std::string> lignes);
    void gagnant(const char* premiere, const char* banniere);

    Services& systeme_;
    Controls& ui_;
    bool averti_ = false;  // the person has been told that the file cannot be written
};

// A point number right-aligned in two characters, as in every move line.
std::string deux_chiffres(int point);

}  // namespace trivole
