// What is told to those who do not see the screen: one rule, decided here
// from what happens to the window model, so that a screen reader's user
// learns what a glance at the window gives, once, when it happens.
//
// Everything that happens during one step (a click, a key, a tick) is told
// together when the step ends, as one announcement, line after line in the
// order it happened:
// - the lines the report receives (the moves, a new game), but those that
//   only record what a message box or the computer's capture notice has
//   just shown;
// - the prompt, whenever it changes;
// - each status, whenever it changes, with whose it is ("BLEU : SAUT");
// - the piece the person chooses to move, and lets go of;
// - when the person is to take a piece, which points hold one that can be
//   taken;
// - the computer's capture notice; the exit panel's question as it opens,
//   and that it closed; the menu as it opens; the level, unless its own
//   bar or box has the keyboard (they tell their value themselves);
// - where the pieces stand, each time the keyboard enters the board, and
//   on demand with the prompt.
// What has not changed since it was last told is not told again, and no
// line is told twice in one step. A message box tells its own text: what
// the step told before it is told as it opens, and the prompt showing then
// is the box's news, as are the report's lines that record it after.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace trivole {

class Fenetre;

class Parole {
public:
    // ---- What happens.
    void reported(const std::vector<std::string>& lines, News);
    // A control of the window changed.
    void changed(const Fenetre&, Control);
    // The keyboard moved (the model's focus is already the new one).
    void focus_moved(const Fenetre&, std::optional<Control> before);
    // The person asked where the pieces stand and what to do.
    void summary_asked();
    // The game asked for its menu.
    void menu_opened();
    // A message box is about to show, or has closed.
    void box_opening(const Fenetre&);
    void box_closed();

    // Whether the step so far has something to tell.
    bool pending() const { return !step_.empty(); }
    // The step is over: what it has to tell, one line after another; empty
    // when nothing.
    std::string take(const Fenetre&);
    // What the window shows now counts as told: a screen reader reads a
    // window as it first shows it.
    void all_told(const Fenetre&);

    // A report line as it is told: without the stars round a banner; empty
    // for a line that only decorates (a run's banner, a row of stars, a
    // blank line).
    static std::string as_told(std::string_view line);

private:
    enum class What : std::uint8_t { line, control, summary, summary_and_prompt, menu };
    struct Event {
        What what;
        std::string line;  // What::line
        News news{};
        Control control{Kind::QUOI_FAIRE};  // What::control
    };
    // What was last told of what the window shows.
    struct Told {
        std::string prompt, blue_status, red_status, notice, level;
        bool notice_shown = false, panel_open = false, capture_awaited = false;
        octet chosen = AUCUN;  // the piece chosen to move
        int chosen_on = 0;     // the point it stood on
    };

    void add(Event);
    // The lines an event tells now, as they differ from what was told.
    void tell(const Fenetre&, const Event&, std::vector<std::string>& lines);
    void tell_selection(const Fenetre&, std::vector<std::string>& lines);
    void tell_capture_choices(const Fenetre&, std::vector<std::string>& lines);
    // The step's events are told, or dropped: the next step starts afresh.
    void forget_step();

    std::vector<Event> step_;
    Told told_;
    bool notice_in_step_ = false;  // the computer's capture notice showed during this step
    bool after_box_ = false;       // a box has closed during this step
};

}  // namespace trivole
