/*
 * Replays a game's text report line by line and checks each line against the game's rules. It
 * keeps its own board of piece ids, the counts placed and taken per side, whose turn it is and any
 * capture still owed. suivre feeds each line to ligne, which works out the line's kind and hands
 * it to coup, prise, aucune, fin_par_prise or blocage; each returns the first broken rule as text,
 * or nothing. Once every line passes, releve compares the kept board with the game's own record.
 * reprendre rebuilds the state from a game record, so checking can start mid-game.
 */
#include "tools/arbitre.h"

#include <algorithm>
#include <string_view>

#include "tools/montrer.h"

namespace trivole::outils {

namespace {

// ---- The board, from its shape. Point 8r + i is position i (clockwise from
// the middle of the top side) on ring r, the outer ring being 0.

bool voisines(int p, int q) {
    // Ring and position of each point: p = 10 is position 2 on ring 1.
    const int rp = p / 8, ip = p % 8, rq = q / 8, iq = q % 8;
    // On one ring, positions are neighbours when one follows the other modulo 8, so 7 and 0 touch.
    if (rp == rq) return (ip + 1) % 8 == iq || (iq + 1) % 8 == ip;
    // Across rings, only the middles of the sides (even positions) link, and only to the next
    // ring: 2 and 10 are neighbours, but 1 and 9 (corners) are not, nor are 2 and 18.
    return ip == iq && ip % 2 == 0 && (rp - rq == 1 || rq - rp == 1);
}

// The sixteen lines: each side of each square, and the four lines that cross
// the rings through the middles of the sides.
const std::array<std::array<int, 3>, 16> lignes_du_plateau = [] {
    std::array<std::array<int, 3>, 16> l{};
    int n = 0;
    for (int r = 0; r < 3; ++r) {
        for (int milieu = 0; milieu < 8; milieu += 2) {
            // A side is its middle with the corner on either side of it: ring 0, middle 0 gives
            // {0, 7, 1}; ring 2, middle 6 gives {22, 21, 23}.
            l[n++] = {8 * r + milieu, 8 * r + (milieu + 7) % 8, 8 * r + (milieu + 1) % 8};
        }
    }
    // The crossing lines join the same middle on all three rings: middle 4 gives {4, 12, 20},
    // bringing the count to 12 + 4 = 16.
    for (int milieu = 0; milieu < 8; milieu += 2) l[n++] = {milieu, 8 + milieu, 16 + milieu};
    return l;
}();

// ---- The report's lines, as the bytes the file holds.

constexpr std::string_view seance =
    "====   ====   S\xE9"
    "ance de TRIVOLE   ===   ===";
constexpr std::string_view debut =
    "***   D\xE9"
    "but de partie   ***";
constexpr std::string_view etoiles = "***   ***   ***   ***   ***";
constexpr std::string_view bleu_gagne = "***    BLEU a gagn\xE9     ***";
constexpr std::string_view rouge_gagne = "***   ROUGE a gagn\xE9     ***";
constexpr std::string_view adieu =
    "FIN de S\xC9"
    "ANCE";

// How a move line says the piece went: placed from the reserve, slid along a
// line, or jumped.
enum Mouvement { pose, glisse, saute };

// The start of each move line, with the side and the movement it reports.
struct Coup {
    std::string_view debut;
    int camp;  // 0 blue, 1 red
    Mouvement mouvement;
};
// No prefix is the start of another, so a line matches at most one entry.
constexpr std::array<Coup, 6> coups{{
    {" BLEU pose un pion en ", 0, pose},
    {"ROUGE pose un pion en ", 1, pose},
    {" BLEU glisse un pion de ", 0, glisse},
    {"ROUGE glisse un pion de ", 1, glisse},
    {"Le pion BLEU  saute de ", 0, saute},
    {"Un pion ROUGE saute de ", 1, saute},
}};

// A point right-aligned in two characters, as move lines write them.
std::optional<int> point(std::string_view s) {
    // Accepts only ' 0' to ' 9' and '10' to '23': '07' fails on its leading zero, '24' on the
    // bound and '5' on its length.
    if (s.size() != 2 || s[1] < '0' || s[1] > '9') return std::nullopt;
    if (s[0] == ' ') return s[1] - '0';
    if (s[0] < '1' || s[0] > '2') return std::nullopt;
    const int n = (s[0] - '0') * 10 + (s[1] - '0');
    return n < 24 ? std::optional<int>(n) : std::nullopt;
}

const char* nom(int camp) { return camp == 0 ? "BLEU" : "ROUGE"; }

}  // namespace

// Whether the piece on p stands in one of the sixteen lines whose three points all hold pieces of
// its side; p must hold a piece, since its id is read for the side.
bool Arbitre::protege(int p) const {
    const int couleur = camp_de(pions_[p]);
    for (const auto& l : lignes_du_plateau) {
        if (std::find(l.begin(), l.end(), p) == l.end()) continue;
        const bool pleine = std::all_of(
            l.begin(), l.end(), [&](int q) { return pions_[q] >= 0 && camp_de(pions_[q]) == couleur; });
        if (pleine) return true;
    }
    return false;
}

// The ids of the side's pieces on the board that may be taken, lowest first.
std::vector<int> Arbitre::prenables(Camp victime) const {
    std::vector<int> ids;
    for (int p = 0; p < 24; ++p) {
        if (pions_[p] >= 0 && camp_de(pions_[p]) == victime && !protege(p)) ids.push_back(pions_[p]);
    }
    // Sorting by id, not by point, is what lets the checks on red's captures demand the lowest
    // one.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Whether c has any legal move: a jump when three are left, a placement while fewer than nine are
// placed, or else a slide of one of its pieces to an empty neighbour.
bool Arbitre::peut_bouger(Camp c) const {
    const bool libre = std::find(pions_.begin(), pions_.end(), -1) != pions_.end();
    if (restants(c) == 3) {
        // Jumping: any of its pieces on the board, to any empty point.
        const bool sur_le_plateau =
            std::any_of(pions_.begin(), pions_.end(), [&](int id) { return id >= 0 && camp_de(id) == c; });
        return sur_le_plateau && libre;
    }
    if (poses_[c] < 9) return libre;
    for (int p = 0; p < 24; ++p) {
        if (pions_[p] < 0 || camp_de(pions_[p]) != c) continue;
        for (int q = 0; q < 24; ++q) {
            if (pions_[q] < 0 && voisines(p, q)) return true;
        }
    }
    return false;
}

// Checks one move of c in a fixed order and, if it passes, applies it, passes the turn and records
// any capture it earns. mouvement holds a Mouvement, and a is unused for a placement. A failed
// check returns before anything is changed.
std::optional<std::string> Arbitre::coup(Camp c, int mouvement, int a, int b) {
    const std::string qui = nom(c);
    if (!partie_) return qui + " moved with no game running";
    if (due_) {
        return qui + " moved while a capture earned by " + nom(due_->preneur) + "'s last move was still due";
    }
    if (trait_ != c) return qui + " moved out of turn";
    if (pions_[b] >= 0) return qui + " went to point " + std::to_string(b) + ", which is not empty";

    if (mouvement == pose) {
        if (poses_[c] == 9) return qui + " placed a tenth piece";
        if (restants(c) == 3) return qui + " placed a piece with three left: it must jump";
        // Ids follow the side and the order of placing: side 1's third piece gets 1 * 9 + 2 = 11,
        // so side 0 holds ids 0 to 8 and side 1 holds 9 to 17.
        pions_[b] = c * 9 + poses_[c]++;
    } else {
        const std::string de = " from " + std::to_string(a) + " to " + std::to_string(b);
        if (pions_[a] < 0 || camp_de(pions_[a]) != c) return qui + " moved" + de + ", where it has no piece";
        if (mouvement == glisse) {
            if (poses_[c] < 9) return qui + " slid" + de + " before placing its nine pieces";
            if (restants(c) == 3) return qui + " slid" + de + " with three pieces left: it must jump";
            if (!voisines(a, b)) return qui + " slid" + de + ", which are not neighbours along a line";
        } else if (restants(c) != 3) {
            return qui + " jumped" + de + " with " + std::to_string(restants(c)) + " pieces left";
        }
        // The piece keeps its id when it moves, so releve can match ids against the record.
        pions_[b] = pions_[a];
        pions_[a] = -1;
    }

    // Only lines through b can have been completed by this move; closing two at once, such as a
    // side and a crossing line, makes completes 2 and owes two captures.
    int completes = 0;
    for (const auto& l : lignes_du_plateau) {
        if (std::find(l.begin(), l.end(), b) == l.end()) continue;
        completes +=
            std::all_of(l.begin(), l.end(), [&](int q) { return pions_[q] >= 0 && camp_de(pions_[q]) == c; });
    }
    if (completes > 0) due_ = Prise{c, completes};
    // The turn passes even when a capture is owed; due_ then blocks the next move until the
    // capture is settled.
    trait_ = c == bleu ? rouge : bleu;
    return std::nullopt;
}

// Checks a capture on point p against the capture owed and, if it passes, applies it.
std::optional<std::string> Arbitre::prise(int p) {
    const std::string ici = "the piece on point " + std::to_string(p);
    if (!partie_) return ici + " was taken with no game running";
    if (!due_) return ici + " was taken, but no completed line earned a capture";
    const int id = pions_[p];
    if (id < 0) return "a capture on point " + std::to_string(p) + ", which is empty";
    const Camp victime = camp_de(id);
    if (victime == due_->preneur) return std::string(nom(victime)) + " took its own " + ici;
    if (protege(p)) return ici + " was taken, but it stands in a complete line of its colour";
    if (due_->preneur == rouge) {
        // Red must take blue's lowest takeable id; prenables is not empty here, because the piece
        // on p has just passed the same tests.
        const int premier = prenables(bleu).front();
        if (id != premier) {
            return "the computer took blue piece " + std::to_string(id) + ", not " + std::to_string(premier) +
                   ", the lowest that may be taken";
        }
    }
    pions_[p] = -1;
    ++pris_[victime];
    // A capture that leaves two pieces must come as an end group, which fin_par_prise handles, not
    // as a capture line.
    if (restants(victime) <= 2)
        return std::string(nom(victime)) + " is left with two pieces and the game goes on";
    // A blue capture settles what is owed at once; a red one uses up one step, so a double line
    // lets red take twice.
    if (due_->preneur == bleu || --due_->pas == 0) due_.reset();
    return std::nullopt;
}

// Accepts the line saying none of the victim's pieces can be taken, but only when preneur owes a
// capture and every piece of the victim on the board is protected; like a red capture, it uses up
// one step.
std::optional<std::string> Arbitre::aucune(Camp preneur) {
    const Camp victime = preneur == bleu ? rouge : bleu;
    const std::string ligne = std::string("'AUCUN pion ") + nom(victime) + " ...'";
    if (!partie_) return ligne + " with no game running";
    if (!due_ || due_->preneur != preneur) return ligne + " when " + nom(preneur) + " had no capture due";
    const std::vector<int> ids = prenables(victime);
    if (!ids.empty()) {
        // Turns the lowest takeable id back into its point for the message.
        const int p = static_cast<int>(std::find(pions_.begin(), pions_.end(), ids.front()) - pions_.begin());
        return ligne + ", but the piece on point " + std::to_string(p) + " may be taken";
    }
    if (--due_->pas == 0) due_.reset();
    return std::nullopt;
}

// The capture that ends a game writes no line of its own: the piece taken is
// the one of the losing side that the board holds and the window has put out
// of play.
std::optional<std::string> Arbitre::fin_par_prise(Camp perdant, const Fenetre& ui) {
    const std::string fin = std::string("'") + nom(perdant) + " n'a plus que 2 pions.'";
    if (!partie_) return fin + " with no game running";
    if (!due_ || due_->preneur == perdant)
        return fin + " when no capture of a " + nom(perdant) + " piece was due";
    // Pieces of the loser still on the board whose control the window has disabled; exactly one
    // must be found, the piece just taken.
    std::vector<int> hors_jeu;
    for (int p = 0; p < 24; ++p) {
        const int id = pions_[p];
        if (id >= 0 && camp_de(id) == perdant && !ui.enabled(ctl::pion(id))) hors_jeu.push_back(p);
    }
    if (hors_jeu.size() != 1)
        return fin + ", but " + std::to_string(hors_jeu.size()) +
               " of its pieces on the board are out of play";
    const int p = hors_jeu.front();
    if (protege(p))
        return fin + ", but the piece taken on point " + std::to_string(p) + " stands in a complete line";
    if (perdant == bleu && pions_[p] != prenables(bleu).front()) {
        return fin + ", but the computer took blue piece " + std::to_string(pions_[p]) +
               ", not the lowest that may be taken";
    }
    ++pris_[perdant];
    // pris_ is counted before this check, so this capture must bring the loser to exactly two
    // pieces.
    if (restants(perdant) != 2)
        return fin + ", but " + nom(perdant) + " has " + std::to_string(restants(perdant)) + " pieces left";
    partie_ = false;
    due_.reset();
    return std::nullopt;
}

// Accepts the line saying c is blocked only when nothing is owed, it is c's turn and peut_bouger
// finds no move; the game then ends.
std::optional<std::string> Arbitre::blocage(Camp c) {
    const std::string fin = std::string("'") + nom(c) + " est bloqu\xE9.'";
    if (!partie_) return fin + " with no game running";
    if (due_) return fin + " while a capture was due";
    if (trait_ != c) return fin + " when it was not " + nom(c) + "'s turn";
    if (peut_bouger(c)) return fin + ", but " + nom(c) + " has a move";
    partie_ = false;
    return std::nullopt;
}

// Checks the line at i and applies it, returning the first broken rule. i is a reference: an end
// group uses up four more lines, and the caller's loop then steps past them.
std::optional<std::string> Arbitre::ligne(const std::vector<std::string>& lignes, std::size_t& i,
                                          const Jeu& jeu, const Fenetre& ui) {
    const std::string_view v = lignes[i];
    if (v == seance) {
        // A new run: whatever the last one left pending is gone.
        partie_ = false;
        due_.reset();
        return std::nullopt;
    }
    if (v == debut) {
        pions_.fill(-1);
        poses_ = {0, 0};
        pris_ = {0, 0};
        due_.reset();
        partie_ = true;
        // The header and, when the computer starts, its first move come in
        // the same event as the start, which has already chosen the starter.
        trait_ = jeu.qui == 1 ? rouge : bleu;
        return std::nullopt;
    }
    // Level lines and the closing line change nothing.
    if (v.substr(0, 7) == "Niveau " || v == adieu) return std::nullopt;

    for (const Coup& c : coups) {
        if (v.substr(0, c.debut.size()) != c.debut) continue;
        const std::string_view reste = v.substr(c.debut.size());
        std::optional<int> a, b;
        // A placement ends with the point and a dot, as in ' 5.' or '17.'; a has no point and is
        // set to -1.
        if (c.mouvement == pose && reste.size() == 3 && reste[2] == '.') {
            b = point(reste.substr(0, 2));
            a = b ? std::optional<int>(-1) : std::nullopt;
        } else if (c.mouvement != pose && reste.size() == 8 && reste.substr(2, 3) == " \xE0 " &&
                   reste[7] == '.') {
            // A slide or jump gives two points around a three-byte separator and ends with a dot,
            // eight bytes in all.
            a = point(reste.substr(0, 2));
            b = point(reste.substr(5, 2));
        }
        // A matching prefix with an unreadable rest leaves the loop, matches nothing below, and
        // ends as an unknown line.
        if (!a || !b) break;
        return coup(static_cast<Camp>(c.camp), c.mouvement, *a, *b);
    }

    constexpr std::string_view prise_debut = "le pion de la case ", prise_fin = " est confisqu\xE9.";
    if (v.size() > prise_debut.size() + prise_fin.size() && v.substr(0, prise_debut.size()) == prise_debut &&
        v.substr(v.size() - prise_fin.size()) == prise_fin) {
        const std::string_view n =
            v.substr(prise_debut.size(), v.size() - prise_debut.size() - prise_fin.size());
        const bool chiffres = std::all_of(n.begin(), n.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
        // One or two digits without a leading zero and below 24: '7' and '23' pass, '07' and '24'
        // do not, and a failure falls through to the unknown-line fault.
        if (chiffres && n.size() <= 2 && (n.size() == 1 || n[0] != '0')) {
            const int p = std::stoi(std::string(n));
            if (p < 24) return prise(p);
        }
    }
    if (v == "AUCUN pion ROUGE ne peut \xEAtre confisqu\xE9.") return aucune(bleu);
    if (v == "AUCUN pion BLEU ne peut \xEAtre confisqu\xE9.") return aucune(rouge);

    // The end groups: their first line, then the winner's banner between stars.
    struct Fin {
        std::string_view premiere;
        Camp perdant;
        bool par_prise;
    };
    for (const Fin& f :
         {Fin{"ROUGE n'a plus que 2 pions.", rouge, true}, Fin{" BLEU n'a plus que 2 pions.", bleu, true},
          Fin{"ROUGE est bloqu\xE9.", rouge, false}, Fin{" BLEU est bloqu\xE9.", bleu, false}}) {
        if (v != f.premiere) continue;
        const std::string_view banniere = f.perdant == rouge ? bleu_gagne : rouge_gagne;
        // The group needs four lines after this one: two star rows around the winner's banner,
        // then a line holding a single space.
        const bool groupe = i + 4 < lignes.size() && lignes[i + 1] == etoiles && lignes[i + 2] == banniere &&
                            lignes[i + 3] == etoiles && lignes[i + 4] == " ";
        if (!groupe)
            return "the end group after '" + montrer(v) +
                   "' is not the winner's banner between stars and a blank line";
        // Skip the four group lines; the caller's ++i then moves past the blank one.
        i += 4;
        return f.par_prise ? fin_par_prise(f.perdant, ui) : blocage(f.perdant);
    }
    return "a line that no rule writes: \"" + montrer(v) + "\"";
}

// Where no move is in flight, the record holds what the report tells. Closing
// the window stops the computer's move wherever it was, for good.
std::optional<std::string> Arbitre::releve(const Seance& s) const {
    // No check while no game runs, while the cadence timer is on (a move is still in flight) or
    // once the system is over.
    if (!partie_ || s.systeme.timer_enabled(Timer::cadence) || s.systeme.over()) return std::nullopt;
    const Jeu& jeu = s.jeu;
    for (int p = 0; p < 24; ++p) {
        const octet dans_le_releve = jeu.plateau.loges[p];
        // The kept board's -1 for an empty point stands for the record's AUCUN.
        const int attendu = pions_[p] < 0 ? AUCUN : pions_[p];
        if (dans_le_releve != attendu) {
            return "the record has " +
                   (dans_le_releve == AUCUN ? std::string("nothing")
                                            : "piece " + std::to_string(dans_le_releve)) +
                   " on point " + std::to_string(p) + ", the report " +
                   (pions_[p] < 0 ? std::string("nothing") : "piece " + std::to_string(pions_[p]));
        }
    }
    return std::nullopt;
}

std::optional<std::string> Arbitre::suivre(const std::vector<std::string>& lignes, const Seance& s) {
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        // Stops at the first fault; the board comparison runs only once every line has passed.
        if (auto faute = ligne(lignes, i, s.jeu, s.fenetre)) return faute;
    }
    return releve(s);
}

// Rebuilds the state from a game record; the only owed capture it can restore is a single one blue
// still has to make.
void Arbitre::reprendre(const Jeu& jeu) {
    const Plateau& pl = jeu.plateau;
    for (int p = 0; p < 24; ++p) pions_[p] = pl.loges[p] == AUCUN ? -1 : pl.loges[p];
    // Red's placed count is how far its next id is past the first red id, capped at nine.
    poses_ = {jeu.bleus_poses, std::min(jeu.prochain_rouge - premier_rouge, 9)};
    // Each side starts with nine, so the number taken is 9 minus those left.
    pris_ = {9 - pl.bleus_restants, 9 - pl.rouges_restants};
    partie_ = jeu.partie_en_cours();
    due_.reset();
    switch (jeu.etat) {
        case etats::bleu_pose:
        case etats::bleu_choisit:
        case etats::bleu_deplace: trait_ = bleu; break;
        // Blue has completed a line and must take: the turn has already passed to red, as coup
        // does, and one capture is owed.
        case etats::bleu_confisque:
            trait_ = rouge;
            due_ = Prise{bleu, 1};
            break;
        default: trait_ = rouge; break;
    }
}

}  // namespace trivole::outils
