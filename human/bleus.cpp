// BLEUS: what the person's clicks do while blue places, moves and captures.
#include <string>

#include "core/jeu.h"
#include "window/controles.h"

namespace trivole {

using namespace ctl;

// Places the next blue piece, in index order, on case_arrivee; case_depart set to AUCUN marks a
// placement rather than a move. Once pions_par_camp pieces are down, blue switches to GLISSE, and
// red answers only if mise_a_jour did not leave the state at bleu_confisque.
void Jeu::pose_bleu() {
    pion_courant = bleus_poses;
    ++bleus_poses;
    case_depart = AUCUN;
    ui.set_enabled(Bleu(pion_courant), true);
    ui.move(Bleu(pion_courant), ui.left(loge(case_arrivee)) + 2, ui.top(loge(case_arrivee)) + 2);
    rapport.pose(false, case_arrivee);
    mise_a_jour();
    if (bleus_poses == pions_par_camp) {
        phase_bleu = GLISSE;
        ui.set_text(StatutBleu, "GLISSE");
    }
    if (etat != etats::bleu_confisque) joue_rouge();
}

// The first click picks a piece and lights its disc, and the next point clicked is where it goes;
// clicks in any other state are ignored.
void Jeu::bleu_Click(std::int16_t Index) {
    switch (etat_des_clics()) {
        case etats::bleu_choisit:
            pion_choisi = Bleu(Index);
            rond_choisi = rondBleu(Index);
            ui.set_fill_color(rond_choisi, palette::cyan_clair);
            pion_courant = static_cast<octet>(Index);
            etat = etats::bleu_deplace;
            ui.set_text(QUOI_FAIRE, "Choisissez la case d'arrivée");
            break;
        case etats::bleu_deplace:
            // Only the chosen piece answers: clicking it again cancels the choice.
            if (Bleu(Index) == pion_choisi) {
                etat = etats::bleu_choisit;
                ui.set_text(QUOI_FAIRE, "Choisissez la pièce à déplacer");
                ui.set_fill_color(rond_choisi, disque_bleu);
            }
            break;
        default: break;
    }
}

// In GLISSE the arrival must be one of the start's neighbours, found by scanning all
// nb_voisins_max rows of voisins; a refused slide returns with the state and choice kept, so
// another point can be tried. In SAUT any arrival passes here.
void Jeu::deplace_bleu() {
    case_depart = plateau.place_pion[pion_courant];
    if (phase_bleu == GLISSE) {
        trouve = FAUX;
        for (int k = 0; k < nb_voisins_max; ++k) {
            if (voisins[k][case_depart] == case_arrivee) {
                trouve = VRAI;
                break;
            }
        }
        if (trouve == FAUX) {
            systeme.message_box("On ne peut pas glisser de" + std::to_string(case_depart) + " à " +
                                std::to_string(case_arrivee) + ".");
            return;
        }
    }
    ui.move(Bleu(pion_courant), ui.left(loge(case_arrivee)) + 1, ui.top(loge(case_arrivee)) + 1);
    ui.bring_to_front(Bleu(pion_courant));
    if (phase_bleu == GLISSE) {
        rapport.glisse(false, case_depart, case_arrivee);
    } else {
        rapport.saute(false, case_depart, case_arrivee);
    }
    mise_a_jour();
    ui.set_fill_color(rond_choisi, disque_bleu);
    // Red moves only when the move did not open a capture; otherwise blue's capture comes first.
    if (etat != etats::bleu_confisque) {
        etat = etats::rouge_repond;
        joue_rouge();
    }
}

// Sets the click state and prompt for blue's next turn from its phase; a placement after a capture
// gets its own state.
void Jeu::invite_bleu() {
    switch (phase_bleu) {
        case POSE:
            etat = etats::bleu_pose_apres_prise;
            ui.set_text(QUOI_FAIRE, "Choisissez une case");
            break;
        case GLISSE:
            etat = etats::bleu_choisit;
            ui.set_text(QUOI_FAIRE, "Choisissez un pion");
            break;
        case SAUT:
            etat = etats::bleu_choisit;
            ui.set_text(QUOI_FAIRE, "Choisissez le pion qui saute");
            break;
        default: break;
    }
}

// Red pieces answer clicks only while blue must capture; otherwise a beep.
void Jeu::rouge_Click(std::int16_t Index) {
    if (etat_des_clics() == etats::bleu_confisque) {
        pion_courant = static_cast<octet>(Index);
        confisque_rouge();
    } else {
        systeme.beep();
    }
}

void Jeu::confisque_rouge() {
    pion_choisi = rouge(pion_courant);
    case_depart = plateau.place_pion[pion_courant];
    case_arrivee = AUCUN;
    trivole_a = trivoles_de_case[0][case_depart];
    trivole_b = trivoles_de_case[1][case_depart];
    // A piece on either of its point's two trivoles that is full of red cannot be taken; the state
    // stays, so another red piece may be clicked.
    for (const octet t : {trivole_a, trivole_b}) {
        if (plateau.rouges_par_trivole[t] == cases_par_trivole) {
            systeme.beep();
            systeme.message_box("La piece fait partie du trivole " + std::to_string(t));
            return;
        }
    }

    // When decompter_prise returns true, the prompt is not cleared and no update follows.
    if (decompter_prise()) return;
    ui.set_text(QUOI_FAIRE, "");
    mise_a_jour();
}

}  // namespace trivole
