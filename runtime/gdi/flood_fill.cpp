// Flood fill: a 4-connected span fill with the selected brush, bounded by a colour or of one colour.
#include "gdi/flood_fill.h"
#include "gdi/blit.h"
#include <bit>
#include <cstring>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi {

namespace {

struct Span {
    int y, left, right; // [left, right)
};

// Paints the spans found with the DC's brush and reports the change.
void paint_spans(DeviceContext& dc, core::Surface& surface, const std::vector<Span>& spans)
{
    Brush* brush = dc.brush();
    if (!brush || brush->is_null() || spans.empty())
        return;
    core::Rect dirty;
    if (!brush->pattern()) {
        uint32_t color = dc.device_color(brush->color());
        for (const Span& s : spans) {
            std::fill(surface.row(s.y) + s.left, surface.row(s.y) + s.right, color);
            dirty = dirty.united({ s.left, s.y, s.right, s.y + 1 });
        }
    } else {
        thread_local std::vector<uint32_t> row;
        for (const Span& s : spans) {
            row.resize(size_t(s.right - s.left));
            pattern_row(dc, s.left, s.y, s.right - s.left, row.data());
            std::copy(row.begin(), row.end(), surface.row(s.y) + s.left);
            dirty = dirty.united({ s.left, s.y, s.right, s.y + 1 });
        }
    }
    dc.changed(dirty);
}

// Which pixels of one row the fill may still enter: of the fill's colour (or, bounded by a
// border, of any other colour) and not marked. Pixels are tested sixteen at a time.
class Row {
public:
    Row(const uint32_t* pixels, const uint8_t* marks, uint32_t target, bool border)
        : m_pixels(pixels)
        , m_marks(marks)
        , m_target(target)
        , m_border(border)
    {
    }

    bool open(int x) const { return !m_marks[x] && ((m_pixels[x] == m_target) != m_border); }

    // Bit i is set when pixel x + i is open.
    uint32_t open16(int x) const
    {
#if defined(__SSE2__)
        __m128i target = _mm_set1_epi32(int(m_target));
        uint32_t same = 0;
        for (int k = 0; k < 4; ++k) {
            __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_pixels + x + 4 * k));
            same |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(four, target)))) << (4 * k);
        }
        __m128i marks = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m_marks + x));
        uint32_t unmarked = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(marks, _mm_setzero_si128())));
        return (m_border ? ~same : same) & unmarked & 0xffff;
#else
        uint32_t bits = 0;
        for (int i = 0; i < 16; ++i)
            bits |= uint32_t(open(x + i)) << i;
        return bits;
#endif
    }

    // The first pixel from `x` on (before `limit`) that is not open, or `limit`.
    int end_of_open(int x, int limit) const
    {
        for (; x + 16 <= limit; x += 16) {
            uint32_t closed = ~open16(x) & 0xffff;
            if (closed)
                return x + std::countr_zero(closed);
        }
        while (x < limit && open(x))
            ++x;
        return x;
    }

    // The first open pixel from `x` on (before `limit`), or `limit`.
    int next_open(int x, int limit) const
    {
        for (; x + 16 <= limit; x += 16) {
            if (uint32_t bits = open16(x))
                return x + std::countr_zero(bits);
        }
        while (x < limit && !open(x))
            ++x;
        return x;
    }

    // The leftmost pixel from which everything up to the open pixel `x` is open, not below `lower`.
    int start_of_open(int x, int lower) const
    {
        // [x + 1 - 16 * n, x + 1) is known open.
        int from = x + 1;
        while (from - 16 >= lower) {
            uint32_t closed = ~open16(from - 16) & 0xffff;
            if (closed)
                return from - 16 + (32 - std::countl_zero(closed));
            from -= 16;
        }
        while (from > lower && open(from - 1))
            --from;
        return from;
    }

private:
    const uint32_t* m_pixels;
    const uint8_t* m_marks;
    uint32_t m_target;
    bool m_border;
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
    const uint32_t target = dc.device_color(pixel_of(color));
    const bool border = type == FLOODFILLBORDER;

    // One byte per pixel of the clip's rows (from column 0 to the clip's right edge), 1 where the
    // fill has been or may not go. The map is kept between calls and left all 0: only what a fill
    // marks is cleared after it.
    const core::Rect bounds = clip.bounds();
    const size_t stride = size_t(bounds.right), rows = size_t(bounds.height());
    thread_local std::vector<uint8_t> visited;
    if (visited.size() < stride * rows)
        visited.resize(stride * rows);
    // Row y of the map, indexed by surface x.
    auto marks = [&](int py) { return visited.data() + size_t(py - bounds.top) * stride; };
    const bool one_rect = clip.rects().size() == 1;
    if (!one_rect) {
        std::memset(visited.data(), 1, stride * rows);
        for (const core::Rect& r : clip.rects())
            for (int py = r.top; py < r.bottom; ++py)
                std::memset(marks(py) + r.left, 0, size_t(r.width()));
    }
    auto row = [&](int py) { return Row(surface->row(py), marks(py), target, border); };

    // A seed is an open pixel found from a span of the row `dy` away, which covered [left, right).
    struct Seed {
        int x, y, dy, left, right;
    };
    thread_local std::vector<Span> spans;
    thread_local std::vector<Seed> seeds;
    spans.clear();
    seeds.clear();
    if (row(start.y).open(start.x))
        seeds.push_back({ start.x, start.y, 0, start.x, start.x });
    auto seed_runs = [&](int ny, int from, int to, int dy, int left, int right) {
        if (ny < bounds.top || ny >= bounds.bottom || from >= to)
            return;
        Row r = row(ny);
        for (int px = r.next_open(from, to); px < to; px = r.next_open(r.end_of_open(px, to), to))
            seeds.push_back({ px, ny, dy, left, right });
    };
    while (!seeds.empty()) {
        Seed s = seeds.back();
        seeds.pop_back();
        Row r = row(s.y);
        if (!r.open(s.x))
            continue;
        int left = r.start_of_open(s.x, bounds.left);
        int right = r.end_of_open(s.x + 1, bounds.right);
        std::memset(marks(s.y) + left, 1, size_t(right - left));
        spans.push_back({ s.y, left, right });
        if (s.dy == 0) {
            seed_runs(s.y - 1, left, right, -1, left, right);
            seed_runs(s.y + 1, left, right, 1, left, right);
            continue;
        }
        // Onwards the whole span is new ground; back towards the span it came from, only the
        // parts that reach past that span can lead anywhere new.
        seed_runs(s.y + s.dy, left, right, s.dy, left, right);
        seed_runs(s.y - s.dy, left, s.left, -s.dy, left, right);
        seed_runs(s.y - s.dy, s.right, right, -s.dy, left, right);
    }

    // The map goes back to all 0 for the next fill.
    if (one_rect) {
        for (const Span& s : spans)
            std::memset(marks(s.y) + s.left, 0, size_t(s.right - s.left));
    } else {
        std::memset(visited.data(), 0, stride * rows);
    }
    if (spans.empty())
        return false;
    paint_spans(dc, *surface, spans);
    return true;
}

bool flood_fill_general(DeviceContext& dc, int x, int y, COLORREF color, UINT type)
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

    paint_spans(dc, *surface, spans);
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
