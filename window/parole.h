// What is told to those who do not see the screen: one rule, decided here
// from what happens to the window model, which it watches as the view does,
// so that a screen reader's user learns what a glance at the window gives,
// once, when it happens.
//
// Everything that happens during one step (a click, a key, a tick) is told
// together when the step ends, as one announcement, line after line in the
// order it happened:
// - the lines the report receives (the moves, a new game), but those that
//   only record what a message box or the computer's capture notice has
//   just shown;
// - the controls of the table below, each where it last changed, as it then
//   is: the prompt, each status with whose it is ("BLEU : SAUT"), the
//   computer's capture notice, the exit panel's question as it opens and
//   that it closed, the level;
// - the piece the person chooses to move, and lets go of;
// - when the person is to take a piece, which points hold one that can be
//   taken;
// - the menu as it opens;
// - where the pieces stand, each time the keyboard enters the board, and
//   on demand with the prompt.
// What has not changed since it was last told is not told again. A message
// box tells its own text: what the step told before it is told as it
// opens, and the prompt showing then is the box's news, as are the report's
// lines that record it after.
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
    std::vector<int> takeable;  // the points whose piece the person may take now
    octet chosen = AUCUN;       // the piece chosen to move
    int chosen_on = 0;          // the point it stood on when it was chosen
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
    std::string_view gone{};  // said when it stops saying anything; nothing when empty
};
inline constexpr std::array told_controls{
    ToldControl{ctl::QUOI_FAIRE, Words::name},
    ToldControl{ctl::StatutBleu, Words::name},
    ToldControl{ctl::StatutRouge, Words::name},
    ToldControl{ctl::J_ai_confisque, Words::name_while_shown},
    // The exit panel says what it asks as it opens, as a dialog does.
    ToldControl{ctl::adieu, Words::name_while_shown, "Panneau de sortie fermé"},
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

    // What a told control says as the window shows it now; empty when nothing.
    std::string words(const ToldControl&) const;

    // A report line as it is told: without the stars round a banner; empty
    // for a line that only decorates (a run's banner, a row of stars, a
    // blank line).
    static std::string as_told(std::string_view line);

private:
    // Fenetre::Observer
    void control_changed(Control, const Rect&) override;
    void focus_changed(std::optional<Control> before) override;
    void reported(const std::vector<std::string>& lines, News) override;
    void asked(Question) override;
    void menu_opening() override;
    void box_opening() override;
    void box_closed() override;
    void step_ended() override;

    enum class What : std::uint8_t { line, control, summary, summary_and_prompt, menu };
    struct Event {
        What what;
        std::string line;  // What::line
        News news{};
        Control control{Kind::QUOI_FAIRE};  // What::control
    };
    void add(Event);
    // The lines a step's event tells, as the window now differs from what was told.
    void tell(const Event&, const Told& now, std::vector<std::string>& lines);
    void tell_line(const Event&, std::vector<std::string>& lines) const;
    void tell_control(Control, const Told& now, std::vector<std::string>& lines);
    void tell_selection(const Told& now, std::vector<std::string>& lines) const;
    void tell_capture_choices(const Told& now, std::vector<std::string>& lines);
    std::string words(const ToldControl&, const Told&) const;

    Fenetre& ui_;
    std::vector<Listener*> listeners_;
    Told told_;
    std::vector<Event> step_;
    bool notice_in_step_ = false;  // the computer's capture notice showed during this step
    bool after_box_ = false;       // a box has closed during this step
    bool box_news_ = false;        // a box opens: the prompt showing is its news
    int steps_ = 0;
    int announcements_ = 0;
    std::string announcement_;
};

}  // namespace trivole
