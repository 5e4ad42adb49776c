// DefWindowProcA: what a window gets for the messages its procedure leaves to the system.
#include "user/user.h"
#include <windowsx.h>
#include <algorithm>
#include <cstring>

namespace user {

namespace {

LRESULT set_cursor(HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    // The parent has the first say over its children's cursors.
    if (is_child_window(*w) && send(w->parent, WM_SETCURSOR, wparam, lparam))
        return TRUE;
    if (!(w = window_of(hwnd)))
        return FALSE;
    if (LOWORD(lparam) == HTCLIENT) {
        if (w->window_class && w->window_class->cursor) {
            SetCursor(w->window_class->cursor);
            return TRUE;
        }
        return FALSE;
    }
    SetCursor(arrow_cursor());
    return TRUE;
}

LRESULT system_command(HWND hwnd, WPARAM wparam, LPARAM lparam)
{
    switch (wparam & 0xFFF0) {
    case SC_CLOSE:
        send(hwnd, WM_CLOSE);
        return 0;
    case SC_MINIMIZE:
        minimize(root_of(hwnd));
        return 0;
    case SC_RESTORE:
        ShowWindow(root_of(hwnd), SW_RESTORE);
        return 0;
    case SC_KEYMENU:
        if (lparam == ' ' || lparam == 0)
            track_system_menu(root_of(hwnd), true);
        return 0;
    case SC_MOUSEMENU:
        track_system_menu(root_of(hwnd), false);
        return 0;
    default: // SC_MOVE, SC_SIZE, SC_MAXIMIZE: the windows of the suite neither move nor grow.
        return 0;
    }
}

}

}

using namespace user;

LRESULT WINAPI DefWindowProcA(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w)
        return 0;
    switch (msg) {
    case WM_NCCREATE: {
        auto* cs = reinterpret_cast<CREATESTRUCTA*>(lparam);
        if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName))
            w->text = cs->lpszName;
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        RECT* r = reinterpret_cast<RECT*>(lparam);
        if (!r)
            return 0;
        FrameInsets f = frame_insets(w->style, w->ex_style);
        r->left += f.left;
        r->top += f.top;
        r->right -= f.right;
        r->bottom -= f.bottom;
        return 0;
    }
    case WM_NCPAINT:
        paint_nonclient(hwnd);
        return 0;
    case WM_NCACTIVATE:
        w->frame_active = wparam != 0;
        paint_nonclient(hwnd);
        return TRUE;
    case WM_NCHITTEST:
        return hit_test(hwnd, { GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) });
    case WM_ERASEBKGND: {
        HBRUSH brush = w->window_class ? w->window_class->background : nullptr;
        if (!brush || !wparam)
            return 0;
        RECT r { 0, 0, w->client.width(), w->client.height() };
        FillRect(reinterpret_cast<HDC>(wparam), &r, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETTEXT:
        w->text = lparam ? reinterpret_cast<const char*>(lparam) : "";
        if ((w->style & WS_CAPTION) == WS_CAPTION)
            paint_nonclient(hwnd);
        if (hwnd == main_window())
            notify_main_window_changed();
        return TRUE;
    case WM_GETTEXT: {
        if (!wparam || !lparam)
            return 0;
        auto* buffer = reinterpret_cast<char*>(lparam);
        size_t count = std::min(w->text.size(), size_t(wparam) - 1);
        std::memcpy(buffer, w->text.data(), count);
        buffer[count] = 0;
        return LRESULT(count);
    }
    case WM_GETTEXTLENGTH:
        return LRESULT(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        return system_command(hwnd, wparam, lparam);
    case WM_NCLBUTTONDOWN:
        if (wparam == HTSYSMENU)
            send(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU + HTSYSMENU, lparam);
        return 0;
    case WM_NCLBUTTONDBLCLK:
        // A double click on the system-menu box closes the window.
        if (wparam == HTSYSMENU)
            send(hwnd, WM_SYSCOMMAND, SC_CLOSE, lparam);
        return 0;
    case WM_SYSKEYDOWN:
        if ((lparam & (1 << 29)) && wparam == VK_F4)
            send(root_of(hwnd), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
    case WM_SYSCHAR:
        if ((lparam & (1 << 29)) && wparam == ' ')
            send(root_of(hwnd), WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return 0;
    case WM_SETCURSOR:
        return set_cursor(hwnd, wparam, lparam);
    case WM_MOUSEACTIVATE:
        if (is_child_window(*w))
            if (LRESULT r = send(w->parent, WM_MOUSEACTIVATE, wparam, lparam))
                return r;
        return MA_ACTIVATE;
    case WM_ACTIVATE:
        if (LOWORD(wparam) != WA_INACTIVE && !IsIconic(hwnd))
            SetFocus(hwnd);
        return 0;
    case WM_CANCELMODE:
        if (GetCapture() == hwnd)
            ReleaseCapture();
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    case WM_MOUSEWHEEL:
        // A child passes the wheel it does not use on to its parent.
        if (is_child_window(*w))
            return send(w->parent, msg, wparam, lparam);
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        SetBkColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_BTNFACE));
        SetTextColor(reinterpret_cast<HDC>(wparam), GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_QUERYENDSESSION:
        return TRUE;
    default:
        return 0;
    }
}
