// Applying a move to the record, and the lines it completes.
#include "core/jeu.h"
#include "window/controles.h"

namespace trivole {

using namespace ctl;

void Jeu::mise_a_jour() {
    const octet p = pion_courant;
    const bool rouge_p = est_rouge(p);
    Plateau& pl = plateau;

    if (case_depart == AUCUN) ui.set_back_color(pion(p), fond_plateau);

    if (case_depart != AUCUN) {
        trivole_a = trivoles_de_case[0][case_depart];
        trivole_b = trivoles_de_case[1][case_depart];
        pl.loges[case_depart] = AUCUN;
        --pl.pions_par_trivole[trivole_a];
        --pl.pions_par_trivole[trivole_b];
        auto& couleur = rouge_p ? pl.rouges_par_trivole : pl.bleus_par_trivole;
        --couleur[trivole_a];
        --couleur[trivole_b];
    }

    if (case_arrivee == AUCUN) {
        // A capture: the piece is already parked; its place_pion stays as it was.
        rapport.confisque(case_depart);
        if (rouge_p) {
            ui.set_back_color(pion(p), fond_gauche);
            joue_rouge();
        } else {
            ui.set_back_color(pion(p), fond_droite);
            invite_bleu();
        }
        return;
    }

    pl.loges[case_arrivee] = p;
    pl.place_pion[p] = case_arrivee;
    trivole_a = trivoles_de_case[0][case_arrivee];
    trivole_b = trivoles_de_case[1][case_arrivee];
    ++pl.pions_par_trivole[trivole_a];
    ++pl.pions_par_trivole[trivole_b];
    auto& couleur = rouge_p ? pl.rouges_par_trivole : pl.bleus_par_trivole;
    ++couleur[trivole_a];
    ++couleur[trivole_b];

    // The capture steps reuse trivole_a, trivole_b and the move registers (the
    // computer's capture even re-enters this routine), so both lines are held here.
    const octet A = trivole_a;
    const octet B = trivole_b;

    if (pl.pions_par_trivole[A] == cases_par_trivole) {
        if (pl.bleus_par_trivole[A] == cases_par_trivole) {
            systeme.beep();
            verif_conf_rouge();
        } else if (pl.rouges_par_trivole[A] == cases_par_trivole) {
            systeme.beep();
            confisque_bleu();
        }
    }
    // The computer's capture on A may have ended the game.
    if (pl.pions_par_trivole[B] == cases_par_trivole && partie_en_cours()) {
        if (pl.bleus_par_trivole[B] == cases_par_trivole) {
            verif_conf_rouge();
        } else if (pl.rouges_par_trivole[B] == cases_par_trivole) {
            systeme.beep();
            confisque_bleu();
        }
    }
}

void Jeu::verif_conf_rouge() {
    trouve = FAUX;
    for (int i = premier_rouge; i < nb_pions; ++i) {
        if (!ui.enabled(rouge(i))) continue;
        case_depart = plateau.place_pion[i];
        case_arrivee = AUCUN;
        trouve = FAUX;
        trivole_a = trivoles_de_case[0][case_depart];
        trivole_b = trivoles_de_case[1][case_depart];
        if (!rouge_protege(case_depart)) {
            trouve = VRAI;
            break;
        }
    }
    if (trouve != FAUX) {
        ui.set_text(QUOI_FAIRE, "  CONFISQUEZ");
        etat = etats::bleu_confisque;
    } else {
        ui.set_text(QUOI_FAIRE, " Aucun pion rouge ne peut être pris. ");
        systeme.message_box("Aucun rouge ne peut être pris");
        rapport.aucun_rouge_prenable();
    }
}

bool Jeu::rouge_protege(int point) const {
    return plateau.rouges_par_trivole[trivoles_de_case[0][point]] == cases_par_trivole ||
           plateau.rouges_par_trivole[trivoles_de_case[1][point]] == cases_par_trivole;
}

// Both captures end alike: the piece taken leaves for the taker's column,
// the next free slot there, and its side counts down.
bool Jeu::decompter_prise() {
    const bool rouge = est_rouge(pion_courant);
    const bool petit = mini != FAUX;
    octet& restants = rouge ? plateau.rouges_restants : plateau.bleus_restants;
    ui.move(pion_choisi, rouge ? colonne_gauche : colonne_droite(petit),
            haut_de_case(pions_par_camp - restants, petit));
    ui.set_enabled(pion_choisi, false);
    --restants;

    if (restants == pions_pour_sauter) {
        (rouge ? phase_rouge : phase_bleu) = SAUT;
        ui.set_text(rouge ? StatutRouge : StatutBleu, "SAUT");
    } else if (restants == pions_de_la_defaite) {
        // The last capture is not applied to the record: the game is over.
        ui.set_back_color(pion_choisi, rouge ? fond_gauche : fond_droite);
        systeme.message_box(rouge ? "Il ne m'en reste que 2 : VOUS AVEZ GAGNÉ.  BRAVO !"
                                  : "Il n'en reste que 2 : VOUS AVEZ PERDU");
        fin_de_partie();
        ui.set_visible(ScrollNiveau, true);
        if (rouge) {
            rapport.bleu_gagne();
        } else {
            rapport.rouge_gagne();
        }
        return true;
    }
    return false;
}

}  // namespace trivole
