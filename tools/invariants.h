// What must hold between two events of the window, whatever the person does:
// the game record agrees with itself and with the window, the turn state is
// one of its codes, the computer's move is not disturbed while it runs, and
// the report file holds only whole, known lines.
//
// The checks read the game and the in-memory window; they change nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/jeu.h"
#include "core/seance.h"

namespace trivole::outils {

// The first broken invariant of the record and the controls, if any.
std::optional<std::string> verifier_plateau(const Seance&);

// How a game ended, as its report group tells it.
enum class Fin : std::uint8_t {
    bleu_gagne,    // the person took the seventh red piece
    rouge_gagne,   // the computer took the seventh blue piece
    rouge_bloque,  // no red piece could slide
    bleu_bloque,   // no blue piece could slide
};
constexpr int nb_fins = 4;
const char* nom_fin(Fin);

// Follows the report file as it grows: every event's new bytes must be whole
// lines ending in CR LF, in the Windows-1252 letters the game writes, and each
// line one of the lines the game knows. It also reads the end groups back.
class LecteurRapport {
public:
    explicit LecteurRapport(std::filesystem::path chemin) : chemin_(std::move(chemin)) {}

    // Reads what the last event appended. A file that shrank was started
    // afresh, which only the start of the program may do (`debut_seance`).
    std::optional<std::string> lire(bool debut_seance);

    // The lines read by the last call, as Windows-1252 bytes without CR LF.
    const std::vector<std::string>& nouvelles() const { return nouvelles_; }
    std::uintmax_t taille() const { return lu_; }

private:
    std::filesystem::path chemin_;
    std::uintmax_t lu_ = 0;
    std::vector<std::string> nouvelles_;
};

// Checks one report line (Windows-1252 bytes, no CR LF) against every line
// the game writes; nullopt when it is one of them, else what is wrong.
std::optional<std::string> verifier_ligne(const std::string& ligne);

// The end a line announces, when it opens an end-of-game group.
std::optional<Fin> fin_annoncee(const std::string& ligne);

// A copy of what the computer's move owns while its animation runs: the
// record and the move registers. No event but the animation's last tick (and
// a new game) may change them.
struct Instantane {
    Plateau plateau;
    octet pion_courant, case_depart, case_arrivee, phase_bleu, phase_rouge, etat;
    static Instantane de(const Jeu&);
    bool operator==(const Instantane&) const;
};

}  // namespace trivole::outils
