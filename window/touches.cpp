/*
 * Writes keys as desktops show them and finds, by scanning the key table, the key that presses a
 * given button wherever the keyboard is.
 */
#include "window/touches.h"

namespace trivole {

std::string key_name(Key k) {
    // Ctrl comes before Shift, then the key's own name; a letter or a digit adds its sign, so
    // letter('N', true) gives "Ctrl+N".
    std::string name = k.ctrl ? "Ctrl+" : "";
    if (k.shift) name += "Shift+";
    switch (k.name) {
        case Key::Name::tab: return name + "Tab";
        case Key::Name::space: return name + "Space";
        case Key::Name::enter: return name + "Return";
        case Key::Name::escape: return name + "Esc";
        case Key::Name::up: return name + "Up";
        case Key::Name::down: return name + "Down";
        case Key::Name::left: return name + "Left";
        case Key::Name::right: return name + "Right";
        case Key::Name::f1: return name + "F1";
        case Key::Name::letter:
        case Key::Name::digit: return name + k.sign;
    }
    return name;
}

std::string accelerator(Control button) {
    // The first row in table order wins, and only anywhere rows count: BoutonAide gives "F1",
    // while BoutonAnnul, pressed by Escape only on the exit panel, gives nothing.
    for (const Touche& t : touches) {
        const bool presses = t.does == Does::press_button || t.does == Does::new_game;
        if (presses && t.where == Where::anywhere && t.button == button) return key_name(t.key);
    }
    return {};
}

}  // namespace trivole
