/*
 * Keeps the whole window in memory. The constructor gives each control a State record seeded from
 * the design table, the setters and getters read and write those records, and drawing writes into
 * a flat pixel array the size of the window. Timers fire only when advance moves the virtual clock
 * on, and they fire in due order. Clicks, menu choices and scrolling pass the takes_clicks checks
 * before reaching the Events given to connect; nothing is delivered before connect is called. Once
 * closed or ended is set, no further click, menu choice, scroll or tick gets through.
 */
#include "platform/memory/memory_platform.h"

#include <algorithm>
#include <cctype>

#include "platform/trait.h"
#include "window/controles.h"

namespace trivole {

namespace {
// What the window's own back colour shows where nothing is painted.
constexpr Couleur fond_fenetre = rgb(192, 192, 192);

// Lowercases byte by byte; the cast to unsigned char keeps tolower defined for bytes above 127.
// Section and key go through it, so they match in the in-memory store whatever their case.
std::string minuscules(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}
}  // namespace

// Every control starts with its design's caption, visibility, large-layout geometry, colours,
// border and font, and its fill starts as its back colour. Each control takes z one above the one
// before, so later entries in the design table start in front of earlier ones.
MemoryPlatform::MemoryPlatform()
    : controls_(control_count), surface_(static_cast<std::size_t>(fenetre_largeur) * fenetre_hauteur, fond_fenetre) {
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
        s.fill = d.back;
        s.border = d.border;
        s.font_name = d.police.name;
        s.font_size = d.police.size;
        s.z = ++next_z_;
    }
}

void MemoryPlatform::set_text(Control c, std::string_view t) { at(c).text = t; }
std::string MemoryPlatform::text(Control c) const { return state(c).text; }
void MemoryPlatform::set_visible(Control c, bool v) { at(c).visible = v; }
bool MemoryPlatform::visible(Control c) const { return state(c).visible; }
void MemoryPlatform::set_enabled(Control c, bool e) { at(c).enabled = e; }
bool MemoryPlatform::enabled(Control c) const { return state(c).enabled; }

void MemoryPlatform::move(Control c, int left, int top) {
    at(c).left = left;
    at(c).top = top;
}

void MemoryPlatform::move(Control c, int left, int top, int width, int height) {
    State& s = at(c);
    s.left = left;
    s.top = top;
    s.width = width;
    s.height = height;
}

int MemoryPlatform::left(Control c) const { return state(c).left; }
int MemoryPlatform::top(Control c) const { return state(c).top; }
// Taking the next value of the shared counter puts the control above every control seeded or
// raised before it.
void MemoryPlatform::bring_to_front(Control c) { at(c).z = ++next_z_; }
void MemoryPlatform::set_back_color(Control c, Couleur k) { at(c).back = k; }
void MemoryPlatform::set_fore_color(Control c, Couleur k) { at(c).fore = k; }
void MemoryPlatform::set_fill_color(Control c, Couleur k) { at(c).fill = k; }
Couleur MemoryPlatform::fill_color(Control c) const { return state(c).fill; }
void MemoryPlatform::set_border_color(Control c, Couleur k) { at(c).border = k; }
void MemoryPlatform::set_font_name(Control c, std::string_view n) { at(c).font_name = n; }
void MemoryPlatform::set_font_size(Control c, double s) { at(c).font_size = s; }

void MemoryPlatform::set_value(Control c, int v) {
    State& s = at(c);
    // The level scroll bar holds only 0 to 3, and the clamp comes before the comparison. For
    // example, 7 becomes 3 and -2 becomes 0.
    if (c.kind == Kind::ScrollNiveau) v = std::clamp(v, 0, 3);
    // An unchanged value is dropped, so scroll_changed fires only on a real change, and only for
    // the level bar.
    if (s.value == v) return;
    s.value = v;
    if (c.kind == Kind::ScrollNiveau && events_ != nullptr) events_->scroll_changed(v);
}

int MemoryPlatform::value(Control c) const { return state(c).value; }

void MemoryPlatform::draw_line(int x1, int y1, int x2, int y2, Couleur k) {
    // Each point outside the window is skipped on its own, so a line can run off the edge and
    // still draw its visible part.
    pour_chaque_pixel(x1, y1, x2, y2, [&](int x, int y) {
        if (x >= 0 && x < fenetre_largeur && y >= 0 && y < fenetre_hauteur) {
            surface_[static_cast<std::size_t>(y) * fenetre_largeur + x] = k;
        }
    });
}

Couleur MemoryPlatform::pixel(int x, int y) const {
    // Outside the window the answer is 0, and the array is not read.
    if (x < 0 || x >= fenetre_largeur || y < 0 || y >= fenetre_hauteur) return 0;
    return surface_[static_cast<std::size_t>(y) * fenetre_largeur + x];
}

void MemoryPlatform::set_interval(Timer t, int ms) {
    TimerState& s = timers_[static_cast<int>(t)];
    s.interval = ms;
    // Changing the interval of a running timer restarts its count from now. An interval of zero or
    // less counts as 1 ms, so every tick moves the clock. A stopped timer's due time is set later,
    // when it is enabled.
    if (s.enabled) s.due = now_ + std::max(ms, 1);
}

void MemoryPlatform::set_timer_enabled(Timer t, bool on) {
    TimerState& s = timers_[static_cast<int>(t)];
    // Only a change from stopped to running sets the due time; enabling a running timer again
    // leaves its schedule alone. For example, interval 250 at now 1000 gives due 1250.
    if (on && !s.enabled) s.due = now_ + std::max(s.interval, 1);
    s.enabled = on;
}

bool MemoryPlatform::timer_enabled(Timer t) const { return timers_[static_cast<int>(t)].enabled; }

