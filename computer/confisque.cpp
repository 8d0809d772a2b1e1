// rouges: the computer takes a blue piece after completing a red line.
#include <string>

#include "core/jeu.h"
#include "window/controles.h"

namespace trivole {

using namespace ctl;

void Jeu::confisque_bleu() {
    // The first blue piece in play, in id order, that is not part of a complete
    // blue line. Cleared first: a second capture in the same move may find no
    // blue piece in play at all.
    trouve = FAUX;
    int v = 0;
    for (; v < premier_rouge; ++v) {
        if (!ui.enabled(Bleu(v))) continue;
        const octet p = plateau.place_pion[v];
        trouve = FAUX;
        if (plateau.bleus_par_trivole[trivoles_de_case[0][p]] < cases_par_trivole &&
            plateau.bleus_par_trivole[trivoles_de_case[1][p]] < cases_par_trivole) {
            trouve = VRAI;
            break;
        }
    }
    if (trouve == FAUX) {
        systeme.message_box("AUCUN PION BLEU PRENABLE !!!");
        rapport.aucun_bleu_prenable();
        return;
    }

    pion_courant = static_cast<octet>(v);
    case_depart = plateau.place_pion[v];
    case_arrivee = AUCUN;
    pion_choisi = Bleu(v);
    if (decompter_prise()) return;

    ui.set_text(J_ai_confisque, "J'ai confisqué le pion de la case " + std::to_string(case_depart));
    ui.set_visible(J_ai_confisque, true);
    mise_a_jour();
}

}  // namespace trivole
