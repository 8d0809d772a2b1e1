// The window in memory: every control's state in plain structs, a pixel
// array for the surface, timers driven by a virtual clock, message boxes
// recorded and answered at once. Tests and tools drive the game through it
// and read back anything the window would show.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/platform.h"
#include "platform/settings_store.h"

namespace trivole {

class MemoryPlatform : public Platform {
public:
    struct State {
        std::string text;
        bool visible = true;
        bool enabled = true;
        int left = 0, top = 0, width = 0, height = 0;
        Couleur back = 0, fore = 0, fill = 0, border = 0;
        std::string font_name;
        double font_size = 0;
        int value = 0;
        long z = 0;  // stacking among siblings: higher is in front
    };
    struct Box {
        std::string text, title;
    };
    struct Started {
        std::string program;
        std::vector<std::string> arguments;
    };

    MemoryPlatform();

    void connect(Events* events) { events_ = events; }

    // ---- Platform
    void set_text(Control, std::string_view) override;
    std::string text(Control) const override;
    void set_visible(Control, bool) override;
    bool visible(Control) const override;
    void set_enabled(Control, bool) override;
    bool enabled(Control) const override;
    void move(Control, int left, int top) override;
    void move(Control, int left, int top, int width, int height) override;
    int left(Control) const override;
    int top(Control) const override;
    void bring_to_front(Control) override;
    void set_back_color(Control, Couleur) override;
    void set_fore_color(Control, Couleur) override;
    void set_fill_color(Control, Couleur) override;
    Couleur fill_color(Control) const override;
    void set_border_color(Control, Couleur) override;
    void set_font_name(Control, std::string_view) override;
    void set_font_size(Control, double) override;
    void set_value(Control, int) override;
    int value(Control) const override;
    void draw_line(int x1, int y1, int x2, int y2, Couleur) override;
    Couleur pixel(int x, int y) const override;
    void set_interval(Timer, int) override;
    void set_timer_enabled(Timer, bool) override;
    bool timer_enabled(Timer) const override;
    void popup_menu() override { ++menus_popped; }
    void set_checked(MenuItem m, bool on) override { checks_[static_cast<int>(m)] = on; }
    bool checked(MenuItem m) const override { return checks_[static_cast<int>(m)]; }
    void message_box(std::string_view text, std::string_view title) override;
    void beep() override { ++beeps; }
    std::string program_name() const override { return "trivole"; }
    std::string read_setting(std::string_view application, std::string_view section, std::string_view key,
                             std::string_view fallback) override;
    void save_setting(std::string_view application, std::string_view section, std::string_view key,
                      std::string_view value) override;
    bool start_program(std::string_view program, const std::vector<std::string>& arguments) override;
    int screen_width_twips() const override { return screen_width_pixels * 15; }
    void close_window() override;
    void end_program() override { ended = true; }

    // ---- What a test sees and does.
    const State& state(Control c) const { return controls_[control_number(c)]; }
    int interval(Timer t) const { return timers_[static_cast<int>(t)].interval; }

    // Delivers a click to a control as the window would: only to a visible
    // control whose containers are visible, and only to an enabled piece.
    // Returns whether the click reached the game.
    bool click(Control);
    // A click at a pixel of the window: the control in front there, following
    // the stacking of the three layers and the points' inert border.
    std::optional<Control> control_at(int x, int y) const;
    bool click_at(int x, int y);
    // The pop-up menu's items, as chosen by the person.
    void choose(MenuItem m);
    // Moves the scroll bar as the person would.
    void scroll_to(int value);

    // The virtual clock: fires every tick that falls due within `ms`, in time order.
    void advance(int ms);
    long now() const { return now_; }

    std::vector<Box> boxes;
    std::vector<Started> started;
    int beeps = 0;
    int menus_popped = 0;
    bool closed = false;
    bool ended = false;
    bool program_starts = true;      // what start_program answers
    int screen_width_pixels = 1280;
    SettingsStore* settings = nullptr;  // a real store; without one, a map in memory

private:
    struct TimerState {
        int interval = 0;
        bool enabled = false;
        long due = 0;
    };
    State& at(Control c) { return controls_[control_number(c)]; }
    bool takes_clicks(Control) const;

    Events* events_ = nullptr;
    std::vector<State> controls_;
    std::array<TimerState, timer_count> timers_{};
    std::array<bool, menu_item_count> checks_{true, true, true};
    std::vector<Couleur> surface_;
    long now_ = 0;
    long next_z_ = 0;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> stored_;
};

}  // namespace trivole
