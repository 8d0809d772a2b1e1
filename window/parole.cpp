#include "window/parole.h"

#include <algorithm>

#include "window/accessibilite.h"
#include "window/controles.h"
#include "window/fenetre.h"

namespace trivole {

namespace {

// A text as it is read: without what surrounds it only to place it (the
// spaces of a text box, the stars round a banner).
std::string trimmed(std::string_view s, std::string_view around = " ") {
    const std::size_t debut = s.find_first_not_of(around);
    if (debut == std::string_view::npos) return {};
    return std::string(s.substr(debut, s.find_last_not_of(around) + 1 - debut));
}

std::string name_of(const Fenetre& ui, Control c) { return accessibilite::name(ui, accessibilite::of(c)); }

// The controls whose changes are told.
bool watched(Control c) {
    switch (c.kind) {
        case Kind::QUOI_FAIRE:
        case Kind::StatutBleu:
        case Kind::StatutRouge:
        case Kind::J_ai_confisque:
        case Kind::Niveau: return true;
        default: return info(c.kind).role == Role::panel;
    }
}

bool shown(const Fenetre& ui, Control c) { return ui.effectively_visible(c); }
bool panel_open(const Fenetre& ui, Control panel) {
    return shown(ui, panel) && ui.effectively_enabled(panel);
}

// The points whose piece the person may take now.
std::vector<int> takeable(const Fenetre& ui) {
    std::vector<int> points;
    const BoardRecord* r = ui.record();
    for (int p = 0; p < nb_cases && r != nullptr; ++p) {
        if (r->takeable(p)) points.push_back(p);
    }
    return points;
}

octet where(const Fenetre& ui, octet piece) {
    for (int p = 0; p < nb_cases; ++p) {
        if (ui.piece_on(p) == piece) return static_cast<octet>(p);
    }
    return AUCUN;
}

// "pion bleu de la case 7".
std::string named_piece(const Fenetre& ui, int point) {
    return std::string(est_rouge(ui.piece_on(point)) ? "pion rouge" : "pion bleu") + " de la case " +
           ui.text(ctl::labloge(point));
}

}  // namespace

std::string Parole::as_told(std::string_view line) {
    if (line.substr(0, 1) == "=") return {};
    return trimmed(line, "* ");
}

void Parole::add(Event e) {
    // A control is told where it last changed, as it then is.
    if (e.what == What::control) {
        std::erase_if(step_,
                      [&](const Event& o) { return o.what == What::control && o.control == e.control; });
    }
    step_.push_back(std::move(e));
}

void Parole::reported(const std::vector<std::string>& lines, News news) {
    for (const std::string& l : lines) add({What::line, l, news, {}});
}

void Parole::changed(const Fenetre& ui, Control c) {
    if (!watched(c)) return;
    if (c == ctl::J_ai_confisque && shown(ui, c)) notice_in_step_ = true;
    add({What::control, {}, {}, c});
}

void Parole::focus_moved(const Fenetre& ui, std::optional<Control> before) {
    const std::optional<Control> now = ui.focus();
    const auto on_board = [](std::optional<Control> c) { return c && c->kind == Kind::loge; };
    if (on_board(now) && !on_board(before)) add({What::summary, {}, {}, {}});
}

void Parole::summary_asked() { add({What::summary_and_prompt, {}, {}, {}}); }

void Parole::menu_opened() { add({What::menu, {}, {}, {}}); }

void Parole::box_opening(const Fenetre& ui) {
    // The prompt that shows as a box opens says what the box says.
    told_.prompt = trimmed(ui.text(ctl::QUOI_FAIRE));
    std::erase_if(step_,
                  [](const Event& e) { return e.what == What::control && e.control == ctl::QUOI_FAIRE; });
}

void Parole::box_closed() { after_box_ = true; }

void Parole::tell_selection(const Fenetre& ui, std::vector<std::string>& lines) {
    const BoardRecord* r = ui.record();
    const octet chosen = r != nullptr ? r->chosen_piece() : AUCUN;
    if (chosen == told_.chosen) return;
    if (chosen != AUCUN) {
        const octet p = where(ui, chosen);
        if (p != AUCUN) {
            lines.push_back(named_piece(ui, p) + " choisi");
            told_.chosen_on = p;
        }
    } else if (ui.piece_on(told_.chosen_on) == told_.chosen) {
        // Still where it was chosen: let go of, not moved.
        lines.push_back(named_piece(ui, told_.chosen_on) + " lâché");
    }
    told_.chosen = chosen;
}

void Parole::tell_capture_choices(const Fenetre& ui, std::vector<std::string>& lines) {
    const std::vector<int> points = takeable(ui);
    if (!points.empty() && !told_.capture_awaited) {
        std::string cases;
        for (const int p : points) cases += (cases.empty() ? "" : ", ") + ui.text(ctl::labloge(p));
        lines.push_back(points.size() > 1 ? "pions rouges à prendre : cases " + cases
                                          : "pion rouge à prendre : case " + cases);
    }
    told_.capture_awaited = !points.empty();
}

void Parole::tell(const Fenetre& ui, const Event& e, std::vector<std::string>& lines) {
    switch (e.what) {
        case What::line: {
            const bool said_by_box = e.news == News::none_takeable || e.news == News::end;
            if ((said_by_box && after_box_) || (e.news == News::capture && notice_in_step_)) return;
            if (std::string l = as_told(e.line); !l.empty()) lines.push_back(std::move(l));
            return;
        }
        case What::summary: lines.push_back(accessibilite::board_summary(ui)); return;
        case What::summary_and_prompt:
            lines.push_back(accessibilite::board_summary(ui));
            told_.prompt = trimmed(ui.text(ctl::QUOI_FAIRE));
            if (!told_.prompt.empty()) lines.push_back(told_.prompt);
            return;
        case What::menu: lines.push_back("menu " + std::string(titre_menu)); return;
        case What::control: break;
    }
    const Control c = e.control;
    const std::string text = ui.text(c);
    if (c == ctl::QUOI_FAIRE) {
        if (trimmed(text) != told_.prompt) {
            told_.prompt = trimmed(text);
            if (!told_.prompt.empty()) lines.push_back(told_.prompt);
        }
        tell_capture_choices(ui, lines);
    } else if (c == ctl::StatutBleu || c == ctl::StatutRouge) {
        std::string& told = c == ctl::StatutBleu ? told_.blue_status : told_.red_status;
        if (text != told) lines.push_back(name_of(ui, c));
        told = text;
    } else if (c == ctl::J_ai_confisque) {
        const bool now = shown(ui, c);
        if (now && (!told_.notice_shown || text != told_.notice)) lines.push_back(trimmed(text));
        told_.notice_shown = now;
        told_.notice = text;
    } else if (c == ctl::Niveau) {
        // The level's own widgets, when they have the keyboard, say their value.
        const bool own = ui.focus() == ctl::Niveau || ui.focus() == ctl::ScrollNiveau;
        if (text != told_.level && !own) lines.push_back(name_of(ui, c) + " : " + text);
        told_.level = text;
    } else {
        // The exit panel says what it asks as it opens, as a dialog does,
        // though the keyboard stays on the button that opened it.
        const bool now_open = panel_open(ui, c);
        if (now_open && !told_.panel_open) lines.push_back(name_of(ui, c));
        if (!now_open && told_.panel_open) lines.push_back("Panneau de sortie fermé");
        told_.panel_open = now_open;
    }
}

std::string Parole::take(const Fenetre& ui) {
    std::vector<std::string> lines;
    tell_selection(ui, lines);
    for (const Event& e : step_) tell(ui, e, lines);
    tell_capture_choices(ui, lines);
    forget_step();

    std::string said;
    std::vector<std::string_view> once;
    for (const std::string& l : lines) {
        if (std::find(once.begin(), once.end(), l) != once.end()) continue;
        once.push_back(l);
        said += (said.empty() ? "" : "\n") + l;
    }
    return said;
}

void Parole::forget_step() {
    step_.clear();
    notice_in_step_ = false;
    after_box_ = false;
}

void Parole::all_told(const Fenetre& ui) {
    forget_step();
    told_.prompt = trimmed(ui.text(ctl::QUOI_FAIRE));
    told_.blue_status = ui.text(ctl::StatutBleu);
    told_.red_status = ui.text(ctl::StatutRouge);
    told_.notice = ui.text(ctl::J_ai_confisque);
    told_.notice_shown = shown(ui, ctl::J_ai_confisque);
    told_.level = ui.text(ctl::Niveau);
    told_.panel_open = panel_open(ui, ctl::adieu);
    const BoardRecord* r = ui.record();
    told_.chosen = r != nullptr ? r->chosen_piece() : AUCUN;
    told_.capture_awaited = !takeable(ui).empty();
}

}  // namespace trivole
