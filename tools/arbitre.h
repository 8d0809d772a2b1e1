// The rules of the game, stated a second time and on their own: a referee
// that follows each game through the lines of its report, on a board of its
// own, and names the first rule a line breaks. It knows the board from its
// shape (three rings of eight points, the middles of the sides joined across
// the rings), not from the game's tables, and it calls none of the game's
// predicates, so that a fault in them cannot hide from it.
//
// What it checks, line by line:
// - a placement goes to an empty point, only while its side has pieces in
//   reserve and more than three left; a slide goes from one of the side's
//   pieces to an empty neighbouring point, once all nine are placed and more
//   than three are left; a jump, only when the side has three pieces left
//   (reserve pieces included);
// - the two sides move in turn, the starter first, and never while a capture
//   is due or after the end of the game;
// - a capture takes a piece of the other side that stands in no complete line
//   of its colour; when every such piece does, nothing is taken and the
//   "AUCUN pion ..." line is written, once for each line completed; the
//   computer takes the lowest such blue id;
// - a person's move that completes one or two lines earns one capture; a
//   computer's move earns one capture step per line, none once the game has
//   ended; a new game or a new run may cut a pending capture;
// - a side left with two pieces has lost, and the game ends with its group;
//   a side is declared blocked only when it has no move;
// - after every event, where no move is in flight, the game's record holds
//   the pieces where the report put them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/jeu.h"
#include "core/seance.h"

namespace trivole::outils {

class Arbitre {
public:
    // The lines one event appended to the report (Windows-1252 bytes, without
    // CR LF), and the run as that event left it. The first broken rule, if any.
    std::optional<std::string> suivre(const std::vector<std::string>& lignes, const Seance&);

    // Takes up a game in progress as the game stands: its record, the pieces
    // placed and taken so far, whose turn it is, and a capture that is due.
    // For tests that start from a position laid out directly.
    void reprendre(const Jeu& jeu);

private:
    enum Camp : std::uint8_t { bleu = 0, rouge = 1 };

    // A capture that a move has earned and that has not happened yet.
    struct Prise {
        Camp preneur;
        int pas = 0;  // capture steps still due: one per line the move completed
    };

    std::optional<std::string> ligne(const std::vector<std::string>& lignes, std::size_t& i, const Jeu& jeu,
                                     const Fenetre& ui);
    std::optional<std::string> coup(Camp, int mouvement, int depart, int arrivee);
    std::optional<std::string> prise(int point);
    std::optional<std::string> aucune(Camp preneur);
    std::optional<std::string> fin_par_prise(Camp perdant, const Fenetre& ui);
    std::optional<std::string> blocage(Camp);
    std::optional<std::string> releve(const Seance&) const;

    int restants(Camp c) const { return 9 - pris_[c]; }
    Camp camp_de(int id) const { return id >= 9 ? rouge : bleu; }
    bool protege(int point) const;  // in a complete line of its own colour
    std::vector<int> prenables(Camp victime) const;
    bool peut_bouger(Camp) const;

    std::array<int, 24> pions_{};  // the piece on each point, -1 when empty
    std::array<int, 2> poses_{};   // pieces placed by each side
    std::array<int, 2> pris_{};    // pieces each side has lost
    bool partie_ = false;          // a game runs, as the report tells
    Camp trait_ = bleu;            // the side to move next
    std::optional<Prise> due_;
};

}  // namespace trivole::outils
