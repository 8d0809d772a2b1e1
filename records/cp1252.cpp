/*
 * Decodes UTF-8 by hand, one sequence at a time, into a code point, then turns each code point
 * into a single Windows-1252 byte. The result never depends on the locale, and every character or
 * broken sequence yields exactly one byte.
 */
#include "records/cp1252.h"

#include <array>
#include <cstdint>

namespace trivole {

namespace {

// The characters that Windows-1252 puts in 0x80-0x9F; 0 marks the five holes.
constexpr std::array<char32_t, 32> haut{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char octet_de(char32_t c) {
    // Code points below 0x80 and from 0xA0 to 0xFF keep their number as the byte. Any other code
    // point is looked up in the table, where index i stands for byte 0x80 + i, and '?' is returned
    // when it is absent.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < haut.size(); ++i) {
        if (haut[i] != 0 && haut[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

std::string vers_cp1252(std::string_view utf8) {
    std::string sortie;
    sortie.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<std::uint8_t>(utf8[i]);
        int suite = 0;
        char32_t c = 0;
        // The lead byte gives the count of continuation bytes and the payload bits. For "é" (C3
        // A9), 0xC3 gives 0x03 with one byte to follow, and 0x03 << 6 | 0x29 is 0xE9.
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            c = b & 0x1F;
            suite = 1;
        } else if ((b & 0xF0) == 0xE0) {
            c = b & 0x0F;
            suite = 2;
        } else if ((b & 0xF8) == 0xF0) {
            c = b & 0x07;
            suite = 3;
        } else {
            // A byte from 0x80 to 0xBF, or from 0xF8 upward, cannot start a sequence and becomes
            // one '?'.
            sortie += '?';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool valide = true;
        for (int k = 0; k < suite; ++k, ++j) {
            if (j >= utf8.size() || (static_cast<std::uint8_t>(utf8[j]) & 0xC0) != 0x80) {
                valide = false;
                break;
            }
            c = c << 6 | (static_cast<std::uint8_t>(utf8[j]) & 0x3F);
        }
        sortie += valide ? octet_de(c) : '?';
        // On a broken sequence only the lead byte is consumed, so the bytes after it are decoded
        // again as fresh input.
        i = valide ? j : i + 1;
    }
    return sortie;
}

}  // namespace trivole
