// Bit blits: clipping, monochrome and colour conversion, patterns, and BitBlt/PatBlt.
#include "gdi/blit.h"
#include "gdi/raster_ops.h"
#include <algorithm>
#include <vector>

namespace gdi {

BlitSource source_of(DeviceContext& dc)
{
    BlitSource s;
    s.surface = dc.surface();
    s.monochrome = dc.is_monochrome();
    s.background = dc.state().background_color;
    return s;
}

void pattern_row(DeviceContext& dc, int x, int y, int count, uint32_t* out)
{
    Brush* brush = dc.brush();
    if (!brush || brush->is_null()) {
        std::fill(out, out + count, 0u);
        return;
    }
    auto& pattern = brush->pattern();
    if (!pattern || pattern->width() <= 0 || pattern->height() <= 0) {
        std::fill(out, out + count, dc.device_color(brush->color()));
        return;
    }
    // Patterns are anchored at the surface's origin, so adjacent fills line up.
    int pw = pattern->width(), ph = pattern->height();
    const uint32_t* row = pattern->row(((y % ph) + ph) % ph);
    uint32_t zero = dc.device_color(dc.state().text_color);
    uint32_t one = dc.device_color(dc.state().background_color);
    for (int i = 0; i < count; ++i) {
        uint32_t p = row[(((x + i) % pw) + pw) % pw];
        if (brush->pattern_is_monochrome())
            p = p ? one : zero;
        out[i] = dc.device_color(p);
    }
}

namespace {

// Source pixels as the destination stores them.
void convert_row(const BlitSource& src, bool dst_monochrome, uint32_t text, uint32_t background, const uint32_t* in,
                 uint32_t* out, int count)
{
    if (dst_monochrome && !src.monochrome) {
        if (src.by_nearness) {
            for (int i = 0; i < count; ++i)
                out[i] = nearest_mono(in[i]);
        } else {
            for (int i = 0; i < count; ++i)
                out[i] = in[i] == src.background ? mono_white : mono_black;
        }
    } else if (!dst_monochrome && src.monochrome) {
        for (int i = 0; i < count; ++i)
            out[i] = in[i] ? background : text;
    } else {
        std::copy(in, in + count, out);
    }
}

}

bool blit(DeviceContext& dst, const core::Rect& dst_rect, const BlitSource* src, core::Point src_origin, uint32_t rop)
{
    uint8_t index = rop_index(rop);
    core::Surface* surface = dst.surface();
    if (!surface)
        return false;
    bool uses_source = rop_uses_source(index);
    bool uses_pattern = rop_uses_pattern(index);
    if (uses_source && (!src || !src->surface))
        return false;
    if (uses_pattern && (!dst.brush() || dst.brush()->is_null()))
        return true;
    if (dst_rect.is_empty())
        return true;

    core::Rect area = dst_rect;
    const core::Surface* source = uses_source ? src->surface : nullptr;
    core::Point origin = src_origin;
    core::Surface copy;
    if (source) {
        core::Rect from = core::Rect::from_size(src_origin.x, src_origin.y, dst_rect.width(), dst_rect.height())
                              .intersected(source->bounds());
        if (from.is_empty())
            return true;
        area = from.translated(dst_rect.left - src_origin.x, dst_rect.top - src_origin.y);
        // A copy within one surface reads the source before any of it is overwritten.
        if (source == surface) {
            copy = core::Surface(from.width(), from.height());
            for (int y = 0; y < from.height(); ++y)
                std::copy_n(source->row(from.top + y) + from.left, from.width(), copy.row(y));
            source = &copy;
            origin = { src_origin.x - from.left, src_origin.y - from.top };
        }
    }

    bool dst_monochrome = dst.is_monochrome();
    bool convert = source && (dst_monochrome != src->monochrome);
    uint32_t text = dst.device_color(dst.state().text_color);
    uint32_t background = dst.device_color(dst.state().background_color);
    std::vector<uint32_t> src_row, pat_row;
    core::Rect dirty;
    for (const core::Rect& clip : dst.clip().rects()) {
        core::Rect r = area.intersected(clip);
        if (r.is_empty())
            continue;
        int n = r.width();
        if (convert)
            src_row.resize(size_t(n));
        if (uses_pattern)
            pat_row.resize(size_t(n));
        for (int y = r.top; y < r.bottom; ++y) {
            const uint32_t* s = nullptr;
            if (source) {
                s = source->row(y - dst_rect.top + origin.y) + (r.left - dst_rect.left + origin.x);
                if (convert) {
                    convert_row(*src, dst_monochrome, text, background, s, src_row.data(), n);
                    s = src_row.data();
                }
            }
            if (uses_pattern)
                pattern_row(dst, r.left, y, n, pat_row.data());
            apply_rop_row(index, surface->row(y) + r.left, s, uses_pattern ? pat_row.data() : nullptr, n);
        }
        dirty = dirty.united(r);
    }
    dst.changed(dirty);
    return true;
}

}

using namespace gdi;

namespace gdi {

core::Rect normalized(int x, int y, int width, int height)
{
    if (width < 0) {
        x += width;
        width = -width;
    }
    if (height < 0) {
        y += height;
        height = -height;
    }
    return core::Rect::from_size(x, y, width, height);
}

}

BOOL WINAPI BitBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int x_src, int y_src, DWORD rop)
{
    auto* dst = dc_of(hdst);
    if (!dst)
        return FALSE;
    if (!rop_uses_source(rop_index(rop)))
        return blit(*dst, dst->to_surface(normalized(x, y, width, height)), nullptr, {}, rop);
    auto* src = dc_of(hsrc);
    if (!src)
        return FALSE;
    if (width <= 0 || height <= 0)
        return TRUE;
    BlitSource source = source_of(*src);
    return blit(*dst, dst->to_surface(core::Rect::from_size(x, y, width, height)), &source, src->to_surface(x_src, y_src), rop);
}

// Drawing is done at the call, so there is never a batch waiting to be flushed.
BOOL WINAPI GdiFlush(void) { return TRUE; }

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop)
{
    auto* dc = dc_of(hdc);
    if (!dc || rop_uses_source(rop_index(rop)))
        return FALSE;
    return blit(*dc, dc->to_surface(normalized(x, y, width, height)), nullptr, {}, rop);
}
