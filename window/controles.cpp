#include "window/controles.h"

#include <array>
#include <cassert>
#include <string>
#include <tuple>

namespace trivole {

const char* const signature = "JOUONSTRIVOLE";

namespace {

constexpr Couleur peche = rgb(255, 224, 192);   // prompt and big buttons
constexpr Couleur cyan = rgb(0, 255, 255);      // exit panel
constexpr Couleur vert = rgb(0, 255, 0);        // trivole lines and numbers
constexpr Couleur vert_pale = rgb(128, 255, 128);

const Police defaut{"MS Sans Serif", 8.25, false};

struct Ligne {
    Control control;
    Widget widget;
    Rect large, small;
};

Design ligne(const Ligne& l) {
    Design d{};
    d.control = l.control;
    d.widget = l.widget;
    d.has_parent = false;
    d.parent = {Kind::adieu, 0};
    d.large = l.large;
    d.small = l.small;
    d.back = systeme::window_background;
    d.fore = systeme::window_text;
    d.border = systeme::window_text;
    d.police = defaut;
    d.visible = true;
    return d;
}

Design enfant(Control c, Widget w, Control parent, Rect r) {
    Design d = ligne({c, w, r, r});
    d.has_parent = true;
    d.parent = parent;
    return d;
}

// Point positions: large layout, then small layout.
constexpr std::array<std::array<int, 4>, 24> loges{{
    {288, 8, 232, 8},     {512, 8, 400, 8},     {512, 232, 400, 176}, {512, 456, 400, 344},
    {288, 456, 232, 344}, {64, 456, 64, 344},   {64, 232, 64, 176},   {64, 8, 64, 8},
    {288, 80, 232, 64},   {440, 80, 344, 64},   {440, 232, 344, 176}, {440, 384, 344, 288},
    {288, 384, 232, 288}, {136, 384, 120, 288}, {136, 232, 120, 176}, {136, 80, 120, 64},
    {288, 152, 232, 120}, {368, 152, 288, 120}, {368, 232, 288, 176}, {368, 312, 288, 232},
    {288, 312, 232, 232}, {208, 312, 176, 232}, {208, 232, 176, 176}, {208, 152, 176, 120},
}};

constexpr std::array<std::array<Rect, 2>, 16> lignes{{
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
constexpr std::array<std::array<int, 6>, 16> numeros{{
    {200, 24, 11, 18, 151, 19}, {528, 136, 11, 18, 413, 109}, {176, 472, 11, 18, 151, 355},
    {80, 136, 11, 18, 77, 109},  {232, 96, 11, 18, 193, 75},   {456, 168, 11, 18, 357, 133},
    {232, 400, 11, 18, 193, 300}, {152, 176, 11, 18, 133, 133}, {264, 168, 11, 18, 221, 131},
    {384, 208, 11, 18, 301, 161}, {264, 328, 18, 18, 213, 246}, {224, 208, 18, 18, 189, 161},
    {112, 248, 18, 18, 101, 187}, {296, 128, 18, 18, 243, 53},  {416, 248, 18, 18, 325, 187},
    {304, 368, 17, 17, 243, 277},
}};

// Signature letters, large layout; the small layout puts them on a 48-pixel grid.
constexpr std::array<std::array<int, 2>, 13> lettres{{
    {30, 23}, {30, 79}, {30, 136}, {30, 193}, {30, 249}, {30, 306},
    {593, 16}, {593, 72}, {593, 136}, {593, 192}, {593, 240}, {593, 296}, {593, 360},
}};

Couleur couleur_numero(int t) {
    switch (t) {
        case 0:
        case 4: return systeme::window_text;
        case 1: return rgb(128, 0, 0);
        case 5: return rgb(128, 128, 0);
        default: return rgb(128, 64, 0);
    }
}

std::vector<Design> construire() {
    std::vector<Design> v;
    const Police arial_gras{"Arial", 14.25, true};
    const Police sans_975{"MS Sans Serif", 9.75, false};

    // Layer of drawn labels and shapes: lines first, so numbers sit above them.
    for (int t = 0; t < 16; ++t) {
        Design d = ligne({{Kind::LeTrivole, static_cast<std::int16_t>(t)}, Widget::Rectangle,
                          lignes[t][0], lignes[t][1]});
        d.back = vert_pale;
        d.border = vert;
        d.drawn_layer = true;
        v.push_back(d);
    }
    for (int t = 0; t < 16; ++t) {
        const auto& n = numeros[t];
        Design d = ligne({{Kind::labchar, static_cast<std::int16_t>(t)}, Widget::Label,
                          {n[0], n[1], n[2], n[3]}, {n[4], n[5], n[2], n[3]}});
        d.back = vert;
        d.fore = couleur_numero(t);
        d.opaque = true;
        d.bordered = true;
        d.police = {"Courier New", 8.25, true};
        d.caption = std::to_string(t);
        d.drawn_layer = true;
        v.push_back(d);
    }
    for (int k = 0; k < 13; ++k) {
        const int gauche_mini = k < 6 ? 25 : 470;
        const int rang = k < 6 ? k : k - 6;
        Design d = ligne({{Kind::nom, static_cast<std::int16_t>(k)}, Widget::Label,
                          {lettres[k][0], lettres[k][1], 9, 17}, {gauche_mini, 21 + 48 * rang, 9, 17}});
        d.caption = std::string(1, signature[k]);
        d.drawn_layer = true;
        v.push_back(d);
    }
    auto libelle = [&](Kind k, Rect large, Rect small, const char* texte, Police p) {
        Design d = ligne({{k, 0}, Widget::Label, large, small});
        d.fore = systeme::highlight_text;
        d.caption = texte;
        d.police = std::move(p);
        d.drawn_layer = true;
        v.push_back(d);
    };
    libelle(Kind::labNiveau, {680, 24, 49, 17}, {536, 24, 49, 17}, "Niveau", sans_975);
    libelle(Kind::LabBLEUS, {24, 496, 33, 17}, {56, 400, 49, 17}, "BLEU", defaut);
    libelle(Kind::labROUGES, {576, 496, 41, 17}, {400, 400, 49, 17}, "ROUGE", defaut);

    // Window controls: the points, then the pieces in front of them.
    for (int p = 0; p < 24; ++p) {
        const auto& l = loges[p];
        Design d = ligne({{Kind::loge, static_cast<std::int16_t>(p)}, Widget::PictureBox,
                          {l[0], l[1], 44, 44}, {l[2], l[3], 34, 34}});
        d.back = p == 8 ? rgb(128, 192, 192) : rgb(0, 192, 192);
        v.push_back(d);
    }
    for (int i = 0; i < 18; ++i) {
        const bool bleu = i < 9;
        const int slot = bleu ? i : i - 9;
        const Rect r{bleu ? colonne_gauche : colonne_droite(false), haut_de_case(slot, false), 40, 40};
        Design d = ligne({{bleu ? Kind::Bleu : Kind::rouge, static_cast<std::int16_t>(i)},
                          Widget::PictureBox, r, r});
        d.back = fond_plateau;
        v.push_back(d);
    }

    auto simple = [&](Kind k, Widget w, Rect large, Rect small) -> Design& {
        v.push_back(ligne({{k, 0}, w, large, small}));
        return v.back();
    };
    {
        Design& d = simple(Kind::QUOI_FAIRE, Widget::TextBox, {616, 136, 170, 84}, {504, 120, 124, 60});
        d.back = peche;
        d.fore = rgb(0, 0, 192);
        d.multiline = true;
        d.bordered = true;
        d.police = arial_gras;
    }
    for (auto [k, large, small] : {std::tuple{Kind::StatutBleu, Rect{8, 512, 57, 19}, Rect{48, 416, 57, 19}},
                                   std::tuple{Kind::StatutRouge, Rect{568, 512, 57, 19}, Rect{392, 416, 57, 19}}}) {
        Design& d = simple(k, Widget::TextBox, large, small);
        d.bordered = true;
        d.caption = "ATTENTE";
    }
    {
        Design& d = simple(Kind::J_ai_confisqué, Widget::TextBox, {160, 504, 313, 30}, {96, 384, 312, 30});
        d.back = rgb(255, 255, 128);
        d.fore = rgb(255, 0, 0);
        d.multiline = true;
        d.bordered = true;
        d.police = {"Arial", 14.25, false};
        d.visible = false;
    }
    {
        Design& d = simple(Kind::Niveau, Widget::TextBox, {688, 56, 17, 19}, {552, 56, 17, 19});
        d.bordered = true;
        d.centred = true;
        d.caption = "0";
        d.tooltip = "0 = Joue au Hasard, 1 = complète ses trivoles, 2=essaye aussi de bloquer les votres";
    }
    simple(Kind::ScrollNiveau, Widget::ScrollBar, {672, 96, 57, 17}, {536, 88, 57, 17});
    struct Bouton {
        Kind kind;
        Widget widget;
        Rect large, small;
        double taille;
        const char* caption;
        const char* tooltip;
    };
    for (const Bouton& b : {
             Bouton{Kind::BoutonDepart, Widget::PictureButton, {632, 240, 141, 57}, {505, 192, 116, 46}, 8.25,
                    "Départ", "Commencer une nouvelle partie"},
             Bouton{Kind::BoutonAide, Widget::PictureButton, {632, 312, 141, 57}, {505, 250, 116, 46}, 8.25,
                    "Aide", "Afficher le Fichier d'Aide"},
             Bouton{Kind::BoutonNum, Widget::Button, {632, 384, 141, 57}, {505, 308, 116, 46}, 9.75,
                    "AFFICHAGE", "  Afficher les Numéros des  pièces, des cases ou des trivoles  "},
             Bouton{Kind::BoutonQuitter, Widget::PictureButton, {632, 456, 141, 57}, {505, 364, 116, 46}, 12,
                    "Quitter", "Fermer le programme"},
         }) {
        Design& d = simple(b.kind, b.widget, b.large, b.small);
        d.back = peche;
        d.fore = systeme::button_text;
        d.police = {"MS Sans Serif", b.taille, true};
        d.caption = b.caption;
        d.tooltip = b.tooltip;
    }
    {
        Design& d = simple(Kind::adieu, Widget::Frame, {472, 344, 300, 185}, {472, 344, 300, 185});
        d.back = cyan;
        d.visible = false;
    }

    // Children, in their container's coordinates.
    const Control adieu{Kind::adieu, 0};
    {
        Design d = enfant({Kind::Text1, 0}, Widget::TextBox, adieu, {23, 24, 249, 25});
        d.back = cyan;
        d.centred = true;
        d.police = sans_975;
        d.caption = "Voulez-vous quitter le programme ?";
        v.push_back(d);
        d = enfant({Kind::lien, 0}, Widget::TextBox, adieu, {24, 128, 249, 41});
        d.back = cyan;
        d.centred = true;
        d.multiline = true;
        d.police = sans_975;
        d.caption = "TRIVOLE, le jeu des lignes de trois\nLogiciel libre, sans aucune garantie";
        v.push_back(d);
        d = enfant({Kind::BoutonOUI, 0}, Widget::Button, adieu, {40, 67, 87, 33});
        d.back = systeme::button_face;
        d.fore = systeme::button_text;
        d.caption = "OUI";
        v.push_back(d);
        d = enfant({Kind::BoutonAnnul, 0}, Widget::Button, adieu, {173, 67, 87, 33});
        d.back = systeme::button_face;
        d.fore = systeme::button_text;
        d.caption = "Annuler";
        v.push_back(d);
    }
    for (int p = 0; p < 24; ++p) {
        const Rect r{p < 10 ? 15 : 11, 11, p < 10 ? 9 : 17, 17};
        Design d = enfant({Kind::labloge, static_cast<std::int16_t>(p)}, Widget::Label,
                          {Kind::loge, static_cast<std::int16_t>(p)}, r);
        d.fore = systeme::highlight_text;
        d.caption = std::to_string(p);
        v.push_back(d);
    }
    for (int i = 0; i < 18; ++i) {
        const bool bleu = i < 9;
        const Control piece{bleu ? Kind::Bleu : Kind::rouge, static_cast<std::int16_t>(i)};
        Design d = enfant({bleu ? Kind::rondBleu : Kind::rondRouge, static_cast<std::int16_t>(i)}, Widget::Disc,
                          piece, {0, 0, 40, 40});
        d.back = bleu ? disque_bleu : disque_rouge;
        d.border = rgb(0, 0, 0);
        v.push_back(d);
        const Rect r = i < 10 ? Rect{16, 8, 9, 17} : Rect{8, 8, 17, 17};
        d = enfant({Kind::labPion, static_cast<std::int16_t>(i)}, Widget::Label, piece, r);
        d.back = bleu ? disque_bleu : disque_rouge;
        d.fore = palette::jaune;
        d.opaque = true;
        d.caption = std::to_string(i);
        v.push_back(d);
    }
    return v;
}

}  // namespace

const std::vector<Design>& conception() {
    static const std::vector<Design> rows = construire();
    return rows;
}

const Design& conception(Control c) {
    static const std::vector<int> by_number = [] {
        std::vector<int> n(control_count, -1);
        const auto& rows = conception();
        for (std::size_t r = 0; r < rows.size(); ++r) n[control_number(rows[r].control)] = static_cast<int>(r);
        return n;
    }();
    assert(is_valid(c));
    return conception()[by_number[control_number(c)]];
}

}  // namespace trivole
