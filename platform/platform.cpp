#include "platform/platform.h"

#include "platform/fichiers.h"

namespace trivole {

std::string name_of(Control c) {
    std::string n(info(c.kind).name);
    if (info(c.kind).count > 1) n += "(" + std::to_string(c.index) + ")";
    return n;
}

// Real files in both windows: their bytes are what the tests compare.
bool Services::write_lines(std::string_view path, FileMode mode, const std::vector<std::string>& lines) {
    return fichiers::ecrire_lignes(std::string(path), mode, lines).reussi;
}

}  // namespace trivole
