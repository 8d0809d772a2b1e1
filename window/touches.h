// The keys the game answers, in one table: each row is a key, where it acts
// and what it does there. The window model looks a key up here; the view
// only names the keys its toolkit reports, and tests and tools press keys
// the same way. A key the table has no row for, or none that acts where the
// keyboard is, is left to the toolkit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace trivole {

// A key as the window model knows it, whatever the keyboard's layout.
struct Key {
    enum class Name : std::uint8_t { tab, space, enter, escape, up, down, left, right, f1, letter, digit };
    Name name;
    char sign = 0;       // a letter's capital ('R'), a digit's figure ('7')
    bool ctrl = false;   // Control held
    bool shift = false;  // Shift held: Shift+Tab
    friend constexpr bool operator==(Key, Key) = default;
};

constexpr Key letter(char capital, bool ctrl = false) { return {Key::Name::letter, capital, ctrl}; }
constexpr Key digit(char figure) { return {Key::Name::digit, figure}; }

// Where a key acts.
enum class Where : std::uint8_t {
    anywhere,    // wherever the keyboard is in the window
    focused,     // on the point or button that has the keyboard (the level's box and bar,
                 // real widgets of the toolkit, answer such keys themselves)
    board,       // on a point of the board
    level_bar,   // on the level's scroll bar
    exit_panel,  // while the exit panel shows
};

// What a key does.
enum class Does : std::uint8_t {
    next_stop,      // Tab: the next stop round the window
    previous_stop,  // Shift+Tab
    click,          // what a click on the control that has the keyboard does, once the key is
                    // released: the key that closes a message box clicks nothing behind it
    press_button,   // what a click on the row's button does, while it takes one
    new_game,       // what a click on "Départ" does, and the keyboard goes to the board
    follow_line,    // to the neighbouring point along a line, the arrow's way; where no line
                    // leaves that way, it says so
    level_down,     // the level's bar one step towards 0
    level_up,       // and towards 3
    summary,        // where the pieces stand, and what to do
    go_to_point,    // a digit of the number of the point the keyboard goes to
    lines,          // the lines of three through the point, each point's piece in order
    last_moves,     // what the last moves changed, and what to do
};

struct Touche {
    Key key;  // a digit row's key with no figure stands for every digit
    Where where;
    Does does;
    Control button{Kind::BoutonDepart};  // the button a press_button row clicks
    // A key that tells of the board: pressed on another control of the
    // window's own, it says it acts on the board only, and does nothing.
    bool tells = false;
};

// Whether a key is the one a row names.
constexpr bool matches(Key row, Key k) {
    return row.name == k.name && row.ctrl == k.ctrl && row.shift == k.shift &&
           (row.sign == k.sign || (row.name == Key::Name::digit && row.sign == 0));
}

// clang-format off
inline constexpr std::array touches{
    Touche{{Key::Name::tab},                      Where::anywhere,   Does::next_stop},
    Touche{{Key::Name::tab, 0, false, true},      Where::anywhere,   Does::previous_stop},
    Touche{{Key::Name::space},                    Where::focused,    Does::click},
    Touche{{Key::Name::enter},                    Where::focused,    Does::click},
    Touche{{Key::Name::up},                       Where::board,      Does::follow_line},
    Touche{{Key::Name::down},                     Where::board,      Does::follow_line},
    Touche{{Key::Name::left},                     Where::board,      Does::follow_line},
    Touche{{Key::Name::right},                    Where::board,      Does::follow_line},
    // Qt's horizontal scroll bar takes Left as a step up (it inverts its keys
    // for scrolling): the level's thumb goes the way the arrow points.
    Touche{{Key::Name::left},                     Where::level_bar,  Does::level_down},
    Touche{{Key::Name::down},                     Where::level_bar,  Does::level_down},
    Touche{{Key::Name::right},                    Where::level_bar,  Does::level_up},
    Touche{{Key::Name::up},                       Where::level_bar,  Does::level_up},
    Touche{{Key::Name::escape},                   Where::exit_panel, Does::press_button, ctl::BoutonAnnul},
    // What a glance at the board gives, and going to a point by its number.
    Touche{letter('R'),                           Where::board,      Does::summary,     {}, true},
    Touche{letter('T'),                           Where::board,      Does::lines,       {}, true},
    Touche{letter('D'),                           Where::board,      Does::last_moves,  {}, true},
    Touche{{Key::Name::digit},                    Where::board,      Does::go_to_point, {}, true},
    // The keys a desktop player's hands already know (GNOME's games take them).
    Touche{{Key::Name::f1},                       Where::anywhere,   Does::press_button, ctl::BoutonAide},
    Touche{letter('N', true),                     Where::anywhere,   Does::new_game,     ctl::BoutonDepart},
    Touche{letter('Q', true),                     Where::anywhere,   Does::press_button, ctl::BoutonQuitter},
};
// clang-format on

// A key as desktops write it: "Ctrl+N", "F1", "Shift+Tab".
std::string key_name(Key);

// The keys that press a button wherever the keyboard is, as desktops write
// them; empty when it has none.
std::string accelerator(Control button);

}  // namespace trivole
