// The kinds of the main window's controls, in one table: each control or
// control array of the game, by its name in the game, with everything that
// holds for every member of the kind. The enum `Kind`, the short names of
// `ctl` and the kinds' names are all made from this one list, so a kind is
// added, renamed or changed in one row.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/plateau.h"

namespace trivole {

// What a control is to the person who uses it: what a screen reader calls it,
// and whether it is read, acted on, or only decorates the window.
enum class Role : std::uint8_t {
    button,      // pressed to act
    text,        // read
    text_box,    // read, and takes typing
    scroll_bar,  // a value set by moving it
    point,       // a point of the board
    piece,       // a piece
    dialog,      // asks a question, which the buttons it holds answer
    picture,     // seen, as a whole
    decoration,  // part of its owner, or only there to be seen
    // What the groups a screen reader is shown are, each made of several controls.
    window,      // the window itself
    status_bar,  // where "read the status bar" looks
    list,        // items of one kind: the board's points
};

// How a control is drawn, as the widget of its kind draws itself.
enum class Widget : std::uint8_t {
    TextBox,        // one line unless its row says `multiline`
    Label,          // plain text, transparent unless its row says `opaque`
    Rectangle,      // filled shape (the trivole lines)
    Disc,           // filled circle (inside a piece)
    PictureBox,     // point or piece
    Button,         // caption only
    PictureButton,  // picture above the caption
    ScrollBar,      // horizontal
    Frame,          // borderless panel holding other controls
};

// Shapes take no clicks: a click goes through them to what lies behind.
constexpr bool is_shape(Widget w) { return w == Widget::Rectangle || w == Widget::Disc; }

// Columns:
//   name     the control's name in the game, and of its short form in `ctl`
//   first    the index of its first member (arrays count from their first index; singles have 0)
//   count    how many members (1 for a single control): the board's numbers of platform/plateau.h,
//            and for `nom` one per letter of the signature (window/controles.h checks it)
//   role     what it is to the person
//   widget   how it is drawn
//   drawn    a label or shape drawn on the window itself, always behind the window's controls
//   real     a real widget of the toolkit rather than one painted by the window
//   picture  the picture a button shows above its caption (a file of the program's images)
//   border   the width of its sunken border, which takes no clicks
//   max      the highest value it takes (its lowest is 0)
//   tip      its tool tip
//
// clang-format off
#define TRIVOLE_KINDS(X)                                                                                                                     \
    /* name           first          count           role              widget                 drawn  real   picture        border max tip */ \
    X(QUOI_FAIRE,     0,             1,              Role::text,       Widget::TextBox,       false, false, "",            0,     0,  "")    \
    X(StatutBleu,     0,             1,              Role::text,       Widget::TextBox,       false, false, "",            0,     0,  "")    \
    X(StatutRouge,    0,             1,              Role::text,       Widget::TextBox,       false, false, "",            0,     0,  "")    \
    X(J_ai_confisque, 0,             1,              Role::text,       Widget::TextBox,       false, false, "",            0,     0,  "")    \
    X(Niveau,         0,             1,              Role::text_box,   Widget::TextBox,       false, true,  "",            0,     0,         \
      "0 = Joue au Hasard, 1 = complète ses trivoles, 2=essaye aussi de bloquer les votres")                                                 \
    X(ScrollNiveau,   0,             1,              Role::scroll_bar, Widget::ScrollBar,     false, true,  "",            0,     3,  "")    \
    X(labNiveau,      0,             1,              Role::decoration, Widget::Label,         true,  false, "",            0,     0,  "")    \
    X(LabBLEUS,       0,             1,              Role::decoration, Widget::Label,         true,  false, "",            0,     0,  "")    \
    X(labROUGES,      0,             1,              Role::decoration, Widget::Label,         true,  false, "",            0,     0,  "")    \
    X(BoutonDepart,   0,             1,              Role::button,     Widget::PictureButton, false, false, "depart.png",  0,     0,         \
      "Commencer une nouvelle partie")                                                                                                       \
    X(BoutonAide,     0,             1,              Role::button,     Widget::PictureButton, false, false, "aide.png",    0,     0,         \
      "Afficher le Fichier d'Aide")                                                                                                          \
    X(BoutonNum,      0,             1,              Role::button,     Widget::Button,        false, false, "",            0,     0,         \
      "  Afficher les Numéros des  pièces, des cases ou des trivoles  ")                                                                     \
    X(BoutonQuitter,  0,             1,              Role::button,     Widget::PictureButton, false, false, "quitter.png", 0,     0,         \
      "Fermer le programme")                                                                                                                 \
    X(adieu,          0,             1,              Role::dialog,     Widget::Frame,         false, false, "",            0,     0,  "")    \
    X(Text1,          0,             1,              Role::text,       Widget::TextBox,       false, false, "",            0,     0,  "")    \
    X(lien,           0,             1,              Role::text,       Widget::TextBox,       false, false, "",            0,     0,  "")    \
    X(BoutonOUI,      0,             1,              Role::button,     Widget::Button,        false, false, "",            0,     0,  "")    \
    X(BoutonAnnul,    0,             1,              Role::button,     Widget::Button,        false, false, "",            0,     0,  "")    \
    X(loge,           0,             nb_cases,       Role::point,      Widget::PictureBox,    false, false, "",            2,     0,  "")    \
    X(labloge,        0,             nb_cases,       Role::decoration, Widget::Label,         false, false, "",            0,     0,  "")    \
    X(LeTrivole,      0,             nb_trivoles,    Role::decoration, Widget::Rectangle,     true,  false, "",            0,     0,  "")    \
    X(labchar,        0,             nb_trivoles,    Role::decoration, Widget::Label,         true,  false, "",            0,     0,  "")    \
    X(nom,            0,             13,             Role::picture,    Widget::Label,         true,  false, "",            0,     0,  "")    \
    X(Bleu,           0,             pions_par_camp, Role::piece,      Widget::PictureBox,    false, false, "",            0,     0,  "")    \
    X(rondBleu,       0,             pions_par_camp, Role::decoration, Widget::Disc,          false, false, "",            0,     0,  "")    \
    X(rouge,          premier_rouge, pions_par_camp, Role::piece,      Widget::PictureBox,    false, false, "",            0,     0,  "")    \
    X(rondRouge,      premier_rouge, pions_par_camp, Role::decoration, Widget::Disc,          false, false, "",            0,     0,  "")    \
    X(labPion,        0,             nb_pions,       Role::decoration, Widget::Label,         false, false, "",            0,     0,  "")
// clang-format on

enum class Kind : std::uint8_t {
#define TRIVOLE_KIND_ENUM(name, ...) name,
    TRIVOLE_KINDS(TRIVOLE_KIND_ENUM)
#undef TRIVOLE_KIND_ENUM
};

// What holds for every control of a kind.
struct KindInfo {
    std::string_view name;
    int first, count;
    Role role;
    Widget widget;
    bool drawn, real;
    std::string_view picture;
    int border;
    int max;
    std::string_view tip;
};

inline constexpr std::array kinds{
#define TRIVOLE_KIND_INFO(name, first, count, role, widget, drawn, real, picture, border, max, tip) \
    KindInfo{#name, first, count, role, widget, drawn, real, picture, border, max, tip},
    TRIVOLE_KINDS(TRIVOLE_KIND_INFO)
#undef TRIVOLE_KIND_INFO
};
constexpr int kind_count = static_cast<int>(kinds.size());

constexpr const KindInfo& info(Kind k) { return kinds[static_cast<std::size_t>(k)]; }

}  // namespace trivole
