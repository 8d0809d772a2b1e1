/*
 * lire_script turns a text script into actions and line-numbered errors, reading to the end so
 * that every error is reported in one pass. rejouer builds a session over in-memory services that
 * use the given settings store, starts it as the program would, then feeds each action to the
 * window's handlers and lets the computer's move finish after each. The message boxes those
 * services collect are printed in order through a running index, so each box appears once, after
 * the action that raised it.
 */
#include "tools/rejeu.h"

#include <sstream>

#include "core/jeu.h"
#include "core/seance.h"
#include "platform/memory/services_memoire.h"
#include "window/controles.h"

namespace trivole::outils {

using namespace ctl;

namespace {

// Newline is absent because getline has already removed it; the carriage return is included so
// that CR LF scripts parse.
bool blanc(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A plain decimal number within [min, max], or -1.
int nombre(const std::string& mot, int min, int max) {
    // Two digits are enough for the largest range, 0-23; a sign, a third digit or a leading "00x"
    // is refused, and for example "24" for a point gives -1.
    if (mot.empty() || mot.size() > 2) return -1;
    int n = 0;
    for (const char c : mot) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n >= min && n <= max ? n : -1;
}

}  // namespace

Script lire_script(std::istream& entree) {
    Script s;
    std::string ligne;
    int numero = 0;
    int ligne_oui = 0;
    while (std::getline(entree, ligne)) {
        // Every line counts, comments included, so error numbers match the file.
        ++numero;
        std::istringstream mots(ligne);
        std::vector<std::string> m;
        for (std::string mot; mots >> mot;) m.push_back(mot);
        std::size_t debut = 0;
        while (debut < ligne.size() && blanc(ligne[debut])) ++debut;
        // m.empty() is tested first, so ligne[debut] is read only on a line that holds a word and
        // is therefore in range.
        if (m.empty() || ligne[debut] == '#') continue;

        const auto erreur = [&](std::string message) { s.erreurs.push_back({numero, std::move(message)}); };
        // Every non-comment line after "oui" is an error naming the "oui" line, and the parse goes
        // on to report the rest.
        if (ligne_oui != 0) {
            erreur("\"" + m[0] + "\" after \"oui\" on line " + std::to_string(ligne_oui) +
                   ": the window is closed");
            continue;
        }
        struct Commande {
            const char* nom;
            Action::Genre genre;
            // depart and oui are given 1, 0 to mark that they take no argument.
            int min, max;  // the argument's range; min > max: no argument
            const char* argument;
        };
        static constexpr Commande commandes[] = {
            {"depart", Action::Genre::depart, 1, 0, ""},
            {"niveau", Action::Genre::niveau, 0, niveau_max, "a level 0 to 3"},
            {"case", Action::Genre::case_, 0, nb_cases - 1, "a point 0 to 23"},
            {"bleu", Action::Genre::bleu, 0, premier_rouge - 1, "a blue piece 0 to 8"},
            {"rouge", Action::Genre::rouge, premier_rouge, nb_pions - 1, "a red piece 9 to 17"},
            {"oui", Action::Genre::oui, 1, 0, ""},
        };
        const Commande* c = nullptr;
        for (const Commande& k : commandes) {
            if (m[0] == k.nom) c = &k;
        }
        if (c == nullptr) {
            erreur("unknown action \"" + m[0] + "\"");
            continue;
        }
        const bool avec_argument = c->min <= c->max;
        if (!avec_argument) {
            if (m.size() != 1) {
                erreur("\"" + m[0] + "\" takes nothing after it");
                continue;
            }
            s.actions.push_back({c->genre, 0, numero});
            if (c->genre == Action::Genre::oui) ligne_oui = numero;
            continue;
        }
        // Exactly one word must follow, so "case 3 4" is refused just as "case" alone is.
        const int n = m.size() == 2 ? nombre(m[1], c->min, c->max) : -1;
        if (n < 0) {
            erreur("\"" + m[0] + "\" wants " + c->argument);
            continue;
        }
        s.actions.push_back({c->genre, n, numero});
    }
    return s;
}

int rejouer(const Script& script, SettingsStore& reglages, std::ostream& sortie, std::ostream& notes) {
    ServicesMemoire systeme;
    systeme.settings = &reglages;
    Seance seance(systeme);
    Fenetre& ui = seance.fenetre;

    std::size_t montrees = 0;
    // montrees persists between calls, so each call prints only the boxes added since the previous
    // one.
    const auto boites = [&] {
        for (; montrees < systeme.boxes.size(); ++montrees)
            sortie << "boite: " << systeme.boxes[montrees].text << '\n';
    };

    const bool demarree = seance.demarrer();
    // Boxes from start-up are printed even when start-up fails.
    boites();
    if (!demarree) {
        notes << "the stored settings were refused: the program ended at start-up\n";
        return 1;
    }

    for (const Action& a : script.actions) {
        const auto ignoree = [&](const char* pourquoi) {
            notes << "line " << a.ligne << ": nothing happens, " << pourquoi << '\n';
        };
        switch (a.genre) {
            case Action::Genre::depart: ui.click(BoutonDepart); break;
            case Action::Genre::niveau:
                if (!ui.visible(ScrollNiveau)) {
                    ignoree("the level bar is hidden during a game");
                } else {
                    ui.scroll_to(a.valeur);
                }
                break;
            case Action::Genre::case_: ui.click(loge(a.valeur)); break;
            case Action::Genre::bleu:
            case Action::Genre::rouge:
                // Only piece clicks report whether they were delivered; point clicks and buttons
                // are not checked.
                if (!ui.click(pion(a.valeur)))
                    ignoree("the piece takes no clicks (in its reserve, or taken)");
                break;
            case Action::Genre::oui:
                ui.click(BoutonQuitter);
                ui.click(BoutonOUI);
                break;
        }
        // Runs after every action, including those that did nothing.
        seance.finir_le_coup();
        boites();
    }
    return 0;
}

}  // namespace trivole::outils
