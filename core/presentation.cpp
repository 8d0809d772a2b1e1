// The form's routines of presentation: the small layout, the reserve
// slots, the painted background, the decorative timers, the number overlays,
// help and the exit panel.
#include "core/jeu.h"
#include "window/controles.h"

namespace trivole {

using namespace ctl;

void Jeu::Placer_Jeu_Mini() {
    // Pieces are placed by every new game; the exit panel and everything
    // inside a control keep their place: their rows have no small rectangle.
    for (const Design& d : conception()) {
        if (d.small) ui.move(d.control, d.small->left, d.small->top, d.small->width, d.small->height);
    }
    // Only the name changes: the size and weight of the prompt's font stay.
    ui.set_font_name(QUOI_FAIRE, "Arial 11 bold");
}

void Jeu::disposer_reserves() {
    const bool petit = mini != FAUX;
    const int taille = taille_pion(petit);
    for (int i = 0; i < pions_par_camp; ++i) {
        const int haut = haut_de_case(i, petit);
        const int r = premier_rouge + i;
        ui.set_enabled(Bleu(i), false);
        if (petit) {
            ui.move(Bleu(i), colonne_gauche, haut, taille, taille);
        } else {
            ui.move(Bleu(i), colonne_gauche, haut);
        }
        ui.set_visible(Bleu(i), true);
        ui.set_back_color(Bleu(i), fond_gauche);
        if (petit) {
            ui.move(rondBleu(i), 0, 0, taille, taille);
            ui.move(rondRouge(r), 0, 0, taille, taille);
        }
        ui.set_enabled(rouge(r), false);
        if (petit) {
            ui.move(rouge(r), colonne_droite(true), haut, taille, taille);
        } else {
            ui.move(rouge(r), colonne_droite(false), haut);
        }
        ui.set_visible(rouge(r), true);
        ui.set_back_color(rouge(r), fond_droite);
    }
}

void Jeu::fond_degrade() {
    for (int x = 0; x <= 616; ++x) {
        const int b = static_cast<int>(arrondi(x / 3.0));
        ui.draw_line(x, 0, x, 573, rgb(b + 25, 0, 230 - b));
    }
    fond_gauche = ui.pixel(32, 8);
    fond_droite = ui.pixel(584, 8);
    for (int x = 616; x <= 799; ++x) ui.draw_line(x, 0, x, 573, rgb(230, x - 580, 0));
    for (int y = 6; y <= 502; ++y) {
        const int g = static_cast<int>(arrondi(y / 2.0));
        ui.draw_line(62, y, 559, y, rgb(0, g, 63));
    }
    // A raised bevel round the board: white top and left, grey bottom and right.
    struct Trait {
        int x1, y1, x2, y2;
        Couleur c;
    };
    for (const Trait& t : {Trait{61, 5, 61, 503, palette::blanc}, Trait{61, 5, 559, 5, palette::blanc},
                           Trait{60, 4, 60, 504, palette::blanc}, Trait{60, 4, 560, 4, palette::blanc},
                           Trait{559, 503, 61, 503, palette::gris}, Trait{559, 503, 559, 5, palette::gris},
                           Trait{560, 504, 60, 504, palette::gris}, Trait{560, 504, 560, 4, palette::gris}}) {
        ui.draw_line(t.x1, t.y1, t.x2, t.y2, t.c);
    }
}

void Jeu::fond_degrade_mini() {
    for (int x = 0; x <= 493; ++x) {
        const int b = static_cast<int>(arrondi(x / 2.0));
        ui.draw_line(x, 0, x, 480, rgb(b + 9, 0, 246 - b));
    }
    fond_gauche = ui.pixel(32, 8);
    fond_droite = ui.pixel(476, 8);
    for (int x = 493; x <= 602; ++x) ui.draw_line(x, 0, x, 480, rgb(255, 2 * x - 986, 0));
    for (int x = 602; x <= 639; ++x) ui.draw_line(x, 0, x, 480, rgb(255, x - 384, 0));
    for (int y = 0; y <= 384; ++y) {
        const int g = static_cast<int>(arrondi(y / 2.0 + 32));
        ui.draw_line(56, y, 440, y, rgb(0, g, 32));
    }
}

// The computer's moving disc blinks between red and yellow.
void Jeu::cligno_Timer() { ui.set_fill_color(rond_choisi, ui.fill_color(rond_choisi) ^ 0xFF00); }

// Three letters of the signature change colour on every tick; stepping by 5
// modulo 13 reaches every letter once in 13 ticks.
void Jeu::ClkNom_Timer() {
    lettres[1] = static_cast<octet>((lettres[0] + 2) % nb_lettres);
    lettres[2] = static_cast<octet>((lettres[0] + 4) % nb_lettres);
    ui.set_fore_color(nom(lettres[0]), palette::jaune);
    ui.set_fore_color(nom(lettres[1]), palette::magenta_clair);
    ui.set_fore_color(nom(lettres[2]), palette::cyan_clair);
    lettres[0] = static_cast<octet>((lettres[0] + 5) % nb_lettres);
}

void Jeu::BoutonNum_Click() { ui.popup_menu(); }

namespace {
// A menu item's check mark tells whether its labels show; a choice flips both.
void basculer(Controls& ui, MenuItem item, Kind labels) {
    const bool montrer = !ui.checked(item);
    ui.set_checked(item, montrer);
    const KindInfo& k = info(labels);
    for (int i = k.first; i < k.first + k.count; ++i)
        ui.set_visible({labels, static_cast<std::int16_t>(i)}, montrer);
}
}  // namespace

void Jeu::mnuCases_Click() { basculer(ui, MenuItem::mnuCases, Kind::labloge); }
void Jeu::mnuTrivoles_Click() { basculer(ui, MenuItem::mnuTrivoles, Kind::labchar); }
void Jeu::mnuPieces_Click() { basculer(ui, MenuItem::mnuPieces, Kind::labPion); }

// The help viewer is a program of its own, started beside the game without
// waiting for it; it finds the help document itself and says so when it cannot.
void Jeu::BoutonAide_Click() {
    if (!systeme.start_program("trivole-aide", {"trivole.html"})) {
        systeme.message_box(
            "L'aide ne peut pas être affichée : le programme trivole-aide est introuvable ou ne peut pas "
            "être "
            "lancé.");
    }
}

void Jeu::BoutonQuitter_Click() {
    ui.set_visible(adieu, true);
    ui.bring_to_front(adieu);
}

void Jeu::BoutonAnnul_Click() { ui.set_visible(adieu, false); }

void Jeu::BoutonOUI_Click() {
    rapport.fin_seance();
    systeme.close_window();
}

}  // namespace trivole
