#include "window/parole.h"

#include "window/accessibilite.h"
#include "window/fenetre.h"

namespace trivole {

void Parole::tell(std::string_view text) {
    if (!text.empty()) lines_.emplace_back(text);
}

void Parole::changed(const Fenetre& ui, Control c) {
    // A panel that opens says what it asks, as a dialog does, though the
    // keyboard stays on the button that opened it.
    if (info(c.kind).role != Role::panel) return;
    const bool open = ui.visible(c) && ui.effectively_enabled(c);
    if (open && !panel_open_) tell(accessibilite::name(ui, accessibilite::of(c)));
    panel_open_ = open;
}

void Parole::box_opening(const Fenetre&, std::string_view) {}
void Parole::box_closed(const Fenetre&) {}

std::string Parole::take(const Fenetre&) {
    std::string said;
    for (const std::string& l : lines_) said += (said.empty() ? "" : "\n") + l;
    lines_.clear();
    return said;
}

}  // namespace trivole
