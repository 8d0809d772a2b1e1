// Report bytes as a message of the tools shows them: the report is
// Windows-1252 with CR LF, so a line quoted as it stands would come out
// garbled on a UTF-8 terminal, or not at all where it holds a control byte.
#pragma once

#include <string>
#include <string_view>

namespace trivole::outils {

// Printable ASCII as it is, any other byte as \xHH (upper-case hex digits).
inline std::string montrer(std::string_view octets) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string s;
    for (const unsigned char c : octets) {
        if (c >= 0x20 && c < 0x7F) {
            s += static_cast<char>(c);
        } else {
            s += "\\x";
            s += hex[c >> 4];
            s += hex[c & 15];
        }
    }
    return s;
}

}  // namespace trivole::outils
