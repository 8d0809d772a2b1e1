// Played without seeing the screen or holding a mouse: where the keyboard
// goes, what Space does, and what a screen reader is told of the window and
// the game, all read from the window model without Qt.
#include <map>
#include <set>
#include <variant>

#include "banc.h"
#include "window/accessibilite.h"
#include "window/controles.h"

namespace trivole::test {
namespace {

using namespace ctl;
namespace acc = accessibilite;
using Pieces = std::vector<std::pair<int, int>>;

class Clavier : public Banc {
protected:
    // A new run on a screen of 640 pixels: the small layout.
    void demarrer_en_petit() {
        nouvelle_execution();
        sys->screen_width_pixels = 640;
        seance->demarrer();
    }
    // Tab n times (Shift+Tab when n is negative); where the keyboard is then.
    std::optional<Control> tab(int n) {
        for (int i = 0; i < std::abs(n); ++i) ui->tab(n > 0);
        return ui->focus();
    }
};

TEST_F(Clavier, TabFaitLeTourDeLaFenetre) {
    EXPECT_EQ(ui->focus(), std::nullopt);  // until a key gives it
    // Between games: the board, the buttons top to bottom, the level's bar and box.
    const std::vector<Control> tour{loge(0),       BoutonDepart, BoutonAide, BoutonNum,
                                    BoutonQuitter, ScrollNiveau, Niveau};
    EXPECT_EQ(ui->tab_stops(), tour);
    for (const Control c : tour) EXPECT_EQ(tab(1), c);
    EXPECT_EQ(tab(1), loge(0));  // round again
    EXPECT_EQ(tab(-1), Niveau);
    EXPECT_EQ(tab(-2), BoutonQuitter);

    // During a game the level bar hides, and the level's box, whose typing
    // then changes nothing, is no stop; the exit panel adds its two
    // buttons right after "Quitter" that opened it, and takes the keyboard
    // on the first, as a dialog does.
    ui->click(BoutonDepart);
    fin_du_coup();
    ui->set_focus(BoutonQuitter);
    ASSERT_TRUE(ui->activate(BoutonQuitter));
    EXPECT_EQ(ui->tab_stops(), (std::vector<Control>{loge(0), BoutonDepart, BoutonAide, BoutonNum,
                                                     BoutonQuitter, BoutonOUI, BoutonAnnul}));
    EXPECT_EQ(ui->focus(), BoutonOUI);
    EXPECT_EQ(tab(1), BoutonAnnul);
    EXPECT_EQ(tab(-2), BoutonQuitter);
}

TEST_F(Clavier, LePlateauSeRetrouveOuOnLAQuitte) {
    EXPECT_EQ(tab(1), loge(0));
    ASSERT_TRUE(ui->arrow(Fenetre::Direction::down));  // 0 to 8
    EXPECT_EQ(tab(1), BoutonDepart);
    EXPECT_EQ(tab(-1), loge(8));
    EXPECT_EQ(ui->tab_stops().front(), loge(8));
}

struct Fleche {
    int depuis;
    Fenetre::Direction vers;
    int arrivee;  // the point itself when no line leaves that way
};

TEST_F(Clavier, LesFlechesSuiventLesLignes) {
    using D = Fenetre::Direction;
    // Worked out from the board: 0 is the middle of the outer top side, 8 and
    // 16 below it on the middle and inner squares; 14 the middle square's
    // left middle; 1 the outer top right corner.
    const Fleche cas[] = {
        {0, D::left, 7},    {0, D::right, 1}, {0, D::down, 8},   {0, D::up, 0},     {8, D::up, 0},
        {8, D::down, 16},   {8, D::left, 15}, {8, D::right, 9},  {16, D::down, 16}, {14, D::left, 6},
        {14, D::right, 22}, {14, D::up, 15},  {14, D::down, 13}, {1, D::left, 0},   {1, D::down, 2},
        {1, D::right, 1},   {1, D::up, 1},    {20, D::down, 12}, {23, D::up, 23},   {23, D::right, 16},
    };
    for (const bool petit : {false, true}) {
        if (petit) demarrer_en_petit();
        for (const Fleche& f : cas) {
            ui->set_focus(loge(f.depuis));
            const bool bouge = ui->arrow(f.vers);
            EXPECT_EQ(ui->focus(), loge(f.arrivee))
                << f.depuis << " " << static_cast<int>(f.vers) << " small " << petit;
            EXPECT_EQ(bouge, f.arrivee != f.depuis) << f.depuis;
        }
    }
    // Arrows act on the board only.
    ui->set_focus(BoutonDepart);
    EXPECT_FALSE(ui->arrow(Fenetre::Direction::down));
    EXPECT_EQ(ui->focus(), BoutonDepart);
}

// A control that stops taking the keyboard hands it back to the stop before
// it: closing the exit panel returns to "Quitter".
TEST_F(Clavier, LeFocusRevientAuPrecedentQuandSonControleSEnVa) {
    ui->set_focus(ScrollNiveau);
    ui->click(BoutonDepart);  // the bar hides for the game
    EXPECT_EQ(ui->focus(), BoutonQuitter);
    fin_du_coup();
    for (const Control bouton : {BoutonAnnul, BoutonOUI}) {
        ui->click(BoutonQuitter);
        ui->set_focus(bouton);
        ui->set_visible(adieu, false);  // as "Annuler" does
        EXPECT_EQ(ui->focus(), BoutonQuitter) << control_number(bouton);
    }
}

// Space on a point does what a click at its centre does: where a piece
// covers the point, the piece takes it.
TEST_F(Clavier, EspaceSurUneCaseEstUnClicEnSonCentre) {
    ui->click(BoutonDepart);  // the computer opens on point 0
    fin_du_coup();
    ASSERT_TRUE(ui->activate(loge(5)));
    fin_du_coup();
    EXPECT_EQ(jeu->plateau.loges[5], 0);
    situation({{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}}, GLISSE, GLISSE, etats::bleu_choisit);
    ASSERT_TRUE(ui->activate(loge(3)));  // blue 0 on it is chosen
    EXPECT_EQ(jeu->etat, etats::bleu_deplace);
    EXPECT_EQ(jeu->pion_choisi, Bleu(0));
    ASSERT_TRUE(ui->activate(loge(4)));
    EXPECT_EQ(jeu->plateau.loges[4], 0);
    // Nothing acts on what takes no clicks.
    EXPECT_FALSE(ui->activate(BoutonOUI));
}

// The keys a desktop player knows do what a click on their button does,
// wherever the keyboard is, and nothing while the button would refuse a
// click: hidden, disabled, or behind a message box.
TEST_F(Clavier, LesRaccourcisFontCeQueFaitLeClic) {
    const std::map<std::string, Key> touches{{"F1", {Key::Name::f1}},
                                             {"Ctrl+N", letter('N', true)},
                                             {"Ctrl+Q", letter('Q', true)},
                                             {"Ctrl+X", letter('X', true)}};
    const auto shortcut = [&](const std::string& t) { return ui->press(touches.at(t)); };
    ui->set_focus(Niveau);
    EXPECT_TRUE(shortcut("F1"));
    ASSERT_EQ(sys->started.size(), 1u);
    EXPECT_EQ(sys->started[0].program, "trivole-aide");
    EXPECT_TRUE(shortcut("Ctrl+N"));
    EXPECT_EQ(ui->text(StatutRouge), "POSE");  // a game began
    EXPECT_TRUE(shortcut("Ctrl+Q"));
    EXPECT_TRUE(ui->visible(adieu));
    EXPECT_FALSE(shortcut("Ctrl+X"));

    ui->set_visible(BoutonDepart, false);
    ui->set_enabled(BoutonAide, false);
    EXPECT_FALSE(shortcut("Ctrl+N"));
    EXPECT_FALSE(shortcut("F1"));
    EXPECT_EQ(sys->started.size(), 1u);
    ui->set_visible(BoutonDepart, true);
    ui->set_enabled(BoutonAide, true);

    // The help that cannot start says so in a box; behind it no key acts.
    sys->program_starts = false;
    std::vector<bool> derriere_la_boite;
    sys->a_l_ouverture = [&](std::string_view) {
        for (const char* touches : {"Ctrl+N", "F1", "Ctrl+Q"}) derriere_la_boite.push_back(shortcut(touches));
    };
    ui->set_visible(adieu, false);
    EXPECT_TRUE(shortcut("F1"));
    EXPECT_EQ(derriere_la_boite, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(ui->visible(adieu));
    EXPECT_TRUE(shortcut("Ctrl+Q"));  // the box gone, the keys act again
}

// Where each key acts, as the table of keys says: a key that acts nowhere
// near the keyboard does nothing and is left to the toolkit.
TEST_F(Clavier, ChaqueToucheAgitLaOuLaTableLeDit) {
    const Key espace{Key::Name::space}, echap{Key::Name::escape};
    const Key gauche{Key::Name::left}, droite{Key::Name::right}, haut{Key::Name::up}, bas{Key::Name::down};
    // The arrows follow the lines on the board, move the level's bar the
    // way they point (within 0 to 3), and do nothing on a button.
    ui->set_focus(loge(0));
    EXPECT_TRUE(ui->press(gauche));
    EXPECT_EQ(ui->focus(), loge(7));
    EXPECT_TRUE(ui->press(haut));  // no line leaves 7 upward: it says so
    EXPECT_EQ(ui->focus(), loge(7));
    ui->set_focus(ScrollNiveau);
    for (const auto& [touche, niveau] : std::vector<std::pair<Key, octet>>{
             {gauche, 0}, {droite, 1}, {haut, 2}, {haut, 3}, {droite, 3}, {bas, 2}}) {
        EXPECT_TRUE(ui->press(touche));
        EXPECT_EQ(jeu->niveau, niveau);
        EXPECT_EQ(ui->text(Niveau), std::to_string(niveau));
    }
    ui->set_focus(BoutonAide);
    EXPECT_FALSE(ui->press(gauche));
    EXPECT_EQ(ui->focus(), BoutonAide);
    EXPECT_TRUE(ui->press(letter('R')));  // off the board: it says so, and does nothing

    // Space clicks once it is released: a release alone, the one that
    // follows a box's closing, clicks nothing; a key held down clicks once.
    ui->set_focus(BoutonQuitter);
    EXPECT_FALSE(ui->release(espace));
    EXPECT_FALSE(ui->visible(adieu));
    EXPECT_TRUE(ui->press(espace));
    EXPECT_TRUE(ui->press(espace, true));
    EXPECT_TRUE(ui->key_held());
    EXPECT_FALSE(ui->visible(adieu));
    EXPECT_TRUE(ui->release(espace));
    EXPECT_TRUE(ui->visible(adieu));
    EXPECT_FALSE(ui->release(espace));
    // The window lost the keyboard between press and release: no click.
    ui->set_focus(BoutonAnnul);
    EXPECT_TRUE(ui->press(espace));
    ui->keys_lost();
    EXPECT_FALSE(ui->release(espace));
    EXPECT_TRUE(ui->visible(adieu));
    // Escape does what Annuler does while the panel shows, and nothing after.
    ui->set_focus(Niveau);
    EXPECT_TRUE(ui->press(echap));
    EXPECT_FALSE(ui->visible(adieu));
    EXPECT_FALSE(ui->press(echap));
    // The level's box answers its own keys: Space types there.
    EXPECT_FALSE(ui->press(espace));
    EXPECT_FALSE(ui->key_held());
}

// Digits typed on the board go to the point of that number: at once when
// no second digit could follow, else after a second digit or once the
// pause between keys is over; a number of no point leaves the keyboard
// where it was. Off the board they do nothing here.
TEST_F(Clavier, LesChiffresMenentALaCase) {
    struct Cas {
        std::vector<std::variant<char, int>> frappe;  // a digit, or a pause in milliseconds
        int arrivee;                                  // where the keyboard is then
    };
    const Cas cas[] = {
        {{'5'}, 5},  // one digit no second could follow
        {{'0'}, 0},
        {{'9'}, 9},
        {{'1', '7'}, 17},  // two digits
        {{'2', '3'}, 23},
        {{'1'}, 4},             // waits for a second digit...
        {{'1', 400}, 1},        // ...until the pause is over
        {{'2', 400, '3'}, 3},   // a pause between: two numbers
        {{'2', '5'}, 4},        // no point 25: the keyboard stays
        {{'1', '2', '3'}, 3},   // 12, then 3
        {{'1', 399, '0'}, 10},  // within the pause
    };
    for (const Cas& c : cas) {
        ui->set_focus(loge(4));
        for (const auto& f : c.frappe) {
            if (std::holds_alternative<char>(f)) {
                EXPECT_TRUE(ui->press(digit(std::get<char>(f))));
            } else {
                sys->advance(std::get<int>(f));
            }
        }
        EXPECT_EQ(ui->focus(), loge(c.arrivee)) << c.arrivee;
        sys->advance(1000);  // what was left waiting ends
    }
    // Any other key ends the number first.
    ui->set_focus(loge(4));
    ui->press(digit('1'));
    EXPECT_TRUE(ui->press({Key::Name::down}));
    EXPECT_EQ(ui->focus(), loge(2));  // 1, then down to 2
    // On a button, the digits only say where they act; in the level's box,
    // they are typed.
    ui->set_focus(BoutonAide);
    EXPECT_TRUE(ui->press(digit('7')));
    EXPECT_EQ(ui->focus(), BoutonAide);
    ui->set_focus(Niveau);
    EXPECT_FALSE(ui->press(digit('7')));
    // Behind a box, no key acts.
    ui->set_focus(loge(4));
    std::vector<bool> derriere;
    sys->a_l_ouverture = [&](std::string_view) {
        derriere.push_back(ui->press(digit('9')));
        derriere.push_back(ui->press(letter('T')));
    };
    sys->message_box("Aucun rouge ne peut être pris");
    EXPECT_EQ(derriere, (std::vector<bool>{false, false}));
    EXPECT_EQ(ui->focus(), loge(4));
}

// ---- What a screen reader is told.

std::string nom(const Fenetre& ui, Control c) { return acc::name(ui, acc::of(c)); }

// Each point names its neighbours by the arrow that leads there, always in
// the order up, down, left, right, in both layouts: worked out from the
// board's drawing, where 0 is the middle of the outer square's top side and
// each square runs clockwise from its top middle.
TEST_F(Clavier, LesVoisinesSontDitesParLaFlecheQuiYMene) {
    const std::pair<int, const char*> cas[] = {
        {0, "bas : 8, gauche : 7, droite : 1"},
        {1, "bas : 2, gauche : 0"},
        {4, "haut : 12, gauche : 5, droite : 3"},
        {8, "haut : 0, bas : 16, gauche : 15, droite : 9"},
        {14, "haut : 15, bas : 13, gauche : 6, droite : 22"},
        {16, "haut : 8, gauche : 23, droite : 17"},
        {20, "bas : 12, gauche : 21, droite : 19"},
        {23, "bas : 22, droite : 16"},
    };
    for (const bool petit : {false, true}) {
        if (petit) demarrer_en_petit();
        for (const auto& [point, voisines] : cas)
            EXPECT_EQ(acc::description(*ui, acc::of(loge(point))), voisines) << point << " small " << petit;
    }
}

// Where each object lies, written out from the window's drawings of both
// layouts.
TEST_F(Clavier, LesPlacesDesObjets) {
    using T = acc::Object::Type;
    struct Place {
        acc::Object objet;
        Rect grande, petite;
    };
    const Place cas[] = {
        {acc::of(loge(4)), {288, 456, 44, 44}, {232, 344, 34, 34}},
        {acc::of(loge(6)), {64, 232, 44, 44}, {64, 176, 34, 34}},
        {acc::Object{T::board}, {64, 8, 492, 492}, {64, 8, 370, 370}},
        {acc::Object{T::blue_column}, {12, 8, 40, 488}, {12, 8, 30, 414}},
        {acc::Object{T::red_column}, {564, 8, 40, 488}, {456, 8, 30, 414}},
        {acc::Object{T::status_bar}, {8, 136, 778, 395}, {48, 120, 580, 315}},
        {acc::Object{T::signature}, {30, 16, 572, 361}, {25, 21, 454, 305}},
        {acc::of(BoutonDepart), {632, 240, 141, 57}, {505, 192, 116, 46}},
        {acc::of(BoutonOUI), {512, 411, 87, 33}, {512, 411, 87, 33}},
    };
    for (const bool petit : {false, true}) {
        if (petit) demarrer_en_petit();
        for (const Place& c : cas) {
            const Rect r = acc::area(*ui, c.objet);
            const Rect attendu = petit ? c.petite : c.grande;
            EXPECT_EQ(r, attendu) << acc::number(c.objet) << " small " << petit << ": " << r.left << ", "
                                  << r.top << ", " << r.width << ", " << r.height;
        }
    }
}

TEST_F(Clavier, ChaqueCaseDitSonNumeroEtCeQuiLaPorte) {
    EXPECT_EQ(nom(*ui, loge(4)), "case 4, vide");
    ui->click(BoutonDepart);  // the computer places on 0, but it is still on its way
    EXPECT_EQ(nom(*ui, loge(0)), "case 0, vide");
    fin_du_coup();
    EXPECT_EQ(nom(*ui, loge(0)), "case 0, pion rouge");
    jouer_case(4);
    EXPECT_EQ(nom(*ui, loge(4)), "case 4, pion bleu");
    EXPECT_EQ(acc::description(*ui, acc::Object{acc::Object::Type::board}),
              "pions bleus : case 4 ; pions rouges : cases 0, 1");

    // The chosen piece's point is selected.
    situation({{0, 3}, {1, 13}, {2, 22}, {9, 20}, {10, 16}, {11, 9}}, GLISSE, GLISSE, etats::bleu_choisit);
    EXPECT_FALSE(acc::states(*ui, acc::of(loge(3))).selected);
    ui->click_at(centre_x(3), centre_y(3));
    EXPECT_TRUE(acc::states(*ui, acc::of(loge(3))).selected);
    EXPECT_FALSE(acc::states(*ui, acc::of(loge(13))).selected);
    // While the computer's slide is in flight, its piece is where the record puts it.
    ui->click_at(centre_x(4), centre_y(4));
    ASSERT_TRUE(sys->timer_enabled(Timer::cadence));
    EXPECT_EQ(nom(*ui, loge(20)), "case 20, pion rouge");
    EXPECT_EQ(nom(*ui, loge(19)), "case 19, vide");
    fin_du_coup();
    EXPECT_EQ(nom(*ui, loge(19)), "case 19, pion rouge");
}

TEST_F(Clavier, LesColonnesLesStatutsEtLesTextes) {
    const acc::Object bleue{acc::Object::Type::blue_column}, rouge{acc::Object::Type::red_column};
    // Before the first game the pieces are hidden: no reserve shows.
    EXPECT_EQ(acc::name(*ui, bleue), "BLEU : 0 pion en réserve, 0 pion rouge pris");
    ui->click(BoutonDepart);
    fin_du_coup();
    EXPECT_EQ(acc::name(*ui, bleue), "BLEU : 9 pions en réserve, 0 pion rouge pris");
    EXPECT_EQ(acc::name(*ui, rouge), "ROUGE : 8 pions en réserve, 0 pion bleu pris");
    EXPECT_EQ(nom(*ui, StatutBleu), "BLEU : POSE");
    EXPECT_EQ(nom(*ui, QUOI_FAIRE), "Choisissez une case");
    EXPECT_EQ(nom(*ui, Niveau), "Niveau");
    EXPECT_EQ(nom(*ui, ScrollNiveau), "Niveau");
    // The level's box is passed by Tab: a word says what sets it.
    EXPECT_EQ(acc::description(*ui, acc::of(Niveau)), "réglé par la barre");
    EXPECT_EQ(acc::description(*ui, acc::of(ScrollNiveau)), "de 0 (au hasard) à 3 (le plus fort)");
    EXPECT_EQ(acc::name(*ui, acc::Object{acc::Object::Type::signature}), "JOUONSTRIVOLE");
    EXPECT_EQ(acc::description(*ui, acc::of(BoutonDepart)), "Commencer une nouvelle partie");
    // The bubble shows "  Afficher les Numéros des  pièces, …  ": read as one line.
    EXPECT_EQ(acc::description(*ui, acc::of(BoutonNum)),
              "Afficher les Numéros des pièces, des cases ou des trivoles");
    // The exit panel is named by its question; hidden, it stays with its
    // buttons, invisible and not to be pressed.
    EXPECT_EQ(nom(*ui, adieu), "Voulez-vous quitter le programme ?");
    EXPECT_TRUE(acc::states(*ui, acc::of(BoutonOUI)).invisible);
    EXPECT_FALSE(acc::pressable(*ui, acc::of(BoutonOUI)));
    ui->click(BoutonQuitter);
    EXPECT_FALSE(acc::states(*ui, acc::of(BoutonOUI)).invisible);
    EXPECT_TRUE(acc::pressable(*ui, acc::of(BoutonOUI)));

    // Pieces taken count in the taker's column.
    situation({{0, 0}, {1, 7}, {2, 9}, {9, 3}, {10, 5}, {11, 12}}, POSE, POSE, etats::bleu_pose);
    jeu->plateau.rouges_restants = 7;
    EXPECT_EQ(acc::name(*ui, bleue), "BLEU : 6 pions en réserve, 2 pions rouges pris");
}

// The tree hangs together: each object is its children's parent, every
// control a person reads or acts on is in it once, decorations are not.
TEST(Arbre, ChaqueObjetEstLeParentDeSesEnfants) {
    std::set<int> vus;
    std::vector<acc::Object> a_voir{acc::window()};
    while (!a_voir.empty()) {
        const acc::Object o = a_voir.back();
        a_voir.pop_back();
        for (const acc::Object& e : acc::children(o)) {
            EXPECT_EQ(acc::parent(e), o);
            if (e.type == acc::Object::Type::control) {
                EXPECT_TRUE(vus.insert(control_number(e.control)).second) << name_of(e.control);
                EXPECT_EQ(acc::children(*acc::parent(e))[acc::rank(e)], e);
            }
            a_voir.push_back(e);
        }
    }
    for (const Design& d : conception()) {
        const Role r = info(d.control.kind).role;
        const bool dit = r != Role::decoration && r != Role::piece && r != Role::picture;
        EXPECT_EQ(vus.count(control_number(d.control)) == 1, dit) << name_of(d.control);
    }
}

}  // namespace
}  // namespace trivole::test
