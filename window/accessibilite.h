// What a screen reader is told of the main window, made from the window
// model and the game's record: one object for each thing a person reads or
// acts on, with its role, name, description, states, place and actions.
// Decorations (the lines, the discs, the numbers of points, pieces and
// lines, the BLEU, ROUGE and Niveau labels) are folded into their owner or
// left out. The Qt view turns these objects into QAccessible ones; tests
// read them here, without Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window/fenetre.h"

namespace trivole::accessibilite {

// An object of the tree, tied to what it stands for, never to its place in
// a list: a control of the window, or one of the groups made of several.
struct Objet {
    enum class Genre : std::uint8_t {
        fenetre,        // the window itself
        barre_d_etat,   // the prompt and the two statuses
        plateau,        // the board, its 24 points
        colonne_bleue,  // the left column: blue's reserve, the red pieces blue took
        colonne_rouge,  // the right column
        signature,      // the letters, as the word they make
        controle,       // one control: a point, a button, a text, the level's box or bar, the exit panel
    };
    Genre genre;
    Control controle{Kind::QUOI_FAIRE};  // for Genre::controle
    friend bool operator==(const Objet&, const Objet&) = default;
};

// What a person finds the object to be.
enum class Nature : std::uint8_t {
    cadre,         // the window
    barre_d_etat,  // where "read the status bar" looks
    liste,         // the board
    element,       // a point of the board
    bouton,
    texte,
    saisie,  // the level's box (a real widget of the view)
    barre,   // the level's scroll bar (a real widget of the view)
    panneau,
    image,
};

struct Etats {
    bool invisible = false;  // hidden, itself or a container
    bool inactif = false;    // disabled, itself or a container
    bool focalisable = false;
    bool focalise = false;
    bool selectionnable = false;
    bool selectionne = false;
    friend bool operator==(const Etats&, const Etats&) = default;
};

Objet fenetre();
Objet de(Control);

// The objects inside an object, in the order a screen reader goes through them.
std::vector<Objet> enfants(const Objet&);
// The object that holds an object; none for the window.
std::optional<Objet> parent(const Objet&);
// The object a control is told through: itself, or the group that holds it
// (a piece is told by its point and its column); none for a decoration.
std::optional<Objet> porteur(Control);

Nature nature(const Objet&);
std::string nom(const Fenetre&, const Objet&);
std::string description(const Fenetre&, const Objet&);
Etats etats(const Fenetre&, const Objet&);
// Where it lies, in window pixels.
Rect zone(const Fenetre&, const Objet&);
// The child of an object under a point of the window, if any. A group
// (the status bar, the board) is there only where one of its parts is: the
// union of their places holds the board's own middle.
std::optional<Objet> enfant_en(const Fenetre&, const Objet&, int x, int y);
// Whether a press (the one action any of them offers) can act now: only on
// a control that takes clicks, as a click on it.
bool pressable(const Fenetre&, const Objet&);
// The object that has the keyboard, if any.
std::optional<Objet> focalise(const Fenetre&);

}  // namespace trivole::accessibilite
