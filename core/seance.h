// A run of the program: the window model, what is told of it to those who
// do not see the screen, and the game, wired together. The program, the
// tools, the tests and the benchmarks all start the game through it, over
// the system they give it (Qt's, or one in memory).
#pragma once

#include "core/jeu.h"
#include "platform/platform.h"
#include "window/fenetre.h"
#include "window/parole.h"

namespace trivole {

class Seance {
public:
    explicit Seance(Services& systeme);
    ~Seance();
    Seance(const Seance&) = delete;
    Seance& operator=(const Seance&) = delete;

    // What the window and the system tell go through `ecoute`, which hands
    // it on to the game, instead of straight to the game.
    void ecouter(Events* ecoute);

    // Start-up (Form_Load). False when it ended the program: the stored
    // settings were refused, and the window must never show.
    bool demarrer();

    // The computer's move, tick by tick, to its end, without waiting for the
    // timer.
    void finir_le_coup();

    Services& systeme;
    Fenetre fenetre;
    Parole parole{fenetre};
    Jeu jeu;

private:
    // The game's record as the window tells it to those who do not see it.
    class Recit final : public BoardRecord {
    public:
        explicit Recit(const Jeu& jeu) : jeu_(jeu) {}
        octet piece_on(int point) const override;
        octet chosen_piece() const override;
        int in_reserve(bool bleu) const override;
        int taken_by(bool bleu) const override;
        bool takeable(int point) const override;
        bool moving() const override;
        bool jumps() const override;

    private:
        const Jeu& jeu_;
    };
    Recit recit_{jeu};
};

}  // namespace trivole
