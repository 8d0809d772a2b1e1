/*
 * Builds the design table of the main window once and answers lookups into it. Four helpers append
 * rows in back-to-front order. First come the drawn lines, numbers, letters and labels. Then the
 * points and the pieces, then the texts, level controls, buttons and exit panel. Last come the
 * children of containers, each after its parent. conception() keeps the built vector in a
 * function-local static. conception(Control) finds a control's row through an index from control
 * number to row position, built on first use from that same vector.
 */
#include "window/controles.h"

#include <array>
#include <cassert>
#include <string>

namespace trivole {

// The caption is the game's name, a run of 139 spaces, then the version text, all as one string.
std::string titre_fenetre() { return "TRIVOLE" + std::string(139, ' ') + "Version 2001"; }

namespace {

constexpr Couleur peche = rgb(255, 224, 192);  // prompt and big buttons
constexpr Couleur vert = rgb(0, 255, 0);       // trivole lines and numbers
// Fill of the trivole lines; vert is their border and the back of their numbers.
constexpr Couleur vert_pale = rgb(128, 255, 128);

// The one point whose back colour is lighter than the others'.
constexpr int case_claire = 8;
// The signature's letters down the left side; the others go down the right.
constexpr int lettres_a_gauche = 6;

// The tables keep the layout that lets them be read as tables.
// clang-format off
// Point positions: large layout, then small layout.
constexpr std::array<std::array<int, 4>, nb_cases> loges{{
    {288, 8, 232, 8},     {512, 8, 400, 8},     {512, 232, 400, 176}, {512, 456, 400, 344},
    {288, 456, 232, 344}, {64, 456, 64, 344},   {64, 232, 64, 176},   {64, 8, 64, 8},
    {288, 80, 232, 64},   {440, 80, 344, 64},   {440, 232, 344, 176}, {440, 384, 344, 288},
    {288, 384, 232, 288}, {136, 384, 120, 288}, {136, 232, 120, 176}, {136, 80, 120, 64},
    {288, 152, 232, 120}, {368, 152, 288, 120}, {368, 232, 288, 176}, {368, 312, 288, 232},
    {288, 312, 232, 232}, {208, 312, 176, 232}, {208, 232, 176, 176}, {208, 152, 176, 120},
}};

// One entry per trivole: its line's rectangle in the large layout, then in the small. The thin
// side (9 large, 8 small) shows whether the line runs across or down.
constexpr std::array<std::array<Rect, 2>, nb_trivoles> lignes{{
    {{{88, 24, 440, 9}, {81, 21, 336, 8}}},   {{{528, 32, 9, 441}, {413, 25, 8, 328}}},
    {{{88, 472, 440, 9}, {81, 357, 336, 8}}}, {{{80, 32, 9, 441}, {77, 25, 8, 328}}},
    {{{160, 96, 300, 9}, {133, 77, 224, 8}}}, {{{456, 104, 9, 300}, {357, 81, 8, 224}}},
    {{{160, 400, 300, 9}, {133, 301, 224, 8}}}, {{{152, 104, 9, 300}, {133, 81, 8, 224}}},
    {{{232, 168, 153, 9}, {193, 133, 108, 8}}}, {{{384, 176, 9, 153}, {301, 137, 8, 108}}},
    {{{232, 328, 153, 9}, {193, 249, 108, 8}}}, {{{224, 176, 9, 153}, {189, 137, 8, 108}}},
    {{{88, 248, 137, 9}, {81, 189, 108, 8}}}, {{{304, 32, 9, 137}, {245, 21, 8, 108}}},
    {{{392, 248, 137, 9}, {305, 189, 108, 8}}}, {{{304, 336, 9, 137}, {245, 249, 8, 108}}},
}};

// Trivole numbers: large left, top, width, height, then small left, top.
constexpr std::array<std::array<int, 6>, nb_trivoles> numeros{{
    {200, 24, 11, 18, 151, 19}, {528, 136, 11, 18, 413, 109}, {176, 472, 11, 18, 151, 355},
    {80, 136, 11, 18, 77, 109},  {232, 96, 11, 18, 193, 75},   {456, 168, 11, 18, 357, 133},
    {232, 400, 11, 18, 193, 300}, {152, 176, 11, 18, 133, 133}, {264, 168, 11, 18, 221, 131},
    {384, 208, 11, 18, 301, 161}, {264, 328, 18, 18, 213, 246}, {224, 208, 18, 18, 189, 161},
    {112, 248, 18, 18, 101, 187}, {296, 128, 18, 18, 243, 53},  {416, 248, 18, 18, 325, 187},
    {304, 368, 17, 17, 243, 277},
}};

// Signature letters, large layout; the small layout puts them on a 48-pixel grid.
constexpr std::array<std::array<int, 2>, info(Kind::nom).count> lettres{{
    {30, 23}, {30, 79}, {30, 136}, {30, 193}, {30, 249}, {30, 306},
    {593, 16}, {593, 72}, {593, 136}, {593, 192}, {593, 240}, {593, 296}, {593, 360},
}};

// clang-format on

Couleur couleur_numero(int t) {
    // Trivoles 0 and 4 take the system window-text colour, which each window resolves from its
    // scheme. 1 and 5 have colours of their own. Every other number (2, 3 and 6 to 15) shares the
    // default colour.
    switch (t) {
        case 0:
        case 4: return couleurs_systeme::window_text;
        case 1: return rgb(128, 0, 0);
        case 5: return rgb(128, 128, 0);
        default: return rgb(128, 64, 0);
    }
}

// The bold Arial is the prompt's font. The 9.75-point font serves the Niveau label and the exit
// panel's two texts.
const Police arial_gras{"Arial", 14.25, true};
const Police sans_975{"MS Sans Serif", 9.75};

// The layer of drawn labels and shapes: lines first, so numbers sit above them.
void dessins(std::vector<Design>& v) {
    // Each line gets the pale fill and a green border. Both rectangles come straight from lignes.
    for (int t = 0; t < nb_trivoles; ++t) {
        v.push_back({.control = ctl::LeTrivole(t),
                     .large = lignes[t][0],
                     .small = lignes[t][1],
                     .back = vert_pale,
                     .border = vert});
    }
    for (int t = 0; t < nb_trivoles; ++t) {
        const auto& n = numeros[t];
        // The small rectangle reuses the large width and height (n[2], n[3]) with the small left
        // and top. Trivole 10, for example, is 18 by 18 at 264,328 in the large layout and at
        // 213,246 in the small.
        v.push_back({.control = ctl::labchar(t),
                     .large = {n[0], n[1], n[2], n[3]},
                     .small = Rect{n[4], n[5], n[2], n[3]},
                     .back = vert,
                     .fore = couleur_numero(t),
                     .opaque = true,
                     .bordered = true,
                     .police = {"Courier New", 8.25, true},
                     .caption = std::to_string(t)});
    }
    for (int k = 0; k < info(Kind::nom).count; ++k) {
        // Letters 0 to 5 rank from 0 down the left, and letters 6 to 12 restart at 0 down the
        // right. Letter 8 thus gets rank 2, and in the small layout sits at left 470, top 21 + 96
        // = 117.
        const int rang = k < lettres_a_gauche ? k : k - lettres_a_gauche;
        v.push_back({.control = ctl::nom(k),
                     .large = {lettres[k][0], lettres[k][1], 9, 17},
                     .small = Rect{k < lettres_a_gauche ? 25 : 470, 21 + 48 * rang, 9, 17},
                     .caption = std::string(1, signature[k])});
    }
    // These three labels leave opaque false, so only their caption is painted, not their back
    // colour.
    v.push_back({.control = ctl::labNiveau,
                 .large = {680, 24, 49, 17},
                 .small = Rect{536, 24, 49, 17},
                 .fore = couleurs_systeme::highlight_text,
                 .police = sans_975,
                 .caption = "Niveau"});
    v.push_back({.control = ctl::LabBLEUS,
                 .large = {24, 496, 33, 17},
                 .small = Rect{56, 400, 49, 17},
                 .fore = couleurs_systeme::highlight_text,
                 .caption = "BLEU"});
    v.push_back({.control = ctl::labROUGES,
                 .large = {576, 496, 41, 17},
                 .small = Rect{400, 400, 49, 17},
                 .fore = couleurs_systeme::highlight_text,
                 .caption = "ROUGE"});
}

// The window's controls: the points, then the pieces in front of them.
void loges_et_pions(std::vector<Design>& v) {
    // Only point case_claire gets the lighter back. The small rectangles use taille_loge(true), 34
    // instead of 44.
    for (int p = 0; p < nb_cases; ++p) {
        const auto& l = loges[p];
        v.push_back({.control = ctl::loge(p),
                     .large = {l[0], l[1], taille_loge(false), taille_loge(false)},
                     .small = Rect{l[2], l[3], taille_loge(true), taille_loge(true)},
                     .back = p == case_claire ? rgb(128, 192, 192) : rgb(0, 192, 192)});
    }
    // Pieces carry no small rectangle, so the small layout leaves them where they are. Blue pieces
    // stack down the left column from slot 0. Red pieces stack down the right column, their slot
    // counted from premier_rouge, so the first red piece sits at top haut_de_case(0) = 8.
    for (int i = 0; i < nb_pions; ++i) {
        const bool bleu = !est_rouge(i);
        const int cote = taille_pion(false);
        v.push_back({.control = ctl::pion(i),
                     .large = {bleu ? colonne_gauche : colonne_droite(false),
                               haut_de_case(bleu ? i : i - premier_rouge, false), cote, cote},
                     .back = fond_plateau});
    }
}

// The window's other controls: the texts, the level, the buttons and the exit panel.
void textes_et_boutons(std::vector<Design>& v) {
    v.push_back({.control = ctl::QUOI_FAIRE,
                 .large = {616, 136, 170, 84},
                 .small = Rect{504, 120, 124, 60},
                 .back = peche,
                 .fore = rgb(0, 0, 192),
                 .bordered = true,
                 .multiline = true,
                 .police = arial_gras});
    v.push_back({.control = ctl::StatutBleu,
                 .large = {8, 512, 57, 19},
                 .small = Rect{48, 416, 57, 19},
                 .bordered = true,
                 .caption = "ATTENTE"});
    v.push_back({.control = ctl::StatutRouge,
                 .large = {568, 512, 57, 19},
                 .small = Rect{392, 416, 57, 19},
                 .bordered = true,
                 .caption = "ATTENTE"});
    // Starts hidden, like the exit panel. The window model copies this flag into each control's
    // state when it is built.
    v.push_back({.control = ctl::J_ai_confisque,
                 .large = {160, 504, 313, 30},
                 .small = Rect{96, 384, 312, 30},
                 .back = rgb(255, 255, 128),
                 .fore = rgb(255, 0, 0),
                 .bordered = true,
                 .multiline = true,
                 .police = {"Arial", 14.25},
                 .visible = false});
    // The level box starts with the text "0". The bar below sets nothing but its two rectangles,
    // so every other field keeps its default.
    v.push_back({.control = ctl::Niveau,
                 .large = {688, 56, 17, 19},
                 .small = Rect{552, 56, 17, 19},
                 .bordered = true,
                 .centred = true,
                 .caption = "0"});
    v.push_back({.control = ctl::ScrollNiveau, .large = {672, 96, 57, 17}, .small = Rect{536, 88, 57, 17}});
    v.push_back({.control = ctl::BoutonDepart,
                 .large = {632, 240, 141, 57},
                 .small = Rect{505, 192, 116, 46},
                 .back = peche,
                 .fore = couleurs_systeme::button_text,
                 .police = {"MS Sans Serif", 8.25, true},
                 .caption = "Départ"});
    v.push_back({.control = ctl::BoutonAide,
                 .large = {632, 312, 141, 57},
                 .small = Rect{505, 250, 116, 46},
                 .back = peche,
                 .fore = couleurs_systeme::button_text,
                 .police = {"MS Sans Serif", 8.25, true},
                 .caption = "Aide"});
    v.push_back({.control = ctl::BoutonNum,
                 .large = {632, 384, 141, 57},
                 .small = Rect{505, 308, 116, 46},
                 .back = peche,
                 .fore = couleurs_systeme::button_text,
                 .police = {"MS Sans Serif", 9.75, true},
                 .caption = "AFFICHAGE"});
    v.push_back({.control = ctl::BoutonQuitter,
                 .large = {632, 456, 141, 57},
                 .small = Rect{505, 364, 116, 46},
                 .back = peche,
                 .fore = couleurs_systeme::button_text,
                 .police = {"MS Sans Serif", 12, true},
                 .caption = "Quitter"});
    // No small rectangle, so the small layout leaves the panel at 472,344. Its four children
    // follow in enfants(), in the panel's own coordinates.
    v.push_back({.control = ctl::adieu,
                 .large = {472, 344, 300, 185},
                 .back = palette::cyan_clair,
                 .visible = false});
}

// The children, in their container's coordinates; the small layout does not move them.
void enfants(std::vector<Design>& v) {
    v.push_back({.control = ctl::Text1,
                 .large = {23, 24, 249, 25},
                 .parent = ctl::adieu,
                 .back = palette::cyan_clair,
                 .centred = true,
                 .police = sans_975,
                 .caption = "Voulez-vous quitter le programme ?"});
    v.push_back({.control = ctl::lien,
                 .large = {24, 128, 249, 41},
                 .parent = ctl::adieu,
                 .back = palette::cyan_clair,
                 .multiline = true,
                 .centred = true,
                 .police = sans_975,
                 .caption = "TRIVOLE, le jeu des lignes de trois\nLogiciel libre, sans aucune garantie"});
    v.push_back({.control = ctl::BoutonOUI,
                 .large = {40, 67, 87, 33},
                 .parent = ctl::adieu,
                 .back = couleurs_systeme::button_face,
                 .fore = couleurs_systeme::button_text,
                 .caption = "OUI"});
    v.push_back({.control = ctl::BoutonAnnul,
                 .large = {173, 67, 87, 33},
                 .parent = ctl::adieu,
                 .back = couleurs_systeme::button_face,
                 .fore = couleurs_systeme::button_text,
                 .caption = "Annuler"});
    for (int p = 0; p < nb_cases; ++p) {
        // One-digit point numbers are 9 pixels wide at left 15, two-digit ones 17 wide at left 11,
        // both 11 down inside their point.
        v.push_back({.control = ctl::labloge(p),
                     .large = {p < 10 ? 15 : 11, 11, p < 10 ? 9 : 17, 17},
                     .parent = ctl::loge(p),
                     .fore = couleurs_systeme::highlight_text,
                     .caption = std::to_string(p)});
    }
    for (int i = 0; i < nb_pions; ++i) {
        // Each piece gets two children in this order: the disc, filling the piece, then its number
        // label in front of it. The label is opaque, so it paints the disc's colour behind its
        // yellow digits.
        const Couleur disque = est_rouge(i) ? disque_rouge : disque_bleu;
        v.push_back({.control = ctl::rond(i),
                     .large = {0, 0, taille_pion(false), taille_pion(false)},
                     .parent = ctl::pion(i),
                     .back = disque,
                     .border = rgb(0, 0, 0)});
        // As with the points, a one-digit label is narrower (9 pixels) and further right (16) than
        // a two-digit one (17 pixels at 8).
        v.push_back({.control = ctl::labPion(i),
                     .large = i < 10 ? Rect{16, 8, 9, 17} : Rect{8, 8, 17, 17},
                     .parent = ctl::pion(i),
                     .back = disque,
                     .fore = palette::jaune,
                     .opaque = true,
                     .caption = std::to_string(i)});
    }
}

// The rows go in back to front: the order in which they are added is the
// order in which the window stacks its controls.
std::vector<Design> construire() {
    std::vector<Design> v;
    // conception(Control) keeps an index of control_count entries, one per control number, into
    // this vector.
    v.reserve(control_count);
    // The call order is the stacking order. enfants must stay last so that every child row comes
    // after its container's row.
    dessins(v);
    loges_et_pions(v);
    textes_et_boutons(v);
    enfants(v);
    return v;
}

}  // namespace

const std::vector<Design>& conception() {
    // Built on the first call and kept for the program's life; C++ runs a function-local static's
    // initialiser only once, even across threads.
    static const std::vector<Design> rows = construire();
    return rows;
}

const Design& conception(Control c) {
    static const std::vector<int> by_number = [] {
        // Maps each control number to the index of its row; -1 marks a number that no row fills.
        std::vector<int> n(control_count, -1);
        const auto& rows = conception();
        for (std::size_t r = 0; r < rows.size(); ++r)
            n[control_number(rows[r].control)] = static_cast<int>(r);
        return n;
    }();
    assert(is_valid(c));
    return conception()[by_number[control_number(c)]];
}

}  // namespace trivole
