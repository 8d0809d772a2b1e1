/*
 * Models the main window: one State per control, seeded from the design table, a stacking order
 * for top-level controls and a child list for each container. Every setter goes through change().
 * change() applies the new value, and only if something changed does it tell the observers, with
 * the control's former area. It then opens a panel that has just shown and passes the keyboard on
 * if its holder lost it. Clicks, keys, menu choices, ticks and focus requests each open a Step.
 * The game's events_ object receives clicks, ticks, menu picks and level changes. Tab, arrows
 * along the board's lines and typed point numbers move focus_ through move_focus, which tells the
 * observers.
 */
#include "window/fenetre.h"

#include <algorithm>
#include <cstdlib>

namespace trivole {

namespace {
// Sets a property; false when it already had that value, so that nothing is
// shown again for nothing.
template <typename T, typename U>
bool replace(T& property, const U& value) {
    // Works for any comparable pair, such as a std::string property given a std::string_view.
    // change() uses the bool to decide whether anyone is told.
    if (property == value) return false;
    property = value;
    return true;
}

// The board before the game gives its record: nothing on it, nothing chosen.
class EmptyBoard final : public BoardRecord {
public:
    octet piece_on(int) const override { return AUCUN; }
    octet chosen_piece() const override { return AUCUN; }
    int in_reserve(bool) const override { return 0; }
    int taken_by(bool) const override { return 0; }
    bool takeable(int) const override { return false; }
    bool moving() const override { return false; }
    bool jumps() const override { return false; }
};
// One static instance, so record_ can point to it for as long as the window lives.
const EmptyBoard empty_board;

// Any name other than up, down and left gives right.
Direction direction_of(Key::Name k) {
    switch (k) {
        case Key::Name::up: return Direction::up;
        case Key::Name::down: return Direction::down;
        case Key::Name::left: return Direction::left;
        default: return Direction::right;
    }
}
}  // namespace

Fenetre::Fenetre(Services& system)
    : system_(system), states_(control_count), children_(control_count), record_(&empty_board) {
    for (const Design& d : conception()) {
        State& s = at(d.control);
        s.text = d.caption;
        s.visible = d.visible;
        s.left = d.large.left;
        s.top = d.large.top;
        s.width = d.large.width;
        s.height = d.large.height;
        s.back = d.back;
        s.fore = d.fore;
        // The fill starts as the back colour; set_fill_color later changes only the fill.
        s.fill = d.back;
        s.border = d.border;
        s.font_name = d.police.name;
        s.font_size = d.police.size;
        // Children join their container's list in table order, so later children stand in front.
        // Top-level controls join order_.
        if (d.parent) {
            children_[control_number(*d.parent)].push_back(d.control);
        } else {
            order_.push_back(d.control);
        }
    }
    // The table lists the drawn layer first; it stays behind whatever is raised.
    std::stable_partition(order_.begin(), order_.end(), [](Control c) { return info(c.kind).drawn; });
}

void Fenetre::add_observer(Observer* o) { observers_.push_back(o); }

void Fenetre::remove_observer(Observer* o) { std::erase(observers_, o); }

template <typename Tell>
void Fenetre::notify(Tell&& tell) {
    // Observers are told in the order they were added.
    for (Observer* o : observers_) tell(*o);
}

void Fenetre::end_step() {
    notify([](Observer& o) { o.step_ended(); });
}

void Fenetre::ask(Question q) {
    notify([&](Observer& o) { o.asked(q); });
}

template <typename Change>
void Fenetre::change(Control c, Change&& apply) {
    // Taken before the change, so that observers learn where the control was as well as where it
    // now is.
    const Rect before = area(c);
    // Read before applying. Only a dialog-role panel that was not already open gets open_panel
    // when it becomes visible.
    const bool was_open = info(c.kind).role == Role::dialog && effectively_visible(c);
    // apply returns false when nothing changed. In that case no observer is told and the focus is
    // left alone.
    if (!apply(at(c))) return;
    notify([&](Observer& o) { o.control_changed(c, before); });
    if (info(c.kind).role == Role::dialog && !was_open) open_panel(c);
    // Runs after each effective change, since hiding or disabling a control or its container can
    // take the keyboard from it.
    hand_focus_on();
}

// A panel that asks a question takes the keyboard on its first answer as it
// shows, as a dialog does; it does not hold the window (the mouse may still
// use what lies behind).
void Fenetre::open_panel(Control panel) {
    if (!effectively_visible(panel)) return;
    // The first child button, in the panel's child order, that can take the keyboard gets it. If
    // there is none, the focus stays where it was.
    for (const Control c : children(panel)) {
        if (info(c.kind).role == Role::button && takes_focus(c)) {
            move_focus(c);
            return;
        }
    }
}

// A control that no longer takes the keyboard (hidden, disabled, or its
// panel closed) hands it back to the stop before it, so that closing the
// exit panel returns to the button that opened it; the board, first of all,
// hands it on to the stop after it.
void Fenetre::hand_focus_on() {
    if (!focus_ || takes_focus(*focus_)) return;
    const std::vector<Control> stops = tab_stops();
    // Scans the stops from the end for the last one ranked before the lost holder. If OUI loses
    // the keyboard because the exit panel closed, OUI is no longer a stop. The last stop ranked
    // before it is BoutonQuitter, the last of the window's buttons in the table, if it takes
    // focus.
    const auto before = std::find_if(stops.rbegin(), stops.rend(),
                                     [&](Control s) { return tab_rank(s) < tab_rank(*focus_); });
    // Failing a stop before it, the keyboard goes to the first stop. A lost point lands there too,
    // since points rank first. With no stops at all, nobody holds the keyboard.
    move_focus(before != stops.rend() ? std::optional(*before)
               : stops.empty()        ? std::nullopt
                                      : std::optional(stops.front()));
}

Rect Fenetre::area(Control c) const {
    const State& s = state(c);
    Rect r{s.left, s.top, s.width, s.height};
    // A child's state holds coordinates inside its container, and adding the container's left and
    // top gives window pixels. Only one level is added; every container in the table is itself
    // top-level.
    if (const auto& parent = conception(c).parent) {
        const State& p = state(*parent);
        r.left += p.left;
        r.top += p.top;
    }
    return r;
}

bool Fenetre::small_layout() const {
    const Design& d = conception(ctl::QUOI_FAIRE);
    // The layout is judged by the prompt alone. It counts as small when QUOI_FAIRE sits exactly on
    // its small rectangle, 504,120 sized 124 by 60.
    return d.small && area(ctl::QUOI_FAIRE) == *d.small;
}

// The list that holds c in stacking order: its container's children, or order_ for top-level
// controls. bring_to_front rotates through this mutable overload.
std::vector<Control>& Fenetre::siblings(Control c) {
    const auto& parent = conception(c).parent;
    return parent ? children_[control_number(*parent)] : order_;
}

const std::vector<Control>& Fenetre::siblings(Control c) const {
    const auto& parent = conception(c).parent;
    return parent ? children_[control_number(*parent)] : order_;
}

int Fenetre::stacking(Control c) const {
    const std::vector<Control>& s = siblings(c);
    // 0 is the backmost. A control missing from the list would give the list's size.
    return static_cast<int>(std::find(s.begin(), s.end(), c) - s.begin());
}

bool Fenetre::effectively_enabled(Control c) const {
    const auto& parent = conception(c).parent;
    // A control is enabled only if it and every container above it are. effectively_visible
    // applies the same recursion to visibility.
    return state(c).enabled && (!parent || effectively_enabled(*parent));
}

bool Fenetre::effectively_visible(Control c) const {
    const auto& parent = conception(c).parent;
    return state(c).visible && (!parent || effectively_visible(*parent));
}

void Fenetre::set_text(Control c, std::string_view t) {
    change(c, [&](State& s) { return replace(s.text, t); });
}
std::string Fenetre::text(Control c) const { return state(c).text; }

void Fenetre::set_visible(Control c, bool v) {
    change(c, [&](State& s) { return replace(s.visible, v); });
}
bool Fenetre::visible(Control c) const { return state(c).visible; }

void Fenetre::set_enabled(Control c, bool e) {
    change(c, [&](State& s) { return replace(s.enabled, e); });
}
bool Fenetre::enabled(Control c) const { return state(c).enabled; }

void Fenetre::move(Control c, int left, int top) { move(c, left, top, state(c).width, state(c).height); }

void Fenetre::move(Control c, int left, int top, int width, int height) {
    change(c, [&](State& s) {
        // Uses | rather than ||, so all four replace calls run. With ||, a changed left would stop
        // top, width and height from being set.
        return replace(s.left, left) | replace(s.top, top) | replace(s.width, width) |
               replace(s.height, height);
    });
}

int Fenetre::left(Control c) const { return state(c).left; }
int Fenetre::top(Control c) const { return state(c).top; }

void Fenetre::bring_to_front(Control c) {
    change(c, [&](State&) {
        // In front of its own layer: the drawn labels and shapes stay behind
        // the window's controls whatever is raised.
        std::vector<Control>& s = siblings(c);
        const auto it = std::find(s.begin(), s.end(), c);
        const bool drawn = info(c.kind).drawn;
        // A drawn control rotates only to the end of the drawn block, which sits first among its
        // siblings; any other control rotates to the very end. With siblings [d1, d2, c1, c2],
        // raising d1 gives [d2, d1, c1, c2], and raising c1 gives [d1, d2, c2, c1].
        const auto end =
            drawn ? std::partition_point(s.begin(), s.end(), [](Control o) { return info(o.kind).drawn; })
                  : s.end();
        std::rotate(it, it + 1, end);
        // Always counts as a change, so observers are told even when c was already in front.
        return true;
    });
}

void Fenetre::set_back_color(Control c, Couleur k) {
    change(c, [&](State& s) { return replace(s.back, k); });
}
void Fenetre::set_fore_color(Control c, Couleur k) {
    change(c, [&](State& s) { return replace(s.fore, k); });
}
void Fenetre::set_fill_color(Control c, Couleur k) {
    change(c, [&](State& s) { return replace(s.fill, k); });
}
Couleur Fenetre::fill_color(Control c) const { return state(c).fill; }
void Fenetre::set_border_color(Control c, Couleur k) {
    change(c, [&](State& s) { return replace(s.border, k); });
}
void Fenetre::set_font_name(Control c, std::string_view n) {
    change(c, [&](State& s) { return replace(s.font_name, n); });
}
void Fenetre::set_font_size(Control c, double points) {
    change(c, [&](State& s) { return replace(s.font_size, points); });
}

void Fenetre::set_value(Control c, int v) {
    // A scroll bar keeps to its range, and reports only a change of value.
    const bool bar = info(c.kind).widget == Widget::ScrollBar;
    // A bar's value is clamped to 0 through its kind's max. A step past either end therefore
    // stores the same value, and nothing is reported.
    if (bar) v = std::clamp(v, 0, info(c.kind).max);
    bool changed = false;
    // changed is captured inside the lambda because change() itself returns nothing.
    change(c, [&](State& s) { return changed = replace(s.value, v); });
    // Only a scroll bar tells the game, and only when its value actually moved.
    if (changed && bar && events_ != nullptr) events_->scroll_changed(v);
}

int Fenetre::value(Control c) const { return state(c).value; }

void Fenetre::draw_line(int x1, int y1, int x2, int y2, Couleur k) {
    lines_.push_back({x1, y1, x2, y2, k});
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    // The covered rectangle includes both end points: a line from (3,5) to (3,9) covers 1 by 5
    // pixels.
    const Rect covered{left, top, std::max(x1, x2) - left + 1, std::max(y1, y2) - top + 1};
    notify([&](Observer& o) { o.surface_changed(covered); });
}

Couleur Fenetre::pixel(int x, int y) const {
    // Any point outside the client area reads as 0.
    if (x < 0 || x >= fenetre_largeur || y < 0 || y >= fenetre_hauteur) return 0;
    return pixels({x, y, 1, 1}).front();
}

std::vector<Couleur> Fenetre::pixels(const Rect& r) const {
    // Every cell starts as active_border, a system colour, and paint_lines overwrites the parts
    // that each stored line covers.
    std::vector<Couleur> area(static_cast<std::size_t>(r.width) * r.height, couleurs_systeme::active_border);
    paint_lines(lines_, r, [&](const Rect& f, Couleur k) {
        for (int y = f.top; y < f.top + f.height; ++y) {
            // row points to where column 0 of the window would be in that buffer row. So row +
            // f.left is the cell for x = f.left: with r.left 10 and f.left 12, filling starts 2
            // cells into the row.
            const auto row = area.begin() + static_cast<std::ptrdiff_t>(y - r.top) * r.width - r.left;
            std::fill(row + f.left, row + f.left + f.width, k);
        }
    });
    return area;
}

void Fenetre::popup_menu() {
    ++menus_requested_;
    // clicked_ is cleared as soon as the click returns, so the control whose click asked for the
    // menu is kept here.
    menu_owner_ = clicked_;
    notify([](Observer& o) { o.menu_opening(); });
    // Observers hear menu_opening, then the step ends, then they hear menu_requested.
    end_step();
    notify([](Observer& o) { o.menu_requested(); });
}

void Fenetre::reported(const std::vector<std::string>& lines, News news) {
    notify([&](Observer& o) { o.reported(lines, news); });
}

void Fenetre::box_opening(std::string_view) {
    notify([](Observer& o) { o.box_opening(); });
    end_step();
    // The box waits in an event loop of its own: what happens meanwhile (a
    // tick) makes steps of its own.
    depths_.push_back(std::exchange(depth_, 0));
}

void Fenetre::box_closed() {
    // Guarded, so a close with no matching open leaves depth_ as it is.
    if (!depths_.empty()) {
        depth_ = depths_.back();
        depths_.pop_back();
    }
    notify([](Observer& o) { o.box_closed(); });
}

void Fenetre::FromSystem::tick(Timer t) {
    Step step(window_);
    // The frappe timer belongs to the window: it ends a typed point number and never reaches the
    // game.
    if (t == Timer::frappe) {
        window_.end_typing();
    } else if (window_.events_ != nullptr) {
        window_.events_->tick(t);
    }
}

void Fenetre::FromSystem::unload() {
    Step step(window_);
    if (window_.events_ != nullptr) window_.events_->unload();
}

void Fenetre::set_checked(MenuItem m, bool on) {
    // Observers hear of a check only when it actually flips.
    if (!replace(checks_[static_cast<int>(m)], on)) return;
    notify([&](Observer& o) { o.check_changed(m); });
}

bool Fenetre::checked(MenuItem m) const { return checks_[static_cast<int>(m)]; }

std::optional<Control> Fenetre::control_at(int x, int y) const {
    const auto shape = [](Control c) { return is_shape(info(c.kind).widget); };
    // Walks the top-level controls from front to back, skipping hidden ones and shapes, so the
    // frontmost of the rest under the point wins.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        const State& s = state(*it);
        if (!s.visible || shape(*it) || !area(*it).contains(x, y)) continue;
        if (const int b = info(it->kind).border; b > 0) {
            const bool on_border =
                x < s.left + b || x >= s.left + s.width - b || y < s.top + b || y >= s.top + s.height - b;
            // A point on a kind's border band hits nothing at all, not even the control behind it.
            // With a border of 2 on a control at left 8, x 8 and 9 miss.
            if (on_border) return std::nullopt;
        }
        // A container's children lie in its own coordinates, the later ones in front.
        const std::vector<Control>& inner = children(*it);
        for (auto e = inner.rbegin(); e != inner.rend(); ++e) {
            if (state(*e).visible && !shape(*e) && area(*e).contains(x, y)) return *e;
        }
        // A point inside the container but on none of its visible, non-shape children hits the
        // container itself.
        return *it;
    }
    return std::nullopt;
}

