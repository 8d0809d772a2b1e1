// The main window's model: the one place where the state of every control
// lives (text, visibility, enabled flag, place, colours, font, value,
// stacking), with the painted surface, the menu's check marks, the rule
// that finds the control under a pixel, the keyboard and the keys the game
// answers. The game drives it through `Controls`; the person's clicks and
// keys reach the game through it. Tests and tools run it as it is; the real
// program has a view that paints it and hands it the person's clicks and
// keys. Those who watch it (the view, the speech rule) are its observers:
// it knows none of them.
//
// Everything that comes in from outside (a click, a key, a choice in the
// menu, a tick of a timer) is one step: when the outermost of them is over,
// the observers hear that the step ended. A message box or the menu about
// to show ends the step there, so that what came before is told before
// what shows.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "window/controles.h"
#include "window/surface.h"
#include "window/touches.h"

namespace trivole {

// The ways the arrows point, on the window as it shows the board.
enum class Direction : std::uint8_t { up, down, left, right };

// What the person asks to be told, with a key.
struct Question {
    enum class What : std::uint8_t {
        summary,        // where the pieces stand, both statuses, the chosen piece, and what to do
        no_line,        // an arrow where no line leaves that way (`way`)
        lines,          // the lines of three through the point that has the keyboard
        last_moves,     // what the last moves changed on the board, and what to do
        unknown_point,  // digits that name no point (`number`)
        not_here,       // a key that tells of the board, pressed elsewhere
    };
    What what;
    Direction way = Direction::up;
    int number = 0;
};

class Fenetre : public Controls, public Services::BoxWatcher {
public:
    // The state of one control.
    struct State {
        std::string text;
        bool visible = true;
        bool enabled = true;
        int left = 0, top = 0, width = 0, height = 0;
        Couleur back = 0, fore = 0, fill = 0, border = 0;
        std::string font_name;
        double font_size = 0;
        int value = 0;
    };

    // What those who watch the window hear: a view, so that it shows what
    // changed; the speech rule, so that it tells it. Each hears only what it
    // overrides.
    class Observer {
    public:
        virtual ~Observer() = default;
        // A control changed; `before` is the part of the window it covered
        // before (it may have moved or been hidden).
        virtual void control_changed(Control, const Rect& /*before*/) {}
        virtual void surface_changed(const Rect&) {}
        virtual void check_changed(MenuItem) {}
        // The keyboard went to another control (or to none).
        virtual void focus_changed(std::optional<Control> /*before*/) {}
        // The lines the report has just received, and what they record.
        virtual void reported(const std::vector<std::string>&, News) {}
        // The person asked to be told something.
        virtual void asked(Question) {}
        // The window shows for the first time, and has the keyboard.
        virtual void window_shown() {}
        // The menu, or a message box, is about to show: the step ends right
        // after this.
        virtual void menu_opening() {}
        virtual void box_opening() {}
        virtual void box_closed() {}
        // The menu is to show, now that the step before it has ended.
        virtual void menu_requested() {}
        // A step is over: a click, a key, a tick, or what came before a box
        // or the menu.
        virtual void step_ended() {}
    };

    using Direction = trivole::Direction;

    // The system tells whether the window is still open: once it is closed,
    // or the program ended, nothing reaches the game from the window.
    explicit Fenetre(Services& system);
    Fenetre(const Fenetre&) = delete;
    Fenetre& operator=(const Fenetre&) = delete;

    void add_observer(Observer*);
    void remove_observer(Observer*);

    // One step, from its making to its end: what comes in from outside
    // opens one, and so can a test or a tool that drives the game directly.
    // Steps opened inside a step belong to it.
    class Step {
    public:
        explicit Step(Fenetre& w) : window_(w) { ++window_.depth_; }
        ~Step() {
            if (--window_.depth_ == 0) window_.end_step();
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Fenetre& window_;
    };

    // ---- Controls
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
    void set_font_size(Control, double points) override;
    void set_value(Control, int) override;
    int value(Control) const override;
    void draw_line(int x1, int y1, int x2, int y2, Couleur) override;
    Couleur pixel(int x, int y) const override;
    void popup_menu() override;
    void set_checked(MenuItem, bool) override;
    bool checked(MenuItem) const override;
    void reported(const std::vector<std::string>& lines, News) override;

