// Flood fill: a 4-connected scanline fill with the selected brush, bounded by a colour or of one colour.
#include "gdi/blit.h"
#include <vector>

namespace gdi {

namespace {

struct Span {
    int y, left, right; // [left, right)
};

}

bool flood_fill(DeviceContext& dc, int x, int y, COLORREF color, UINT type)
{
    core::Surface* surface = dc.surface();
    if (!surface || (type != FLOODFILLBORDER && type != FLOODFILLSURFACE))
        return false;
    core::Point start = dc.to_surface(x, y);
    const core::Region& clip = dc.clip();
    if (!clip.contains(start))
        return false;
    uint32_t target = dc.device_color(pixel_of(color));
    bool border = type == FLOODFILLBORDER;

    // Pixels outside the clip count as already visited, so the fill never leaves it.
    core::Rect bounds = clip.bounds();
    int bw = bounds.width(), bh = bounds.height();
    std::vector<uint8_t> visited(size_t(bw) * size_t(bh), 1);
    for (const core::Rect& r : clip.rects())
        for (int py = r.top; py < r.bottom; ++py)
            std::fill_n(visited.begin() + ptrdiff_t(size_t(py - bounds.top) * size_t(bw) + size_t(r.left - bounds.left)), r.width(), uint8_t(0));
    auto fillable = [&](int px, int py) {
        if (px < bounds.left || px >= bounds.right || py < bounds.top || py >= bounds.bottom)
            return false;
        if (visited[size_t(py - bounds.top) * size_t(bw) + size_t(px - bounds.left)])
            return false;
        uint32_t p = surface->pixel(px, py);
        return border ? p != target : p == target;
    };
    if (!fillable(start.x, start.y))
        return false;

    std::vector<Span> spans;
    std::vector<core::Point> seeds { start };
    while (!seeds.empty()) {
        core::Point s = seeds.back();
        seeds.pop_back();
        if (!fillable(s.x, s.y))
            continue;
        int left = s.x, right = s.x + 1;
        while (fillable(left - 1, s.y))
            --left;
        while (fillable(right, s.y))
            ++right;
        std::fill_n(visited.begin() + ptrdiff_t(size_t(s.y - bounds.top) * size_t(bw) + size_t(left - bounds.left)), right - left, uint8_t(1));
        spans.push_back({ s.y, left, right });
        for (int ny : { s.y - 1, s.y + 1 }) {
            bool in_run = false;
            for (int px = left; px < right; ++px) {
                bool f = fillable(px, ny);
                if (f && !in_run)
                    seeds.push_back({ px, ny });
                in_run = f;
            }
        }
    }

    Brush* brush = dc.brush();
    if (!brush || brush->is_null())
        return true;
    std::vector<uint32_t> row;
    core::Rect dirty;
    for (const Span& s : spans) {
        row.resize(size_t(s.right - s.left));
        pattern_row(dc, s.left, s.y, s.right - s.left, row.data());
        std::copy(row.begin(), row.end(), surface->row(s.y) + s.left);
        dirty = dirty.united({ s.left, s.y, s.right, s.y + 1 });
    }
    dc.changed(dirty);
    return true;
}

}

using namespace gdi;

BOOL WINAPI ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type)
{
    auto* dc = dc_of(hdc);
    return dc && flood_fill(*dc, x, y, color, type);
}

BOOL WINAPI FloodFill(HDC hdc, int x, int y, COLORREF color)
{
    return ExtFloodFill(hdc, x, y, color, FLOODFILLBORDER);
}
