// Text: TextOutA and the measuring calls.
#include "gdi/dc.h"
#include "gdi/font.h"
#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

RealizedFont& font_of(DeviceContext& dc)
{
    Font* font = dc.font();
    if (!font)
        font = object_of<Font>(stock_object(SYSTEM_FONT));
    return font->realized();
}

int text_width(RealizedFont& font, const char* text, int count)
{
    int width = 0;
    for (int i = 0; i < count; ++i)
        width += font.glyph(static_cast<unsigned char>(text[i])).advance;
    return width;
}

uint32_t blend(uint32_t dst, uint32_t color, unsigned alpha)
{
    if (alpha >= 255)
        return color;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned d = (dst >> shift) & 0xff, c = (color >> shift) & 0xff;
        unsigned v = (d * (255 - alpha) + c * alpha + 127) / 255;
        out |= v << shift;
    }
    return out;
}

void draw_glyph(DeviceContext& dc, core::Surface& surface, const Glyph& g, int x, int y, uint32_t color, bool monochrome)
{
    core::Rect box = core::Rect::from_size(x, y, g.width, g.height);
    for (const core::Rect& clip : dc.clip().rects()) {
        core::Rect r = box.intersected(clip);
        for (int py = r.top; py < r.bottom; ++py) {
            const uint8_t* cov = g.coverage.data() + size_t(py - y) * size_t(g.width);
            uint32_t* row = surface.row(py);
            for (int px = r.left; px < r.right; ++px) {
                unsigned a = cov[px - x];
                if (!a)
                    continue;
                if (monochrome)
                    row[px] = a >= 128 ? color : row[px];
                else
                    row[px] = blend(row[px], color, a);
            }
        }
    }
}

bool text_out(DeviceContext& dc, int x, int y, const char* text, int count)
{
    core::Surface* surface = dc.surface();
    if (!surface || count < 0 || (count > 0 && !text))
        return false;
    RealizedFont& font = font_of(dc);
    UINT align = dc.state().text_align;
    if (align & TA_UPDATECP) {
        x = dc.state().position.x;
        y = dc.state().position.y;
    }
    int width = text_width(font, text, count);
    int left = x;
    if ((align & TA_CENTER) == TA_CENTER)
        left = x - width / 2;
    else if (align & TA_RIGHT)
        left = x - width;
    int top = y;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top = y - font.ascent();
    else if (align & TA_BOTTOM)
        top = y - font.height();
    // The current position moves past the text, except for centred text, which leaves it.
    if ((align & TA_UPDATECP) && (align & TA_CENTER) != TA_CENTER)
        dc.state().position.x = (align & TA_RIGHT) ? x - width : x + width;

    core::Point origin = dc.to_surface(left, top);
    core::Rect cell = core::Rect::from_size(origin.x, origin.y, width, font.height());
    core::Rect dirty;
    if (dc.state().background_mode == OPAQUE && !cell.is_empty()) {
        uint32_t background = dc.device_color(dc.state().background_color);
        for (const core::Rect& clip : dc.clip().rects()) {
            core::Rect r = cell.intersected(clip);
            for (int py = r.top; py < r.bottom; ++py)
                std::fill_n(surface->row(py) + r.left, r.width(), background);
            dirty = dirty.united(r);
        }
    }
    uint32_t color = dc.device_color(dc.state().text_color);
    bool monochrome = dc.is_monochrome();
    int pen = origin.x;
    int baseline = origin.y + font.ascent();
    for (int i = 0; i < count; ++i) {
        const Glyph& g = font.glyph(static_cast<unsigned char>(text[i]));
        if (g.width > 0 && g.height > 0) {
            draw_glyph(dc, *surface, g, pen + g.left, baseline - g.top, color, monochrome);
            dirty = dirty.united(core::Rect::from_size(pen + g.left, baseline - g.top, g.width, g.height));
        }
        pen += g.advance;
    }
    dc.changed(dirty.intersected(dc.clip().bounds()));
    return true;
}

}

}

using namespace gdi;

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR text, int count)
{
    auto* dc = dc_of(hdc);
    return dc && text_out(*dc, x, y, text, count);
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size)
{
    auto* dc = dc_of(hdc);
    if (!dc || !size || count < 0 || (count > 0 && !text))
        return FALSE;
    RealizedFont& font = font_of(*dc);
    size->cx = text_width(font, text, count);
    size->cy = font.height();
    return TRUE;
}

BOOL WINAPI GetCharWidthA(HDC hdc, UINT first, UINT last, LPINT widths)
{
    auto* dc = dc_of(hdc);
    if (!dc || !widths || first > last || last > 0xff)
        return FALSE;
    RealizedFont& font = font_of(*dc);
    for (UINT c = first; c <= last; ++c)
        widths[c - first] = font.glyph(static_cast<unsigned char>(c)).advance;
    return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA metrics)
{
    auto* dc = dc_of(hdc);
    if (!dc || !metrics)
        return FALSE;
    *metrics = font_of(*dc).metrics();
    return TRUE;
}

int WINAPI GetTextFaceA(HDC hdc, int count, LPSTR face)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return 0;
    const std::string& name = font_of(*dc).face_name();
    if (!face)
        return int(name.size()) + 1;
    if (count <= 0)
        return 0;
    size_t n = std::min(name.size(), size_t(count - 1));
    std::memcpy(face, name.data(), n);
    face[n] = 0;
    return int(n) + 1;
}