// Nothing behind a message box takes a click or a key while it shows.
bool Fenetre::takes_clicks(Control c) const {
    // While the system reports it is over, or a message box shows, nothing takes a click. A shape
    // never takes one.
    return !system_.over() && !system_.box_showing() && !is_shape(info(c.kind).widget) &&
           effectively_enabled(c) && effectively_visible(c);
}

bool Fenetre::has_effect(Control c) const {
    // The level box only counts while the level bar is visible.
    return c != ctl::Niveau || effectively_visible(ctl::ScrollNiveau);
}

bool Fenetre::click(Control c) {
    Step step(*this);
    if (!takes_clicks(c) || events_ == nullptr) return false;
    // clicked_ is set only for the length of the game's handler, so popup_menu called from inside
    // it knows its owner.
    clicked_ = c;
    events_->click(c);
    clicked_.reset();
    return true;
}

bool Fenetre::click_at(int x, int y) {
    Step step(*this);
    const std::optional<Control> c = control_at(x, y);
    return c && click(*c);
}

void Fenetre::choose(MenuItem m) {
    Step step(*this);
    if (events_ != nullptr && !system_.over()) events_->menu(m);
}

void Fenetre::scroll_to(int v) {
    Step step(*this);
    if (takes_clicks(ctl::ScrollNiveau)) set_value(ctl::ScrollNiveau, v);
}

