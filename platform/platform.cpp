#include "platform/platform.h"

#include <cstdio>
#include <string>

namespace trivole {

// Real files in both windows: their bytes are what the tests compare.
bool Services::write_lines(std::string_view path, FileMode mode, const std::vector<std::string>& lines) {
    std::FILE* f = std::fopen(std::string(path).c_str(), mode == FileMode::output ? "wb" : "ab");
    if (f == nullptr) return false;
    bool ok = true;
    for (const std::string& line : lines) {
        ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size();
        ok = ok && std::fwrite("\r\n", 1, 2, f) == 2;
    }
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    return ok;
}

}  // namespace trivole
