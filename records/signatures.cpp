/*
 * Reads the rest of a stored setting as a decimal number and tests it against a signature's
 * quotient.
 */
#include "records/signatures.h"

#include <charconv>
#include <cmath>

namespace trivole {

// With signature_niveau, "4713538" gives (4713538 + 1729) / 97 = 48611. A non-digit yields NaN,
// which compares equal to nothing. Thousands of digits overflow to infinity.
double quotient(std::string_view reste, const Signature& s) {
    double valeur = 0;
    for (const char c : reste) {
        if (c < '0' || c > '9') return std::nan("");
        valeur = valeur * 10 + (c - '0');
    }
    return (valeur + s.ajout) / s.diviseur;
}

bool signature_valide(std::string_view reste, const Signature& s) { return quotient(reste, s) == s.quotient; }

std::string texte_quotient(double q) {
    char texte[40];
    // std::to_chars ignores the locale, and 40 characters hold any double at 15 significant
    // digits.
    const auto fin = std::to_chars(texte, texte + sizeof texte, q, std::chars_format::general, 15).ptr;
    return {texte, fin};
}

}  // namespace trivole