void Fenetre::type_text(Control c, std::string_view t) {
    Step step(*this);
    if (takes_clicks(c)) set_text(c, t);
}

bool Fenetre::focusable(Control c) {
    // Points, buttons, text boxes and scroll bars can hold the keyboard; every other role cannot.
    switch (info(c.kind).role) {
        case Role::point:
        case Role::button:
        case Role::text_box:
        case Role::scroll_bar: return true;
        default: return false;
    }
}

// The order of Tab: the board, the buttons (the exit panel's after the
// window's own), the level's bar then box; within each, as the table lists
// them.
std::pair<int, std::ptrdiff_t> Fenetre::tab_rank(Control c) {
    // place is the row's index in the table. Ranks compare by group, then by place. Every point
    // ties at {0, 0}, so stable sorting keeps points in table order.
    const std::ptrdiff_t place = &conception(c) - conception().data();
    switch (info(c.kind).role) {
        case Role::point: return {0, 0};
        // The table lists the panel's buttons after the window's own.
        case Role::button: return {1, place};
        case Role::scroll_bar: return {2, place};
        default: return {3, place};
    }
}

std::vector<Control> Fenetre::tab_stops() const {
    std::vector<Control> stops;
    for (const Design& d : conception()) {
        const Control c = d.control;
        // Only the point that last had the keyboard stands for the board, so the board is one
        // stop, not 24.
        if (takes_focus(c) && (c.kind != Kind::loge || c.index == last_point_)) stops.push_back(c);
    }
    std::stable_sort(stops.begin(), stops.end(),
                     [](Control a, Control b) { return tab_rank(a) < tab_rank(b); });
    return stops;
}