    // Services::BoxWatcher: a box shows, then has closed. The steps the
    // box's own wait runs (ticks of the timers) are steps of their own.
    void box_opening(std::string_view text) override;
    void box_closed() override;

    // What the system tells the game (the ticks of its timers, the unload)
    // goes through here, each tick a step; connect the system to it.
    Events& system_events() { return from_system_; }

    // What the game's record tells of the board, for those who do not see
    // it; a board with nothing on it until the game gives its record.
    void set_record(const BoardRecord& r) { record_ = &r; }
    const BoardRecord& record() const { return *record_; }
    // The piece the record puts on a point; AUCUN when empty.
    octet piece_on(int point) const { return record_->piece_on(point); }
    // Whether the controls stand where the declarations' small layout puts
    // them (Placer_Jeu_Mini moved them there).
    bool small_layout() const;

    // ---- What views and tests read.
    const State& state(Control c) const { return states_[control_number(c)]; }
    // Where a control lies in window pixels, inside its container.
    Rect area(Control) const;
    // The controls of the window itself, back to front: the drawn labels and
    // shapes, then the window's own controls in their stacking order.
    const std::vector<Control>& order() const { return order_; }
    // The controls inside a container, back to front.
    const std::vector<Control>& children(Control c) const { return children_[control_number(c)]; }
    // A control's place among its siblings, from 0 at the back.
    int stacking(Control) const;
    // Enabled, and so are the controls that hold it.
    bool effectively_enabled(Control) const;
    // Visible, and so are the controls that hold it.
    bool effectively_visible(Control) const;
    // The surface is kept as the lines drawn on it, in the order drawn: the
    // game paints its background once, some thirteen hundred lines, which
    // take a few kilobytes where the pixels would take two megabytes; a view
    // asks for the pixels of the part it shows, when it shows it. Where no
    // line passes, the surface shows the window's own back colour,
    // couleurs_systeme::active_border.
    const std::vector<Line>& lines() const { return lines_; }
    // The surface's pixels within a rectangle of the window, row by row.
    std::vector<Couleur> pixels(const Rect&) const;
    // How many times the game has asked for the pop-up menu.
    int menus_requested() const { return menus_requested_; }
    // The control whose click asked for the menu last, if one did.
    std::optional<Control> menu_owner() const { return menu_owner_; }

    // ---- What the person does: through `connect`, the game hears of it.
    void connect(Events* events) { events_ = events; }
    // The control in front at a window pixel, as the window's stacking gives
    // it: shapes let the click through to what lies behind, and a point's
    // sunken border is nobody's.
    std::optional<Control> control_at(int x, int y) const;
    // Only a visible, enabled control whose containers are both takes clicks,
    // and none once the window is closed.
    bool takes_clicks(Control) const;
    // Delivers a click to a control; returns whether it reached the game.
    bool click(Control);
    bool click_at(int x, int y);
    // A choice in the pop-up menu.
    void choose(MenuItem);
    // The scroll bar moved by the person.
    void scroll_to(int value);
    // Text typed into the one box that takes typing: what it shows changes,
    // nothing reaches the game.
    void type_text(Control, std::string_view);