void MemoryPlatform::message_box(std::string_view text, std::string_view title) {
    boxes.push_back({std::string(text), std::string(title)});
}

std::string MemoryPlatform::read_setting(std::string_view application, std::string_view section,
                                         std::string_view key, std::string_view fallback) {
    if (settings != nullptr) return settings->read(application, section, key, fallback);
    // Without a real store, settings live in a map keyed by the application as given and by the
    // section and key in lowercase, so "Jeu"/"Son" and "jeu"/"son" reach the same value.
    const auto it = stored_.find({std::string(application), minuscules(section), minuscules(key)});
    return it == stored_.end() ? std::string(fallback) : it->second;
}

void MemoryPlatform::save_setting(std::string_view application, std::string_view section, std::string_view key,
                                  std::string_view value) {
    if (settings != nullptr) {
        settings->save(application, section, key, value);
        return;
    }
    stored_[{std::string(application), minuscules(section), minuscules(key)}] = value;
}

bool MemoryPlatform::start_program(std::string_view program, const std::vector<std::string>& arguments) {
    started.push_back({std::string(program), arguments});
    // The call is recorded either way, and the answer is whatever program_starts holds.
    return program_starts;
}

void MemoryPlatform::close_window() {
    // A second close sends no second unload.
    if (closed) return;
    closed = true;
    if (events_ != nullptr) events_->unload();
}

// A control takes clicks only while the window is open and the program not ended. It must not be a
// disc or a rectangle, it must be visible and enabled, and each container up its chain of parents
// must pass the same test, checked by recursion.
bool MemoryPlatform::takes_clicks(Control c) const {
    if (closed || ended) return false;
    const Design& d = conception(c);
    if (d.widget == Widget::Disc || d.widget == Widget::Rectangle) return false;  // shapes take no clicks
    const State& s = state(c);
    if (!s.visible || !s.enabled) return false;
    return !d.has_parent || takes_clicks(d.parent);
}

bool MemoryPlatform::click(Control c) {
    if (!takes_clicks(c) || events_ == nullptr) return false;
    events_->click(c);
    return true;
}

std::optional<Control> MemoryPlatform::control_at(int x, int y) const {
    const auto inside = [](const State& s, int px, int py) {
        return px >= s.left && px < s.left + s.width && py >= s.top && py < s.top + s.height;
    };
    // Window controls always lie in front of the drawn labels and shapes.
    std::vector<const Design*> order;
    // Only visible top-level controls are candidates; children are looked up afterwards, inside
    // the one that wins.
    for (const Design& d : conception()) {
        if (!d.has_parent && state(d.control).visible) order.push_back(&d);
    }
    // Within each layer the higher z comes first, and because the sort is stable, equal z keeps
    // design order.
    std::stable_sort(order.begin(), order.end(), [&](const Design* a, const Design* b) {
        if (a->drawn_layer != b->drawn_layer) return !a->drawn_layer;
        return state(a->control).z > state(b->control).z;
    });
    for (const Design* d : order) {
        const State& s = state(d->control);
        if (!inside(s, x, y)) continue;
        if (d->control.kind == Kind::loge) {
            // On a point, a band bord_loge wide inside its edge is inert. A hit there returns no
            // control at all rather than falling through to whatever lies behind.
            const bool bord = x < s.left + bord_loge || x >= s.left + s.width - bord_loge ||
                              y < s.top + bord_loge || y >= s.top + s.height - bord_loge;
            if (bord) return std::nullopt;
        }
        // A container's children lie in its own coordinates, the later ones in front.
        const Design* enfant = nullptr;
        for (const Design& e : conception()) {
            if (!e.has_parent || !(e.parent == d->control) || e.widget == Widget::Disc) continue;
            // Children are placed relative to the container, so the pixel is shifted first. For a
            // container at (100, 50), the pixel (130, 70) is tested as (30, 20).
            if (state(e.control).visible && inside(state(e.control), x - s.left, y - s.top)) enfant = &e;
        }
        // With no visible child under the pixel, the container itself is the target.
        return enfant != nullptr ? enfant->control : d->control;
    }
    return std::nullopt;
}

bool MemoryPlatform::click_at(int x, int y) {
    const std::optional<Control> c = control_at(x, y);
    // A pixel with nothing under it gives false, the same answer as a refused click.
    return c && click(*c);
}

void MemoryPlatform::choose(MenuItem m) {
    if (events_ != nullptr && !closed && !ended) events_->menu(m);
}

void MemoryPlatform::scroll_to(int v) {
    // The scroll bar must itself take clicks; set_value then clamps the value and reports only a
    // real change.
    if (!closed && !ended && takes_clicks(Control{Kind::ScrollNiveau})) set_value(Control{Kind::ScrollNiveau}, v);
}

// Each pass picks the enabled timer due earliest within the span, and a tie goes to the lower
// timer number. The clock is set to that due time before the tick, and the timer is rescheduled
// before delivery, so a handler that changes or stops the timer overrides the new due time. For
// example, a 100 ms timer due at 100 fires at 100 and 200 under advance(250) from 0, and the clock
// then rests at 250.
void MemoryPlatform::advance(int ms) {
    const long end = now_ + ms;
    for (;;) {
        int next = -1;
        for (int t = 0; t < timer_count; ++t) {
            const TimerState& s = timers_[t];
            if (s.enabled && s.due <= end && (next < 0 || s.due < timers_[next].due)) next = t;
        }
        if (next < 0 || closed || ended) break;
        TimerState& s = timers_[next];
        now_ = s.due;
        s.due += std::max(s.interval, 1);
        if (events_ != nullptr) events_->tick(static_cast<Timer>(next));
    }
    // Even when closing or ending stops the loop early, the clock still lands at the end of the
    // span.
    now_ = end;
}

}  // namespace trivole
