// The pixels of a one-pixel line on the window surface, both ends included,
// shared by the in-memory and the Qt windows so that both draw alike.
#pragma once

#include <cstdlib>

namespace trivole {

template <typename Pixel>
void pour_chaque_pixel(int x1, int y1, int x2, int y2, Pixel&& pixel) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixel(x1, y1);
        if (x1 == x2 && y1 == y2) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

}  // namespace trivole
