// The signatures of the two stored settings, the level and the side that
// started the last game: each is stored as its digit followed by signature
// digits that the program checks at start-up.
#pragma once

#include <string>
#include <string_view>

namespace trivole {

struct Signature {
    const char* chiffres;  // appended to the one-digit string at close
    double ajout;          // the test: (rest + ajout) / diviseur must equal quotient
    double diviseur;
    double quotient;
};

constexpr Signature signature_niveau{"4713538", 1729, 97, 48611};
constexpr Signature signature_qui{"283224", 419, 89, 3187};

// The test's quotient for the characters after the first, read as a number:
// no character reads 0, and a rest that is not all digits is no number (NaN),
// so that its quotient can never pass nor show the expected value.
double quotient(std::string_view reste, const Signature&);

// The rest passes when it gives exactly the expected quotient.
bool signature_valide(std::string_view reste, const Signature&);

// A quotient as the failure box shows it: up to 15 significant digits, a
// point before the decimals whatever the user's locale.
std::string texte_quotient(double);

}  // namespace trivole
