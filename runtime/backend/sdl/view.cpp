// The zoomed drawing of the screen into the SDL window's pixels.
#include "backend/sdl/view.h"
#include <algorithm>

namespace backend::sdl {

namespace {

int floor_div(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

constexpr uint32_t opaque = 0xff000000;

}

core::Rect View::to_window(const core::Rect& screen_rect) const
{
    return { offset.x + (screen_rect.left - shown.left) * zoom, offset.y + (screen_rect.top - shown.top) * zoom,
        offset.x + (screen_rect.right - shown.left) * zoom, offset.y + (screen_rect.bottom - shown.top) * zoom };
}

core::Point View::to_screen(core::Point window_point) const
{
    return { shown.left + floor_div(window_point.x - offset.x, zoom), shown.top + floor_div(window_point.y - offset.y, zoom) };
}

View full_screen_view(const core::Rect& shown, int window_width, int window_height)
{
    View v;
    v.shown = shown;
    v.zoom = std::max(1, std::min(window_width / 640, window_height / 480));
    v.offset = { (window_width - shown.width() * v.zoom) / 2, (window_height - shown.height() * v.zoom) / 2 };
    v.window_width = window_width;
    v.window_height = window_height;
    v.band = 0x000000;
    return v;
}

void draw_zoomed(const core::Surface& screen, const View& view, const core::Rect& area, uint32_t* pixels, int pitch)
{
    core::Rect window { 0, 0, view.window_width, view.window_height };
    core::Rect target = view.to_window(area).intersected(window);
    if (target.is_empty())
        return;
    // The screen columns and rows that the visible target covers.
    core::Point first = view.to_screen({ target.left, target.top });
    core::Point last = view.to_screen({ target.right - 1, target.bottom - 1 });
    for (int sy = first.y; sy <= last.y; ++sy) {
        int wy0 = std::max(target.top, view.to_window({ 0, sy, 0, sy + 1 }).top);
        int wy1 = std::min(target.bottom, view.to_window({ 0, sy, 0, sy + 1 }).bottom);
        uint32_t* out = pixels + size_t(wy0) * size_t(pitch);
        bool row_on_screen = sy >= 0 && sy < screen.height();
        const uint32_t* in = row_on_screen ? screen.row(sy) : nullptr;
        int wx = target.left;
        for (int sx = first.x; sx <= last.x; ++sx) {
            uint32_t p = (row_on_screen && sx >= 0 && sx < screen.width()) ? in[sx] : core::screen_background;
            int end = std::min(target.right, view.to_window({ sx, 0, sx + 1, 0 }).right);
            for (; wx < end; ++wx)
                out[wx] = p | opaque;
        }
        // The other window rows of this screen row repeat the first.
        for (int wy = wy0 + 1; wy < wy1; ++wy)
            std::copy(out + target.left, out + target.right, pixels + size_t(wy) * size_t(pitch) + target.left);
    }
}

void fill_outside(const View& view, uint32_t* pixels, int pitch)
{
    core::Rect inside = view.to_window(view.shown);
    for (int y = 0; y < view.window_height; ++y) {
        uint32_t* row = pixels + size_t(y) * size_t(pitch);
        if (y < inside.top || y >= inside.bottom) {
            std::fill(row, row + view.window_width, view.band | opaque);
            continue;
        }
        std::fill(row, row + std::clamp(inside.left, 0, view.window_width), view.band | opaque);
        std::fill(row + std::clamp(inside.right, 0, view.window_width), row + view.window_width, view.band | opaque);
    }
}

}