std::optional<std::size_t> Fenetre::stop_of(Control c, const std::vector<Control>& stops) const {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // Any point matches the board's stop, so Tab from any point moves on from the board as a
        // whole.
        if (stops[i] == c || (stops[i].kind == Kind::loge && c.kind == Kind::loge)) return i;
    }
    return std::nullopt;
}

void Fenetre::tab(bool forward) {
    Step step(*this);
    const std::vector<Control> stops = tab_stops();
    if (stops.empty()) return;
    const std::optional<std::size_t> here = focus_ ? stop_of(*focus_, stops) : std::nullopt;
    const std::size_t n = stops.size();
    // With no focus, or focus off every stop, forward starts at the first stop and backward at the
    // last.
    if (!here) {
        move_focus(forward ? stops.front() : stops.back());
    } else {
        // Adding n - 1 steps back without going below zero: with 5 stops, back from stop 0 gives
        // (0 + 4) % 5 = 4, the last.
        move_focus(stops[(*here + (forward ? 1 : n - 1)) % n]);
    }
}

Fenetre::Direction Fenetre::direction(int from, int to) const {
    const State& here = state(ctl::loge(from));
    const State& there = state(ctl::loge(to));
    const int dx = there.left - here.left, dy = there.top - here.top;
    // Uses the points' current positions; the larger offset decides, and a tie goes to up or down.
    // From 288,8 to 288,80, dx 0 and dy 72 give down.
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? Direction::right : Direction::left;
    return dy > 0 ? Direction::down : Direction::up;
}

