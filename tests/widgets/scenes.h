// A few states of the window, reached through the game's own handlers with
// the timers ticked by hand, so that each scene gives the same picture on
// every run: the reference pictures of the window are taken of these.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/seance.h"
#include "tools/position.h"

namespace trivole::test {

struct Scene {
    const char* nom;
    std::vector<std::pair<std::string, std::string>> reglages;  // key, value in section "config"
    void (*jouer)(Seance&);
};

namespace scenes {

// The letters stop shimmering by themselves only at the first game: stopped
// here, they keep the colours of the ticks given by hand.
inline void figer_les_lettres(Jeu& jeu, int ticks) {
    jeu.systeme.set_timer_enabled(Timer::ClkNom, false);
    for (int i = 0; i < ticks; ++i) jeu.ClkNom_Timer();
}

inline void poser(Seance& s, std::initializer_list<int> points) {
    for (int p : points) {
        s.jeu.loge_Click(static_cast<std::int16_t>(p));
        s.finir_le_coup();
    }
}

inline void demarrage(Seance& s) { figer_les_lettres(s.jeu, 3); }

// The computer opens at level 0; its ninth piece completes a line and takes
// a blue piece, then the person chooses a piece to slide.
inline void milieu(Seance& s) {
    Jeu& jeu = s.jeu;
    figer_les_lettres(jeu, 0);
    jeu.BoutonDepart_Click();
    s.finir_le_coup();
    poser(s, {10, 3, 5, 7, 11, 18, 12, 17, 16});
    jeu.bleu_Click(2);
}

inline void numeros(Seance& s) {
    Jeu& jeu = s.jeu;
    figer_les_lettres(jeu, 5);
    jeu.BoutonDepart_Click();
    s.finir_le_coup();
    poser(s, {10, 3});
    jeu.mnuCases_Click();
    jeu.mnuTrivoles_Click();
    jeu.mnuPieces_Click();
}

inline void adieu(Seance& s) {
    Jeu& jeu = s.jeu;
    figer_les_lettres(jeu, 1);
    jeu.BoutonDepart_Click();
    s.finir_le_coup();
    poser(s, {21});
    jeu.BoutonQuitter_Click();
}

// The person slides 6 to 7, completing 7, 0, 1, and takes the third of the
// computer's last three pieces: the end of the game, its box answered.
inline void fin(Seance& s) {
    Jeu& jeu = s.jeu;
    figer_les_lettres(jeu, 0);
    jeu.BoutonDepart_Click();
    jeu.disposer_reserves();
    disposer_position(jeu, {{0, 0}, {1, 1}, {2, 6}, {3, 15}, {9, 12}, {10, 20}, {11, 22}});
    for (int id : {0, 1, 2, 3, 9, 10, 11}) jeu.ui.set_back_color(ctl::pion(id), fond_plateau);
    jeu.phase_bleu = GLISSE;
    jeu.phase_rouge = SAUT;
    jeu.ui.set_text(ctl::StatutBleu, "GLISSE");
    jeu.ui.set_text(ctl::StatutRouge, "SAUT");
    jeu.bleus_poses = 9;
    jeu.prochain_rouge = nb_pions;
    jeu.plateau.bleus_restants = 4;
    jeu.plateau.rouges_restants = 3;
    jeu.etat = etats::bleu_choisit;
    jeu.bleu_Click(2);
    jeu.loge_Click(7);
    jeu.rouge_Click(9);
}

}  // namespace scenes

inline const std::vector<Scene>& les_scenes() {
    static const std::vector<Scene> toutes{
        {"demarrage", {}, scenes::demarrage}, {"milieu", {}, scenes::milieu},
        {"numeros", {}, scenes::numeros},     {"adieu", {{"qui", "1"}}, scenes::adieu},
        {"fin", {{"qui", "1"}}, scenes::fin},
    };
    return toutes;
}

}  // namespace trivole::test
