// Windows-1252, the code page of the report file, without any help from the
// locale: the same bytes whatever machine writes them.
#pragma once

#include <string>
#include <string_view>

namespace trivole {

// Converts UTF-8 text to Windows-1252 bytes; a character the code page lacks,
// or a malformed sequence, becomes '?'.
std::string vers_cp1252(std::string_view utf8);

}  // namespace trivole
