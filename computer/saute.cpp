// rouges: choosing a jump once red is down to three pieces.
#include "core/jeu.h"

namespace trivole {

using namespace ctl;

void Jeu::saute_rouge() {
    // A side falls to three pieces even while some still wait in its reserve,
    // and those are never placed: with none on the board the computer has
    // nothing to jump, and loses as it does when it cannot slide.
    bool en_jeu = false;
    for (int id = premier_rouge; id < nb_pions; ++id) en_jeu = en_jeu || ui.enabled(rouge(id));
    if (!en_jeu) {
        fin_rouge_bloque();
        return;
    }
    saute_complete();
    if (niveau >= 2 && trouve == FAUX) saute_bloque();
    if (trouve == FAUX) {
        // Levels 0 and 1: the first red piece in play to the first empty point.
        ui.set_text(QUOI_FAIRE, "Pas de trivole direct");
        for (int id = premier_rouge; id < nb_pions; ++id) {
            if (!ui.enabled(rouge(id))) continue;
            pion_courant = static_cast<octet>(id);
            pion_choisi = rouge(id);
            rond_choisi = rondRouge(id);
            case_depart = plateau.place_pion[id];
            break;
        }
        case_arrivee = premiere_case_vide();
    }
    rapport.saute(true, case_depart, case_arrivee);
}

void Jeu::saute_complete() {
    trouve = FAUX;
    for (int t = 0; t < nb_trivoles; ++t) {
        if (!a_completer(t)) continue;
        // The one red piece that is not on the line jumps into its gap. A
        // side that fell to three with pieces still in its reserve may have
        // no such piece on the board: then the line cannot be completed and
        // the next rule chooses.
        for (int id = premier_rouge; id < nb_pions; ++id) {
            if (!ui.enabled(rouge(id))) continue;
            const octet p = plateau.place_pion[id];
            if (p == trivoles[0][t] || p == trivoles[1][t] || p == trivoles[2][t]) continue;
            trouve = VRAI;
            case_arrivee = case_vide(t);
            pion_courant = static_cast<octet>(id);
            rond_choisi = rondRouge(id);
            pion_choisi = rouge(id);
            case_depart = p;
            break;
        }
        return;
    }
}

void Jeu::saute_bloque() {
    trouve = VRAI;
    case_arrivee = AUCUN;
    for (int t = 0; t < nb_trivoles; ++t) {
        if (a_bloquer(t)) {
            case_arrivee = case_vide(t);
            break;
        }
    }
    if (case_arrivee == AUCUN) case_arrivee = premiere_case_vide();

    std::array<octet, pions_pour_sauter> places{AUCUN, AUCUN, AUCUN};
    int n = 0;
    for (int id = premier_rouge; id < nb_pions && n < pions_pour_sauter; ++id) {
        if (ui.enabled(rouge(id))) places[n++] = static_cast<octet>(id);
    }
    // The lowest-numbered piece that shares no line with two blue pieces jumps;
    // when all three do, the lowest-numbered of them.
    pion_courant = places[0];
    for (const octet id : places) {
        if (id == AUCUN) continue;
        const octet p = plateau.place_pion[id];
        trivole_a = trivoles_de_case[0][p];
        trivole_b = trivoles_de_case[1][p];
        if (plateau.bleus_par_trivole[trivole_a] < cases_par_trivole - 1 &&
            plateau.bleus_par_trivole[trivole_b] < cases_par_trivole - 1) {
            pion_courant = id;
            break;
        }
    }
    case_depart = plateau.place_pion[pion_courant];
    rond_choisi = rondRouge(pion_courant);
    pion_choisi = rouge(pion_courant);
}

}  // namespace trivole
