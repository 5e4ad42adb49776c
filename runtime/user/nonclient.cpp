// The non-client area: frames, the caption bar with its system-menu box, and hit testing.
#include "gdi/screen.h"
#include "user/user.h"

namespace user {

namespace {

void fill(HDC hdc, int x, int y, int w, int h, int colour)
{
    RECT r { x, y, x + w, y + h };
    FillRect(hdc, &r, GetSysColorBrush(colour));
}

// A raised edge two pixels wide: light and white at the top and left, black and grey below and right.
void raised_edge(HDC hdc, int x, int y, int w, int h)
{
    fill(hdc, x, y, w, 1, COLOR_BTNFACE);
    fill(hdc, x, y, 1, h, COLOR_BTNFACE);
    fill(hdc, x, y + h - 1, w, 1, COLOR_WINDOWFRAME);
    fill(hdc, x + w - 1, y, 1, h, COLOR_WINDOWFRAME);
    fill(hdc, x + 1, y + 1, w - 2, 1, COLOR_BTNHIGHLIGHT);
    fill(hdc, x + 1, y + 1, 1, h - 2, COLOR_BTNHIGHLIGHT);
    fill(hdc, x + 1, y + h - 2, w - 2, 1, COLOR_BTNSHADOW);
    fill(hdc, x + w - 2, y + 1, 1, h - 2, COLOR_BTNSHADOW);
}

void draw_frame(HDC hdc, const Window& w, const FrameInsets& f)
{
    int width = w.rect.width();
    int height = w.rect.height();
    if (f.border == 1) {
        fill(hdc, 0, 0, width, 1, COLOR_WINDOWFRAME);
        fill(hdc, 0, height - 1, width, 1, COLOR_WINDOWFRAME);
        fill(hdc, 0, 0, 1, height, COLOR_WINDOWFRAME);
        fill(hdc, width - 1, 0, 1, height, COLOR_WINDOWFRAME);
        return;
    }
    if (f.border < 2)
        return;
    raised_edge(hdc, 0, 0, width, height);
    int colour = (w.style & WS_THICKFRAME) ? (w.frame_active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER)
                                           : COLOR_BTNFACE;
    for (int i = 2; i < f.border; ++i) {
        fill(hdc, i, i, width - 2 * i, 1, colour);
        fill(hdc, i, height - 1 - i, width - 2 * i, 1, colour);
        fill(hdc, i, i, 1, height - 2 * i, colour);
        fill(hdc, width - 1 - i, i, 1, height - 2 * i, colour);
    }
}

void draw_menu_box(HDC hdc, const core::Rect& box)
{
    fill(hdc, box.left, box.top, box.width(), box.height(), COLOR_BTNFACE);
    // The classic system-menu box: a bar with a shadow in the middle of a grey square.
    int bar_w = box.width() - 6;
    int bar_y = box.top + box.height() / 2 - 1;
    fill(hdc, box.left + 3, bar_y, bar_w, 3, COLOR_BTNHIGHLIGHT);
    fill(hdc, box.left + 4, bar_y + 3, bar_w, 1, COLOR_WINDOWFRAME);
    fill(hdc, box.left + 3 + bar_w, bar_y + 1, 1, 3, COLOR_WINDOWFRAME);
    fill(hdc, box.left + 3, bar_y, bar_w, 1, COLOR_BTNSHADOW);
}

void draw_caption(HDC hdc, const Window& w, const FrameInsets& f)
{
    int b = f.border;
    core::Rect bar { b, b, w.rect.width() - b, b + f.caption - 1 };
    bool active = w.frame_active;
    fill(hdc, bar.left, bar.top, bar.width(), bar.height(), active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
    fill(hdc, bar.left, bar.bottom, bar.width(), 1, COLOR_BTNFACE);
    int text_left = bar.left + 4;
    if (w.style & WS_SYSMENU) {
        core::Rect box = system_menu_box(w);
        draw_menu_box(hdc, box);
        text_left = box.right + 4;
    }
    HGDIOBJ old_font = SelectObject(hdc, system_font());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
    RECT text_rect { text_left, bar.top, bar.right - 2, bar.bottom };
    DrawTextA(hdc, w.text.c_str(), int(w.text.size()), &text_rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old_font);
}

}

core::Rect system_menu_box(const Window& w)
{
    FrameInsets f = frame_insets(w.style, w.ex_style);
    int size = f.caption - 1;
    return core::Rect::from_size(f.border, f.border, size, size);
}

void paint_nonclient(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop || !is_really_visible(hwnd))
        return;
    FrameInsets f = frame_insets(w->style, w->ex_style);
    if (f.border == 0 && f.caption == 0)
        return;
    core::Rect outer = window_screen_rect(*w);
    core::Region clip = visible_region(hwnd, false);
    clip.subtract(client_screen_rect(*w));
    if (clip.is_empty())
        return;
    HDC hdc = gdi::create_screen_dc({ outer.left, outer.top }, clip);
    draw_frame(hdc, *w, f);
    if (f.caption)
        draw_caption(hdc, *w, f);
    DeleteDC(hdc);
}

LRESULT hit_test(HWND hwnd, core::Point p)
{
    Window* w = window_of(hwnd);
    if (!w)
        return HTNOWHERE;
    core::Rect outer = window_screen_rect(*w);
    if (!outer.contains(p))
        return HTNOWHERE;
    if (client_screen_rect(*w).contains(p))
        return HTCLIENT;
    FrameInsets f = frame_insets(w->style, w->ex_style);
    core::Point local { p.x - outer.left, p.y - outer.top };
    if (f.caption && local.y >= f.border && local.y < f.border + f.caption && local.x >= f.border
        && local.x < outer.width() - f.border) {
        if ((w->style & WS_SYSMENU) && system_menu_box(*w).contains(local))
            return HTSYSMENU;
        return HTCAPTION;
    }
    if (w->style & WS_THICKFRAME) {
        if (local.x < f.border)
            return HTLEFT;
        if (local.x >= outer.width() - f.border)
            return HTRIGHT;
        if (local.y < f.border)
            return HTTOP;
        return HTBOTTOM;
    }
    return HTBORDER;
}

}
