// Shapes drawn with the pen and the brush: Rectangle, Ellipse, MoveToEx and LineTo.
#include "gdi/blit.h"
#include "gdi/raster_ops.h"
#include <cmath>
#include <cstdlib>
#include <vector>

namespace gdi {

namespace {

// Paints a rectangle (surface coordinates) with the pen's colour through the DC's binary raster operation.
void pen_rect(DeviceContext& dc, const core::Rect& rect, core::Rect& dirty)
{
    Pen* pen = dc.pen();
    core::Surface* surface = dc.surface();
    if (!pen || pen->is_null() || !surface || rect.is_empty())
        return;
    uint32_t color = dc.device_color(pen->color());
    int mode = dc.state().rop2;
    for (const core::Rect& clip : dc.clip().rects()) {
        core::Rect r = rect.intersected(clip);
        for (int y = r.top; y < r.bottom; ++y) {
            uint32_t* row = surface->row(y);
            if (mode == R2_COPYPEN) {
                std::fill(row + r.left, row + r.right, color);
            } else {
                for (int x = r.left; x < r.right; ++x)
                    row[x] = rop2(mode, color, row[x]);
            }
        }
        dirty = dirty.united(r);
    }
}

void brush_rect(DeviceContext& dc, const core::Rect& rect)
{
    Brush* brush = dc.brush();
    if (brush && !brush->is_null() && !rect.is_empty())
        blit(dc, rect, nullptr, {}, PATCOPY);
}

core::Rect ordered(DeviceContext& dc, int left, int top, int right, int bottom)
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    core::Point a = dc.to_surface(left, top);
    return { a.x, a.y, a.x + (right - left), a.y + (bottom - top) };
}

bool pen_drawn(DeviceContext& dc) { return dc.pen() && !dc.pen()->is_null(); }

// The pixel columns [first, last) of row y whose centres lie inside the ellipse in `box`, shrunk by `inset`.
bool ellipse_span(const core::Rect& box, int inset, int y, int& first, int& last)
{
    double a = box.width() / 2.0 - inset, b = box.height() / 2.0 - inset;
    if (a <= 0 || b <= 0)
        return false;
    double cx = box.left + box.width() / 2.0, cy = box.top + box.height() / 2.0;
    double dy = (y + 0.5 - cy) / b;
    if (dy * dy > 1)
        return false;
    double half = a * std::sqrt(1 - dy * dy);
    first = int(std::ceil(cx - half - 0.5));
    last = int(std::floor(cx + half - 0.5)) + 1;
    return last > first;
}

bool rectangle(DeviceContext& dc, int left, int top, int right, int bottom)
{
    core::Rect box = ordered(dc, left, top, right, bottom);
    core::Rect dirty;
    if (!pen_drawn(dc)) {
        // Without a pen the filled area is one pixel smaller on the right and bottom, as in Win32.
        brush_rect(dc, { box.left, box.top, box.right - 1, box.bottom - 1 });
        return true;
    }
    int w = dc.pen()->width();
    core::Rect outer, inner;
    if (dc.pen()->log().lopnStyle == PS_INSIDEFRAME) {
        outer = box;
        inner = { box.left + w, box.top + w, box.right - w, box.bottom - w };
    } else {
        outer = { box.left - w / 2, box.top - w / 2, box.right + (w - 1) / 2, box.bottom + (w - 1) / 2 };
        inner = { box.left + (w + 1) / 2, box.top + (w + 1) / 2, box.right - 1 - (w - 1) / 2, box.bottom - 1 - (w - 1) / 2 };
    }
    brush_rect(dc, inner);
    if (inner.is_empty()) {
        pen_rect(dc, outer, dirty);
    } else {
        pen_rect(dc, { outer.left, outer.top, outer.right, inner.top }, dirty);
        pen_rect(dc, { outer.left, inner.bottom, outer.right, outer.bottom }, dirty);
        pen_rect(dc, { outer.left, inner.top, inner.left, inner.bottom }, dirty);
        pen_rect(dc, { inner.right, inner.top, outer.right, inner.bottom }, dirty);
    }
    dc.changed(dirty);
    return true;
}

bool ellipse(DeviceContext& dc, int left, int top, int right, int bottom)
{
    core::Rect box = ordered(dc, left, top, right, bottom);
    if (box.is_empty())
        return true;
    int w = pen_drawn(dc) ? dc.pen()->width() : 0;
    core::Rect dirty;
    for (int y = box.top; y < box.bottom; ++y) {
        int first, last;
        if (!ellipse_span(box, 0, y, first, last))
            continue;
        int inner_first, inner_last;
        if (w && ellipse_span(box, w, y, inner_first, inner_last)) {
            brush_rect(dc, { inner_first, y, inner_last, y + 1 });
            pen_rect(dc, { first, y, inner_first, y + 1 }, dirty);
            pen_rect(dc, { inner_last, y, last, y + 1 }, dirty);
        } else if (w) {
            pen_rect(dc, { first, y, last, y + 1 }, dirty);
        } else {
            brush_rect(dc, { first, y, last, y + 1 });
        }
    }
    dc.changed(dirty);
    return true;
}

bool line_to(DeviceContext& dc, int x, int y)
{
    core::Point from = dc.state().position;
    dc.state().position = { x, y };
    if (!pen_drawn(dc))
        return true;
    core::Point a = dc.to_surface(from.x, from.y), b = dc.to_surface(x, y);
    int w = dc.pen()->width();
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    core::Rect dirty;
    // The last point of a line is not drawn, so joined lines do not draw their corners twice.
    while (a.x != b.x || a.y != b.y) {
        pen_rect(dc, core::Rect::from_size(a.x - w / 2, a.y - w / 2, w, w), dirty);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.y += sy;
        }
    }
    dc.changed(dirty);
    return true;
}

}

}

using namespace gdi;

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    auto* dc = dc_of(hdc);
    return dc && dc->surface() && rectangle(*dc, left, top, right, bottom);
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    auto* dc = dc_of(hdc);
    return dc && dc->surface() && ellipse(*dc, left, top, right, bottom);
}

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT old)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = { dc->state().position.x, dc->state().position.y };
    dc->state().position = { x, y };
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y)
{
    auto* dc = dc_of(hdc);
    return dc && dc->surface() && line_to(*dc, x, y);
}
