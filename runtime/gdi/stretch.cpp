// Stretching blits: scaling by the stretch mode, mirroring, and StretchBlt.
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

std::vector<Span> spans(int from, int to)
{
    std::vector<Span> out(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        int a = int(int64_t(i) * from / to);
        int b = int(int64_t(i + 1) * from / to);
        out[size_t(i)] = { a, std::max(1, b - a) };
    }
    return out;
}

}

bool stretch(DeviceContext& dst, int x, int y, int width, int height, const BlitSource& src, int src_x, int src_y,
             int src_width, int src_height, uint32_t rop)
{
    uint8_t index = rop_index(rop);
    if (!rop_uses_source(index) || !src.surface)
        return blit(dst, dst.to_surface(normalized(x, y, width, height)), nullptr, {}, rop);
    if (width == 0 || height == 0 || src_width == 0 || src_height == 0)
        return true;
    bool mirror_x = (width < 0) != (src_width < 0);
    bool mirror_y = (height < 0) != (src_height < 0);
    core::Rect dst_area = normalized(x, y, width, height);
    core::Rect src_area = normalized(src_x, src_y, src_width, src_height);
    width = dst_area.width();
    height = dst_area.height();
    src_x = src_area.left;
    src_y = src_area.top;
    src_width = src_area.width();
    src_height = src_area.height();
    core::Rect dst_rect = dst.to_surface(dst_area);
    if (!mirror_x && !mirror_y && width == src_width && height == src_height)
        return blit(dst, dst_rect, &src, { src_x, src_y }, rop);

    // Only the part that can land inside the clip is scaled.
    core::Rect visible = dst_rect.intersected(dst.clip().bounds());
    if (visible.is_empty())
        return true;
    if (!bitmap_size_acceptable(visible.width(), visible.height()) || !bitmap_size_acceptable(src_width, 1))
        return false;

    const core::Surface& source = *src.surface;
    if (source.width() <= 0 || source.height() <= 0)
        return true;
    Combiner combiner { dst.state().stretch_mode };
    int vx0 = visible.left - dst_rect.left, vw = visible.width();
    int vy0 = visible.top - dst_rect.top, vh = visible.height();

    // The source spans of the visible columns and rows, clamped to the source, mirrored as asked.
    auto visible_spans = [](int from, int to, int offset, int count, int origin, int limit, bool mirror) {
        auto all = spans(from, to);
        std::vector<Span> out(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const Span& s = all[size_t(mirror ? to - 1 - (offset + i) : offset + i)];
            int first = std::clamp(origin + s.first, 0, limit - 1);
            int last = std::clamp(origin + s.first + s.count, first + 1, limit);
            out[size_t(i)] = { first, last - first };
        }
        return out;
    };
    auto columns = visible_spans(src_width, width, vx0, vw, src_x, source.width(), mirror_x);
    auto rows = visible_spans(src_height, height, vy0, vh, src_y, source.height(), mirror_y);

    // Columns first: each source row that a visible destination row needs is narrowed to the
    // visible columns; then the rows that fall on one destination row are combined.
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
