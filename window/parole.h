// What is told to those who do not see the screen: one rule, decided here
// from what happens to the window model, which it watches as the view does,
// so that a screen reader's user learns what a glance at the window gives,
// once, when it happens.
//
// Everything that happens during one step (a click, a key, a tick) is told
// together when the step ends, as one announcement; while the computer's
// move is under way, its step goes on until the piece has landed, so that
// the person's move, the computer's reply and what to do next come as one.
// Its lines come in the order a sighted player sees things happen, the
// cause before its consequence:
// - the piece the person chooses to move, or lets go of;
// - what happened on the board: the lines the report receives (the moves,
//   a new game), but those that only record what a message box has just
//   shown; the computer's capture notice (in place of the report's line of
//   it); a piece taken with no line to tell it (the capture that ends a
//   game, which the box then tells);
// - what it changed, each control of the table below where it last
//   changed, as it then is: each status with whose it is ("BLEU : SAUT"),
//   the prompt, and when the person is to take a piece, which points hold
//   one that can be taken; that the exit panel closed; the level; a menu
//   item's new check mark;
// - what the person asked for: where the pieces stand when the keyboard
//   first enters the board in a game, or on demand with the statuses, the
//   chosen piece and the prompt; that no line leaves a point the arrow's
//   way; the menu as it opens.
// What has not changed since it was last told is not told again. A message
// box tells its own text: what the step told before it is told as it
// opens, and the prompt showing then is the box's news, as are the report's
// lines that record it after. The exit panel tells itself as a dialog, its
// first answer taking the keyboard.
//
// The same step tells the view which objects of the accessible tree changed
// (shown, hidden, renamed, a state flipped), so that it raises one event
// for each: both are judged against one memory of what was told.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "window/accessibilite.h"
#include "window/fenetre.h"

namespace trivole {

// What those who do not see the screen were last told of the window: each
// object of the accessible tree as a screen reader last had it.
struct Told {
    struct Entry {
        std::string name, value;
        accessibilite::States states;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    std::array<Entry, accessibilite::object_count> objects{};  // by object number
    std::vector<int> takeable;             // the points whose piece the person may take now
    octet chosen = AUCUN;                  // the piece chosen to move
    int chosen_on = 0;                     // the point it stood on when it was chosen
    std::array<octet, nb_cases> pieces{};  // the piece on each point, AUCUN where none
    // The window as it shows now.
    static Told now(const Fenetre&);
    Entry& of(const accessibilite::Object& o) { return objects[accessibilite::number(o)]; }
    const Entry& of(const accessibilite::Object& o) const { return objects[accessibilite::number(o)]; }
};

// One change of an object the view paints, for the view to raise as an
// event. The level's box and bar are real widgets of the view, which tell
// their own changes; they are left out.
struct Change {
    accessibilite::Object object;
    bool shown = false, hidden = false, renamed = false;
    bool disabled = false, selected = false, focused = false;  // states that flipped
    std::string was;                                           // its name before, when renamed
};

// The controls whose changes are told: how each is read, and what is said
// when what it says goes. What is remembered of each is its object's entry.
enum class Words : std::uint8_t {
    name,              // its name, whenever it changes: the prompt, a status
    name_while_shown,  // its name while it shows: the capture notice, the exit panel's question
    level,             // "Niveau : 2", but not while the level's own box or bar has the keyboard:
                       // they tell their value themselves
};
struct ToldControl {
    Control control;
    Words words;
    std::string_view gone{};    // said when it stops saying anything; nothing when empty
    bool shows_itself = false;  // what it says as it shows, the screen reader says, as it
                                // says a dialog's when the keyboard goes into it
};
inline constexpr std::array told_controls{
    ToldControl{ctl::StatutBleu, Words::name},
    ToldControl{ctl::StatutRouge, Words::name},
    ToldControl{ctl::QUOI_FAIRE, Words::name},
    ToldControl{ctl::J_ai_confisque, Words::name_while_shown},
    ToldControl{ctl::adieu, Words::name_while_shown, "Panneau de sortie fermé", true},
    ToldControl{ctl::Niveau, Words::level},
};

class Parole final : private Fenetre::Observer {
public:
    // What one step told: its number (from 1), its announcement (empty when
    // it had nothing to say) and the objects it changed.
    struct Step {
        int number = 0;
        std::string announcement;
        std::vector<Change> changes;
    };
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void told(const Step&) = 0;
    };

