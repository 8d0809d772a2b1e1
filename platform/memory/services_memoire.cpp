/*
 * Implements the system services in memory. Each timer is a record of interval, running flag and
 * due time, moved on only by advance, which hands each due tick to deliver_tick. Settings go to
 * the given store, or to one held in memory, and message boxes and program starts are recorded.
 */
#include "platform/memory/services_memoire.h"

#include <algorithm>

namespace trivole {

void ServicesMemoire::set_interval(Timer t, int ms) {
    TimerState& s = timers_[static_cast<int>(t)];
    s.interval = ms;
    // A running timer restarts its count from now, at least 1 ms ahead.
    if (s.enabled) s.due = now_ + std::max(ms, 1);
}

void ServicesMemoire::start_timer(Timer t) {
    TimerState& s = timers_[static_cast<int>(t)];
    if (!s.enabled) s.due = now_ + std::max(s.interval, 1);
    s.enabled = true;
}

void ServicesMemoire::stop_timer(Timer t) { timers_[static_cast<int>(t)].enabled = false; }

void ServicesMemoire::tick_now(Timer t) {
    const TimerState& s = timers_[static_cast<int>(t)];
    // Advancing exactly to the due time makes this timer fire, together with any other timer due
    // no later; a stopped timer leaves the clock alone.
    if (s.enabled) advance(static_cast<int>(s.due - now_));
}

bool ServicesMemoire::timer_enabled(Timer t) const { return timers_[static_cast<int>(t)].enabled; }

void ServicesMemoire::show_message_box(std::string_view text, std::string_view title) {
    boxes.push_back({std::string(text), std::string(title)});
}

std::string ServicesMemoire::read_setting(std::string_view application, std::string_view section,
                                          std::string_view key, std::string_view fallback) {
    return (settings != nullptr ? *settings : en_memoire_).read(application, section, key, fallback);
}

void ServicesMemoire::save_setting(std::string_view application, std::string_view section,
                                   std::string_view key, std::string_view value) {
    (settings != nullptr ? *settings : en_memoire_).save(application, section, key, value);
}

bool ServicesMemoire::start_program(std::string_view program, const std::vector<std::string>& arguments) {
    started.push_back({std::string(program), arguments});
    return program_starts;
}

void ServicesMemoire::advance(int ms) {
    const long end = now_ + ms;
    for (;;) {
        int next = -1;
        for (int t = 0; t < timer_count; ++t) {
            const TimerState& s = timers_[t];
            if (s.enabled && s.due <= end && (next < 0 || s.due < timers_[next].due)) next = t;
        }
        // The loop stops once over() holds, and ties between timers go to the lower number.
        if (next < 0 || over()) break;
        TimerState& s = timers_[next];
        now_ = s.due;
        s.due += std::max(s.interval, 1);
        deliver_tick(static_cast<Timer>(next));
    }
    now_ = end;
}

}  // namespace trivole
