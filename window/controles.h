// The main window as data: one row per control, with its place in both
// layouts and its design-time appearance. The window model starts from these
// rows, its Qt view paints each control by its kind, `Placer_Jeu_Mini`
// applies their small rectangles, and the tests compare against them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace trivole {

// System colours, resolved by each window from its desktop scheme. They lie
// above the 24-bit range so they can never be mistaken for a real colour.
namespace couleurs_systeme {
constexpr Couleur active_border = 0x8000000A;
constexpr Couleur window_background = 0x80000005;
constexpr Couleur window_text = 0x80000008;
constexpr Couleur button_face = 0x8000000F;
constexpr Couleur button_text = 0x80000012;
constexpr Couleur highlight_text = 0x8000000E;
}  // namespace couleurs_systeme
constexpr bool is_system_colour(Couleur c) { return (c & 0x80000000u) != 0; }

// The size of the window's client area, in pixels, and of the part that the
// small layout uses.
constexpr int fenetre_largeur = 794;
constexpr int fenetre_hauteur = 544;
constexpr int mini_largeur = 640;
constexpr int mini_hauteur = 481;
constexpr int largeur_ecran_minimale = 12000;  // twips; narrower screens get the small layout

struct Rect {
    int left, top, width, height;
    constexpr bool contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

struct Police {
    std::string name;
    double size;  // points
    bool bold = false;
};

// A row of the table: a control and its design rectangle; everything else has
// the value most controls share. What holds for its whole kind (how it is
// drawn, its role, its tool tip...) is its kind's row (platform/kinds.h).
struct Design {
    Control control;
    Rect large;                       // the design
    std::optional<Rect> small{};      // after Placer_Jeu_Mini; none: the small layout leaves it
    std::optional<Control> parent{};  // inside that control, in its own coordinates
    Couleur back = couleurs_systeme::window_background;  // for rectangles and discs: the fill colour
    Couleur fore = couleurs_systeme::window_text;        // text colour
    Couleur border = couleurs_systeme::window_text;      // rectangles and discs
    bool opaque = false;                                 // labels: paints its back colour
    bool bordered = false;                               // text boxes and labels with a single-line border
    bool multiline = false;
    bool centred = false;
    Police police = {"MS Sans Serif", 8.25};
    std::string caption{};  // caption or design text
    bool visible = true;    // design state, before Form_Load
};

// All rows, back to front: drawn labels and shapes first, then the window's
// controls (points before pieces, so that a piece covers its point), then the
// children of each container after it.
const std::vector<Design>& conception();
const Design& conception(Control);

// The pop-up menu mnuOption: its title, and a row per item in the order it
// lists them, each with its caption.
constexpr std::string_view titre_menu = "Options";
struct MenuDesign {
    MenuItem item;
    std::string_view caption;
};
constexpr std::array<MenuDesign, menu_item_count> conception_menu{{
    {MenuItem::mnuCases, "Voir Numéros de cases"},
    {MenuItem::mnuTrivoles, "Voir Numéros de Trivoles"},
    {MenuItem::mnuPieces, "Voir Numéros de Pièces"},
}};

// The caption of the main window.
std::string titre_fenetre();

// The signature, one letter a control: nom(0) holds its first letter.
constexpr std::string_view signature = "JOUONSTRIVOLE";
static_assert(static_cast<int>(signature.size()) == info(Kind::nom).count,
              "one nom control for each letter of the signature");

// Reserve and parking slots: two columns of nine, slot 0 at the top.
constexpr int colonne_gauche = 12;
constexpr int colonne_droite(bool mini) { return mini ? 456 : 564; }
constexpr int haut_de_case(int slot, bool mini) { return 8 + (mini ? 48 : 56) * slot; }
constexpr int taille_pion(bool mini) { return mini ? 30 : 40; }
constexpr int taille_loge(bool mini) { return mini ? 34 : 44; }

// Piece controls on the board.
constexpr Couleur fond_plateau = rgb(128, 192, 192);
constexpr Couleur disque_bleu = rgb(0, 0, 255);
constexpr Couleur disque_rouge = rgb(255, 0, 0);

}  // namespace trivole
