#include "tools/reference_cp1252.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace trivole::outils {

namespace {

const iconv_t aucun = reinterpret_cast<iconv_t>(std::intptr_t{-1});  // iconv_open's failure
constexpr std::size_t echec = static_cast<std::size_t>(-1);          // iconv's failure

iconv_t ouvrir(const char* vers, const char* depuis) {
    const iconv_t c = iconv_open(vers, depuis);
    if (c == aucun) {
        throw std::runtime_error(std::string("iconv cannot convert from ") + depuis + " to " + vers + ": " +
                                 std::strerror(errno));
    }
    return c;
}

}  // namespace

// UTF-32 in the machine's order would do as well; little-endian is named so
// that iconv writes no byte-order mark.
ReferenceCp1252::ReferenceCp1252() : decodeur_(ouvrir("UTF-32LE", "UTF-8")), encodeur_(aucun) {
    try {
        encodeur_ = ouvrir("WINDOWS-1252", "UTF-32LE");
    } catch (...) {
        iconv_close(decodeur_);
        throw;
    }
}

ReferenceCp1252::~ReferenceCp1252() {
    iconv_close(encodeur_);
    iconv_close(decodeur_);
}

std::string ReferenceCp1252::operator()(std::string_view utf8) {
    std::string utf32(4 * utf8.size(), '\0');
    char* entree = const_cast<char*>(utf8.data());  // iconv only reads it
    std::size_t reste = utf8.size();
    char* sortie = utf32.data();
    std::size_t place = utf32.size();
    iconv(decodeur_, nullptr, nullptr, nullptr, nullptr);
    if (iconv(decodeur_, &entree, &reste, &sortie, &place) == echec) {
        throw std::invalid_argument("not UTF-8 from byte " + std::to_string(utf8.size() - reste));
    }
    utf32.resize(utf32.size() - place);

    // One character at a time: iconv refuses a character the code page
    // lacks, but glibc's drops the Unicode tag characters (U+E0000-E007F)
    // without a word. Either way the code page has no byte for it: '?'.
    std::string octets;
    octets.reserve(utf32.size() / 4);
    iconv(encodeur_, nullptr, nullptr, nullptr, nullptr);
    for (std::size_t i = 0; i < utf32.size(); i += 4) {
        char octet = '?';  // left as it is when iconv refuses or drops the character
        entree = utf32.data() + i;
        reste = 4;
        sortie = &octet;
        place = 1;
        if (iconv(encodeur_, &entree, &reste, &sortie, &place) == echec && errno != EILSEQ) {
            throw std::runtime_error(std::string("iconv: ") + std::strerror(errno));
        }
        octets += octet;
    }
    return octets;
}

std::string en_cp1252(std::string_view utf8) {
    ReferenceCp1252 reference;
    return reference(utf8);
}

}  // namespace trivole::outils