    // ---- The keyboard.
    // The control that has the keyboard: a point of the board, a button, the
    // level's box or bar; none until it is first given.
    std::optional<Control> focus() const { return focus_; }
    // Only what a person acts on can take the keyboard: a point, a button,
    // the level's box and bar.
    static bool focusable(Control);
    // A control that can take the keyboard takes it while it takes clicks,
    // and while what it takes has an effect: typing into the level's box
    // only shows, so it is a stop of Tab only between games, beside the
    // level's bar.
    bool takes_focus(Control c) const { return focusable(c) && takes_clicks(c) && has_effect(c); }
    bool has_effect(Control) const;
    // The stops of Tab, in order: the board as one (its point last focused,
    // else point 0), the buttons in screen order, the exit panel's two right
    // after "Quitter" that opens it, the level's bar and box; each while it
    // takes the keyboard. A control that stops taking it (hidden, disabled,
    // its panel closed) hands it back to the stop before it: the panel's
    // buttons to "Quitter".
    std::vector<Control> tab_stops() const;
    // Tab, or Shift+Tab: the next stop, round the window.
    void tab(bool forward);
    // An arrow on the board: the focus goes to the neighbouring point along
    // a line in that direction; where no line leaves that way, it stays.
    // True when it moved.
    bool arrow(Direction);
    // The way from a point to a neighbour along a line, as the window shows
    // them: the lines run across or down it.
    Direction direction(int from, int to) const;
    // The keyboard given from outside (a click, the level's own widgets, a
    // message box that closed), or taken away.
    void set_focus(std::optional<Control>);
    // The window shows for the first time, and has the keyboard: a step of
    // its own, so that what it says first is told then.
    void shown();
    // What Space or Return does to a control: what a click does, a point
    // clicked at its centre (so that a piece covering it takes it).
    bool activate(Control);

    // ---- The keys (window/touches.h): what the table says a key does where
    // the keyboard is. True when it acted; false when it does nothing there,
    // and the view's toolkit may take it. A key held down repeats its press;
    // a click key acts once, on its release.
    bool press(Key, bool repeat = false);
    bool release(Key);
    // Space or Return held down on the control that has the keyboard, which
    // shows itself pressed.
    bool key_held() const { return held_; }
    // Digits typed on the board make a point's number: a digit that a second
    // one could make another point's (1 and 2) waits for it, or for the end
    // of this pause, in milliseconds (the toolkit's pause between keys that
    // type a name in a list).
    void set_typing_pause(int milliseconds) { typing_pause_ = milliseconds; }
    // The window lost the keyboard: a key held down clicks nothing.
    void keys_lost() { held_ = false; }

private:
    State& at(Control c) { return states_[control_number(c)]; }
    // The list that holds a control among its siblings, back to front.
    std::vector<Control>& siblings(Control);
    const std::vector<Control>& siblings(Control) const;
    // Runs a change of one control and tells the observers what it covered before.
    template <typename Change>
    void change(Control, Change&&);
    // A control that no longer takes the keyboard hands it on.
    void hand_focus_on();
    void open_panel(Control);
    // The keyboard moves, within the step under way.
    void move_focus(std::optional<Control>);
    // Where a key's row acts, whether it does now.
    bool acts_here(Where) const;
    // What a row does; whether it acted.
    bool run(const Touche&, Key);
    void type_digit(char);
    // The number typed so far, gone to or said unknown.
    void end_typing();
    void ask(Question);
    template <typename Tell>
    void notify(Tell&&);
    void end_step();
    // The system's events, each tick a step.
    class FromSystem final : public Events {
    public:
        explicit FromSystem(Fenetre& w) : window_(w) {}
        void click(Control c) override { window_.click(c); }
        void tick(Timer) override;
        void menu(MenuItem m) override { window_.choose(m); }
        void scroll_changed(int) override {}
        void unload() override;

    private:
        Fenetre& window_;
    };
    // The stop of Tab a control belongs to: a point stands for the board.
    std::optional<std::size_t> stop_of(Control, const std::vector<Control>& stops) const;
    static std::pair<int, std::ptrdiff_t> tab_rank(Control);

    Services& system_;
    Events* events_ = nullptr;
    std::vector<Observer*> observers_;
    FromSystem from_system_{*this};
    int depth_ = 0;  // steps under way, one inside another
    std::vector<State> states_;
    std::vector<Control> order_;
    std::vector<std::vector<Control>> children_;
    std::vector<Line> lines_;
    std::array<bool, menu_item_count> checks_{true, true, true};
    int menus_requested_ = 0;
    std::optional<Control> clicked_;  // the control a click is being delivered to
    std::optional<Control> menu_owner_;
    std::optional<Control> focus_;
    int last_point_ = 0;  // where the keyboard enters the board
    bool held_ = false;   // a click key is down on the control that has the keyboard
    std::string typed_;   // digits typed on the board, waiting for the next
    int typing_pause_ = 400;
    std::vector<int> depths_;  // the steps under way when each box showing opened
    const BoardRecord* record_;
};

}  // namespace trivole