bool Fenetre::arrow(Direction d) {
    Step step(*this);
    if (!focus_ || focus_->kind != Kind::loge) return false;
    const int p = focus_->index;
    // Tries the point's neighbours in the geometry's order; AUCUN ends the list. The first
    // neighbour that lies toward d and takes the keyboard gets it.
    for (int k = 0; k < nb_voisins_max; ++k) {
        const octet q = geometrie.voisins[k][p];
        if (q == AUCUN) break;
        if (direction(p, q) == d && takes_focus(ctl::loge(q))) {
            move_focus(ctl::loge(q));
            return true;
        }
    }
    // No such neighbour: run() then asks no_line for that direction.
    return false;
}

void Fenetre::set_focus(std::optional<Control> c) {
    Step step(*this);
    move_focus(c);
}

void Fenetre::shown() {
    Step step(*this);
    notify([](Observer& o) { o.window_shown(); });
}

void Fenetre::move_focus(std::optional<Control> c) {
    // Moving to the current holder does nothing: no notice is sent and held_ is kept.
    if (c == focus_) return;
    const std::optional<Control> before = focus_;
    focus_ = c;
    // A held key press does not carry over to the new holder, so its release then does nothing.
    held_ = false;
    // Kept for the board's tab stop and for new_game's return to the board.
    if (c && c->kind == Kind::loge) last_point_ = c->index;
    notify([&](Observer& o) { o.focus_changed(before); });
}

