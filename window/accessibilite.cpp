#include "window/accessibilite.h"

#include <algorithm>
#include <array>
#include <utility>

namespace trivole::accessibilite {

namespace {

using Genre = Objet::Genre;

// The prompt and the statuses sit in a status bar, where a screen reader's
// "read the status bar" finds them; each status says whose it is by the
// label above it.
constexpr std::array barre_d_etat{ctl::QUOI_FAIRE, ctl::StatutBleu, ctl::StatutRouge};
constexpr std::array<std::pair<Control, Control>, 2> statuts{{
    {ctl::StatutBleu, ctl::LabBLEUS},
    {ctl::StatutRouge, ctl::labROUGES},
}};

bool dans_la_barre(Control c) {
    return std::find(barre_d_etat.begin(), barre_d_etat.end(), c) != barre_d_etat.end();
}

Objet groupe(Genre g) { return {g}; }

// A control that a person reads or acts on, on its own.
bool a_dire(Control c) {
    switch (info(c.kind).role) {
        case Role::button:
        case Role::text:
        case Role::text_box:
        case Role::scroll_bar:
        case Role::panel: return true;
        default: return false;
    }
}

Rect reunion(const Rect& a, const Rect& b) {
    if (a.width == 0 || a.height == 0) return b;
    const int gauche = std::min(a.left, b.left), haut = std::min(a.top, b.top);
    const int droite = std::max(a.left + a.width, b.left + b.width);
    const int bas = std::max(a.top + a.height, b.top + b.height);
    return {gauche, haut, droite - gauche, bas - haut};
}

// French counts: one or none take the singular.
std::string compte(int n, const char* un, const char* plusieurs) {
    return std::to_string(n) + " " + (n > 1 ? plusieurs : un);
}

std::string camp(const Fenetre& ui, bool bleu) { return ui.text(bleu ? ctl::LabBLEUS : ctl::labROUGES); }

std::string colonne(const Fenetre& ui, bool bleu) {
    const BoardRecord* r = ui.record();
    const int reserve = r != nullptr ? r->in_reserve(bleu) : 0;
    const int pris = r != nullptr ? r->taken_by(bleu) : 0;
    return camp(ui, bleu) + " : " + compte(reserve, "pion en réserve", "pions en réserve") + ", " +
           compte(pris, bleu ? "pion rouge pris" : "pion bleu pris",
                  bleu ? "pions rouges pris" : "pions bleus pris");
}

octet piece_sur(const Fenetre& ui, int point) {
    const BoardRecord* r = ui.record();
    return r != nullptr ? r->piece_on(point) : AUCUN;
}

std::string occupant(const Fenetre& ui, int point) {
    const octet id = piece_sur(ui, point);
    if (id == AUCUN) return "vide";
    return est_rouge(id) ? "pion rouge" : "pion bleu";
}

std::string plateau_resume(const Fenetre& ui) {
    std::string resume;
    for (const bool bleu : {true, false}) {
        std::string cases;
        for (int p = 0; p < nb_cases; ++p) {
            const octet id = piece_sur(ui, p);
            if (id == AUCUN || est_rouge(id) == bleu) continue;
            cases += (cases.empty() ? "" : ", ") + ui.text(ctl::labloge(p));
        }
        if (!resume.empty()) resume += " ; ";
        const char* pions = bleu ? "pions bleus" : "pions rouges";
        resume +=
            cases.empty() ? std::string("aucun des ") + pions : std::string(pions) + " : cases " + cases;
    }
    return resume;
}

bool petit(const Fenetre& ui) { return ui.state(ctl::loge(0)).width == taille_loge(true); }

}  // namespace

Objet fenetre() { return groupe(Genre::fenetre); }
Objet de(Control c) { return {Genre::controle, c}; }

std::vector<Objet> enfants(const Objet& o) {
    std::vector<Objet> e;
    switch (o.genre) {
        case Genre::fenetre:
            e.push_back(groupe(Genre::barre_d_etat));
            for (const Design& d : conception()) {
                if (d.parent || !a_dire(d.control) || dans_la_barre(d.control)) continue;
                // The board, its columns and the signature sit before the buttons.
                if (d.control == ctl::BoutonDepart) {
                    for (Genre g :
                         {Genre::plateau, Genre::colonne_bleue, Genre::colonne_rouge, Genre::signature})
                        e.push_back(groupe(g));
                }
                e.push_back(de(d.control));
            }
            break;
        case Genre::barre_d_etat:
            for (Control c : barre_d_etat) e.push_back(de(c));
            break;
        case Genre::plateau:
            for (int p = 0; p < nb_cases; ++p) e.push_back(de(ctl::loge(p)));
            break;
        case Genre::controle:
            for (const Design& d : conception()) {
                if (d.parent == o.controle && a_dire(d.control)) e.push_back(de(d.control));
            }
            break;
        default: break;
    }
    return e;
}

std::optional<Objet> parent(const Objet& o) {
    switch (o.genre) {
        case Genre::fenetre: return std::nullopt;
        case Genre::controle:
            if (o.controle.kind == Kind::loge) return groupe(Genre::plateau);
            if (dans_la_barre(o.controle)) return groupe(Genre::barre_d_etat);
            if (const auto& p = conception(o.controle).parent) return de(*p);
            return fenetre();
        default: return fenetre();
    }
}

std::optional<Objet> porteur(Control c) {
    if (c.kind == Kind::loge || a_dire(c)) return de(c);
    switch (c.kind) {
        case Kind::nom: return groupe(Genre::signature);
        case Kind::LabBLEUS: return de(ctl::StatutBleu);
        case Kind::labROUGES: return de(ctl::StatutRouge);
        default: return std::nullopt;
    }
}

Nature nature(const Objet& o) {
    switch (o.genre) {
        case Genre::fenetre: return Nature::cadre;
        case Genre::barre_d_etat: return Nature::barre_d_etat;
        case Genre::plateau: return Nature::liste;
        case Genre::colonne_bleue:
        case Genre::colonne_rouge: return Nature::texte;
        case Genre::signature: return Nature::image;
        case Genre::controle: break;
    }
    switch (info(o.controle.kind).role) {
        case Role::point: return Nature::element;
        case Role::button: return Nature::bouton;
        case Role::text_box: return Nature::saisie;
        case Role::scroll_bar: return Nature::barre;
        case Role::panel: return Nature::panneau;
        case Role::picture: return Nature::image;
        default: return Nature::texte;
    }
}

std::string nom(const Fenetre& ui, const Objet& o) {
    switch (o.genre) {
        case Genre::fenetre: return titre_fenetre();
        case Genre::barre_d_etat: return {};
        case Genre::plateau: return "plateau";
        case Genre::colonne_bleue: return colonne(ui, true);
        case Genre::colonne_rouge: return colonne(ui, false);
        case Genre::signature: {
            std::string mot;
            for (int k = 0; k < info(Kind::nom).count; ++k) mot += ui.text(ctl::nom(k));
            return mot;
        }
        case Genre::controle: break;
    }
    const Control c = o.controle;
    if (c.kind == Kind::loge) return "case " + ui.text(ctl::labloge(c.index)) + ", " + occupant(ui, c.index);
    // The level's box and bar are named by the label above them.
    if (c == ctl::Niveau || c == ctl::ScrollNiveau) return ui.text(ctl::labNiveau);
    // The exit panel is named by its question.
    if (c == ctl::adieu) return ui.text(ctl::Text1);
    for (const auto& [statut, etiquette] : statuts) {
        if (c == statut) return ui.text(etiquette) + " : " + ui.text(c);
    }
    return ui.text(c);
}

std::string description(const Fenetre& ui, const Objet& o) {
    if (o.genre == Genre::plateau) return plateau_resume(ui);
    if (o.genre != Genre::controle) return {};
    const Control c = o.controle;
    if (c.kind == Kind::loge) {
        std::string voisines;
        for (int k = 0; k < nb_voisins_max && geometrie.voisins[k][c.index] != AUCUN; ++k) {
            voisines += (voisines.empty() ? "" : ", ") + ui.text(ctl::labloge(geometrie.voisins[k][c.index]));
        }
        return "voisines : " + voisines;
    }
    if (c == ctl::Niveau) {
        return std::string(info(Kind::Niveau).tip) +
               ". Le niveau se règle avec la barre ; ce qui est tapé ici ne change que ce qui s'affiche.";
    }
    if (c == ctl::ScrollNiveau) return std::string(info(Kind::Niveau).tip);
    return std::string(info(c.kind).tip);
}

Etats etats(const Fenetre& ui, const Objet& o) {
    Etats e;
    if (o.genre != Genre::controle) return e;
    const Control c = o.controle;
    e.invisible = !ui.effectively_visible(c);
    e.inactif = !ui.effectively_enabled(c);
    e.focalisable = Fenetre::focusable(c);
    e.focalise = ui.focus() == c;
    if (c.kind == Kind::loge) {
        e.selectionnable = true;
        const BoardRecord* r = ui.record();
        const octet choisi = r != nullptr ? r->chosen_piece() : AUCUN;
        e.selectionne = choisi != AUCUN && piece_sur(ui, c.index) == choisi;
    }
    return e;
}

Rect zone(const Fenetre& ui, const Objet& o) {
    Rect r{0, 0, 0, 0};
    switch (o.genre) {
        case Genre::fenetre: return {0, 0, fenetre_largeur, fenetre_hauteur};
        case Genre::colonne_bleue:
        case Genre::colonne_rouge: {
            const bool p = petit(ui);
            const int taille = taille_pion(p);
            const int gauche = o.genre == Genre::colonne_bleue ? colonne_gauche : colonne_droite(p);
            return {gauche, haut_de_case(0, p), taille,
                    haut_de_case(pions_par_camp - 1, p) + taille - haut_de_case(0, p)};
        }
        case Genre::signature:
            for (int k = 0; k < info(Kind::nom).count; ++k) r = reunion(r, ui.area(ctl::nom(k)));
            return r;
        case Genre::controle: return ui.area(o.controle);
        default:
            for (const Objet& e : enfants(o)) r = reunion(r, zone(ui, e));
            return r;
    }
}

std::optional<Objet> enfant_en(const Fenetre& ui, const Objet& o, int x, int y) {
    for (const Objet& e : enfants(o)) {
        if (etats(ui, e).invisible || !zone(ui, e).contains(x, y)) continue;
        const bool groupe = e.genre == Genre::barre_d_etat || e.genre == Genre::plateau;
        if (!groupe || enfant_en(ui, e, x, y)) return e;
    }
    return std::nullopt;
}

bool pressable(const Fenetre& ui, const Objet& o) {
    if (o.genre != Genre::controle) return false;
    const Role role = info(o.controle.kind).role;
    return (role == Role::button || role == Role::point) && ui.takes_clicks(o.controle);
}

std::optional<Objet> focalise(const Fenetre& ui) {
    if (const std::optional<Control> c = ui.focus()) return de(*c);
    return std::nullopt;
}

}  // namespace trivole::accessibilite
