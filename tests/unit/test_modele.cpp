// The window model as a view relies on it: what it reports of each change,
// the order it paints in, the control it finds under a pixel, the surface
// kept as the lines drawn on it, and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/memory/services_memoire.h"
#include "window/controles.h"
#include "window/fenetre.h"

namespace trivole::test {
namespace {

using namespace ctl;

struct Changement {
    Control control;
    Rect avant;
    friend bool operator==(const Changement&, const Changement&) = default;
};

class Temoin : public Fenetre::Observer {
public:
    void control_changed(Control c, const Rect& avant) override { changements.push_back({c, avant}); }
    void surface_changed(const Rect& r) override { surfaces.push_back(r); }
    void check_changed(MenuItem m) override { coches.push_back(m); }
    void menu_requested() override { ++menus; }
    void focus_changed(std::optional<Control> avant) override { focus.push_back(avant); }

    std::vector<Changement> changements;
    std::vector<Rect> surfaces;
    std::vector<MenuItem> coches;
    int menus = 0;
    std::vector<std::optional<Control>> focus;  // where the keyboard was before each move
};

class Modele : public ::testing::Test {
protected:
    void SetUp() override { ui.add_observer(&temoin); }
    ServicesMemoire systeme;
    Fenetre ui{systeme};
    Temoin temoin;
};

// A view repaints what a change covered before and what it covers after:
// each change names its control and where it was; setting what is already
// there is no change.
TEST_F(Modele, ChaqueChangementDitOuEtaitLeControle) {
    ui.set_text(QUOI_FAIRE, "Choisissez une case");
    ui.set_text(QUOI_FAIRE, "Choisissez une case");
    ui.move(Bleu(0), 290, 10);
    ui.move(Bleu(0), 290, 10);
    ui.set_fill_color(rondBleu(0), palette::cyan_clair);
    ui.set_checked(MenuItem::mnuCases, false);
    ui.set_checked(MenuItem::mnuCases, false);
    ui.popup_menu();
    const std::vector<Changement> attendus{
        {QUOI_FAIRE, {616, 136, 170, 84}},
        {Bleu(0), {12, 8, 40, 40}},
        // A disc lies in its piece: its place in the window follows the piece.
        {rondBleu(0), {290, 10, 40, 40}},
    };
    EXPECT_EQ(temoin.changements, attendus);
    EXPECT_EQ(temoin.coches, std::vector<MenuItem>{MenuItem::mnuCases});
    EXPECT_EQ(temoin.menus, 1);
    EXPECT_EQ(ui.menus_requested(), 1);
}

// Labels and shapes drawn on the window stay behind its controls whatever
// is raised; a raised control is painted last of its layer.
TEST_F(Modele, LesCalquesTiennentQuoiQuOnLeve) {
    const auto rang = [&](Control c) {
        const auto& o = ui.order();
        return std::find(o.begin(), o.end(), c) - o.begin();
    };
    const auto dernier_dessine = [&] {
        int n = 0;
        for (Control c : ui.order()) n += info(c.kind).drawn ? 1 : 0;
        return n - 1;
    };
    EXPECT_GT(rang(Bleu(0)), rang(loge(23)));  // the pieces start in front of the points
    ui.bring_to_front(LeTrivole(3));
    EXPECT_EQ(rang(LeTrivole(3)), dernier_dessine());
    EXPECT_LT(rang(LeTrivole(3)), rang(loge(0)));
    ui.bring_to_front(loge(0));
    EXPECT_EQ(rang(loge(0)), static_cast<long>(ui.order().size()) - 1);
    EXPECT_GT(ui.stacking(loge(0)), ui.stacking(LeTrivole(3)));
    // Children are not stacked with the window's controls.
    EXPECT_EQ(rang(rondBleu(0)), static_cast<long>(ui.order().size()));
    EXPECT_EQ(ui.children(Bleu(0)), (std::vector<Control>{rondBleu(0), labPion(0)}));
}

// The control in front under a pixel: shapes let the click through to what
// lies behind, a point's sunken border is nobody's, and a control that takes
// no clicks keeps them from what lies behind it.
TEST_F(Modele, LeControleSousUnPixel) {
    ui.set_visible(Bleu(0), true);
    ui.set_enabled(Bleu(0), false);
    ui.move(Bleu(0), 288 + 2, 80 + 2);  // over point 8
    struct Cas {
        const char* quoi;
        int x, y;
        std::optional<Control> attendu;
    } const cas[] = {
        {"a trivole line, nothing behind it", 150, 28, std::nullopt},
        {"point 7, beside its number", 64 + 35, 8 + 35, loge(7)},
        {"point 7's number", 64 + 17, 8 + 15, labloge(7)},
        {"point 7's border", 64 + 1, 8 + 22, std::nullopt},
        {"a disabled piece on point 8", 288 + 22, 80 + 30, Bleu(0)},
        {"a button", 700, 330, BoutonAide},
        {"under the hidden exit panel, point 11", 480, 400, loge(11)},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.quoi);
        EXPECT_EQ(ui.control_at(k.x, k.y), k.attendu);
    }
    EXPECT_FALSE(ui.click_at(288 + 22, 80 + 30));  // neither the piece nor the point behind it
    ui.set_visible(adieu, true);
    EXPECT_EQ(ui.control_at(472 + 80, 344 + 80), BoutonOUI);
}

// The surface keeps the lines drawn on it: each pixel shows the last line
// through it, the window's own colour where none passes; both ends count.
TEST_F(Modele, LaSurfaceGardeSesTraits) {
    ui.draw_line(10, 0, 10, 100, rgb(1, 2, 3));
    ui.draw_line(0, 50, 100, 50, rgb(4, 5, 6));
    ui.draw_line(20, 20, 40, 30, rgb(7, 8, 9));
    ui.draw_line(900, 5, -20, 5, rgb(10, 11, 12));  // beyond both edges
    EXPECT_EQ(temoin.surfaces.front(), (Rect{10, 0, 1, 101}));
    EXPECT_EQ(ui.pixel(10, 0), rgb(1, 2, 3));
    EXPECT_EQ(ui.pixel(10, 100), rgb(1, 2, 3));
    EXPECT_EQ(ui.pixel(10, 50), rgb(4, 5, 6));  // drawn later
    EXPECT_EQ(ui.pixel(10, 5), rgb(10, 11, 12));
    EXPECT_EQ(ui.pixel(11, 40), couleurs_systeme::active_border);
    EXPECT_EQ(ui.pixel(-1, 5), 0u);
    EXPECT_EQ(ui.pixel(fenetre_largeur, 5), 0u);
    // Every pixel, read one by one or all at once, is the same; so is a part read on its own.
    const std::vector<Couleur> tous = ui.pixels({0, 0, fenetre_largeur, fenetre_hauteur});
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            ASSERT_EQ(ui.pixel(x, y), tous[static_cast<std::size_t>(y) * fenetre_largeur + x])
                << x << "," << y;
        }
    }
    const Rect partie{8, 3, 30, 50};
    const std::vector<Couleur> morceau = ui.pixels(partie);
    for (int y = 0; y < partie.height; ++y) {
        for (int x = 0; x < partie.width; ++x) {
            ASSERT_EQ(morceau[static_cast<std::size_t>(y) * partie.width + x],
                      ui.pixel(partie.left + x, partie.top + y))
                << x << "," << y;
        }
    }
    EXPECT_EQ(ui.pixel(20, 20), rgb(7, 8, 9));
    EXPECT_EQ(ui.pixel(40, 30), rgb(7, 8, 9));
}

