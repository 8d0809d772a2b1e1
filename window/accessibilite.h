// What a screen reader is told of the main window, made from the window
// model and the game's record: one object for each thing a person reads or
// acts on, with its role, name, description, states, area and action.
// Decorations (the lines, the discs, the numbers of points, pieces and
// lines, the BLEU, ROUGE and Niveau labels) are folded into their owner or
// left out. The Qt view's accessible objects read these; tests read them
// here, without Qt.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "window/fenetre.h"

namespace trivole::accessibilite {

// An object of the tree, tied to what it stands for, never to its rank in
// a list: a control of the window, or one of the groups made of several.
struct Object {
    enum class Type : std::uint8_t {
        window,       // the window itself
        status_bar,   // the prompt and the two statuses
        board,        // the board, its 24 points
        blue_column,  // the left column: blue's reserve, the red pieces blue took
        red_column,   // the right column
        signature,    // the letters, as the word they make
        control,      // one control: a point, a button, a text, the level's box or bar, the exit panel
    };
    Type type;
    Control control{Kind::QUOI_FAIRE};  // for Type::control
    friend bool operator==(const Object&, const Object&) = default;
};

struct States {
    bool invisible = false;  // hidden, itself or a container
    bool disabled = false;   // itself or a container
    bool focusable = false;
    bool focused = false;
    bool selectable = false;
    bool selected = false;
    friend bool operator==(const States&, const States&) = default;
};

Object window();
Object status_bar();
Object of(Control);

// The tree does not change while the program runs: it is made once, and
// each object knows its rank among its parent's children without a search.
// The objects inside an object, in the order a screen reader goes through them.
const std::vector<Object>& children(const Object&);
// The object that holds an object; none for the window.
std::optional<Object> parent(const Object&);
// Its rank among its parent's children; 0 for the window.
int rank(const Object&);
// The ranks that lead from the window down to it.
std::vector<int> path(const Object&);
// The same object, whatever it is, as a small number: for tables of objects.
int number(const Object&);
constexpr int object_count = control_count + 6;

Role role(const Object&);
std::string name(const Fenetre&, const Object&);
// What a control that holds a value holds: the level's box its text, the
// level's bar its value; empty for the others.
std::string value(const Fenetre&, const Object&);
std::string description(const Fenetre&, const Object&);
States states(const Fenetre&, const Object&);
// Where it lies, in window pixels.
Rect area(const Fenetre&, const Object&);
// The child of an object under a point of the window, if any. A group
// (the status bar, the board) is there only where one of its parts is: the
// union of their areas holds the board's own middle.
std::optional<Object> child_at(const Fenetre&, const Object&, int x, int y);
// Whether a press (the one action any of them offers) can act now: only on
// a control that takes clicks, as a click on it.
bool pressable(const Fenetre&, const Object&);
// The object that has the keyboard, if any.
std::optional<Object> focused(const Fenetre&);
// Where the pieces stand, and what each column holds: what a glance at the board gives.
std::string board_summary(const Fenetre&);
// An arrow's way, in words: "haut".
const char* way(Direction);
// A point by the number the window shows beside it (whether it shows or
// not): "17".
std::string point_number(const Fenetre&, int point);
// Points by those numbers, one word before them: "case 5", "cases 3, 8".
std::string points_named(const Fenetre&, const std::vector<int>& points);

// Each object of the tree once, parents before their children, the window first.
const std::vector<Object>& all();

}  // namespace trivole::accessibilite
