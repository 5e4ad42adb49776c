// Stretching blits: scaling by the stretch mode, mirroring, a direct pass for the common case, and StretchBlt.
#include "gdi/blit.h"
#include "gdi/raster_ops.h"
#include <algorithm>
#include <vector>

namespace gdi {

namespace {

// How the source pixels that fall on one destination pixel are combined when shrinking.
struct Combiner {
    int mode;
    uint32_t combine(const uint32_t* values, int count, int stride) const
    {
        switch (mode) {
        case WHITEONBLACK: {
            uint32_t v = 0;
            for (int i = 0; i < count; ++i)
                v |= values[i * stride];
            return v;
        }
        case COLORONCOLOR:
            return values[0];
        case HALFTONE: {
            uint32_t r = 0, g = 0, b = 0;
            for (int i = 0; i < count; ++i) {
                uint32_t p = values[i * stride];
                r += (p >> 16) & 0xff;
                g += (p >> 8) & 0xff;
                b += p & 0xff;
            }
            uint32_t n = uint32_t(count);
            return (((r + n / 2) / n) << 16) | (((g + n / 2) / n) << 8) | ((b + n / 2) / n);
        }
        default: {
            uint32_t v = 0xffffff;
            for (int i = 0; i < count; ++i)
                v &= values[i * stride];
            return v;
        }
        }
    }
};

// The source span [first, first + count) that destination pixel i of `to` takes from `from` pixels.
struct Span {
    int first;
    int count;
};

// A stretch after its negative sizes have been turned into mirroring.
struct Geometry {
    core::Rect dst; // surface coordinates
    int width, height;
    int src_x, src_y, src_width, src_height;
    bool mirror_x, mirror_y;
};

// The source span of each of `count` destination pixels from `offset` on, when `from` pixels
// from `origin` are scaled to `to`: clamped to the source's `limit`, mirrored as asked.
void visible_spans(int from, int to, int offset, int count, int origin, int limit, bool mirror, std::vector<Span>& out)
{
    out.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        int at = mirror ? to - 1 - (offset + i) : offset + i;
        int a = int(int64_t(at) * from / to);
        int b = int(int64_t(at + 1) * from / to);
        int first = std::clamp(origin + a, 0, limit - 1);
        int last = std::clamp(origin + a + std::max(1, b - a), first + 1, limit);
        out[size_t(i)] = { first, last - first };
    }
}

// The plain way, good for every stretch: the visible part is scaled into a picture of its own,
// columns first and then rows, and that picture is blitted.
bool scale_then_blit(DeviceContext& dst, const Geometry& g, const core::Rect& visible, const BlitSource& src, uint32_t rop)
{
    const core::Surface& source = *src.surface;
    Combiner combiner { dst.state().stretch_mode };
    int vx0 = visible.left - g.dst.left, vw = visible.width();
    int vy0 = visible.top - g.dst.top, vh = visible.height();
    std::vector<Span> columns, rows;
    visible_spans(g.src_width, g.width, vx0, vw, g.src_x, source.width(), g.mirror_x, columns);
    visible_spans(g.src_height, g.height, vy0, vh, g.src_y, source.height(), g.mirror_y, rows);

    // Each source row that a visible destination row needs is narrowed to the visible columns;
    // then the rows that fall on one destination row are combined.
    core::Surface scaled(vw, vh);
    std::vector<uint32_t> narrow;
    for (int dy = 0; dy < vh; ++dy) {
        const Span& rs = rows[size_t(dy)];
        narrow.resize(size_t(vw) * size_t(rs.count));
        for (int k = 0; k < rs.count; ++k) {
            const uint32_t* srow = source.row(rs.first + k);
            uint32_t* out = narrow.data() + size_t(k) * size_t(vw);
            for (int dx = 0; dx < vw; ++dx) {
                const Span& cs = columns[size_t(dx)];
                out[dx] = cs.count == 1 ? srow[cs.first] : combiner.combine(srow + cs.first, cs.count, 1);
            }
        }
        uint32_t* out = scaled.row(dy);
        if (rs.count == 1) {
            std::copy_n(narrow.data(), vw, out);
            continue;
        }
        for (int dx = 0; dx < vw; ++dx)
            out[dx] = combiner.combine(narrow.data() + dx, rs.count, vw);
    }
    BlitSource scaled_source = src;
    scaled_source.surface = &scaled;
    return blit(dst, visible, &scaled_source, { 0, 0 }, rop);
}

// Whether the direct pass gives the same pixels as the plain way: no mirroring, no colour
// conversion, a source that is not the destination, and a stretch mode that keeps a pixel or
// folds the pixels it drops in with AND or OR (halftone averages in two steps of its own).
bool direct_applies(DeviceContext& dst, const Geometry& g, const BlitSource& src)
{
    int mode = dst.state().stretch_mode;
    return !g.mirror_x && !g.mirror_y && src.monochrome == dst.is_monochrome() && src.surface != dst.surface()
        && (mode == BLACKONWHITE || mode == WHITEONBLACK || mode == COLORONCOLOR);
}

// Folds `count` pixels into `into` by the stretch mode (AND or OR; COLORONCOLOR never folds).
inline void fold(int mode, uint32_t* into, const uint32_t* row, int count)
{
    if (mode == WHITEONBLACK) {
        for (int i = 0; i < count; ++i)
            into[i] |= row[i];
    } else {
        for (int i = 0; i < count; ++i)
            into[i] &= row[i];
    }
}

// One pass from the source into the destination, row by row, with buffers kept from call to call.
bool stretch_direct(DeviceContext& dst, const Geometry& g, const core::Rect& visible, const BlitSource& src, uint32_t rop)
{
    uint8_t index = rop_index(rop);
    core::Surface* surface = dst.surface();
    if (!surface)
        return false;
    bool uses_pattern = rop_uses_pattern(index);
    if (uses_pattern && (!dst.brush() || dst.brush()->is_null()))
        return true;
    const core::Surface& source = *src.surface;
    int mode = dst.state().stretch_mode;

    thread_local std::vector<Span> columns;
    thread_local std::vector<uint32_t> line, narrowed, pattern;
    visible_spans(g.src_width, g.width, visible.left - g.dst.left, visible.width(), g.src_x, source.width(), false, columns);
    // Columns that each take one source pixel, side by side, are read straight from the source row.
    bool straight = columns.front().count == 1 && columns.back().count == 1
        && columns.back().first - columns.front().first == visible.width() - 1;

    core::Rect dirty;
    for (const core::Rect& clip : dst.clip().rects()) {
        core::Rect r = clip.intersected(visible);
        if (r.is_empty())
            continue;
        int n = r.width();
        int c0 = r.left - visible.left;
        const Span* cols = columns.data() + c0;
        line.resize(size_t(n));
        narrowed.resize(size_t(n));
        if (uses_pattern)
            pattern.resize(size_t(n));
        for (int y = r.top; y < r.bottom; ++y) {
            int dy = y - g.dst.top;
            int a = int(int64_t(dy) * g.src_height / g.height);
            int b = int(int64_t(dy + 1) * g.src_height / g.height);
            int first = std::clamp(g.src_y + a, 0, source.height() - 1);
            int last = std::clamp(g.src_y + a + std::max(1, b - a), first + 1, source.height());
            if (mode == COLORONCOLOR)
                last = first + 1;
            const uint32_t* s;
            if (straight) {
                s = source.row(first) + cols[0].first;
                if (last - first > 1) {
                    std::copy_n(s, n, line.data());
                    for (int k = first + 1; k < last; ++k)
                        fold(mode, line.data(), source.row(k) + cols[0].first, n);
                    s = line.data();
                }
            } else {
                Combiner combiner { mode };
                for (int k = first; k < last; ++k) {
                    const uint32_t* srow = source.row(k);
                    uint32_t* out = k == first ? line.data() : narrowed.data();
                    for (int i = 0; i < n; ++i)
                        out[i] = cols[i].count == 1 ? srow[cols[i].first] : combiner.combine(srow + cols[i].first, cols[i].count, 1);
                    if (k != first)
                        fold(mode, line.data(), narrowed.data(), n);
                }
                s = line.data();
            }
            if (uses_pattern)
                pattern_row(dst, r.left, y, n, pattern.data());
            apply_rop_row(index, surface->row(y) + r.left, s, uses_pattern ? pattern.data() : nullptr, n);
        }
        dirty = dirty.united(r);
    }
    dst.changed(dirty);
    return true;
}

bool stretch_with(bool allow_direct, DeviceContext& dst, int x, int y, int width, int height, const BlitSource& src,
                  int src_x, int src_y, int src_width, int src_height, uint32_t rop)
{
    uint8_t index = rop_index(rop);
    if (!rop_uses_source(index) || !src.surface)
        return blit(dst, dst.to_surface(normalized(x, y, width, height)), nullptr, {}, rop);
    if (width == 0 || height == 0 || src_width == 0 || src_height == 0)
        return true;
    Geometry g;
    g.mirror_x = (width < 0) != (src_width < 0);
    g.mirror_y = (height < 0) != (src_height < 0);
    core::Rect dst_area = normalized(x, y, width, height);
    core::Rect src_area = normalized(src_x, src_y, src_width, src_height);
    g.dst = dst.to_surface(dst_area);
    g.width = dst_area.width();
    g.height = dst_area.height();
    g.src_x = src_area.left;
    g.src_y = src_area.top;
    g.src_width = src_area.width();
    g.src_height = src_area.height();
    if (!g.mirror_x && !g.mirror_y && g.width == g.src_width && g.height == g.src_height)
        return blit(dst, g.dst, &src, { g.src_x, g.src_y }, rop);

    // Only the part that can land inside the clip is scaled.
    core::Rect visible = g.dst.intersected(dst.clip().bounds());
    if (visible.is_empty())
        return true;
    if (!bitmap_size_acceptable(visible.width(), visible.height()) || !bitmap_size_acceptable(g.src_width, 1))
        return false;
    if (src.surface->width() <= 0 || src.surface->height() <= 0)
        return true;
    if (allow_direct && direct_applies(dst, g, src))
        return stretch_direct(dst, g, visible, src, rop);
    return scale_then_blit(dst, g, visible, src, rop);
}

}

