// The window and the system, as the game logic sees them.
//
// Everything the rules need from the outside world goes through two
// interfaces: `Controls`, the state of the window's controls, the painted
// surface and the pop-up menu's check marks, which the window model
// (window/) implements; and `Services`, the system: the three timers, message
// boxes, the beep, the per-user settings, text files, starting a program, the
// screen width and the end of the program, in memory for tests and tools
// (platform/memory), on Qt for the real program (platform/qt). Events travel
// the other way through `Events`.
//
// This header includes nothing from Qt: the game logic is built against it alone.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kinds.h"
#include "platform/plateau.h"

namespace trivole {

// A 24-bit colour: red + 256 * green + 65536 * blue.
using Couleur = std::uint32_t;

constexpr Couleur rgb(int r, int g, int b) {
    return static_cast<Couleur>(r) | static_cast<Couleur>(g) << 8 | static_cast<Couleur>(b) << 16;
}
constexpr int rouge_de(Couleur c) { return static_cast<int>(c & 0xFF); }
constexpr int vert_de(Couleur c) { return static_cast<int>(c >> 8 & 0xFF); }
constexpr int bleu_de(Couleur c) { return static_cast<int>(c >> 16 & 0xFF); }

// The window's design unit: its coordinates assume 15 twips to the pixel.
constexpr int twips_par_pixel = 15;

// The standard 16-colour palette entries the game names by number.
namespace palette {
constexpr Couleur gris = rgb(128, 128, 128);         // 8
constexpr Couleur cyan_clair = rgb(0, 255, 255);     // 11
constexpr Couleur magenta_clair = rgb(255, 0, 255);  // 13
constexpr Couleur jaune = rgb(255, 255, 0);          // 14
constexpr Couleur blanc = rgb(255, 255, 255);        // 15
}  // namespace palette

// One control: its kind and, for an array, its index.
struct Control {
    Kind kind;
    std::int16_t index = 0;
    friend constexpr bool operator==(Control, Control) = default;
};

// Every control of the window, numbered 0..control_count-1 in the table's order.
// The number of each kind's first control, and past the last one.
constexpr std::array<int, kind_count + 1> first_control_number = [] {
    std::array<int, kind_count + 1> first{};
    for (int k = 0; k < kind_count; ++k) first[k + 1] = first[k] + kinds[k].count;
    return first;
}();
constexpr int control_count = first_control_number[kind_count];
constexpr int control_number(Control c) {
    return first_control_number[static_cast<int>(c.kind)] + c.index - info(c.kind).first;
}
constexpr bool is_valid(Control c) {
    const KindInfo& k = info(c.kind);
    return c.index >= k.first && c.index < k.first + k.count;
}

// A control's name as the game writes it: "QUOI_FAIRE", "loge(5)".
std::string name_of(Control);

// Short names for the controls, as the game's code writes them: QUOI_FAIRE
// stands for the single control, loge(5) names a member of an array.
namespace ctl {
// A member of an array, by its index.
template <Kind K>
struct Array {
    constexpr Control operator()(int i) const { return {K, static_cast<std::int16_t>(i)}; }
};
template <Kind K>
constexpr auto short_name() {
    if constexpr (info(K).count == 1) {
        return Control{K, 0};
    } else {
        return Array<K>{};
    }
}
#define TRIVOLE_CTL_NAME(name, ...) inline constexpr auto name = short_name<Kind::name>();
TRIVOLE_KINDS(TRIVOLE_CTL_NAME)
#undef TRIVOLE_CTL_NAME

// The piece control of any id, and its disc.
constexpr Control pion(int id) { return est_rouge(id) ? rouge(id) : Bleu(id); }
constexpr Control rond(int id) { return est_rouge(id) ? rondRouge(id) : rondBleu(id); }
}  // namespace ctl

// The game's three timers, and the window's own: the pause that ends a
// number typed on the board.
enum class Timer : std::uint8_t { cadence, cligno, ClkNom, frappe };
constexpr int timer_count = 4;

enum class MenuItem : std::uint8_t { mnuCases, mnuTrivoles, mnuPieces };
constexpr int menu_item_count = 3;

// What the window tells the game: the event handlers' entry points.
class Events {
public:
    virtual ~Events() = default;
    virtual void click(Control) = 0;             // a click delivered to this control
    virtual void tick(Timer) = 0;                // a timer's tick
    virtual void menu(MenuItem) = 0;             // a choice in the pop-up menu
    virtual void scroll_changed(int value) = 0;  // ScrollNiveau's value changed
    virtual void unload() = 0;                   // the main window is closing
};

enum class FileMode : std::uint8_t { output, append };

// The system around the window: timers, message boxes, the beep, settings,
// files, starting a program, the screen, and the end of the program. Its
// timers tick, and its closing unloads, through the `Events` it is connected
// to. Whether the program has ended is decided here and nowhere else.
class Services {
public:
    virtual ~Services() = default;

    void connect(Events* events) { events_ = events; }

    // Timers tick on the event thread, one at a time, only while enabled, and
    // none starts again once the window is closed or the program ended.
    virtual void set_interval(Timer, int milliseconds) = 0;
    void set_timer_enabled(Timer, bool);
    virtual bool timer_enabled(Timer) const = 0;
    // The next tick of a running timer, now, without waiting for it: how
    // tests and tools let the computer's move run.
    virtual void tick_now(Timer) = 0;

