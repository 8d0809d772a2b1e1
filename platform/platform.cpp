/*
 * Holds the behaviour shared by every Services. Enabling a timer and delivering ticks are refused
 * once the program is over, and message boxes are bracketed for an optional watcher. Closing or
 * ending stops every timer once, and the steps for each system are left to the overrides.
 */
#include "platform/platform.h"

#include "platform/fichiers.h"

namespace trivole {

std::string name_of(Control c) {
    std::string n(info(c.kind).name);
    // A kind with several members gets its index, so index 3 gives the name followed by "(3)".
    if (info(c.kind).count > 1) n += "(" + std::to_string(c.index) + ")";
    return n;
}

void Services::set_timer_enabled(Timer t, bool on) {
    if (!on) {
        stop_timer(t);
    } else if (!over()) {
        start_timer(t);
    }
}

void Services::message_box(std::string_view text, std::string_view title) {
    if (box_watcher_ != nullptr) box_watcher_->box_opening(text);
    // The counter stays raised while the box is shown, and the watcher hears of the box before it
    // opens and after it closes.
    ++boxes_showing_;
    show_message_box(text, title);
    --boxes_showing_;
    if (box_watcher_ != nullptr) box_watcher_->box_closed();
}

void Services::deliver_tick(Timer t) {
    if (!over() && timer_enabled(t) && events_ != nullptr) events_->tick(t);
}

void Services::stop_timers() {
    for (int t = 0; t < timer_count; ++t) stop_timer(static_cast<Timer>(t));
}

void Services::close_window() {
    if (over()) return;
    // end_ is set before unload, so over() already holds inside it and any timer restart there is
    // refused.
    end_ = End::window_closed;
    stop_timers();
    if (events_ != nullptr) events_->unload();
    close_main_window();
}

void Services::end_program() {
    if (over()) return;
    end_ = End::program_ended;
    stop_timers();
    end_now();
}

// Real files for every system: their bytes are what the tests compare.
bool Services::write_lines(std::string_view path, FileMode mode, const std::vector<std::string>& lines) {
    return fichiers::ecrire_lignes(std::string(path), mode, lines).reussi;
}

}  // namespace trivole
