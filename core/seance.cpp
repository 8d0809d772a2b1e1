#include "core/seance.h"

namespace trivole {

Seance::Seance(Services& s) : systeme(s), fenetre(s), jeu(fenetre, s) { ecouter(&jeu); }

void Seance::ecouter(Events* ecoute) {
    fenetre.connect(ecoute);
    systeme.connect(ecoute);
}

bool Seance::demarrer() {
    jeu.Form_Load();
    return !systeme.program_ended();
}

void Seance::finir_le_coup() {
    for (int pas = 0; pas < pas_du_trajet && systeme.timer_enabled(Timer::cadence); ++pas) {
        systeme.tick_now(Timer::cadence);
    }
}

}  // namespace trivole
