#include "window/accessibilite.h"

#include <algorithm>
#include <array>
#include <utility>

#include "window/mots.h"

namespace trivole::accessibilite {

namespace {

using Type = Object::Type;

// The prompt and the statuses sit in a status bar, where a screen reader's
// "read the status bar" finds them; each status says whose it is by the
// label above it.
constexpr std::array status_bar{ctl::QUOI_FAIRE, ctl::StatutBleu, ctl::StatutRouge};
constexpr std::array<std::pair<Control, Control>, 2> statuses{{
    {ctl::StatutBleu, ctl::LabBLEUS},
    {ctl::StatutRouge, ctl::labROUGES},
}};

bool in_status_bar(Control c) {
    return std::find(status_bar.begin(), status_bar.end(), c) != status_bar.end();
}

Object group(Type t) { return {t}; }

// The exit panel's credits: beside the panel rather than in it, so that a
// screen reader presenting the panel as a dialog tells its question and its
// answers, and not the credits in their place.
constexpr Control credits = ctl::lien;

// A control that a person reads or acts on, on its own.
bool stands_alone(Control c) {
    switch (info(c.kind).role) {
        case Role::button:
        case Role::text:
        case Role::text_box:
        case Role::scroll_bar:
        case Role::dialog: return true;
        default: return false;
    }
}

// The tree, made once from the declarations: each object's children, and
// its parent and rank, so that neither is ever searched for.
struct Tree {
    std::array<std::vector<Object>, object_count> children;
    std::array<std::optional<Object>, object_count> parent;
    std::array<int, object_count> rank{};
    std::vector<Object> all;  // depth first, parents before children
};

std::vector<Object> children_of(const Object& o) {
    std::vector<Object> e;
    switch (o.type) {
        case Type::window:
            e.push_back(group(Type::status_bar));
            for (const Design& d : conception()) {
                if (d.parent || !stands_alone(d.control) || in_status_bar(d.control)) continue;
                // The board, its columns and the signature sit before the buttons.
                if (d.control == ctl::BoutonDepart) {
                    for (Type t : {Type::board, Type::blue_column, Type::red_column, Type::signature})
                        e.push_back(group(t));
                }
                e.push_back(of(d.control));
                if (d.control == ctl::adieu) e.push_back(of(credits));
            }
            break;
        case Type::status_bar:
            for (Control c : status_bar) e.push_back(of(c));
            break;
        case Type::board:
            for (int p = 0; p < nb_cases; ++p) e.push_back(of(ctl::loge(p)));
            break;
        case Type::control:
            for (const Design& d : conception()) {
                if (d.parent == o.control && stands_alone(d.control) && d.control != credits)
                    e.push_back(of(d.control));
            }
            break;
        default: break;
    }
    return e;
}

void grow(Tree& t, const Object& o) {
    t.all.push_back(o);
    std::vector<Object>& e = t.children[number(o)];
    e = children_of(o);
    for (std::size_t i = 0; i < e.size(); ++i) {
        t.parent[number(e[i])] = o;
        t.rank[number(e[i])] = static_cast<int>(i);
        grow(t, e[i]);
    }
}

const Tree& tree() {
    static const Tree t = [] {
        Tree made;
        grow(made, window());
        return made;
    }();
    return t;
}

Rect bounds(const Rect& a, const Rect& b) {
    if (a.width == 0 || a.height == 0) return b;
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    const int right = std::max(a.left + a.width, b.left + b.width);
    const int bottom = std::max(a.top + a.height, b.top + b.height);
    return {left, top, right - left, bottom - top};
}

std::string side(const Fenetre& ui, bool blue) { return ui.text(blue ? ctl::LabBLEUS : ctl::labROUGES); }

// "BLEU : 9 pions en réserve, 0 pion rouge pris".
std::string column(const Fenetre& ui, bool blue) {
    const int taken = ui.record().taken_by(blue);
    return side(ui, blue) + " : " +
           mots::count(ui.record().in_reserve(blue), "pion en réserve", "pions en réserve") + ", " +
           std::to_string(taken) + " " + mots::pieces(blue, taken) + " pris";
}

std::string occupant(const Fenetre& ui, int point) {
    const octet id = ui.piece_on(point);
    if (id == AUCUN) return "vide";
    if (ui.record().takeable(point)) return mots::piece(id) + ", à prendre";
    if (ui.record().chosen_piece() == id) return mots::piece(id) + ", choisi";
    return mots::piece(id);
}

// "pions bleus : cases 3, 8 ; aucun des pions rouges".
std::string pieces(const Fenetre& ui) {
    std::string summary;
    for (const bool blue : {true, false}) {
        std::vector<int> points;
        for (int p = 0; p < nb_cases; ++p) {
            const octet id = ui.piece_on(p);
            if (id != AUCUN && est_rouge(id) != blue) points.push_back(p);
        }
        if (!summary.empty()) summary += " ; ";
        const std::string side_pieces = mots::pieces(!blue, 2);
        summary +=
            points.empty() ? "aucun des " + side_pieces : side_pieces + " : " + points_named(ui, points);
    }
    return summary;
}

// A caption as it is read: its runs of spaces, which only place it on the
// screen, made one.
std::string read_as_one_line(std::string_view caption) {
    std::string s;
    for (const char c : caption) {
        if (c == ' ' && (s.empty() || s.back() == ' ')) continue;
        s += c;
    }
    if (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

}  // namespace

Object window() { return group(Type::window); }
Object status_bar() { return group(Type::status_bar); }
Object of(Control c) { return {Type::control, c}; }

int number(const Object& o) {
    return o.type == Type::control ? control_number(o.control) : control_count + static_cast<int>(o.type);
}

const std::vector<Object>& children(const Object& o) { return tree().children[number(o)]; }
const std::vector<Object>& all() { return tree().all; }
std::optional<Object> parent(const Object& o) { return tree().parent[number(o)]; }
int rank(const Object& o) { return tree().rank[number(o)]; }

std::vector<int> path(const Object& o) {
    std::vector<int> ranks;
    for (std::optional<Object> here = o; here && parent(*here); here = parent(*here))
        ranks.push_back(rank(*here));
    std::reverse(ranks.begin(), ranks.end());
    return ranks;
}

Role role(const Object& o) {
    switch (o.type) {
        case Type::window: return Role::window;
        case Type::status_bar: return Role::status_bar;
        case Type::board: return Role::list;
        case Type::blue_column:
        case Type::red_column: return Role::text;
        case Type::signature: return Role::picture;
        case Type::control: break;
    }
    return info(o.control.kind).role;
}

std::string name(const Fenetre& ui, const Object& o) {
    switch (o.type) {
        case Type::window: return read_as_one_line(titre_fenetre());
        case Type::status_bar: return {};
        case Type::board: return "plateau";
        case Type::blue_column: return column(ui, true);
        case Type::red_column: return column(ui, false);
        case Type::signature: {
            std::string word;
            for (int k = 0; k < info(Kind::nom).count; ++k) word += ui.text(ctl::nom(k));
            return word;
        }
        case Type::control: break;
    }
    const Control c = o.control;
    if (c.kind == Kind::loge) return "case " + point_number(ui, c.index) + ", " + occupant(ui, c.index);
    // The level's box and bar are named by the label above them.
    if (c == ctl::Niveau || c == ctl::ScrollNiveau) return ui.text(ctl::labNiveau);
    // The exit panel is named by its question.
    if (c == ctl::adieu) return ui.text(ctl::Text1);
    for (const auto& [status, label] : statuses) {
        if (c == status) return ui.text(label) + " : " + ui.text(c);
    }
    return ui.text(c);
}

std::string value(const Fenetre& ui, const Object& o) {
    if (o.type != Type::control) return {};
    switch (info(o.control.kind).role) {
        case Role::text_box: return ui.text(o.control);
        case Role::scroll_bar: return std::to_string(ui.value(o.control));
        default: return {};
    }
}

std::string description(const Fenetre& ui, const Object& o) {
    if (o.type == Type::board) return pieces(ui);
    if (o.type != Type::control) return {};
    const Control c = o.control;
    if (c.kind == Kind::loge) {
        // Each neighbour by the arrow that leads to it, always in the same
        // order: up, down, left, right.
        std::string neighbours;
        for (const Direction d : {Direction::up, Direction::down, Direction::left, Direction::right}) {
            for (int k = 0; k < nb_voisins_max && geometrie.voisins[k][c.index] != AUCUN; ++k) {
                const int q = geometrie.voisins[k][c.index];
                if (ui.direction(c.index, q) != d) continue;
                neighbours +=
                    std::string(neighbours.empty() ? "" : ", ") + way(d) + " : " + point_number(ui, q);
            }
        }
        return neighbours;
    }
    // The exit panel's answers, as a dialog's are told.
    if (c == ctl::adieu) return ui.text(ctl::BoutonOUI) + " ou " + ui.text(ctl::BoutonAnnul);
    // The box only shows the level, which its bar sets: a word, for it is
    // passed by Tab.
    if (c == ctl::Niveau) return "réglé par la barre";
    // Tab passes the bar at every round between games: a short word of
    // what its values mean; the help tells each level.
    if (c == ctl::ScrollNiveau) return "de 0 (au hasard) à 3 (le plus fort)";
    // A bubble's text as it is read: its spaces only place it in the bubble.
    return read_as_one_line(info(c.kind).tip);
}

States states(const Fenetre& ui, const Object& o) {
    States e;
    if (o.type != Type::control) return e;
    const Control c = o.control;
    e.invisible = !ui.effectively_visible(c);
    e.disabled = !ui.effectively_enabled(c);
    e.focusable = Fenetre::focusable(c);
    e.focused = ui.focus() == c;
    if (c.kind == Kind::loge) {
        e.selectable = true;
        const octet chosen = ui.record().chosen_piece();
        e.selected = chosen != AUCUN && ui.piece_on(c.index) == chosen;
    }
    return e;
}

Rect area(const Fenetre& ui, const Object& o) {
    Rect r{0, 0, 0, 0};
    switch (o.type) {
        case Type::window: return {0, 0, fenetre_largeur, fenetre_hauteur};
        case Type::blue_column:
        case Type::red_column: {
            const bool small = ui.small_layout();
            const int size = taille_pion(small);
            const int left = o.type == Type::blue_column ? colonne_gauche : colonne_droite(small);
            return {left, haut_de_case(0, small), size,
                    haut_de_case(pions_par_camp - 1, small) + size - haut_de_case(0, small)};
        }
        case Type::signature:
            for (int k = 0; k < info(Kind::nom).count; ++k) r = bounds(r, ui.area(ctl::nom(k)));
            return r;
        case Type::control: return ui.area(o.control);
        default:
            for (const Object& e : children(o)) r = bounds(r, area(ui, e));
            return r;
    }
}

std::optional<Object> child_at(const Fenetre& ui, const Object& o, int x, int y) {
    for (const Object& e : children(o)) {
        if (states(ui, e).invisible || !area(ui, e).contains(x, y)) continue;
        const bool a_group = e.type == Type::status_bar || e.type == Type::board;
        if (!a_group || child_at(ui, e, x, y)) return e;
    }
    return std::nullopt;
}

bool pressable(const Fenetre& ui, const Object& o) {
    if (o.type != Type::control) return false;
    const Role r = info(o.control.kind).role;
    return (r == Role::button || r == Role::point) && ui.takes_clicks(o.control);
}

std::optional<Object> focused(const Fenetre& ui) {
    if (const std::optional<Control> c = ui.focus()) return of(*c);
    return std::nullopt;
}

const char* way(Direction d) {
    switch (d) {
        case Direction::up: return "haut";
        case Direction::down: return "bas";
        case Direction::left: return "gauche";
        case Direction::right: return "droite";
    }
    return "";
}

std::string point_number(const Fenetre& ui, int point) { return ui.text(ctl::labloge(point)); }

std::string points_named(const Fenetre& ui, const std::vector<int>& points) {
    std::string named = points.size() > 1 ? "cases" : "case";
    for (const int p : points) named += (p == points.front() ? " " : ", ") + point_number(ui, p);
    return named;
}

std::string board_summary(const Fenetre& ui) {
    return pieces(ui) + " ; " + column(ui, true) + " ; " + column(ui, false);
}

}  // namespace trivole::accessibilite
