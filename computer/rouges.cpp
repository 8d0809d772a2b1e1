// rouges: the computer's turn, its placements, and the animation of its moves.
// Every choice is a scan in a fixed order; nothing is random.
#include "core/jeu.h"
#include "window/controles.h"

namespace trivole {

using namespace ctl;

octet Jeu::premiere_case_vide() const {
    for (int p = 0; p < nb_cases; ++p) {
        if (plateau.loges[p] == AUCUN) return static_cast<octet>(p);
    }
    return AUCUN;
}

octet Jeu::case_vide(int t) const {
    for (int k = 0; k < cases_par_trivole; ++k) {
        if (plateau.loges[trivoles[k][t]] == AUCUN) return trivoles[k][t];
    }
    return AUCUN;
}

bool Jeu::rouge_sur(int point) const {
    const octet id = plateau.loges[point];
    return est_rouge(id) && id < nb_pions;
}

bool Jeu::a_completer(int t) const {
    return plateau.rouges_par_trivole[t] == cases_par_trivole - 1 && plateau.bleus_par_trivole[t] == 0;
}

bool Jeu::a_bloquer(int t) const {
    return plateau.bleus_par_trivole[t] == cases_par_trivole - 1 && plateau.rouges_par_trivole[t] == 0;
}

void Jeu::joue_rouge() {
    trouve = FAUX;
    switch (phase_rouge) {
        case POSE: pose_rouge(); break;
        case GLISSE: glisse_rouge(); break;
        case SAUT: saute_rouge(); break;
        default: break;
    }
    if (!partie_en_cours()) return;  // red could not slide: the game is over

    trajet[0] = static_cast<float>(ui.left(pion_choisi));
    trajet[1] = static_cast<float>(ui.top(pion_choisi));
    trajet[2] = static_cast<float>(ui.left(loge(case_arrivee)));
    trajet[3] = static_cast<float>(ui.top(loge(case_arrivee)));
    trajet[4] = (trajet[2] - trajet[0]) / pas_du_trajet;
    trajet[5] = (trajet[3] - trajet[1]) / pas_du_trajet;
    systeme.set_timer_enabled(Timer::cadence, true);
    systeme.set_timer_enabled(Timer::cligno, true);
}

void Jeu::pose_rouge() {
    pion_courant = prochain_rouge;
    rond_choisi = rondRouge(pion_courant);
    pion_choisi = rouge(pion_courant);
    ui.set_enabled(pion_choisi, true);
    case_depart = AUCUN;
    trouve = FAUX;
    if (niveau >= 1) pose_complete();
    if (niveau >= 2 && trouve == FAUX) pose_bloque();
    if (niveau >= 3 && trouve == FAUX) pose_parcours();
    if (trouve == FAUX) case_arrivee = premiere_case_vide();
    rapport.pose(true, case_arrivee);
    if (prochain_rouge == nb_pions - 1) {
        phase_rouge = GLISSE;
        ui.set_text(StatutRouge, "GLISSE");
    }
}

void Jeu::pose_complete() {
    for (int t = 0; t < nb_trivoles; ++t) {
        if (a_completer(t)) {
            trouve = VRAI;
            case_arrivee = case_vide(t);
            return;
        }
    }
}

void Jeu::pose_bloque() {
    for (int t = 0; t < nb_trivoles; ++t) {
        if (a_bloquer(t)) {
            trouve = VRAI;
            case_arrivee = case_vide(t);
            return;
        }
    }
}

// Middles of the sides first, inner rings before outer, then the corners:
// (2b + 8 + b/12) mod 24 visits 8, 10, ..., 20, 23, 1, 3, ... and never 21.
// The 8 and the 12 are the formula's own numbers, not the board's.
void Jeu::pose_parcours() {
    for (int b = 0; b < nb_cases; ++b) {
        case_arrivee = static_cast<octet>(arrondi(2.0 * b + 8 + b / 12.0) % nb_cases);
        if (plateau.loges[case_arrivee] == AUCUN) {
            trouve = VRAI;
            return;
        }
    }
}

void Jeu::cadence_Timer() {
    const Control piece = rouge(pion_courant);
    ui.move(piece, static_cast<int>(arrondi(ui.left(piece) + trajet[4])),
            static_cast<int>(arrondi(ui.top(piece) + trajet[5])));
    ++pas;
    if (pas != pas_du_trajet) return;

    pas = 0;
    systeme.set_timer_enabled(Timer::cadence, false);
    systeme.set_timer_enabled(Timer::cligno, false);
    ui.move(piece, ui.left(loge(case_arrivee)) + 2, ui.top(loge(case_arrivee)) + 2);
    ui.set_fill_color(rond_choisi, disque_rouge);
    ui.bring_to_front(pion_choisi);
    mise_a_jour();
    if (prochain_rouge < nb_pions) ++prochain_rouge;
    if (!partie_en_cours()) return;  // the capture left blue with two pieces

    switch (phase_bleu) {
        case POSE:
            etat = etats::bleu_pose;
            ui.set_text(QUOI_FAIRE, "Choisissez une case");
            break;
        case GLISSE:
            etat = etats::bleu_choisit;
            ui.set_text(QUOI_FAIRE, "Choisissez la pièce à faire glisser");
            verif_bleu_bloque();
            break;
        default:
            etat = etats::bleu_choisit;
            ui.set_text(QUOI_FAIRE, "Choisissez la pièce à faire sauter");
            verif_bleu_bloque();
            break;
    }
}

// A person whose pieces all lack an empty neighbour could only choose and
// cancel for ever: the game ends as it does when red is blocked. So it does
// when blue jumps with no piece on the board, which happens when it fell to
// three pieces while the others still waited in its reserve.
void Jeu::verif_bleu_bloque() {
    for (int i = 0; i < premier_rouge; ++i) {
        if (!ui.enabled(Bleu(i))) continue;
        if (phase_bleu == SAUT) return;
        const octet p = plateau.place_pion[i];
        for (int k = 0; k < nb_voisins_max && voisins[k][p] != AUCUN; ++k) {
            if (plateau.loges[voisins[k][p]] == AUCUN) return;
        }
    }
    systeme.message_box("VOUS ÊTES BLOQUÉ : plus de case libre");
    fin_de_partie();
    rapport.bleu_bloque();
    ui.set_visible(ScrollNiveau, true);
}

}  // namespace trivole
