// The command line of `trivole`: -h/--help and -v/--version, as every Qt
// program answers them, and nothing else. It is read before the window's
// application exists, so that these answers need no display; a command line
// the game does not take is refused in one French line on standard error,
// before any window could open behind it.
#pragma once

#include <optional>

namespace trivole {

// The exit status when the command line has been answered (0 after the help
// or the version, 2 when it is refused); nothing when the game is to start.
// What QCoreApplication takes for itself is removed from argc and argv.
std::optional<int> lire_la_ligne_de_commande(int& argc, char** argv);

}  // namespace trivole
