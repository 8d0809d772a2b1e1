// The window surface as the game draws it: one-pixel lines, both ends
// included, each over those drawn before it. The window model reads its
// pixels back and the Qt view paints them, through the one routine below,
// so that both show the same pixels.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/platform.h"
#include "window/controles.h"

namespace trivole {

struct Line {
    int x1, y1, x2, y2;
    Couleur colour;
};

// The pixels of a line, from one end to the other (Bresenham's walk).
template <typename Pixel>
void for_each_pixel(const Line& l, Pixel&& pixel) {
    int x = l.x1, y = l.y1;
    const int dx = std::abs(l.x2 - x), sx = x < l.x2 ? 1 : -1;
    const int dy = -std::abs(l.y2 - y), sy = y < l.y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        pixel(x, y);
        if (x == l.x2 && y == l.y2) return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The lines within `clip`, in the order drawn, as rectangles to fill with a
// colour: a straight line is one rectangle, any other line one per pixel.
template <typename Fill>
void paint_lines(const std::vector<Line>& lines, const Rect& clip, Fill&& fill) {
    const int right = clip.left + clip.width, bottom = clip.top + clip.height;  // past the clip
    for (const Line& l : lines) {
        const int left = std::max(std::min(l.x1, l.x2), clip.left);
        const int top = std::max(std::min(l.y1, l.y2), clip.top);
        const int last_x = std::min(std::max(l.x1, l.x2), right - 1);
        const int last_y = std::min(std::max(l.y1, l.y2), bottom - 1);
        if (left > last_x || top > last_y) continue;
        if (l.x1 == l.x2 || l.y1 == l.y2) {
            fill(Rect{left, top, last_x - left + 1, last_y - top + 1}, l.colour);
        } else {
            for_each_pixel(l, [&](int x, int y) {
                if (x >= clip.left && x < right && y >= clip.top && y < bottom)
                    fill(Rect{x, y, 1, 1}, l.colour);
            });
        }
    }
}

}  // namespace trivole