    // A modal box with an OK button; returns when it is closed. Whoever
    // watches the boxes hears of it as it opens and once it closed.
    void message_box(std::string_view text, std::string_view title = {});
    class BoxWatcher {
    public:
        virtual ~BoxWatcher() = default;
        virtual void box_opening(std::string_view text) = 0;
        virtual void box_closed() = 0;
    };
    void watch_boxes(BoxWatcher* w) { box_watcher_ = w; }
    // A box shows: nothing behind it takes a click or a key.
    bool box_showing() const { return boxes_showing_ > 0; }
    virtual void beep() = 0;

    // Per-user settings. Section and key names compare without regard to case.
    virtual std::string program_name() const = 0;  // executable name without extension
    virtual std::string read_setting(std::string_view application, std::string_view section,
                                     std::string_view key, std::string_view fallback) = 0;
    virtual void save_setting(std::string_view application, std::string_view section, std::string_view key,
                              std::string_view value) = 0;

    // Sequential text file: open (output truncates, append creates when missing),
    // write each line followed by CR LF, close. The lines are bytes, written as
    // given. Only a regular file is written, and a group lands whole or not at
    // all (platform/fichiers.h). False when any step failed.
    virtual bool write_lines(std::string_view path, FileMode, const std::vector<std::string>& lines);

    // Starts a program (no shell: a program and its arguments) and does not wait.
    virtual bool start_program(std::string_view program, const std::vector<std::string>& arguments) = 0;

    virtual int screen_width_twips() const = 0;

    // The end of the program. Closing the main window, however it comes (the
    // game, the close box, the desktop, a signal), stops every timer, runs
    // the unload event, then closes it; ending the program stops every timer
    // and runs nothing more. Either happens once; after it, no timer starts
    // and no tick is delivered.
    void close_window();
    void end_program();
    bool window_closed() const { return end_ == End::window_closed; }
    bool program_ended() const { return end_ == End::program_ended; }
    bool over() const { return end_ != End::none; }

protected:
    virtual void show_message_box(std::string_view text, std::string_view title) = 0;
    virtual void start_timer(Timer) = 0;
    virtual void stop_timer(Timer) = 0;
    // What the system itself does to close the main window, or to end.
    virtual void close_main_window() = 0;
    virtual void end_now() = 0;
    // Every tick reaches the game through here.
    void deliver_tick(Timer);

private:
    enum class End : std::uint8_t { none, window_closed, program_ended };
    void stop_timers();

    Events* events_ = nullptr;
    BoxWatcher* box_watcher_ = nullptr;
    int boxes_showing_ = 0;
    End end_ = End::none;
};

// What a group of the report's lines records. Most tell what happened on the
// board; some record what the window has just shown in its own words: a
// message box (no piece to take, the end of a game), the computer's capture
// notice.
enum class News : std::uint8_t {
    session,        // the banner of a run, or its end
    game,           // a new game and its level
    move,           // a piece placed, slid or jumped
    capture,        // a piece taken
    none_takeable,  // no piece could be taken, which a box has said
    end,            // the end of a game, which a box has said
};

// The board as the game's record holds it, for those who do not see the
// screen: a piece the computer is moving stands where the record puts it
// until the move is applied.
class BoardRecord {
public:
    virtual ~BoardRecord() = default;
    virtual octet piece_on(int point) const = 0;  // AUCUN when empty
    virtual octet chosen_piece() const = 0;       // the piece the person has chosen to move, else AUCUN
    virtual int in_reserve(bool blue) const = 0;  // pieces of that side still waiting to be placed
    virtual int taken_by(bool blue) const = 0;    // pieces of the other side that side has taken
    // While the person is to take a red piece, whether the one on this point can be taken.
    virtual bool takeable(int point) const = 0;
    // The computer's move is under way, until its piece has landed.
    virtual bool moving() const = 0;
    // The person's pieces jump, to any empty point.
    virtual bool jumps() const = 0;
};

// The window's controls, as the game drives them: the window model
// implements them, for the tests, the tools and the real program alike.
// Texts are UTF-8.
class Controls {
public:
    virtual ~Controls() = default;

    virtual void set_text(Control, std::string_view) = 0;
    virtual std::string text(Control) const = 0;
    virtual void set_visible(Control, bool) = 0;
    virtual bool visible(Control) const = 0;
    virtual void set_enabled(Control, bool) = 0;
    virtual bool enabled(Control) const = 0;
    virtual void move(Control, int left, int top) = 0;
    virtual void move(Control, int left, int top, int width, int height) = 0;
    virtual int left(Control) const = 0;
    virtual int top(Control) const = 0;
    virtual void bring_to_front(Control) = 0;
    virtual void set_back_color(Control, Couleur) = 0;
    virtual void set_fore_color(Control, Couleur) = 0;  // text colour
    virtual void set_fill_color(Control, Couleur) = 0;  // discs
    virtual Couleur fill_color(Control) const = 0;
    virtual void set_border_color(Control, Couleur) = 0;  // discs
    virtual void set_font_name(Control, std::string_view) = 0;
    virtual void set_font_size(Control, double points) = 0;
    // The scroll bar's value; setting a different value reports scroll_changed.
    virtual void set_value(Control, int) = 0;
    virtual int value(Control) const = 0;

    // The window surface: drawing persists and is shown on every repaint.
    // A line sets both of its end points.
    virtual void draw_line(int x1, int y1, int x2, int y2, Couleur) = 0;
    virtual Couleur pixel(int x, int y) const = 0;

    // The hidden menu mnuOption, popped up where the person clicked.
    virtual void popup_menu() = 0;

    // The lines the report has just received, for those who do not see the
    // screen: the window decides what of them is told.
    virtual void reported(const std::vector<std::string>& lines, News) = 0;
    virtual void set_checked(MenuItem, bool) = 0;
    virtual bool checked(MenuItem) const = 0;
};

}  // namespace trivole
