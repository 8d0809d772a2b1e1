// The system in memory, for tests and tools: timers driven by a virtual
// clock, message boxes recorded and answered at once, beeps counted, programs
// recorded instead of started, settings in memory unless a real store is
// given. Files are real: their bytes are what the tests compare.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/settings_store.h"

namespace trivole {

class ServicesMemoire : public Services {
public:
    struct Box {
        std::string text, title;
    };
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };

    void set_interval(Timer, int milliseconds) override;
    bool timer_enabled(Timer) const override;
    // Moves the clock on to the timer's next tick.
    void tick_now(Timer) override;
    void beep() override { ++beeps; }
    std::string program_name() const override { return "trivole"; }
    std::string read_setting(std::string_view application, std::string_view section, std::string_view key,
                             std::string_view fallback) override;
    void save_setting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) override;
    bool start_program(std::string_view program, const std::vector<std::string>& arguments) override;
    int screen_width_twips() const override { return screen_width_pixels * twips_par_pixel; }

    int interval(Timer t) const { return timers_[static_cast<int>(t)].interval; }

    // The virtual clock: fires every tick that falls due within `ms`, in time
    // order, until the window is closed or the program ended.
    void advance(int ms);
    long now() const { return now_; }

    std::vector<Box> boxes;
    std::vector<Started> started;
    int beeps = 0;
    bool program_starts = true;  // what start_program answers
    int screen_width_pixels = 1280;
    SettingsStore* settings = nullptr;  // a real store; without one, one in memory

protected:
    void show_message_box(std::string_view text, std::string_view title) override;
    void start_timer(Timer) override;
    void stop_timer(Timer) override;
    void close_main_window() override {}
    void end_now() override {}

private:
    struct TimerState {
        int interval = 0;
        bool enabled = false;
        long due = 0;
    };

    std::array<TimerState, timer_count> timers_{};
    long now_ = 0;
    ReglagesEnMemoire en_memoire_;
};

}  // namespace trivole
