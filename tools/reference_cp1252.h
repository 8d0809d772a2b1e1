// Windows-1252 as the C library's iconv knows it: the bytes the report file
// is checked against. The game's own encoder (records/cp1252.h) is what these
// checks guard, so the bytes they expect must not come from it, or a fault in
// it would be written into both sides of every comparison. For the tests and
// tools only: the game never links it.
#pragma once

#include <iconv.h>

#include <string>
#include <string_view>

namespace trivole::outils {

class ReferenceCp1252 {
public:
    // Throws std::runtime_error when the C library has no such conversion.
    ReferenceCp1252();
    ~ReferenceCp1252();
    ReferenceCp1252(const ReferenceCp1252&) = delete;
    ReferenceCp1252& operator=(const ReferenceCp1252&) = delete;

    // The Windows-1252 bytes of UTF-8 text: every character the code page
    // holds gives its byte, any other gives '?'. What to make of malformed
    // UTF-8 is the encoder's own choice, on which iconv has no say: such text
    // throws std::invalid_argument.
    std::string operator()(std::string_view utf8);

private:
    iconv_t decodeur_;  // UTF-8 to UTF-32, which checks the sequences
    iconv_t encodeur_;  // UTF-32 to Windows-1252
};

// The same through a converter of its own, for a few fixed lines.
std::string en_cp1252(std::string_view utf8);

}  // namespace trivole::outils
