/*
 * Checks a running game from outside in two ways: verifier_plateau sets the game's record, the
 * window's controls and the timers against each other and returns the first disagreement, while
 * LecteurRapport::lire takes only the bytes added to the report since its last call, splits them
 * at CR LF and matches each new line against the fixed set of templates the game writes.
 * fin_annoncee maps the four end lines to a Fin, and Instantane copies the game's record so that
 * two moments can be compared field by field. Each check returns text naming the fault, or nothing
 * when all holds.
 */
#include "tools/invariants.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>

#include "tools/montrer.h"
#include "tools/reference_cp1252.h"
#include "window/controles.h"

namespace trivole::outils {

using namespace ctl;

namespace {

std::string dire(std::string_view quoi, int a) { return std::string(quoi) + " " + std::to_string(a); }

// A visible but disabled piece counts as out of play and is checked further down against the
// column slots instead of the board.
bool en_jeu(const Fenetre& ui, int id) { return ui.enabled(pion(id)) && ui.visible(pion(id)); }

// The computer's move runs until its last tick applies it; closing the window
// stops it wherever it was, for good.
bool coup_en_vol(const Services& sys) { return sys.timer_enabled(Timer::cadence) || sys.over(); }

// The red piece whose placement the computer's move carries: enabled at the
// choice, on its point only once the last tick has applied the move.
bool pose_en_vol(const Jeu& jeu, const Services& sys, int id) {
    // All four must hold: the move still in flight, the piece being the current one, no starting
    // point (a placement, not a slide or jump), and no point yet in the record.
    return coup_en_vol(sys) && id == jeu.pion_courant && jeu.case_depart == AUCUN &&
           jeu.plateau.place_pion[id] == AUCUN;
}

}  // namespace

std::optional<std::string> verifier_plateau(const Seance& s) {
    const Jeu& jeu = s.jeu;
    const Fenetre& ui = s.fenetre;
    const Services& sys = s.systeme;
    const Plateau& pl = jeu.plateau;

    // Only the turn states pass; state 10 must not last beyond its event, and any other value is
    // reported with its number.
    switch (jeu.etat) {
        case etats::aucune_partie:
        case etats::bleu_pose:
        case etats::bleu_choisit:
        case etats::bleu_deplace:
        case etats::bleu_confisque:
        case etats::rouge_repond: break;
        case etats::bleu_pose_apres_prise:
            return "etat 10 outlived the event that set it (the end of the computer's move replaces it)";
        default: return dire("etat is not a turn state:", jeu.etat);
    }
    // The next red id may equal nb_pions itself, which is the value once every red piece is
    // placed.
    if (jeu.prochain_rouge < premier_rouge || jeu.prochain_rouge > nb_pions) {
        return dire("prochain_rouge out of 9..18:", jeu.prochain_rouge);
    }
    if (jeu.bleus_poses > pions_par_camp) return dire("bleus_poses above 9:", jeu.bleus_poses);
    if (pl.bleus_restants < pions_de_la_defaite || pl.bleus_restants > pions_par_camp)
        return dire("bleus_restants out of 2..9:", pl.bleus_restants);
    if (pl.rouges_restants < pions_de_la_defaite || pl.rouges_restants > pions_par_camp)
        return dire("rouges_restants out of 2..9:", pl.rouges_restants);

    // loges and place_pion tell the same story: a point names its piece and
    // that piece names the point back, so no piece stands on two points.
    for (int q = 0; q < nb_cases; ++q) {
        // Each occupied point must hold a real piece id whose place_pion names this same point
        // back.
        const octet id = pl.loges[q];
        if (id == AUCUN) continue;
        if (id >= nb_pions)
            return "loges[" + std::to_string(q) + "] holds " + std::to_string(id) + ", not a piece";
        if (pl.place_pion[id] != q) {
            return "loges[" + std::to_string(q) + "] = " + std::to_string(id) + " but place_pion[" +
                   std::to_string(id) + "] = " + std::to_string(pl.place_pion[id]);
        }
    }
    // This catches out-of-range points that loges never names; a piece pointing at a valid but
    // empty point is caught by the in-play loop below.
    for (int id = 0; id < nb_pions; ++id) {
        if (pl.place_pion[id] != AUCUN && pl.place_pion[id] >= nb_cases) {
            return "place_pion[" + std::to_string(id) + "] = " + std::to_string(pl.place_pion[id]) +
                   ", not a point";
        }
    }

    // Pieces in play stand on their point; the one exception is the red piece
    // that the computer is placing right now.
    int en_jeu_bleus = 0, en_jeu_rouges = 0, en_vol = 0;
    for (int id = 0; id < nb_pions; ++id) {
        if (!en_jeu(ui, id)) continue;
        ++(est_rouge(id) ? en_jeu_rouges : en_jeu_bleus);
        const octet p = pl.place_pion[id];
        // In play and named back by its point: consistent, nothing more to check for this piece.
        if (p != AUCUN && pl.loges[p] == id) continue;
        // Only the red piece the computer is placing may be off the board; en_vol counts it so the
        // red total below still balances.
        if (pose_en_vol(jeu, sys, id)) {
            ++en_vol;
            continue;
        }
        return "piece " + std::to_string(id) + " is in play but not on the board (place_pion " +
               std::to_string(p) + ")";
    }
    // A piece on the board that is out of play: only the last piece taken in
    // a game won by capture, which the record keeps.
    int hors_jeu_sur_plateau = 0;
    for (int q = 0; q < nb_cases; ++q) {
        const octet id = pl.loges[q];
        if (id == AUCUN || en_jeu(ui, id)) continue;
        const octet restants = est_rouge(id) ? pl.rouges_restants : pl.bleus_restants;
        // A taken piece may stay on its point only after the game has ended and its side is down
        // to two, that is the capture that won the game.
        if (jeu.partie_en_cours() || restants != 2) {
            return "piece " + std::to_string(id) + " on point " + std::to_string(q) +
                   " is out of play, and no game was won by taking it";
        }
        // At most one such piece, since a game won by capture ends with a single final taking.
        if (++hors_jeu_sur_plateau > 1) return "two pieces out of play are still on the board";
    }

    // The counts of pieces in play follow from what was placed and taken.
    const int rouges_poses = jeu.prochain_rouge - premier_rouge + en_vol;
    // In play must equal placed minus taken, with taken = 9 - remaining: 7 blue placed and 7
    // remaining gives 7 - 2 = 5 blue pieces in play.
    if (en_jeu_bleus != jeu.bleus_poses - (pions_par_camp - pl.bleus_restants)) {
        return "blue pieces in play " + std::to_string(en_jeu_bleus) + " != placed " +
               std::to_string(jeu.bleus_poses) + " - taken " +
               std::to_string(pions_par_camp - pl.bleus_restants);
    }
    if (en_jeu_rouges != rouges_poses - (pions_par_camp - pl.rouges_restants)) {
        return "red pieces in play " + std::to_string(en_jeu_rouges) + " != placed " +
               std::to_string(rouges_poses) + " - taken " +
               std::to_string(pions_par_camp - pl.rouges_restants);
    }

    // The trivole counters are a recount of loges.
    for (int t = 0; t < nb_trivoles; ++t) {
        int rouges = 0, bleus = 0;
        for (int k = 0; k < 3; ++k) {
            // trivoles[k][t] is the k-th of the three points of trivole t; the counters must match
            // a fresh count of what loges holds there.
            const octet id = pl.loges[jeu.trivoles[k][t]];
            if (id != AUCUN) ++(est_rouge(id) ? rouges : bleus);
        }
        if (pl.rouges_par_trivole[t] != rouges || pl.bleus_par_trivole[t] != bleus ||
            pl.pions_par_trivole[t] != rouges + bleus) {
            return "trivole " + std::to_string(t) + " counts red/blue/all " +
                   std::to_string(pl.rouges_par_trivole[t]) + "/" + std::to_string(pl.bleus_par_trivole[t]) +
                   "/" + std::to_string(pl.pions_par_trivole[t]) + ", loges holds " + std::to_string(rouges) +
                   "/" + std::to_string(bleus) + "/" + std::to_string(rouges + bleus);
        }
    }

    // The move animation owns both timers together.
    if (sys.timer_enabled(Timer::cadence) != sys.timer_enabled(Timer::cligno)) {
        return "cadence and cligno do not run together";
    }
    // An animation with no game running means the game ended or was cut without stopping the
    // timers.
    if (sys.timer_enabled(Timer::cadence) && !jeu.partie_en_cours())
        return "the move animation runs with no game";

    // The level bar shows exactly between games.
    if (ui.visible(ScrollNiveau) == jeu.partie_en_cours()) {
        // The bar must be visible exactly when no game runs, so either mismatch is reported with
        // its own message.
        return jeu.partie_en_cours() ? "the level bar is visible during a game"
                                     : "the level bar is hidden between games";
    }
    // Between games the state must have gone back to 0.
    if (!jeu.partie_en_cours() && jeu.etat != 0) return dire("no game runs but etat is", jeu.etat);

    // A person asked to slide has a slide to make: a blocked person ends the game.
    if (jeu.partie_en_cours() && !sys.timer_enabled(Timer::cadence) && jeu.phase_bleu == GLISSE &&
        (jeu.etat == etats::bleu_choisit || jeu.etat == etats::bleu_deplace)) {
        // Checked only with no animation running and the person in the sliding phase, about to
        // choose or move: some blue piece in play must have an empty neighbour.
        bool libre = false;
        for (int i = 0; i < premier_rouge && !libre; ++i) {
            if (!en_jeu(ui, i)) continue;
            for (int k = 0; k < 4; ++k) {
                // A point has up to four neighbours; AUCUN fills the slots it lacks, so those
                // never count as free.
                const octet v = jeu.voisins[k][pl.place_pion[i]];
                libre = libre || (v != AUCUN && pl.loges[v] == AUCUN);
            }
        }
        if (!libre) return "the person must slide, cannot, and the game goes on";
    }

    // Controls: once no animation runs, a piece on the board stands at its
    // point plus 2 (placed, or moved by the computer) or plus 1 (slid or
    // jumped by the person); a piece off the board waits in a column slot.
    const bool mini = jeu.mini != FAUX;
    for (int id = 0; id < nb_pions; ++id) {
        const Control c = pion(id);
        if (!ui.visible(c)) continue;
        if (en_jeu(ui, id)) {
            // Positions change while the move plays out, and stay wherever they were if the window
            // was closed, so pieces in play are checked only once the move is over.
            if (coup_en_vol(sys)) continue;
            const Control l = loge(pl.place_pion[id]);
            const int dx = ui.left(c) - ui.left(l), dy = ui.top(c) - ui.top(l);
            // The offset must be equal on both axes; 2 is accepted for any piece, 1 only for blue:
            // a blue piece at (+1, +1) passes, a red one at (+1, +1) fails.
            const bool juste = dx == dy && (dx == 2 || (dx == 1 && !est_rouge(id)));
            if (!juste) {
                return "piece " + std::to_string(id) + " stands at point " +
                       std::to_string(pl.place_pion[id]) + " + (" + std::to_string(dx) + ", " +
                       std::to_string(dy) + ")";
            }
        } else {
            const int x = ui.left(c), y = ui.top(c);
            // The right column's position depends on the small layout, read from jeu.mini.
            bool rangee = x == colonne_gauche || x == colonne_droite(mini);
            bool en_case = false;
            // y must match the top of one of the nine slots a side's pieces wait in.
            for (int s = 0; s < pions_par_camp; ++s) en_case = en_case || y == haut_de_case(s, mini);
            if (!rangee || !en_case) {
                return "piece " + std::to_string(id) + " is out of play at (" + std::to_string(x) + ", " +
                       std::to_string(y) + "), not in a column slot";
            }
        }
    }
    return std::nullopt;
}

const char* nom_fin(Fin f) {
    switch (f) {
        case Fin::bleu_gagne: return "person wins by capture";
        case Fin::rouge_gagne: return "computer wins by capture";
        case Fin::rouge_bloque: return "computer blocked";
        case Fin::bleu_bloque: return "person blocked";
    }
    // Reached only for a value outside the four enumerators.
    return "?";
}

namespace {

// Every line the game writes. In a template '#' is a point right-aligned in
// two characters, '@' a point in plain decimal and '%' a level digit.
const std::vector<std::string>& modeles() {
    // Built once, on first use, and held as Windows-1252 bytes so that report bytes can be
    // compared directly, accented letters included.
    static const std::vector<std::string> m = [] {
        ReferenceCp1252 cp1252;
        std::vector<std::string> v;
        for (const char* l : {"====   ====   Séance de TRIVOLE   ===   ===",
                              "***   Début de partie   ***",
                              "Niveau %",
                              " BLEU pose un pion en #.",
                              "ROUGE pose un pion en #.",
                              " BLEU glisse un pion de # à #.",
                              "ROUGE glisse un pion de # à #.",
                              "Le pion BLEU  saute de # à #.",
                              "Un pion ROUGE saute de # à #.",
                              "le pion de la case @ est confisqué.",
                              "AUCUN pion ROUGE ne peut être confisqué.",
                              "AUCUN pion BLEU ne peut être confisqué.",
                              "ROUGE n'a plus que 2 pions.",
                              " BLEU n'a plus que 2 pions.",
                              "ROUGE est bloqué.",
                              " BLEU est bloqué.",
                              "***   ***   ***   ***   ***",
                              "***    BLEU a gagné     ***",
                              "***   ROUGE a gagné     ***",
                              " ",
                              "FIN de SÉANCE"}) {
            v.push_back(cp1252(l));
        }
        return v;
    }();
    return m;
}

bool chiffre(char c) { return c >= '0' && c <= '9'; }

// Matches `ligne` from `i` against `modele` from `j`.
bool accorde(const std::string& ligne, std::size_t i, const std::string& modele, std::size_t j) {
    // Walks the template, consuming the line as it goes; the first character that does not fit
    // fails the whole match.
    for (; j < modele.size(); ++j) {
        const char m = modele[j];
        // A '#' takes exactly two characters: a space and a digit, or 1 or 2 then a digit giving
        // at most 23; " 7" and "23" pass, "07" and "24" fail.
        if (m == '#') {
            if (i + 2 > ligne.size()) return false;
            const char a = ligne[i], b = ligne[i + 1];
            const bool un = a == ' ' && chiffre(b);
            const bool deux = a >= '1' && a <= '2' && chiffre(b) && (a - '0') * 10 + (b - '0') <= 23;
            if (!un && !deux) return false;
            i += 2;
        } else if (m == '@') {
            if (i >= ligne.size() || !chiffre(ligne[i])) return false;
            int n = ligne[i++] - '0';
            // An '@' takes one or two digits with no leading zero: "5" and "17" pass, while in
            // "05" the zero stands alone and the '5' then fails against the template's next
            // character.
            if (n != 0 && i < ligne.size() && chiffre(ligne[i])) n = n * 10 + (ligne[i++] - '0');
            if (n > 23) return false;
        } else if (m == '%') {
            // A '%' is a single digit from 0 to 3.
            if (i >= ligne.size() || ligne[i] < '0' || ligne[i] > '3') return false;
            ++i;
        } else {
            if (i >= ligne.size() || ligne[i] != m) return false;
            ++i;
        }
    }
    // The whole line must be used up, so trailing characters fail the match.
    return i == ligne.size();
}

}  // namespace

std::optional<std::string> verifier_ligne(const std::string& ligne) {
    // Any template that fits accepts the line; their order does not matter.
    for (const std::string& m : modeles()) {
        if (accorde(ligne, 0, m, 0)) return std::nullopt;
    }
    return "unknown report line \"" + montrer(ligne) + "\"";
}

std::optional<Fin> fin_annoncee(const std::string& ligne) {
    // Exact whole-line matches only, converted to Windows-1252 once on first call, like the report
    // itself.
    static const std::array<std::pair<std::string, Fin>, 4> premieres{{
        {en_cp1252("ROUGE n'a plus que 2 pions."), Fin::bleu_gagne},
        {en_cp1252(" BLEU n'a plus que 2 pions."), Fin::rouge_gagne},
        {en_cp1252("ROUGE est bloqué."), Fin::rouge_bloque},
        {en_cp1252(" BLEU est bloqué."), Fin::bleu_bloque},
    }};
    for (const auto& [texte, fin] : premieres) {
        if (ligne == texte) return fin;
    }
    return std::nullopt;
}

// Only at the start of a session may the report be shorter than what was already read; reading
// then starts again from offset 0.
std::optional<std::string> LecteurRapport::lire(bool debut_seance) {
    nouvelles_.clear();
    std::error_code ec;
    const std::uintmax_t taille = std::filesystem::file_size(chemin_, ec);
    if (ec) {
        // Before the first start there is nothing to read.
        if (lu_ == 0) return std::nullopt;
        return "the report file has gone: " + ec.message();
    }
    if (taille < lu_) {
        if (!debut_seance) return "the report file shrank outside the start of the program";
        lu_ = 0;
    }
    // Nothing new: nouvelles_ stays empty and no fault is returned.
    if (taille == lu_) return std::nullopt;

    std::ifstream f(chemin_, std::ios::binary);
    f.seekg(static_cast<std::streamoff>(lu_));
    std::string octets(static_cast<std::size_t>(taille - lu_), '\0');
    f.read(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!f) return "the report file cannot be read back";
    const std::uintmax_t debut = lu_;
    // The read offset moves past the new bytes before their format is checked, so a faulty chunk
    // is reported once and never read again.
    lu_ = taille;

    // An event must leave the report ending with CR LF, so a half-written last line is caught even
    // when the lines before it are complete.
    if (octets.size() < 2 || octets.compare(octets.size() - 2, 2, "\r\n") != 0) {
        return "the report does not end with CR LF after an event (offset " + std::to_string(taille) + ")";
    }
    std::size_t i = 0;
    while (i < octets.size()) {
        const std::size_t cr = octets.find('\r', i);
        const std::size_t lf = octets.find('\n', i);
        // Every line must end with CR followed at once by LF; a bare LF is found before any CR and
        // fails the same test.
        if (cr == std::string::npos || lf != cr + 1) {
            return "a line of the report does not end with CR LF (offset " + std::to_string(debut + i) + ")";
        }
        nouvelles_.push_back(octets.substr(i, cr - i));
        i = lf + 1;
    }
    // All lines are split first, so nouvelles_ holds the whole chunk even when a line is then
    // reported as unknown.
    for (const std::string& l : nouvelles_) {
        if (auto faute = verifier_ligne(l)) return faute;
    }
    return std::nullopt;
}

// Copies the board with the current piece, both points of the move, both phases and the state,
// enough to tell whether an event changed the record.
Instantane Instantane::de(const Jeu& j) {
    return {j.plateau, j.pion_courant, j.case_depart, j.case_arrivee, j.phase_bleu, j.phase_rouge, j.etat};
}

bool Instantane::operator==(const Instantane& o) const {
    const Plateau &a = plateau, &b = o.plateau;
    // Equality covers exactly these fields: the board's arrays and counters, then the move fields
    // copied by de.
    return a.loges == b.loges && a.place_pion == b.place_pion &&
           a.rouges_par_trivole == b.rouges_par_trivole && a.bleus_par_trivole == b.bleus_par_trivole &&
           a.pions_par_trivole == b.pions_par_trivole && a.bleus_restants == b.bleus_restants &&
           a.rouges_restants == b.rouges_restants && pion_courant == o.pion_courant &&
           case_depart == o.case_depart && case_arrivee == o.case_arrivee && phase_bleu == o.phase_bleu &&
           phase_rouge == o.phase_rouge && etat == o.etat;
}

}  // namespace trivole::outils
