// The French words the window tells the board in, each written once.
#pragma once

#include <string>
#include <string_view>

#include "platform/plateau.h"

namespace trivole::mots {

// A count as French says it: none and one take the singular ("0 pion pris",
// "2 pions pris").
inline std::string count(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n > 1 ? many : one);
}

// A side's pieces, one or several: "pion bleu", "pions rouges".
inline std::string pieces(bool red, int n = 1) {
    if (n > 1) return red ? "pions rouges" : "pions bleus";
    return red ? "pion rouge" : "pion bleu";
}

// The piece of that id: "pion rouge".
inline std::string piece(octet id) { return pieces(est_rouge(id)); }

}  // namespace trivole::mots
