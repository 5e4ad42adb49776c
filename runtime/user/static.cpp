// The system "Static" class: text aligned left, centred or right, and plain rectangles.
#include "user/controls.h"

namespace user {

namespace {

// The icons of message boxes: a coloured disc with its mark, drawn rather than loaded.
void draw_mark(HDC hdc, RECT r, const std::string& mark)
{
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    COLORREF colour = mark == "X" ? RGB(255, 0, 0) : mark == "!" ? RGB(255, 255, 0) : RGB(0, 0, 255);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old_brush = SelectObject(hdc, brush);
    HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    Ellipse(hdc, r.left, r.top, r.right, r.bottom);
    SelectObject(hdc, old_pen);
    SelectObject(hdc, old_brush);
    DeleteObject(brush);
    HGDIOBJ old_font = SelectObject(hdc, system_font());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, mark == "!" ? RGB(0, 0, 0) : RGB(255, 255, 255));
    DrawTextA(hdc, mark.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old_font);
}

}

LRESULT CALLBACK static_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        RECT r { 0, 0, w->client.width(), w->client.height() };
        DWORD kind = w->style & 0x1F;
        if (kind == SS_BLACKRECT) {
            FillRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        } else if (kind == SS_ICON) {
            draw_mark(hdc, r, w->text);
        } else {
            if (!paint_control_background(hwnd, hdc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, false)) {
                EndPaint(hwnd, &ps);
                return 0;
            }
            UINT format = DT_EXPANDTABS;
            if (kind == SS_CENTER)
                format |= DT_CENTER | DT_WORDBREAK;
            else if (kind == SS_RIGHT)
                format |= DT_RIGHT | DT_WORDBREAK;
            else if (kind == SS_LEFT)
                format |= DT_WORDBREAK;
            if (w->style & SS_NOPREFIX)
                format |= DT_NOPREFIX;
            HGDIOBJ old = SelectObject(hdc, control_font(*w));
            SetBkMode(hdc, TRANSPARENT);
            if (w->style & WS_DISABLED)
                SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
            DrawTextA(hdc, w->text.c_str(), -1, &r, format);
            SelectObject(hdc, old);
        }
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wparam, lparam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        set_control_font(hwnd, *w, wparam, lparam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->control.font);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}
