/*
 * Keeps settings in one map keyed by application, section and key; read returns the stored string
 * or the fallback, and save inserts or overwrites.
 */
#include "platform/settings_store.h"

#include <cctype>

namespace trivole {

ReglagesEnMemoire::Cle ReglagesEnMemoire::cle(std::string_view application, std::string_view section,
                                              std::string_view key) {
    // Section and key are folded to lower case and the application is not, so "Config"/"NIVEAU"
    // and "config"/"niveau" reach one entry. The cast to unsigned char keeps tolower defined for
    // bytes above 0x7F.
    const auto minuscules = [](std::string_view s) {
        std::string r(s);
        for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return r;
    };
    return {std::string(application), minuscules(section), minuscules(key)};
}

std::string ReglagesEnMemoire::read(std::string_view application, std::string_view section,
                                    std::string_view key, std::string_view fallback) {
    const auto it = valeurs_.find(cle(application, section, key));
    return it == valeurs_.end() ? std::string(fallback) : it->second;
}

void ReglagesEnMemoire::save(std::string_view application, std::string_view section, std::string_view key,
                             std::string_view value) {
    valeurs_[cle(application, section, key)] = value;
}

}  // namespace trivole