class Evenements : public Events {
public:
    void click(Control) override { ++clics; }
    void tick(Timer) override { ++ticks; }
    void menu(MenuItem) override {}
    void scroll_changed(int) override {}
    void unload() override { ++dechargements; }
    int clics = 0, ticks = 0, dechargements = 0;
};

// However the window closes, it unloads once, its timers stop and stay
// stopped, and it takes no more clicks; ending the program unloads nothing.
TEST_F(Modele, FermerDechargeUneFoisEtArreteTout) {
    Evenements e;
    ui.connect(&e);
    systeme.connect(&e);
    systeme.set_interval(Timer::ClkNom, 150);
    systeme.set_timer_enabled(Timer::ClkNom, true);
    systeme.close_window();  // the close box, the game, the desktop
    systeme.close_window();
    EXPECT_EQ(e.dechargements, 1);
    EXPECT_TRUE(systeme.window_closed());
    systeme.set_timer_enabled(Timer::ClkNom, true);
    EXPECT_FALSE(systeme.timer_enabled(Timer::ClkNom));
    systeme.advance(1000);
    EXPECT_EQ(e.ticks, 0);
    EXPECT_FALSE(ui.click(BoutonDepart));
    EXPECT_EQ(e.clics, 0);

    ServicesMemoire autre;
    Evenements f;
    autre.connect(&f);
    autre.set_interval(Timer::cadence, 20);
    autre.set_timer_enabled(Timer::cadence, true);
    autre.end_program();
    autre.close_window();
    EXPECT_EQ(f.dechargements, 0);
    EXPECT_TRUE(autre.program_ended());
    EXPECT_FALSE(autre.window_closed());
    EXPECT_FALSE(autre.timer_enabled(Timer::cadence));
    autre.tick_now(Timer::cadence);
    EXPECT_EQ(f.ticks, 0);
}

}  // namespace
}  // namespace trivole::test