bool Fenetre::activate(Control c) {
    Step step(*this);
    if (!takes_clicks(c)) return false;
    // A point is clicked at its centre through control_at, so whatever stands in front there
    // answers, such as a piece on it. A large point at 288,8 is clicked at 310,30.
    if (info(c.kind).role != Role::point) return click(c);
    const Rect r = area(c);
    return click_at(r.left + r.width / 2, r.top + r.height / 2);
}

// ---- The keys.

// Nothing behind a message box takes a key, and nothing once the window is
// closed. A real widget of the view (the level's box and bar) answers the
// keys of the control that has the keyboard itself.
bool Fenetre::acts_here(Where w) const {
    if (system_.over() || system_.box_showing()) return false;
    switch (w) {
        case Where::anywhere: return true;
        // The focused control's keys act here unless it is a real widget, which handles them
        // itself.
        case Where::focused: return focus_ && !info(focus_->kind).real;
        case Where::board: return focus_ && focus_->kind == Kind::loge;
        case Where::level_bar: return focus_ == ctl::ScrollNiveau;
        // The exit panel's keys act while its Annuler button can be clicked.
        case Where::exit_panel: return takes_clicks(ctl::BoutonAnnul);
    }
    return false;
}

bool Fenetre::press(Key k, bool repeat) {
    Step step(*this);
    // Any other key ends a number being typed first.
    if (!typed_.empty() && k.name != Key::Name::digit) end_typing();
    bool elsewhere = false;
    for (const Touche& t : touches) {
        // The first entry in touches whose key matches and whose place applies decides.
        if (!matches(t.key, k)) continue;
        if (!acts_here(t.where)) {
            // Notes that a matching entry which tells something exists for another place.
            elsewhere = elsewhere || t.tells;
            continue;
        }
        if (t.does != Does::click) return run(t, k);
        // A click entry does not act on the press. It marks the key held, and release performs the
        // click; an auto-repeat press does not set held_.
        if (!repeat) held_ = true;
        return true;
    }
    // A key that tells of the board, on a point or button elsewhere: it says so.
    if (elsewhere && acts_here(Where::focused)) {
        ask({Question::What::not_here});
        return true;
    }
    return false;
}

