// Stored settings and the level control, within the form's handlers.
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>

#include "core/jeu.h"
#include "records/signatures.h"

namespace trivole {

using namespace ctl;

namespace {
constexpr const char* section_lue = "config";
constexpr const char* section_ecrite = "Config";

// Bytes taken by the first character: a UTF-8 lead byte brings the
// continuation bytes that follow it.
std::size_t taille_premier_caractere(std::string_view s) {
    std::size_t n = 1;
    if (static_cast<unsigned char>(s[0]) >= 0xC0) {
        while (n < s.size() && n < 4 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    }
    return n;
}

// An empty string reads as a missing one; a first character other than '0'
// to `dernier` is replaced, all of its bytes, by '0'.
void reparer_premier_caractere(std::string& reglage, char dernier) {
    if (reglage.empty()) {
        reglage = "0";
    } else if (reglage[0] < '0' || reglage[0] > dernier) {
        reglage.replace(0, taille_premier_caractere(reglage), "0");
    }
}
}  // namespace

// Reads both settings; false when they are refused and the program has ended.
//
// The first character of each string is the only part the program changes,
// so a damaged one is repaired rather than refused: an empty string reads as
// missing, a level that is not 0 to 3 and a starter that is not 0 or 1 read
// as 0 (a starter of 2 would turn into 255 at the next game, a level of 7
// would be beyond the scroll bar). The rest is what the signature protects,
// and a rest that fails its test ends the program as the stored settings
// cannot be trusted.
bool Jeu::lire_reglages() {
    const std::string application = systeme.program_name();
    reglage_niveau = systeme.read_setting(application, section_lue, "niveau", "0");
    reglage_qui = systeme.read_setting(application, section_lue, "qui", "0");
    reparer_premier_caractere(reglage_niveau, static_cast<char>('0' + niveau_max));
    reparer_premier_caractere(reglage_qui, '1');

    niveau = static_cast<octet>(reglage_niveau[0] - '0');
    qui = static_cast<octet>(reglage_qui[0] - '0');
    ui.set_text(Niveau, std::to_string(niveau));
    ui.set_value(ScrollNiveau, niveau);

    if (reglage_niveau.size() > 1) {
        for (const auto& [reglage, signature] :
             {std::pair{&reglage_niveau, &signature_niveau}, std::pair{&reglage_qui, &signature_qui}}) {
            const std::string_view reste = std::string_view(*reglage).substr(1);
            if (signature_valide(reste, *signature)) continue;
            systeme.message_box("Mauvaise signature", texte_quotient(quotient(reste, *signature)));
            systeme.end_program();
            return false;
        }
    }
    return true;
}

void Jeu::ScrollNiveau_Change() {
    const int valeur = ui.value(ScrollNiveau);
    niveau = static_cast<octet>(std::clamp(valeur, 0, niveau_max));
    ui.set_text(Niveau, std::to_string(niveau));
}

void Jeu::Form_Unload() {
    // Settings refused at start-up end the program: they are not saved back.
    if (systeme.program_ended()) return;
    if (reglage_niveau.size() == 1) reglage_niveau += signature_niveau.chiffres;
    if (reglage_qui.size() == 1) reglage_qui += signature_qui.chiffres;
    const std::string application = systeme.program_name();
    systeme.save_setting(application, section_ecrite, "Niveau", reglage_niveau);
    systeme.save_setting(application, section_ecrite, "Qui", reglage_qui);
}

}  // namespace trivole
