// The game: the shared values of `Declarations` and every routine of its four
// units, as one object. The routines keep the game's names and, like the
// original design, take no arguments: they talk through the shared values.
//
//   the form  core/     the main window's handlers and methods: start-up,
//                       new game, click routing, move application, stored
//                       settings, and presentation (layouts, painting,
//                       decorative timers, menu, help, exit)
//   BLEUS     human/    the person's moves and captures
//   rouges    computer/ the computer's moves, animation and captures
//
// "The form" is the game's own code of its main window; the window itself,
// the state of its controls, is the window model (window/fenetre.h), which
// the game reaches only through `ui`, its controls. The system it reaches
// through `systeme`, its services (platform/platform.h).
#pragma once

#include <array>
#include <cstdint>

#include "core/declarations.h"
#include "platform/platform.h"
#include "records/rapport.h"

namespace trivole {

class Jeu : public Declarations, public Events {
public:
    Jeu(Controls& ui, Services& systeme);
    Jeu(const Jeu&) = delete;
    Jeu& operator=(const Jeu&) = delete;

    Controls& ui;
    Services& systeme;
    Rapport rapport;

    // The routines, in groups headed by the file that defines them (the
    // constructor is in core/demarrage.cpp).

    // ---- core/demarrage.cpp: start-up, the new game, and the routing of
    // the window's events and clicks.
    // Events from the window, routed to the handlers below.
    void click(Control) override;
    void tick(Timer) override;
    void menu(MenuItem) override;
    void scroll_changed(int value) override;
    void unload() override;
    void Form_Load();
    void BoutonDepart_Click();
    void loge_Click(std::int16_t Index);
    void labloge_Click(std::int16_t Index);
    void labPion_Click(std::int16_t Index);
    bool partie_en_cours() const;  // StatutRouge does not read "ATTENTE"
    octet etat_des_clics() const;  // etat, or 21 while the computer's move runs
    void fin_de_partie();          // etat 0, prompt, statuses
    void arreter_animation();      // Départ during the computer's move

    // ---- core/mise_a_jour.cpp: applying a move, and the lines it completes.
    void mise_a_jour();
    void verif_conf_rouge();
    bool rouge_protege(int point) const;  // the red piece there stands in a complete red line
    // The piece taken (pion_courant, its control pion_choisi) goes to its
    // parking slot and out of play; its side jumps from three pieces on, and
    // at two the game is over. True when it is.
    bool decompter_prise();

    // ---- core/presentation.cpp: the small layout, the reserves, the
    // painted background, the decorative timers, the menu, help and exit.
    void Placer_Jeu_Mini();
    void disposer_reserves();  // the pieces in their reserve slots
    void fond_degrade();
    void fond_degrade_mini();
    void cligno_Timer();
    void ClkNom_Timer();
    void BoutonNum_Click();
    void mnuCases_Click();
    void mnuTrivoles_Click();
    void mnuPieces_Click();
    void BoutonAide_Click();
    void BoutonQuitter_Click();
    void BoutonAnnul_Click();
    void BoutonOUI_Click();

    // ---- core/reglages.cpp: the stored settings and the level.
    bool lire_reglages();  // stored settings at start-up; false: refused
    void ScrollNiveau_Change();
    void Form_Unload();

    // ---- human/bleus.cpp: BLEUS, the person's side.
    void pose_bleu();
    void bleu_Click(std::int16_t Index);
    void deplace_bleu();
    void invite_bleu();
    void rouge_Click(std::int16_t Index);
    void confisque_rouge();

    // ---- computer/rouges.cpp: rouges, the computer's turn, its
    // placements and the animation of its moves.
    void joue_rouge();
    void pose_rouge();
    void pose_complete();
    void pose_bloque();
    void pose_parcours();
    void cadence_Timer();
    void verif_bleu_bloque();            // the person has no move left
    octet premiere_case_vide() const;    // lowest empty point
    octet case_vide(int trivole) const;  // the empty point of a line
    bool rouge_sur(int point) const;     // the point holds a red piece
    // Two pieces of one colour on a line and none of the other: one more
    // red piece completes it, or blue's is one move from completing it.
    bool a_completer(int trivole) const;
    bool a_bloquer(int trivole) const;

    // ---- computer/glisse.cpp: rouges, choosing a slide.
    void glisse_rouge();
    void glisse_complete();
    void glisse_bloque();
    // Candidate list of glisse_bloque_choix: empty points and departure points.
    struct Candidats {
        std::array<octet, 3> vide{AUCUN, AUCUN, AUCUN};
        std::array<octet, 3> depart{AUCUN, AUCUN, AUCUN};
        int compte = 0;
    };
    Candidats candidats;
    // The place glisse_bloque_choix plays: the last of places 2 and 1 whose
    // empty point has four neighbours, else place 0.
    static int place_preferee(const Candidats&);
    void glisse_bloque_choix();
    void glisse_premier();
    void fin_rouge_bloque();  // the computer has no move left

    // ---- computer/saute.cpp: rouges, choosing a jump.
    void saute_rouge();
    void saute_complete();
    void saute_bloque();

    // ---- computer/confisque.cpp: rouges, taking a blue piece.
    void confisque_bleu();
};

}  // namespace trivole
