#include "window/fenetre.h"

#include <algorithm>

#include "window/trait.h"

namespace trivole {

namespace {
bool dedans(const Rect& r, int x, int y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Sets a property; false when it already had that value, so that nothing is
// shown again for nothing.
template <typename T, typename U>
bool remplacer(T& propriete, const U& valeur) {
    if (propriete == valeur) return false;
    propriete = valeur;
    return true;
}
}  // namespace

Fenetre::Fenetre(Services& systeme) : systeme_(systeme), controles_(control_count), enfants_(control_count) {
    for (const Design& d : conception()) {
        Etat& s = at(d.control);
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
        s.z = ++prochain_z_;
        if (d.parent) {
            enfants_[control_number(*d.parent)].push_back(d.control);
        } else {
            ordre_.push_back(d.control);
        }
    }
    // The table lists the drawn layer first; it stays behind whatever is raised.
    std::stable_partition(ordre_.begin(), ordre_.end(), [](Control c) { return conception(c).drawn_layer; });
}

template <typename Changement>
void Fenetre::changer(Control c, Changement&& changement) {
    const Rect avant = zone(c);
    if (!changement(at(c))) return;
    if (observateur_ != nullptr) observateur_->controle_change(c, avant);
}

Rect Fenetre::zone(Control c) const {
    const Etat& s = state(c);
    Rect r{s.left, s.top, s.width, s.height};
    if (const auto& parent = conception(c).parent) {
        const Etat& p = state(*parent);
        r.left += p.left;
        r.top += p.top;
    }
    return r;
}

void Fenetre::set_text(Control c, std::string_view t) {
    changer(c, [&](Etat& s) { return remplacer(s.text, t); });
}
std::string Fenetre::text(Control c) const { return state(c).text; }

void Fenetre::set_visible(Control c, bool v) {
    changer(c, [&](Etat& s) { return remplacer(s.visible, v); });
}
bool Fenetre::visible(Control c) const { return state(c).visible; }

void Fenetre::set_enabled(Control c, bool e) {
    changer(c, [&](Etat& s) { return remplacer(s.enabled, e); });
}
bool Fenetre::enabled(Control c) const { return state(c).enabled; }

void Fenetre::move(Control c, int left, int top) { move(c, left, top, state(c).width, state(c).height); }

void Fenetre::move(Control c, int left, int top, int width, int height) {
    changer(c, [&](Etat& s) {
        return remplacer(s.left, left) | remplacer(s.top, top) | remplacer(s.width, width) |
               remplacer(s.height, height);
    });
}

int Fenetre::left(Control c) const { return state(c).left; }
int Fenetre::top(Control c) const { return state(c).top; }

void Fenetre::bring_to_front(Control c) {
    changer(c, [&](Etat& s) {
        s.z = ++prochain_z_;
        if (conception(c).parent) return true;
        // In front of its own layer: the drawn labels and shapes stay behind
        // the window's controls whatever is raised.
        const auto it = std::find(ordre_.begin(), ordre_.end(), c);
        const bool dessine = conception(c).drawn_layer;
        const auto fin = dessine ? std::partition_point(ordre_.begin(), ordre_.end(),
                                                        [](Control o) { return conception(o).drawn_layer; })
                                 : ordre_.end();
        std::rotate(it, it + 1, fin);
        return true;
    });
}

void Fenetre::set_back_color(Control c, Couleur k) {
    changer(c, [&](Etat& s) { return remplacer(s.back, k); });
}
void Fenetre::set_fore_color(Control c, Couleur k) {
    changer(c, [&](Etat& s) { return remplacer(s.fore, k); });
}
void Fenetre::set_fill_color(Control c, Couleur k) {
    changer(c, [&](Etat& s) { return remplacer(s.fill, k); });
}
Couleur Fenetre::fill_color(Control c) const { return state(c).fill; }
void Fenetre::set_border_color(Control c, Couleur k) {
    changer(c, [&](Etat& s) { return remplacer(s.border, k); });
}
void Fenetre::set_font_name(Control c, std::string_view n) {
    changer(c, [&](Etat& s) { return remplacer(s.font_name, n); });
}
void Fenetre::set_font_size(Control c, double points) {
    changer(c, [&](Etat& s) { return remplacer(s.font_size, points); });
}

void Fenetre::set_value(Control c, int v) {
    // The scroll bar's range is 0 to 3, and only a change of value is reported.
    if (c.kind == Kind::ScrollNiveau) v = std::clamp(v, 0, 3);
    bool change = false;
    changer(c, [&](Etat& s) { return change = remplacer(s.value, v); });
    if (change && c.kind == Kind::ScrollNiveau && events_ != nullptr) events_->scroll_changed(v);
}

int Fenetre::value(Control c) const { return state(c).value; }

void Fenetre::draw_line(int x1, int y1, int x2, int y2, Couleur k) {
    traits_.push_back({x1, y1, x2, y2, k});
    if (observateur_ != nullptr) {
        const int gauche = std::min(x1, x2), haut = std::min(y1, y2);
        observateur_->surface_changee(
            {gauche, haut, std::max(x1, x2) - gauche + 1, std::max(y1, y2) - haut + 1});
    }
}

Couleur Fenetre::pixel(int x, int y) const {
    if (x < 0 || x >= fenetre_largeur || y < 0 || y >= fenetre_hauteur) return 0;
    return pixels({x, y, 1, 1}).front();
}

std::vector<Couleur> Fenetre::pixels(const Rect& r) const {
    std::vector<Couleur> zone(static_cast<std::size_t>(r.width) * r.height, systeme::active_border);
    const auto poser = [&](int x, int y, int jusqu_a, Couleur k) {  // from x to jusqu_a on row y
        auto debut = zone.begin() + static_cast<std::ptrdiff_t>(y - r.top) * r.width - r.left;
        std::fill(debut + std::max(x, r.left), debut + std::min(jusqu_a, r.left + r.width - 1) + 1, k);
    };
    // The lines in the order drawn, each over those before it.
    for (const Trait& t : traits_) {
        const int gauche = std::min(t.x1, t.x2), droite = std::max(t.x1, t.x2);
        const int haut = std::min(t.y1, t.y2), bas = std::max(t.y1, t.y2);
        if (droite < r.left || gauche >= r.left + r.width || bas < r.top || haut >= r.top + r.height)
            continue;
        if (t.x1 == t.x2 || t.y1 == t.y2) {
            for (int y = std::max(haut, r.top); y <= std::min(bas, r.top + r.height - 1); ++y) {
                poser(gauche, y, droite, t.couleur);
            }
        } else {
            pour_chaque_pixel(t.x1, t.y1, t.x2, t.y2, [&](int x, int y) {
                if (dedans(r, x, y)) poser(x, y, x, t.couleur);
            });
        }
    }
    return zone;
}

void Fenetre::popup_menu() {
    ++menus_popped;
    if (observateur_ != nullptr) observateur_->menu_demande();
}

void Fenetre::set_checked(MenuItem m, bool on) {
    if (!remplacer(coches_[static_cast<int>(m)], on)) return;
    if (observateur_ != nullptr) observateur_->coche_changee(m);
}

bool Fenetre::checked(MenuItem m) const { return coches_[static_cast<int>(m)]; }

void Fenetre::connect(Events* events) {
    events_ = events;
    systeme_.connect(events);
}

void Fenetre::set_interval(Timer t, int ms) { systeme_.set_interval(t, ms); }

void Fenetre::set_timer_enabled(Timer t, bool on) {
    if (on && (ferme_ || termine_)) return;
    systeme_.set_timer_enabled(t, on);
}

bool Fenetre::timer_enabled(Timer t) const { return systeme_.timer_enabled(t); }
void Fenetre::message_box(std::string_view text, std::string_view title) {
    systeme_.message_box(text, title);
}
void Fenetre::beep() { systeme_.beep(); }
std::string Fenetre::program_name() const { return systeme_.program_name(); }

std::string Fenetre::read_setting(std::string_view application, std::string_view section,
                                  std::string_view key, std::string_view fallback) {
    return systeme_.read_setting(application, section, key, fallback);
}

void Fenetre::save_setting(std::string_view application, std::string_view section, std::string_view key,
                           std::string_view value) {
    systeme_.save_setting(application, section, key, value);
}

bool Fenetre::write_lines(std::string_view path, FileMode mode, const std::vector<std::string>& lines) {
    return systeme_.write_lines(path, mode, lines);
}

bool Fenetre::start_program(std::string_view program, const std::vector<std::string>& arguments) {
    return systeme_.start_program(program, arguments);
}

int Fenetre::screen_width_twips() const { return systeme_.screen_width_twips(); }

void Fenetre::arreter_timers() {
    for (int t = 0; t < timer_count; ++t) systeme_.set_timer_enabled(static_cast<Timer>(t), false);
}

void Fenetre::fermer() {
    if (ferme_ || termine_) return;
    ferme_ = true;
    arreter_timers();
    if (events_ != nullptr) events_->unload();
}

void Fenetre::close_window() {
    fermer();
    systeme_.close_window();
}

void Fenetre::end_program() {
    termine_ = true;
    arreter_timers();
    systeme_.end_program();
}

std::optional<Control> Fenetre::control_at(int x, int y) const {
    const auto fait_ecran = [](Control c) { return is_shape(conception(c).widget); };
    for (auto it = ordre_.rbegin(); it != ordre_.rend(); ++it) {
        const Etat& s = state(*it);
        if (!s.visible || fait_ecran(*it) || !dedans(zone(*it), x, y)) continue;
        if (it->kind == Kind::loge) {
            const bool bord = x < s.left + bord_loge || x >= s.left + s.width - bord_loge ||
                              y < s.top + bord_loge || y >= s.top + s.height - bord_loge;
            if (bord) return std::nullopt;
        }
        // A container's children lie in its own coordinates, the later ones in front.
        const std::vector<Control>& enfants = enfants_[control_number(*it)];
        for (auto e = enfants.rbegin(); e != enfants.rend(); ++e) {
            if (state(*e).visible && !fait_ecran(*e) && dedans(zone(*e), x, y)) return *e;
        }
        return *it;
    }
    return std::nullopt;
}

bool Fenetre::takes_clicks(Control c) const {
    if (ferme_ || termine_) return false;
    const Design& d = conception(c);
    if (is_shape(d.widget)) return false;
    const Etat& s = state(c);
    if (!s.visible || !s.enabled) return false;
    return !d.parent || takes_clicks(*d.parent);
}

bool Fenetre::click(Control c) {
    if (!takes_clicks(c) || events_ == nullptr) return false;
    events_->click(c);
    return true;
}

bool Fenetre::click_at(int x, int y) {
    const std::optional<Control> c = control_at(x, y);
    return c && click(*c);
}

void Fenetre::choose(MenuItem m) {
    if (events_ != nullptr && !ferme_ && !termine_) events_->menu(m);
}

void Fenetre::scroll_to(int v) {
    if (takes_clicks(ctl::ScrollNiveau)) set_value(ctl::ScrollNiveau, v);
}

void Fenetre::saisir(Control c, std::string_view t) {
    if (takes_clicks(c)) set_text(c, t);
}

}  // namespace trivole
