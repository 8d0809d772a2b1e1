// The game report "RAPPORT.TXT": one function per kind of line, so that every
// caller writes exactly the text of its line. Each call is one group: the file
// is opened, written (Windows-1252, CR LF after every line) and closed again.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace trivole {

class Rapport {
public:
    static constexpr const char* nom_fichier = "RAPPORT.TXT";

    // Every line it writes is also told to those who do not see the screen.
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
    void ecrire(FileMode mode, std::vector<std::string> lignes);
    void gagnant(const char* premiere, const char* banniere);

    Services& systeme_;
    Controls& ui_;
    bool averti_ = false;  // the person has been told that the file cannot be written
};

// A line as it is told to those who do not see the screen: without the
// stars round a banner; empty for a line that only decorates (the session's
// banner, a row of stars, a blank line).
std::string a_dire(std::string_view ligne);

// A point number right-aligned in two characters, as in every move line.
std::string deux_chiffres(int point);

}  // namespace trivole
