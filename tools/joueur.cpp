/*
 * Drives the blue side through the window's controls. jouer reads the turn state the window shows
 * and hands it to placement, piece choice, destination choice or confiscation, each of which ends
 * in one click. Candidate moves come from coups_bleus, which reads the record and leaves out
 * pieces the window disables; meilleur rates each candidate with note on a -1/0/1 copy of the
 * board and keeps the top score. projet_ carries the planned move from the click on a piece to the
 * click on its destination, and is cleared at each new game. Every random draw, including the
 * pixel inside a control, comes from the shared Hasard.
 */
#include "tools/joueur.h"

#include <algorithm>

#include "window/controles.h"

namespace trivole::outils {

using namespace ctl;

const char* nom_temperament(Temperament t) {
    switch (t) {
        case Temperament::hasard: return "random";
        case Temperament::glouton: return "greedy";
        case Temperament::bloqueur: return "blocker";
        case Temperament::casanier: return "self-blocking";
    }
    // Reached only by a value outside the four enumerators, since every case returns.
    return "?";
}

void Joueur::nouvelle_partie() {
    // Mostly players who try to win; enough of the others that the games
    // where someone is boxed in happen too.
    const double r = h_.reel();
    // The cut points give 15% hasard, 35% glouton, 30% bloqueur and 20% casanier; for example r =
    // 0.62 passes 0.50 but not 0.80, so the temperament is bloqueur.
    temperament_ = r < 0.15   ? Temperament::hasard
                   : r < 0.50 ? Temperament::glouton
                   : r < 0.80 ? Temperament::bloqueur
                              : Temperament::casanier;
    // A plan made on the last game's record would point at points that no longer hold the same
    // piece.
    projet_.reset();
}

Joueur::Plateau24 Joueur::vue() const {
    Plateau24 b{};
    for (int q = 0; q < nb_cases; ++q) {
        const octet id = jeu_.plateau.loges[q];
        // A point holds a piece id or AUCUN; the colour alone matters to the ratings, so the id is
        // dropped.
        b[q] = static_cast<std::int8_t>(id == AUCUN ? -1 : est_rouge(id) ? 1 : 0);
    }
    return b;
}

// Room to slide: every (piece, empty neighbour) pair of one colour.
int Joueur::mobilite(const Plateau24& b, int couleur) const {
    // A piece with two empty neighbours counts twice, and an empty point between two pieces of the
    // colour counts once for each; voisins[k][q] is AUCUN where point q has no neighbour in
    // direction k.
    int n = 0;
    for (int q = 0; q < nb_cases; ++q) {
        if (b[q] != couleur) continue;
        for (int k = 0; k < 4; ++k) {
            const octet v = jeu_.voisins[k][q];
            if (v != AUCUN && b[v] == -1) ++n;
        }
    }
    return n;
}

bool Joueur::complete(const Plateau24& b, int point, int couleur) const {
    // Each point lies on two trivoles, found through trivoles_de_case; a line counts as complete
    // only when all three of its points hold the colour.
    for (int i = 0; i < 2; ++i) {
        const int t = jeu_.trivoles_de_case[i][point];
        if (b[jeu_.trivoles[0][t]] == couleur && b[jeu_.trivoles[1][t]] == couleur &&
            b[jeu_.trivoles[2][t]] == couleur) {
            return true;
        }
    }
    return false;
}

std::vector<Projet> Joueur::coups_bleus() const {
    std::vector<Projet> coups;
    const Plateau& pl = jeu_.plateau;
    // While placing, a move has no starting point: each empty point is one placement.
    if (jeu_.phase_bleu == POSE) {
        for (int q = 0; q < nb_cases; ++q) {
            if (pl.loges[q] == AUCUN) coups.push_back({AUCUN, static_cast<octet>(q)});
        }
        return coups;
    }
    for (int i = 0; i < premier_rouge; ++i) {
        // A piece the window disables is left out, so every move listed can be started by a click.
        if (!ui_.enabled(Bleu(i))) continue;
        const octet p = pl.place_pion[i];
        // A jump may land on any empty point; a slide only on an empty neighbour.
        if (jeu_.phase_bleu == SAUT) {
            for (int q = 0; q < nb_cases; ++q) {
                if (pl.loges[q] == AUCUN) coups.push_back({p, static_cast<octet>(q)});
            }
        } else {
            for (int k = 0; k < 4; ++k) {
                const octet v = jeu_.voisins[k][p];
                if (v != AUCUN && pl.loges[v] == AUCUN) coups.push_back({p, v});
            }
        }
    }
    return coups;
}

std::vector<int> Joueur::rouges_prenables() const {
    std::vector<int> ids;
    const Plateau& pl = jeu_.plateau;
    for (int id = premier_rouge; id < nb_pions; ++id) {
        if (!ui_.enabled(rouge(id))) continue;
        const octet p = pl.place_pion[id];
        // A red piece on a trivole that holds three reds is protected; it may be taken only when
        // neither of its two lines is full.
        if (pl.rouges_par_trivole[jeu_.trivoles_de_case[0][p]] < 3 &&
            pl.rouges_par_trivole[jeu_.trivoles_de_case[1][p]] < 3) {
            ids.push_back(id);
        }
    }
    return ids;
}

std::optional<Projet> Joueur::meilleur(const std::vector<Projet>& coups) {
    std::optional<Projet> choix;
    double haut = -1e9;
    for (const Projet& c : coups) {
        const double n = note(c);
        // The strict comparison keeps the first move on a tie; an empty list gives nullopt.
        if (!choix || n > haut) {
            haut = n;
            choix = c;
        }
    }
    return choix;
}

double Joueur::note(const Projet& c) {
    const Plateau24 avant = vue();
    Plateau24 apres = avant;
    // The rating works on the board as it would be after the move, and the arrival point is empty
    // beforehand.
    if (c.depart != AUCUN) apres[c.depart] = -1;
    apres[c.arrivee] = 0;

    const double complete_ligne = complete(apres, c.arrivee, 0) ? 1 : 0;
    double bloque_ligne = 0;
    for (int i = 0; i < 2; ++i) {
        const int t = jeu_.trivoles_de_case[i][c.arrivee];
        int rouges = 0;
        for (int k = 0; k < 3; ++k) rouges += avant[jeu_.trivoles[k][t]] == 1;
        // A line through the arrival that already holds two reds would have been completed there,
        // so the move blocks it.
        if (rouges == 2) bloque_ligne += 1;
    }
    const double bruit = h_.reel();
    switch (temperament_) {
        case Temperament::hasard: return bruit;
        // The weighted part is a whole number here, so noise below 1 only orders moves of equal
        // weight: completing and blocking one line scores 15 plus noise, and blocking alone scores
        // 5 plus noise.
        case Temperament::glouton: return 10 * complete_ligne + 5 * bloque_ligne + bruit;
        case Temperament::bloqueur:
            // Less room left to red scores higher; blue's own room counts only a fifth as much, so
            // that the noise can still outweigh small differences in it.
            return 10 * complete_ligne + 4 * bloque_ligne - mobilite(apres, 1) + 0.2 * mobilite(apres, 0) +
                   bruit;
        // The fewer slides blue has left, the higher the score, and completing a line lowers it.
        case Temperament::casanier: return -mobilite(apres, 0) - 2 * complete_ligne + bruit;
    }
    return bruit;
}

bool Joueur::jouer() {
    // Only these four states ask something of the person; any other returns false with no click.
    switch (jeu_.etat_des_clics()) {
        case etats::bleu_pose: {
            const std::optional<Projet> coup = meilleur(coups_bleus());
            // No move means there is no empty point to place on.
            if (!coup) return false;
            cliquer_case(coup->arrivee);
            return true;
        }
        case etats::bleu_choisit: return choisir_piece();
        case etats::bleu_deplace: return choisir_arrivee();
        case etats::bleu_confisque: return confisquer();
        default: return false;
    }
}

bool Joueur::choisir_piece() {
    const std::vector<Projet> coups = coups_bleus();
    // With no piece able to move there is nothing to choose.
    if (coups.empty()) return false;
    if (h_.chance(0.04)) {
        // Any piece in play, with or without a move: the choice can be taken back.
        std::vector<int> ids;
        for (int i = 0; i < premier_rouge; ++i) {
            if (ui_.enabled(Bleu(i))) ids.push_back(i);
        }
        // Clearing the plan makes choisir_arrivee plan afresh for whatever piece the click
        // selects.
        projet_.reset();
        cliquer_pion(h_.parmi(ids));
        return true;
    }
    projet_ = meilleur(coups);
    // coups is not empty, so meilleur returns a move; the click goes to the piece standing on its
    // starting point.
    cliquer_pion(jeu_.plateau.loges[projet_->depart]);
    return true;
}

bool Joueur::choisir_arrivee() {
    const int choisi = jeu_.pion_choisi.index;
    const octet depuis = jeu_.plateau.place_pion[choisi];
    // The plan is kept only when it starts where the chosen piece stands, because the piece the
    // game marks may differ from the planned one after a random pick.
    if (!projet_ || projet_->depart != depuis) {
        std::vector<Projet> coups = coups_bleus();
        std::erase_if(coups, [depuis](const Projet& c) { return c.depart != depuis; });
        projet_ = meilleur(coups);
    }
    // Without a plan the chosen piece has no legal move.
    if (!projet_ || h_.chance(0.03)) {
        // No move for this piece, or a change of mind: click it again to let go.
        projet_.reset();
        cliquer_pion(choisi);
        return true;
    }
    if (jeu_.phase_bleu == GLISSE && h_.chance(0.03)) {
        // A slide too far, which the game refuses with a message box.
        std::vector<int> loin;
        // The starting point is taken by the piece itself, so only empty points that are not its
        // neighbours qualify; when there are none, the planned move is played instead.
        for (int q = 0; q < nb_cases; ++q) {
            bool voisin = false;
            for (int k = 0; k < 4; ++k) voisin = voisin || jeu_.voisins[k][depuis] == q;
            if (jeu_.plateau.loges[q] == AUCUN && !voisin) loin.push_back(q);
        }
        if (!loin.empty()) {
            cliquer_case(h_.parmi(loin));
            return true;
        }
    }
    cliquer_case(projet_->arrivee);
    return true;
}

bool Joueur::confisquer() {
    const std::vector<int> prenables = rouges_prenables();
    // No red piece can be taken, so no click is made.
    if (prenables.empty()) return false;
    if (h_.chance(0.08)) {
        // Now and then a protected piece, which the game refuses.
        std::vector<int> proteges;
        for (int id = premier_rouge; id < nb_pions; ++id) {
            if (ui_.enabled(rouge(id)) &&
                std::find(prenables.begin(), prenables.end(), id) == prenables.end()) {
                proteges.push_back(id);
            }
        }
        // When every red piece can be taken there is none to try, and a normal take follows.
        if (!proteges.empty()) {
            cliquer_pion(h_.parmi(proteges));
            return true;
        }
    }
    // hasard and casanier keep this random pick.
    int cible = h_.parmi(prenables);
    if (temperament_ == Temperament::glouton || temperament_ == Temperament::bloqueur) {
        // The piece that leaves the computer least room, or that threatens a line.
        double haut = -1e9;
        for (const int id : prenables) {
            // A fresh copy for each candidate, since the piece is removed from it further down.
            Plateau24 b = vue();
            const octet p = jeu_.plateau.place_pion[id];
            double n = h_.reel();
            for (int i = 0; i < 2; ++i) {
                const int t = jeu_.trivoles_de_case[i][p];
                int rouges = 0, vides = 0;
                for (int k = 0; k < 3; ++k) {
                    rouges += b[jeu_.trivoles[k][t]] == 1;
                    vides += b[jeu_.trivoles[k][t]] == -1;
                }
                // The count includes the candidate itself: with one other red and one empty point,
                // red could complete that line, and taking the piece earns 5.
                if (rouges == 2 && vides == 1) n += 5;
            }
            b[p] = -1;
            // For example, a blocker facing a piece that threatens one line, with 6 red slides
            // left after the take, scores 5 - 6 plus noise.
            if (temperament_ == Temperament::bloqueur) n -= mobilite(b, 1);
            if (n > haut) {
                haut = n;
                cible = id;
            }
        }
    }
    cliquer_pion(cible);
    return true;
}

void Joueur::cliquer(Control c) {
    const Rect r = ui_.area(c);
    // The pixel is uniform inside the control's rectangle; the max keeps the draw defined for a
    // zero-sized control.
    const int x = r.left + h_.entier(std::max(r.width, 1));
    const int y = r.top + h_.entier(std::max(r.height, 1));
    // The pixel is drawn either way, so that both ways play the same game.
    if (par_pixels_) {
        ui_.click_at(x, y);
    } else {
        ui_.click(c);
    }
}

void Joueur::cliquer_case(int point) {
    // Inside the sunken border, which takes no clicks.
    const Fenetre::State& s = ui_.state(loge(point));
    const int bord = info(Kind::loge).border;
    // For example, a point 40 wide with a border of 2 gives 36 columns, so x runs from left+2 to
    // left+37.
    const int cote_x = std::max(s.width - 2 * bord, 1), cote_y = std::max(s.height - 2 * bord, 1);
    const int x = s.left + bord + h_.entier(cote_x), y = s.top + bord + h_.entier(cote_y);
    if (par_pixels_) {
        ui_.click_at(x, y);
    } else {
        ui_.click(loge(point));
    }
}

void Joueur::cliquer_pion(int id) { cliquer(pion(id)); }

void Joueur::cliquer_au_hasard() {
    // A stray click seldom lands on the buttons that end a game or the run.
    for (int essai = 0;; ++essai) {
        // A pixel over Départ, Quitter or OUI is drawn again, but it is kept with 5% chance or on
        // the fourth try, which ends the loop.
        const int x = h_.entier(fenetre_largeur), y = h_.entier(fenetre_hauteur);
        const std::optional<Control> c = ui_.control_at(x, y);
        const bool gros_bouton = c && (*c == BoutonDepart || *c == BoutonQuitter || *c == BoutonOUI);
        if (!gros_bouton || essai >= 3 || h_.chance(0.05)) {
            ui_.click_at(x, y);
            return;
        }
    }
}

void Joueur::cliquer_n_importe_quoi() {
    const double r = h_.reel();
    // 40% any pixel, 25% any point, 25% a piece of either colour, 5% the help button and 5%
    // BoutonNum.
    if (r < 0.4) {
        cliquer_au_hasard();
    } else if (r < 0.65) {
        cliquer_case(h_.entier(nb_cases));
    } else if (r < 0.9) {
        cliquer_pion(h_.entier(nb_pions));
    } else if (r < 0.95) {
        cliquer(BoutonAide);
    } else {
        cliquer(BoutonNum);
    }
}

}  // namespace trivole::outils
