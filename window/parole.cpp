#include "window/parole.h"

#include <algorithm>
#include <utility>

#include "window/controles.h"
#include "window/mots.h"

namespace trivole {

namespace acc = accessibilite;

namespace {

// A text as it is read: without what surrounds it only to place it (the
// spaces of a text box, the stars round a banner).
std::string trimmed(std::string_view s, std::string_view around = " ") {
    const std::size_t start = s.find_first_not_of(around);
    if (start == std::string_view::npos) return {};
    return std::string(s.substr(start, s.find_last_not_of(around) + 1 - start));
}

const ToldControl* row_of(Control c) {
    const auto row = std::find_if(told_controls.begin(), told_controls.end(),
                                  [&](const ToldControl& r) { return r.control == c; });
    return row != told_controls.end() ? &*row : nullptr;
}

bool shown(const Told::Entry& e) { return !e.states.invisible && !e.states.disabled; }

// The objects the view paints: the level's box and bar are real widgets,
// which tell their own changes.
bool painted(const acc::Object& o) {
    return o.type != acc::Object::Type::control || !info(o.control.kind).real;
}

std::vector<Change> changes(const Told& before, const Told& now) {
    std::vector<Change> found;
    for (const acc::Object& o : acc::all()) {
        if (o == acc::window() || !painted(o)) continue;
        const Told::Entry& b = before.of(o);
        const Told::Entry& n = now.of(o);
        Change c{o, false, false, false, false, false, false, {}};
        c.shown = b.states.invisible && !n.states.invisible;
        c.hidden = !b.states.invisible && n.states.invisible;
        c.renamed = b.name != n.name;
        c.disabled = b.states.disabled != n.states.disabled;
        c.selected = b.states.selected != n.states.selected;
        c.focused = b.states.focused != n.states.focused;
        if (c.renamed) c.was = b.name;
        if (c.shown || c.hidden || c.renamed || c.disabled || c.selected || c.focused) found.push_back(c);
    }
    return found;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string said;
    for (const std::string& l : lines) said += (said.empty() ? "" : "\n") + l;
    return said;
}

}  // namespace

// ---- The memory.

Told Told::now(const Fenetre& ui) {
    Told t;
    for (const acc::Object& o : acc::all())
        t.of(o) = {acc::name(ui, o), acc::value(ui, o), acc::states(ui, o)};
    t.chosen = ui.record().chosen_piece();
    for (int p = 0; p < nb_cases; ++p) {
        t.pieces[p] = ui.piece_on(p);
        if (ui.record().takeable(p)) t.takeable.push_back(p);
        if (t.chosen != AUCUN && t.pieces[p] == t.chosen) t.chosen_on = p;
    }
    return t;
}

// ---- The rule.

Parole::Parole(Fenetre& ui) : ui_(ui), told_(Told::now(ui)) { ui_.add_observer(this); }

Parole::~Parole() { ui_.remove_observer(this); }

void Parole::add_listener(Listener* l) { listeners_.push_back(l); }

void Parole::remove_listener(Listener* l) { std::erase(listeners_, l); }

std::string Parole::as_told(std::string_view line) {
    if (line.substr(0, 1) == "=") return {};
    return trimmed(line, "* ");
}

std::string Parole::words(const ToldControl& row, const Told& t) const {
    const Told::Entry& e = t.of(acc::of(row.control));
    switch (row.words) {
        case Words::name: return trimmed(e.name);
        case Words::name_while_shown: return shown(e) ? trimmed(e.name) : std::string();
        case Words::level: return e.name + " : " + e.value;
    }
    return {};
}

void Parole::add(Event e) {
    e.after_notice = notice_in_step_;
    e.after_box = after_box_;
    // A control is told where it last changed, as it then is.
    if (e.what == What::control) {
        std::erase_if(step_,
                      [&](const Event& o) { return o.what == What::control && o.control == e.control; });
    }
    step_.push_back(std::move(e));
}

void Parole::control_changed(Control c, const Rect&) {
    if (row_of(c) == nullptr) return;
    if (c == ctl::J_ai_confisque && ui_.effectively_visible(c)) notice_in_step_ = true;
    add({What::control, {}, {}, c, {}, {}});
}

void Parole::check_changed(MenuItem m) { add({What::check, {}, {}, {}, m, {}}); }

// Where the pieces stand is told the first time the keyboard enters the
// board in a game; R tells it again.
void Parole::focus_changed(std::optional<Control> before) {
    const auto on_board = [](std::optional<Control> c) { return c && c->kind == Kind::loge; };
    if (on_board(ui_.focus()) && !on_board(before) && !board_told_)
        add({What::entered_board, {}, {}, {}, {}, {}});
}

void Parole::reported(const std::vector<std::string>& lines, News news) {
    if (news == News::game) {
        board_told_ = false;
        last_moves_.clear();
    }
    for (const std::string& l : lines) add({What::line, l, news, {}, {}, {}});
}

void Parole::asked(Question q) { add({What::question, {}, {}, {}, {}, q}); }

// A screen reader reads the window as it first shows, but for its prompt:
// unless something has been told since, the prompt is.
void Parole::window_shown() {
    if (std::exchange(window_shown_, true) || announcements_ > 0) return;
    told_.of(acc::of(ctl::QUOI_FAIRE)).name.clear();
    add({What::control, {}, {}, ctl::QUOI_FAIRE, {}, {}});
}

void Parole::menu_opening() {
    add({What::menu, {}, {}, {}, {}, {}});
    now_ = true;
}

// The prompt that shows as a box opens says what the box says.
void Parole::box_opening() { box_news_ = now_ = true; }

void Parole::box_closed() { after_box_ = true; }

bool Parole::step_has(News news) const {
    return std::any_of(step_.begin(), step_.end(),
                       [&](const Event& e) { return e.what == What::line && e.news == news; });
}

void Parole::tell_line(const Event& e, std::vector<std::string>& lines) const {
    const bool said_by_box = e.news == News::none_takeable || e.news == News::end;
    if ((said_by_box && e.after_box) || (e.news == News::capture && e.after_notice)) return;
    if (std::string l = as_told(e.line); !l.empty()) lines.push_back(std::move(l));
}

void Parole::tell_control(Control c, const Told& now, std::vector<std::string>& lines) {
    const ToldControl& row = *row_of(c);
    const std::string before = words(row, told_), after = words(row, now);
    told_.of(acc::of(c)) = now.of(acc::of(c));
    if (after == before) return;
    const bool own_widget = ui_.focus() == ctl::Niveau || ui_.focus() == ctl::ScrollNiveau;
    if ((row.words == Words::level && own_widget) || (c == ctl::QUOI_FAIRE && box_news_)) return;
    if (!after.empty()) {
        if (!row.shows_itself) lines.push_back(after);
    } else if (!row.gone.empty()) {
        lines.emplace_back(row.gone);
    }
}

void Parole::tell_selection(const Told& now, std::vector<std::string>& lines) const {
    if (now.chosen == told_.chosen) return;
    if (now.chosen != AUCUN) {
        lines.push_back(piece_at(now.chosen_on) + " choisi, " + reach(now.chosen_on));
    } else if (ui_.piece_on(told_.chosen_on) == told_.chosen) {
        // Still where it was chosen: let go of, not moved.
        lines.push_back(piece_at(told_.chosen_on) + " lâché");
    }
}

std::string Parole::piece_at(int point) const {
    return mots::piece(ui_.piece_on(point)) + " de la case " + acc::point_number(ui_, point);
}

void Parole::tell_capture_choices(const Told& now, std::vector<std::string>& lines) {
    if (!now.takeable.empty() && told_.takeable.empty()) {
        const int n = static_cast<int>(now.takeable.size());
        lines.push_back(mots::pieces(true, n) + " à prendre : " + acc::points_named(ui_, now.takeable));
    }
    told_.takeable = now.takeable;
}

// Where the chosen piece may go, as a sighted player sees the empty points
// beside it: "vers 2 ou 4"; "vers toute case vide" when it jumps; "bloqué".
std::string Parole::reach(int from) const {
    if (ui_.record().jumps()) return "vers toute case vide";
    std::vector<int> empty;
    for (int k = 0; k < nb_voisins_max && geometrie.voisins[k][from] != AUCUN; ++k) {
        const int q = geometrie.voisins[k][from];
        if (ui_.piece_on(q) == AUCUN) empty.push_back(q);
    }
    if (empty.empty()) return "bloqué";
    std::sort(empty.begin(), empty.end());
    std::string told = "vers";
    for (std::size_t i = 0; i < empty.size(); ++i) {
        told += (i == 0 ? " " : i + 1 == empty.size() ? " ou " : ", ") + acc::point_number(ui_, empty[i]);
    }
    return told;
}

// The moves and captures of a step, as the report wrote them, are the last
// moves until another step has some.
void Parole::remember_moves(const std::vector<std::string>& silent) {
    std::vector<std::string> moves;
    for (const Event& e : step_) {
        const bool on_board = e.news == News::move || e.news == News::capture;
        if (e.what == What::line && on_board && !as_told(e.line).empty()) moves.push_back(as_told(e.line));
    }
    moves.insert(moves.end(), silent.begin(), silent.end());
    if (!moves.empty()) last_moves_ = std::move(moves);
}

// A piece that left the board with no line of the report to tell it: the
// capture that ends a game, which the box after it tells only by its count.
std::vector<std::string> Parole::silent_captures(const Told& now) const {
    std::vector<std::string> lines;
    if (notice_in_step_ || step_has(News::capture) || step_has(News::game)) return lines;
    for (int p = 0; p < nb_cases; ++p) {
        const octet id = told_.pieces[p];
        if (id == AUCUN || std::find(now.pieces.begin(), now.pieces.end(), id) != now.pieces.end()) continue;
        lines.push_back("le pion de la case " + acc::point_number(ui_, p) + " est confisqué.");
    }
    return lines;
}

void Parole::answer(Question q, const Told& now, std::vector<std::string>& lines) {
    switch (q.what) {
        case Question::What::summary: {
            lines.push_back(acc::board_summary(ui_));
            for (const Control status : {ctl::StatutBleu, ctl::StatutRouge})
                lines.push_back(words(*row_of(status), now));
            if (now.chosen != AUCUN) lines.push_back(piece_at(now.chosen_on) + " choisi");
            told_.of(acc::of(ctl::QUOI_FAIRE)) = now.of(acc::of(ctl::QUOI_FAIRE));
            if (std::string w = words(*row_of(ctl::QUOI_FAIRE), now); !w.empty())
                lines.push_back(std::move(w));
            board_told_ = true;
            return;
        }
        case Question::What::no_line:
            lines.push_back(std::string("pas de case en ") + acc::way(q.way));
            return;
        case Question::What::lines:
            for (int k = 0; k < 2 && ui_.focus(); ++k)
                lines.push_back(line_through(geometrie.trivoles_de_case[k][ui_.focus()->index]));
            return;
        case Question::What::last_moves: {
            if (last_moves_.empty()) lines.emplace_back("aucun coup");
            lines.insert(lines.end(), last_moves_.begin(), last_moves_.end());
            if (std::string w = words(*row_of(ctl::QUOI_FAIRE), now); !w.empty())
                lines.push_back(std::move(w));
            return;
        }
        case Question::What::unknown_point:
            lines.push_back("pas de case " + std::to_string(q.number));
            return;
        case Question::What::not_here: lines.emplace_back("sur le plateau seulement"); return;
    }
}

// "trivole 5 : 3 bleu, 4 vide, 5 rouge": the line's number as the window
// shows it, and each point along it as the window draws them, left to
// right or top to bottom, with what stands on it.
std::string Parole::line_through(int t) const {
    std::array<int, cases_par_trivole> points{};
    for (int k = 0; k < cases_par_trivole; ++k) points[k] = geometrie.trivoles[k][t];
    std::sort(points.begin(), points.end(), [&](int a, int b) {
        const Rect ra = ui_.area(ctl::loge(a)), rb = ui_.area(ctl::loge(b));
        return std::pair(ra.left, ra.top) < std::pair(rb.left, rb.top);
    });
    std::string told = "trivole " + ui_.text(ctl::labchar(t)) + " :";
    for (const int p : points) {
        const octet id = ui_.piece_on(p);
        told += (p == points.front() ? " " : ", ") + acc::point_number(ui_, p) + " " +
                (id == AUCUN     ? "vide"
                 : est_rouge(id) ? "rouge"
                                 : "bleu");
    }
    return told;
}

int Parole::rank(const Event& e) {
    switch (e.what) {
        case What::line: return 0;
        case What::control: return e.control == ctl::J_ai_confisque ? 0 : 1;
        case What::check: return 1;
        default: return 2;
    }
}

void Parole::tell(const Event& e, const Told& now, std::vector<std::string>& lines) {
    switch (e.what) {
        case What::line: tell_line(e, lines); return;
        case What::control:
            tell_control(e.control, now, lines);
            if (e.control == ctl::QUOI_FAIRE) tell_capture_choices(now, lines);
            return;
        case What::check: {
            const auto& item = conception_menu[static_cast<std::size_t>(e.item)];
            lines.push_back(std::string(item.caption) + (ui_.checked(e.item) ? " : coché" : " : non coché"));
            return;
        }
        case What::entered_board:
            // A game that starts in the same step tells the board itself.
            if (!step_has(News::game)) lines.push_back(acc::board_summary(ui_));
            board_told_ = true;
            return;
        case What::question: answer(e.question, now, lines); return;
        case What::menu: lines.push_back("menu " + std::string(titre_menu)); return;
    }
}

void Parole::step_ended() {
    // The computer's move under way: its step goes on until the piece lands.
    if (ui_.record().moving() && !now_) return;
    Told now = Told::now(ui_);
    std::vector<Change> changed = changes(told_, now);
    const std::vector<std::string> silent = silent_captures(now);
    std::vector<std::string> lines;
    tell_selection(now, lines);
    for (int r = 0; r < 3; ++r) {
        for (const Event& e : step_) {
            if (rank(e) == r) tell(e, now, lines);
        }
        if (r == 0) lines.insert(lines.end(), silent.begin(), silent.end());
    }
    tell_capture_choices(now, lines);

    remember_moves(silent);
    Step step{++steps_, joined(lines), std::move(changed)};
    // A chosen piece is let go of where it was chosen, wherever it went since.
    if (now.chosen == told_.chosen) now.chosen_on = told_.chosen_on;
    told_ = std::move(now);
    step_.clear();
    notice_in_step_ = after_box_ = box_news_ = now_ = false;
    if (!step.announcement.empty()) {
        ++announcements_;
        announcement_ = step.announcement;
    }
    for (Listener* l : listeners_) l->told(step);
}

void Parole::all_told() {
    step_.clear();
    notice_in_step_ = after_box_ = box_news_ = now_ = false;
    told_ = Told::now(ui_);
}

}  // namespace trivole
