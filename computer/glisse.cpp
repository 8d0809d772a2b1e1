// rouges: choosing a slide once red has placed its nine pieces.
#include "core/jeu.h"

namespace trivole {

using namespace ctl;

// Level 2 blocks with the first qualifying line, level 3 and up with glisse_bloque_choix;
// glisse_premier is the fallback at every level and can end the game, so nothing after it may run
// once no move was found.
void Jeu::glisse_rouge() {
    if (niveau >= 1) glisse_complete();
    if (niveau == 2 && trouve == FAUX) glisse_bloque();
    if (niveau >= 3 && trouve == FAUX) glisse_bloque_choix();
    if (trouve == FAUX) glisse_premier();
    if (!partie_en_cours()) return;  // blocked
    rond_choisi = rondRouge(pion_courant);
    pion_choisi = rouge(pion_courant);
    rapport.glisse(true, case_depart, case_arrivee);
}

void Jeu::glisse_complete() {
    trouve = FAUX;
    for (int t = 0; t < nb_trivoles; ++t) {
        octet propre[2] = {AUCUN, AUCUN};
        // Two red and no blue: one gap (cible) and the two red points (propre).
        if (!a_completer(t)) continue;
        octet cible = AUCUN;
        for (int k = 0; k < cases_par_trivole; ++k) {
            const octet p = trivoles[k][t];
            if (plateau.loges[p] == AUCUN) {
                cible = p;
            } else if (propre[0] == AUCUN) {
                propre[0] = p;
            } else {
                propre[1] = p;
            }
        }
        // The target's neighbours off the line; a piece of the line never
        // slides into its own gap.
        octet candidat[2] = {AUCUN, AUCUN};
        int n = 0;
        // Up to two neighbours of the gap. The two red pieces of the line are skipped, since
        // moving either would only open a new gap in the same line.
        for (int k = 0; k < nb_voisins_max && n < 2; ++k) {
            const octet v = voisins[k][cible];
            if (v == AUCUN || v == propre[0] || v == propre[1]) continue;
            candidat[n++] = v;
        }
        octet choisie = AUCUN;
        if (candidat[0] != AUCUN && rouge_sur(candidat[0])) choisie = candidat[0];
        // When both neighbours hold red, the second one wins.
        if (candidat[1] != AUCUN && rouge_sur(candidat[1])) choisie = candidat[1];
        if (choisie != AUCUN) {
            trouve = VRAI;
            case_arrivee = cible;
            case_depart = choisie;
            pion_courant = plateau.loges[choisie];
            return;
        }
    }
}

void Jeu::glisse_bloque() {
    for (int t = 0; t < nb_trivoles; ++t) {
        if (!a_bloquer(t)) continue;
        // This is set even when no red neighbour is found and trouve stays FAUX; glisse_premier
        // then overwrites it.
        case_arrivee = case_vide(t);
        // Neighbour lists are packed at the front, so the first AUCUN ends the scan.
        for (int k = 0; k < nb_voisins_max && voisins[k][case_arrivee] != AUCUN; ++k) {
            const octet v = voisins[k][case_arrivee];
            if (rouge_sur(v)) {
                trouve = VRAI;
                case_depart = v;
                pion_courant = plateau.loges[v];
                return;
            }
        }
    }
}

// The gaps with four neighbours are the middles of the middle square (8, 10, 12, 14).
int Jeu::place_preferee(const Candidats& c) {
    // The last place stored is tried first. For example, with gaps {8, 3, 12}, 12 has four
    // neighbours and place 2 is chosen.
    if (quatre_voisins(c.vide[2])) return 2;
    if (quatre_voisins(c.vide[1])) return 1;
    return 0;
}

void Jeu::glisse_bloque_choix() {
    candidats = Candidats{};
    Candidats& c = candidats;
    // Three places only: a fourth blockable line, and any after it, is ignored.
    for (int t = 0; t < nb_trivoles && c.compte < 3; ++t) {
        if (!a_bloquer(t)) continue;
        const octet vide = case_vide(t);
        c.vide[c.compte] = vide;
        for (int k = 0; k < nb_voisins_max && voisins[k][vide] != AUCUN; ++k) {
            if (rouge_sur(voisins[k][vide])) {
                c.depart[c.compte] = voisins[k][vide];
                break;
            }
        }
        if (c.depart[c.compte] != AUCUN) {
            ++c.compte;
        } else {
            // A line whose gap has no red neighbour leaves compte unchanged, so its place is taken
            // by the next line.
            c.vide[c.compte] = AUCUN;  // the next qualifying line reuses the place
        }
    }
    if (c.compte == 0) {
        trouve = FAUX;
        return;
    }
    const int place = place_preferee(c);
    case_arrivee = c.vide[place];
    case_depart = c.depart[place];
    pion_courant = plateau.loges[case_depart];
    trouve = VRAI;
}

void Jeu::glisse_premier() {
    for (int id = premier_rouge; id < nb_pions; ++id) {
        if (!ui.enabled(rouge(id))) continue;
        const octet p = plateau.place_pion[id];
        // Unlike the blocking scans, this loop skips AUCUN instead of stopping at it. The move
        // found is the lowest red id with any empty neighbour, taking that neighbour in k order.
        for (int k = 0; k < nb_voisins_max; ++k) {
            const octet n = voisins[k][p];
            if (n != AUCUN && plateau.loges[n] == AUCUN) {
                pion_courant = static_cast<octet>(id);
                case_depart = p;
                case_arrivee = n;
                return;
            }
        }
    }
    // No red piece in play can slide, and the game ends here.
    fin_rouge_bloque();
}

void Jeu::fin_rouge_bloque() {
    systeme.message_box("JE SUIS BLOQUÉ : plus de case libre");
    fin_de_partie();
    rapport.rouge_bloque();
    ui.set_visible(ScrollNiveau, true);
}

}  // namespace trivole
