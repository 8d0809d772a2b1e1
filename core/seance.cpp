#include "core/seance.h"

#include <algorithm>

namespace trivole {

Seance::Seance(Services& s) : systeme(s), fenetre(s), jeu(fenetre, s) {
    // The system's ticks reach the game through the window model, each a step.
    systeme.connect(&fenetre.system_events());
    ecouter(&jeu);
    fenetre.set_record(recit_);
    systeme.watch_boxes(&fenetre);
}

Seance::~Seance() { systeme.watch_boxes(nullptr); }

void Seance::ecouter(Events* ecoute) { fenetre.connect(ecoute); }

bool Seance::demarrer() {
    jeu.Form_Load();
    // A screen reader reads the window as it first shows; from here on, what
    // changes is told.
    parole.all_told();
    return !systeme.program_ended();
}

void Seance::finir_le_coup() {
    for (int pas = 0; pas < pas_du_trajet && systeme.timer_enabled(Timer::cadence); ++pas) {
        systeme.tick_now(Timer::cadence);
    }
}

// A piece out of play stands nowhere, though the record keeps the last one
// taken in a game won by capture on its point.
octet Seance::Recit::piece_on(int point) const {
    const octet id = jeu_.plateau.loges[point];
    return id != AUCUN && jeu_.ui.enabled(ctl::pion(id)) ? id : AUCUN;
}

octet Seance::Recit::chosen_piece() const {
    return jeu_.etat == etats::bleu_deplace ? jeu_.pion_courant : AUCUN;
}

// Until the first game the pieces are hidden: nothing waits in a reserve.
int Seance::Recit::in_reserve(bool bleu) const {
    if (!jeu_.ui.visible(ctl::pion(bleu ? 0 : premier_rouge))) return 0;
    const int poses = bleu ? jeu_.bleus_poses : std::min(jeu_.prochain_rouge - premier_rouge, pions_par_camp);
    return pions_par_camp - poses;
}

int Seance::Recit::taken_by(bool bleu) const {
    return pions_par_camp - (bleu ? jeu_.plateau.rouges_restants : jeu_.plateau.bleus_restants);
}

bool Seance::Recit::jumps() const { return jeu_.phase_bleu == SAUT; }

bool Seance::Recit::moving() const { return jeu_.etat_des_clics() == etats::rouge_repond; }

bool Seance::Recit::takeable(int point) const {
    const octet id = piece_on(point);
    return jeu_.etat_des_clics() == etats::bleu_confisque && id != AUCUN && est_rouge(id) &&
           !jeu_.rouge_protege(point);
}

}  // namespace trivole