    // Watches the window from now on; what it shows now counts as told.
    explicit Parole(Fenetre&);
    ~Parole() override;
    Parole(const Parole&) = delete;
    Parole& operator=(const Parole&) = delete;

    void add_listener(Listener*);
    void remove_listener(Listener*);

    // What the window shows now counts as told: a screen reader reads a
    // window as it first shows it.
    void all_told();
    // The last announcement made, and its number (0 before the first).
    int announcements() const { return announcements_; }
    const std::string& announcement() const { return announcement_; }

    // A report line as it is told: without the stars round a banner; empty
    // for a line that only decorates (a run's banner, a row of stars, a
    // blank line).
    static std::string as_told(std::string_view line);

private:
    // Fenetre::Observer
    void control_changed(Control, const Rect&) override;
    void check_changed(MenuItem) override;
    void focus_changed(std::optional<Control> before) override;
    void reported(const std::vector<std::string>& lines, News) override;
    void asked(Question) override;
    void window_shown() override;
    void menu_opening() override;
    void box_opening() override;
    void box_closed() override;
    void step_ended() override;

    enum class What : std::uint8_t { line, control, check, entered_board, question, menu };
    struct Event {
        What what;
        std::string line;  // What::line
        News news{};
        Control control{Kind::QUOI_FAIRE};  // What::control
        MenuItem item{};                    // What::check
        Question question{};                // What::question
        // What::line: the report received it once the computer's capture
        // notice had shown, or once a box had closed, in this step: the
        // notice's or the box's news.
        bool after_notice = false, after_box = false;
    };
    void add(Event);
    // Where an event's lines come in the announcement: what happened, then
    // what it changed, then what was asked.
    static int rank(const Event&);
    // The lines a step's event tells, as the window now differs from what was told.
    void tell(const Event&, const Told& now, std::vector<std::string>& lines);
    void tell_line(const Event&, std::vector<std::string>& lines) const;
    void tell_control(Control, const Told& now, std::vector<std::string>& lines);
    void tell_selection(const Told& now, std::vector<std::string>& lines) const;
    void tell_capture_choices(const Told& now, std::vector<std::string>& lines);
    // The captures with no line of the report to tell them.
    std::vector<std::string> silent_captures(const Told& now) const;
    // "pion bleu de la case 16": the piece on that point, by its number.
    std::string piece_at(int point) const;
    void answer(Question, const Told& now, std::vector<std::string>& lines);
    std::string line_through(int trivole) const;
    std::string reach(int from) const;
    void remember_moves(const std::vector<std::string>& silent);
    bool step_has(News) const;
    // What a told control says as the memory has the window; empty when nothing.
    std::string words(const ToldControl&, const Told&) const;

    Fenetre& ui_;
    std::vector<Listener*> listeners_;
    Told told_;
    std::vector<Event> step_;
    bool notice_in_step_ = false;  // the computer's capture notice showed during this step
    bool after_box_ = false;       // a box has closed during this step
    bool box_news_ = false;        // a box opens: the prompt showing is its news
    bool now_ = false;             // what the step has is told now, a move under way or not
    bool board_told_ = false;      // where the pieces stand has been told in this game
    bool window_shown_ = false;
    std::vector<std::string> last_moves_;  // the lines of the last step that moved or took a piece
    int steps_ = 0;
    int announcements_ = 0;
    std::string announcement_;
};

}  // namespace trivole
