// Helpers the system controls share: notifications, the parent's colours, the font, frames, the scroll bar.
#include "user/controls.h"
#include <algorithm>

namespace user {

void notify_parent(HWND control, WORD code)
{
    Window* w = window_of(control);
    if (!w)
        return;
    HWND target = is_child_window(*w) ? w->parent : w->owner;
    if (target)
        send(target, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(control));
}

HBRUSH control_brush(HWND control, HDC hdc, UINT msg, int fallback)
{
    Window* w = window_of(control);
    HBRUSH brush = nullptr;
    if (w && is_child_window(*w))
        brush = reinterpret_cast<HBRUSH>(send(w->parent, msg, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(control)));
    return brush ? brush : GetSysColorBrush(fallback);
}

bool paint_control_background(HWND control, HDC hdc, UINT msg, int fallback, bool sunken)
{
    HBRUSH background = control_brush(control, hdc, msg, fallback);
    Window* w = window_of(control);
    if (!w)
        return false;
    RECT r { 0, 0, w->client.width(), w->client.height() };
    FillRect(hdc, &r, background);
    if (sunken)
        draw_sunken_frame(hdc, r);
    return true;
}

void set_control_font(HWND control, Window& w, WPARAM font, LPARAM redraw)
{
    w.control.font = reinterpret_cast<HFONT>(font);
    if (redraw)
        InvalidateRect(control, nullptr, TRUE);
}

int control_line_height(HWND control, const Window& w)
{
    HDC hdc = GetDC(control);
    HGDIOBJ old = SelectObject(hdc, control_font(w));
    TEXTMETRICA tm {};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, old);
    ReleaseDC(control, hdc);
    return int(tm.tmHeight);
}

namespace {

void line(HDC hdc, int left, int top, int right, int bottom, int colour)
{
    RECT r { left, top, right, bottom };
    FillRect(hdc, &r, GetSysColorBrush(colour));
}

}

void draw_sunken_frame(HDC hdc, RECT r)
{
    line(hdc, r.left, r.top, r.right - 1, r.top + 1, COLOR_BTNSHADOW);
    line(hdc, r.left, r.top, r.left + 1, r.bottom - 1, COLOR_BTNSHADOW);
    line(hdc, r.left, r.bottom - 1, r.right, r.bottom, COLOR_BTNHIGHLIGHT);
    line(hdc, r.right - 1, r.top, r.right, r.bottom, COLOR_BTNHIGHLIGHT);
    line(hdc, r.left + 1, r.top + 1, r.right - 2, r.top + 2, COLOR_WINDOWFRAME);
    line(hdc, r.left + 1, r.top + 1, r.left + 2, r.bottom - 2, COLOR_WINDOWFRAME);
    line(hdc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, COLOR_BTNFACE);
    line(hdc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, COLOR_BTNFACE);
}

void draw_raised_box(HDC hdc, RECT r, bool pushed)
{
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if (pushed) {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    line(hdc, r.left, r.top, r.right - 1, r.top + 1, COLOR_BTNHIGHLIGHT);
    line(hdc, r.left, r.top, r.left + 1, r.bottom - 1, COLOR_BTNHIGHLIGHT);
    line(hdc, r.left, r.bottom - 1, r.right, r.bottom, COLOR_WINDOWFRAME);
    line(hdc, r.right - 1, r.top, r.right, r.bottom, COLOR_WINDOWFRAME);
    line(hdc, r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1, COLOR_BTNSHADOW);
    line(hdc, r.right - 2, r.top + 1, r.right - 1, r.bottom - 1, COLOR_BTNSHADOW);
}

void draw_arrow(HDC hdc, RECT r, bool up)
{
    int cx = (r.left + r.right) / 2;
    int cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < 4; ++i) {
        int y = up ? cy - 2 + i : cy + 1 - i;
        line(hdc, cx - i, y, cx + i + 1, y + 1, COLOR_BTNTEXT);
    }
}

namespace {

int track_top(const ScrollBar& bar) { return bar.rect.top + scroll_bar_width; }
int track_bottom(const ScrollBar& bar) { return bar.rect.bottom - scroll_bar_width; }
int max_position(const ScrollBar& bar) { return std::max(0, bar.total - bar.visible); }

}

RECT scroll_thumb(const ScrollBar& bar)
{
    int track = track_bottom(bar) - track_top(bar);
    if (max_position(bar) == 0 || track <= 8)
        return { 0, 0, 0, 0 };
    int height = std::max(8, track * bar.visible / std::max(1, bar.total));
    int top = track_top(bar) + (track - height) * bar.position / max_position(bar);
    return { bar.rect.left, top, bar.rect.right, top + height };
}

void draw_scroll_bar(HDC hdc, const ScrollBar& bar)
{
    RECT track { bar.rect.left, track_top(bar), bar.rect.right, track_bottom(bar) };
    FillRect(hdc, &track, GetSysColorBrush(COLOR_SCROLLBAR));
    RECT up { bar.rect.left, bar.rect.top, bar.rect.right, track_top(bar) };
    RECT down { bar.rect.left, track_bottom(bar), bar.rect.right, bar.rect.bottom };
    draw_raised_box(hdc, up, false);
    draw_raised_box(hdc, down, false);
    draw_arrow(hdc, up, true);
    draw_arrow(hdc, down, false);
    RECT thumb = scroll_thumb(bar);
    if (!IsRectEmpty(&thumb))
        draw_raised_box(hdc, thumb, false);
}

ScrollPart scroll_part_at(const ScrollBar& bar, POINT p)
{
    if (!PtInRect(&bar.rect, p))
        return ScrollPart::None;
    if (p.y < track_top(bar))
        return ScrollPart::LineUp;
    if (p.y >= track_bottom(bar))
        return ScrollPart::LineDown;
    RECT thumb = scroll_thumb(bar);
    if (IsRectEmpty(&thumb))
        return ScrollPart::None;
    if (p.y < thumb.top)
        return ScrollPart::PageUp;
    if (p.y >= thumb.bottom)
        return ScrollPart::PageDown;
    return ScrollPart::Thumb;
}

int scroll_clamp(const ScrollBar& bar, int position) { return std::clamp(position, 0, max_position(bar)); }

int scroll_position_for(const ScrollBar& bar, int thumb_top)
{
    RECT thumb = scroll_thumb(bar);
    int room = (track_bottom(bar) - track_top(bar)) - (thumb.bottom - thumb.top);
    if (room <= 0)
        return bar.position;
    int offset = thumb_top - track_top(bar);
    return scroll_clamp(bar, (offset * max_position(bar) + room / 2) / room);
}

int scroll_by_part(const ScrollBar& bar, ScrollPart part)
{
    int page = std::max(1, bar.visible - 1);
    switch (part) {
    case ScrollPart::LineUp:
        return scroll_clamp(bar, bar.position - 1);
    case ScrollPart::LineDown:
        return scroll_clamp(bar, bar.position + 1);
    case ScrollPart::PageUp:
        return scroll_clamp(bar, bar.position - page);
    case ScrollPart::PageDown:
        return scroll_clamp(bar, bar.position + page);
    default:
        return bar.position;
    }
}

}
