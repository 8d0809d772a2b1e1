// trivole-rejoue: replays a reported game without a window, from a script of
// the person's actions, and leaves RAPPORT.TXT in the current directory.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/qt/qt_settings_store.h"
#include "tools/rejeu.h"
#include "tools/simulation.h"

namespace {

// Shown on --help and after a bad argument; the exit statuses it lists are the ones main returns.
const char* const aide =
    "usage: trivole-rejoue [SCRIPT]\n"
    "\n"
    "Replays a game from a script of the person's actions (the file SCRIPT, or standard\n"
    "input when it is missing or \"-\"), one action a line:\n"
    "\n"
    "  depart     click on \"Départ\"\n"
    "  niveau N   move the level scroll bar to N (0-3); nothing while it is hidden\n"
    "  case P     click on point P (0-23), on the point itself\n"
    "  bleu I     click on blue piece I (0-8); nothing when it takes no clicks\n"
    "  rouge I    click on red piece I (9-17); nothing when it takes no clicks\n"
    "  oui        \"Quitter\", then \"OUI\": the last report line, then the window closes\n"
    "             and the settings are stored; nothing may follow it\n"
    "\n"
    "Empty lines and lines starting with # are comments. The game starts like the\n"
    "program; after each action the computer's move runs to its end. Every message box\n"
    "is answered with OK and printed on standard output as \"boite: TEXT\". Actions that\n"
    "the window does not deliver are noted on standard error. RAPPORT.TXT is left in\n"
    "the current directory.\n"
    "\n"
    "Stored settings are read from and written to $XDG_CONFIG_HOME/trivole/trivole.ini\n"
    "only when XDG_CONFIG_HOME is set; otherwise the game starts with none and stores\n"
    "nothing, so the settings of your own games are never touched.\n"
    "\n"
    "Exit status: 0 done; 1 the script cannot be read, or the stored settings were\n"
    "refused at start-up; 2 a bad argument, or unknown or malformed lines, each reported\n"
    "on standard error with its line number (nothing is played then).\n";

}  // namespace

int main(int argc, char** argv) {
    using namespace trivole;
    const char* chemin = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << aide;
            return 0;
        }
        // A second path, or any word starting with '-' other than "-" alone, is refused; arguments
        // are read in order, so a bad argument before --help still ends with status 2.
        if (chemin != nullptr || (argv[i][0] == '-' && argv[i][1] != '\0')) {
            std::cerr << "trivole-rejoue: bad argument \"" << argv[i] << "\"\n" << aide;
            return 2;
        }
        chemin = argv[i];
    }

    std::ifstream fichier;
    std::istream* entree = &std::cin;
    // With no path or "-", the script comes from standard input.
    if (chemin != nullptr && std::strcmp(chemin, "-") != 0) {
        fichier.open(chemin);
        if (!fichier) {
            std::cerr << "trivole-rejoue: cannot read " << chemin << '\n';
            return 1;
        }
        entree = &fichier;
    }
    const outils::Script script = outils::lire_script(*entree);
    // Reaching the end of the input does not set badbit; only a read failure does.
    if (entree->bad()) {
        std::cerr << "trivole-rejoue: cannot read the script\n";
        return 1;
    }
    // With any error nothing is played, and each error is printed as file:line: message, using "-"
    // for standard input.
    if (!script.erreurs.empty()) {
        const char* nom = chemin != nullptr ? chemin : "-";
        for (const outils::ErreurDeScript& e : script.erreurs) {
            std::cerr << nom << ":" << e.ligne << ": " << e.message << '\n';
        }
        return 2;
    }

    std::unique_ptr<SettingsStore> reglages;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An empty XDG_CONFIG_HOME counts as unset, so the other store is used; the help text says the
    // game then starts with no settings and stores nothing.
    if (xdg != nullptr && *xdg != '\0') {
        reglages = std::make_unique<QtSettingsStore>(QString::fromLocal8Bit(xdg));
    } else {
        reglages = std::make_unique<ReglagesEnMemoire>();
    }
    const int statut = outils::rejouer(script, *reglages, std::cout, std::cerr);
    std::cout.flush();
    return statut;
}
