// Start-up, the new game, and the routing of clicks by turn state.
#include <string>

#include "core/jeu.h"
#include "window/controles.h"

namespace trivole {

using namespace ctl;

Jeu::Jeu(Controls& controles, Services& services)
    : ui(controles), systeme(services), rapport(services, controles) {}

bool Jeu::partie_en_cours() const { return ui.text(StatutRouge) != "ATTENTE"; }

// From the hand-over to the computer until its move has been applied, the move
// registers belong to the computer's move. A placement hands over in state 11
// and a capture in state 18, so while the move animation runs every click is
// routed as in state 21, where nothing but the red-piece beep happens.
octet Jeu::etat_des_clics() const {
    return systeme.timer_enabled(Timer::cadence) ? etats::rouge_repond : etat;
}

void Jeu::Form_Load() {
    bleus_poses = 0;
    prochain_rouge = premier_rouge;
    etat = etats::aucune_partie;

    systeme.set_interval(Timer::cadence, 20);
    systeme.set_timer_enabled(Timer::cadence, false);
    systeme.set_interval(Timer::cligno, 40);
    systeme.set_timer_enabled(Timer::cligno, false);
    systeme.set_interval(Timer::ClkNom, 150);
    systeme.set_timer_enabled(Timer::ClkNom, true);

    ui.set_text(QUOI_FAIRE, "Appuyez sur Départ");
    ui.set_text(StatutBleu, "ATTENTE");
    ui.set_text(StatutRouge, "ATTENTE");

    init_jeu();

    for (int i = 0; i < pions_par_camp; ++i) {
        ui.set_visible(Bleu(i), false);
        ui.set_border_color(rondBleu(i), palette::jaune);
        ui.set_visible(rouge(premier_rouge + i), false);
        ui.set_border_color(rondRouge(premier_rouge + i), palette::jaune);
    }

    // The three items carry their check mark in the design: this hides every number.
    mnuCases_Click();
    mnuTrivoles_Click();
    mnuPieces_Click();

    if (!lire_reglages()) return;

    rapport.seance();

    if (systeme.screen_width_twips() >= largeur_ecran_minimale) {
        mini = FAUX;
        fond_degrade();
    } else {
        mini = VRAI;
        fond_degrade_mini();
        Placer_Jeu_Mini();
        ui.set_font_size(BoutonNum, 8);
    }
}

void Jeu::BoutonDepart_Click() {
    arreter_animation();
    disposer_reserves();
    ui.set_visible(ScrollNiveau, false);

    const auto premier_chiffre = [](std::string& reglage, octet valeur) {
        const char chiffre = static_cast<char>('0' + valeur);
        if (reglage.empty()) {
            reglage = std::string(1, chiffre);
        } else {
            reglage[0] = chiffre;
        }
    };
    premier_chiffre(reglage_niveau, niveau);
    qui = static_cast<octet>(1 - qui);
    premier_chiffre(reglage_qui, qui);

    prochain_rouge = premier_rouge;
    bleus_poses = 0;

    rapport.debut_partie(niveau);

    systeme.set_timer_enabled(Timer::ClkNom, false);
    for (int k = 0; k < nb_lettres; ++k) ui.set_fore_color(nom(k), palette::jaune);

    init_jeu();
    phase_rouge = POSE;
    phase_bleu = POSE;
    ui.set_text(StatutRouge, "POSE");
    ui.set_text(StatutBleu, "POSE");

    if (qui == 1) {
        etat = etats::aucune_partie;
        joue_rouge();
    } else {
        etat = etats::bleu_pose;
        ui.set_text(QUOI_FAIRE, "Choisissez une case");
    }
}

// A new game must not receive the previous game's move: the animation stops
// where it is, its step counter starts again, and the moving disc is red again.
void Jeu::arreter_animation() {
    if (!systeme.timer_enabled(Timer::cadence)) return;
    systeme.set_timer_enabled(Timer::cadence, false);
    systeme.set_timer_enabled(Timer::cligno, false);
    pas = 0;
    ui.set_fill_color(rond_choisi, disque_rouge);
}

void Jeu::fin_de_partie() {
    etat = etats::aucune_partie;
    ui.set_text(QUOI_FAIRE, "FIN de Partie");
    ui.set_text(StatutRouge, "ATTENTE");
    ui.set_text(StatutBleu, "ATTENTE");
}

void Jeu::loge_Click(std::int16_t Index) {
    ui.set_visible(J_ai_confisque, false);
    // A piece covers its point's clickable inside, except for a one-pixel strip
    // when it was slid or jumped there: a click on that strip is not a destination.
    if (plateau.loges[Index] != AUCUN) return;
    switch (etat_des_clics()) {
        case etats::bleu_pose:
            case_arrivee = static_cast<octet>(Index);
            pose_bleu();
            break;
        case etats::bleu_deplace:
            case_arrivee = static_cast<octet>(Index);
            deplace_bleu();
            break;
        default: break;
    }
}

void Jeu::labloge_Click(std::int16_t Index) { loge_Click(Index); }

void Jeu::labPion_Click(std::int16_t Index) {
    if (est_rouge(Index)) {
        rouge_Click(Index);
    } else {
        bleu_Click(Index);
    }
}

void Jeu::click(Control c) {
    const std::int16_t i = c.index;
    if (!is_valid(c)) return;
    switch (c.kind) {
        case Kind::loge: loge_Click(i); break;
        case Kind::labloge: labloge_Click(i); break;
        case Kind::Bleu:
        case Kind::rouge:
        case Kind::labPion:
            // Only a piece in play takes clicks, and so does its number.
            if (ui.enabled(pion(i)) && ui.visible(pion(i))) {
                if (c.kind == Kind::labPion) {
                    labPion_Click(i);
                } else if (c.kind == Kind::Bleu) {
                    bleu_Click(i);
                } else {
                    rouge_Click(i);
                }
            }
            break;
        case Kind::BoutonDepart: BoutonDepart_Click(); break;
        case Kind::BoutonAide: BoutonAide_Click(); break;
        case Kind::BoutonNum: BoutonNum_Click(); break;
        case Kind::BoutonQuitter: BoutonQuitter_Click(); break;
        case Kind::BoutonOUI: BoutonOUI_Click(); break;
        case Kind::BoutonAnnul: BoutonAnnul_Click(); break;
        default: break;
    }
}

void Jeu::tick(Timer t) {
    switch (t) {
        case Timer::cadence: cadence_Timer(); break;
        case Timer::cligno: cligno_Timer(); break;
        case Timer::ClkNom: ClkNom_Timer(); break;
        case Timer::frappe: break;  // the window's own, which keeps it
    }
}

void Jeu::menu(MenuItem m) {
    switch (m) {
        case MenuItem::mnuCases: mnuCases_Click(); break;
        case MenuItem::mnuTrivoles: mnuTrivoles_Click(); break;
        case MenuItem::mnuPieces: mnuPieces_Click(); break;
    }
}

void Jeu::scroll_changed(int) { ScrollNiveau_Change(); }

void Jeu::unload() { Form_Unload(); }

}  // namespace trivole
