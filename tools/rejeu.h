// The replay of a game from a script of the person's actions, without a
// window: what trivole-rejoue runs. One action a line:
//
//   depart        a click on "Départ"
//   niveau N      the level scroll bar moved to N (0-3); nothing while it is hidden
//   case P        a click on point P (0-23), on the point's own control
//   bleu I        a click on blue piece I (0-8); nothing when it takes no clicks
//   rouge I       a click on red piece I (9-17); nothing when it takes no clicks
//   oui           "Quitter", then the exit panel's "OUI": the last report line,
//                 then the window closes and the settings are stored
//
// Empty lines and lines whose first non-blank character is '#' are comments.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/settings_store.h"

namespace trivole::outils {

struct Action {
    enum class Genre { depart, niveau, case_, bleu, rouge, oui };
    Genre genre;
    int valeur = 0;
    int ligne = 0;  // in the script, from 1
};

struct ErreurDeScript {
    int ligne;
    std::string message;
};

struct Script {
    std::vector<Action> actions;
    std::vector<ErreurDeScript> erreurs;
};

Script lire_script(std::istream&);

// Starts the game like the program (Form_Load with `reglages` as the stored
// settings), runs each action through the window's handlers and lets the
// computer's move run to its end after each. Every message box is answered
// with OK and its text written to `sortie` as "boite: TEXT"; an action that
// the window does not deliver is noted on `notes`. Returns 0, or 1 when the
// start-up refused the stored settings and the program ended.
int rejouer(const Script&, SettingsStore& reglages, std::ostream& sortie, std::ostream& notes);

}  // namespace trivole::outils