bool Fenetre::release(Key k) {
    Step step(*this);
    for (const Touche& t : touches) {
        if (!matches(t.key, k) || t.does != Does::click || !acts_here(t.where)) continue;
        // Clicks only if a press set held_. A release after the focus moved, which cleared held_,
        // does nothing.
        if (!std::exchange(held_, false)) return false;
        activate(*focus_);
        return true;
    }
    return false;
}

bool Fenetre::run(const Touche& t, Key k) {
    switch (t.does) {
        case Does::next_stop: tab(true); return true;
        case Does::previous_stop: tab(false); return true;
        case Does::click: return activate(*focus_);
        case Does::press_button: return activate(t.button);
        case Does::new_game:
            if (!activate(t.button)) return false;
            // After a new game starts, the keyboard goes to the board's last point if that point
            // can take it.
            if (const Control board = ctl::loge(last_point_); takes_focus(board)) move_focus(board);
            return true;
        case Does::follow_line:
            // An arrow that leads along no line from the point makes the window say so.
            if (!arrow(direction_of(k.name))) ask({Question::What::no_line, direction_of(k.name)});
            return true;
        // Past either end, set_value's clamp leaves the value unchanged, so nothing is reported.
        case Does::level_down: scroll_to(value(ctl::ScrollNiveau) - 1); return true;
        case Does::level_up: scroll_to(value(ctl::ScrollNiveau) + 1); return true;
        case Does::summary: ask({Question::What::summary}); return true;
        case Does::lines: ask({Question::What::lines}); return true;
        case Does::last_moves: ask({Question::What::last_moves}); return true;
        case Does::go_to_point: type_digit(k.sign); return true;
    }
    return false;
}

void Fenetre::type_digit(char figure) {
    typed_ += figure;
    system_.set_timer_enabled(Timer::frappe, false);
    const int n = std::stoi(typed_);
    // 1 and 2 may begin 10 to 23: they wait for a second digit, or the pause.
    if (typed_.size() == 1 && n != 0 && n * 10 < nb_cases) {
        // The pause restarts with each first digit. When it runs out, tick calls end_typing.
        system_.set_interval(Timer::frappe, typing_pause_);
        system_.set_timer_enabled(Timer::frappe, true);
        return;
    }
    // A second digit, or a lone digit that cannot begin a two-digit point, ends the number at
    // once.
    end_typing();
}

void Fenetre::end_typing() {
    // Stopped first, so a pending tick cannot end the same number again.
    system_.set_timer_enabled(Timer::frappe, false);
    if (typed_.empty()) return;
    const int n = std::stoi(typed_);
    typed_.clear();
    // The keyboard left the board meanwhile (a click, a box): the number is dropped.
    if (!acts_here(Where::board)) return;
    // Typing 2 then 7 gives 27, beyond the last point, so the window asks unknown_point with 27.
    if (n < nb_cases && takes_focus(ctl::loge(n))) {
        move_focus(ctl::loge(n));
    } else {
        ask({.what = Question::What::unknown_point, .number = n});
    }
}

}  // namespace trivole