bool stretch(DeviceContext& dst, int x, int y, int width, int height, const BlitSource& src, int src_x, int src_y,
             int src_width, int src_height, uint32_t rop)
{
    return stretch_with(true, dst, x, y, width, height, src, src_x, src_y, src_width, src_height, rop);
}

bool stretch_general(DeviceContext& dst, int x, int y, int width, int height, const BlitSource& src, int src_x,
                     int src_y, int src_width, int src_height, uint32_t rop)
{
    return stretch_with(false, dst, x, y, width, height, src, src_x, src_y, src_width, src_height, rop);
}

}

using namespace gdi;

BOOL WINAPI StretchBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int x_src, int y_src, int width_src,
                       int height_src, DWORD rop)
{
    auto* dst = dc_of(hdst);
    if (!dst)
        return FALSE;
    auto* src = dc_of(hsrc);
    if (!src && rop_uses_source(rop_index(rop)))
        return FALSE;
    BlitSource source;
    if (src) {
        source = source_of(*src);
        core::Point origin = src->to_surface(x_src, y_src);
        x_src = origin.x;
        y_src = origin.y;
    }
    return stretch(*dst, x, y, width, height, source, x_src, y_src, width_src, height_src, rop);
}

int WINAPI SetStretchBltMode(HDC hdc, int mode)
{
    auto* dc = dc_of(hdc);
    if (!dc || mode < BLACKONWHITE || mode > HALFTONE)
        return 0;
    int old = dc->state().stretch_mode;
    dc->state().stretch_mode = mode;
    return old;
}

int WINAPI GetStretchBltMode(HDC hdc)
{
    auto* dc = dc_of(hdc);
    return dc ? dc->state().stretch_mode : 0;
}
