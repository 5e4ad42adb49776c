// ShowWindow: showing, hiding, minimising and restoring, with the messages and activation of each.
#include "user/user.h"

namespace user {

namespace {

void show(HWND hwnd, bool activate)
{
    Window* w = window_of(hwnd);
    bool top_level = !is_child_window(*w);
    if (!(w->style & WS_VISIBLE)) {
        send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!window_of(hwnd))
            return;
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
            SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (activate && top_level ? 0 : SWP_NOACTIVATE));
    } else if (activate && top_level && GetActiveWindow() != hwnd) {
        set_active(hwnd, false);
    }
}

void hide(HWND hwnd)
{
    send(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (!window_of(hwnd))
        return;
    Window* w = window_of(hwnd);
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
        SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (is_child_window(*w) ? SWP_NOACTIVATE : 0));
}

WINDOWPOS position_of(HWND hwnd, UINT flags)
{
    Window* w = window_of(hwnd);
    return { hwnd, nullptr, w->rect.left, w->rect.top, w->rect.width(), w->rect.height(), flags };
}

}

void minimize(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w || is_child_window(*w) || (w->style & WS_MINIMIZE))
        return;
    if (!(w->style & WS_VISIBLE)) {
        send(hwnd, WM_SHOWWINDOW, TRUE, 0);
        if (!(w = window_of(hwnd)))
            return;
    }
    WINDOWPOS pos = position_of(hwnd, SWP_NOZORDER | SWP_FRAMECHANGED);
    send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = window_of(hwnd)))
        return;
    core::Region before = visible_region(hwnd, false);
    w->style |= WS_MINIMIZE | WS_VISIBLE;
    expose(before, hwnd);
    send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    send(hwnd, WM_SIZE, SIZE_MINIMIZED, 0);
    notify_main_window_changed();
    if (window_of(hwnd) && GetActiveWindow() == hwnd)
        activate_other_than(hwnd);
}

namespace {

void restore(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w || !(w->style & WS_MINIMIZE))
        return;
    WINDOWPOS pos = position_of(hwnd, SWP_NOZORDER | SWP_FRAMECHANGED);
    send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = window_of(hwnd)))
        return;
    w->style &= ~WS_MINIMIZE;
    set_active(hwnd, false);
    if (!window_of(hwnd))
        return;
    invalidate_all(hwnd, true, true);
    erase_now(hwnd);
    if (!(w = window_of(hwnd)))
        return;
    send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = window_of(hwnd)))
        return;
    send(hwnd, WM_MOVE, 0, MAKELPARAM(short(w->rect.left + w->client.left), short(w->rect.top + w->client.top)));
    if (!(w = window_of(hwnd)))
        return;
    send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.width(), w->client.height()));
    notify_main_window_changed();
}

}

}

using namespace user;

BOOL WINAPI ShowWindow(HWND hwnd, int cmd_show)
{
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop)
        return FALSE;
    BOOL was_visible = (w->style & WS_VISIBLE) != 0;
    bool top_level = !is_child_window(*w);
    switch (cmd_show) {
    case SW_HIDE:
        if (was_visible)
            hide(hwnd);
        break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        if (top_level)
            minimize(hwnd);
        else
            show(hwnd, false);
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        if (IsIconic(hwnd))
            restore(hwnd);
        else
            show(hwnd, false);
        break;
    case SW_SHOW:
        show(hwnd, true);
        break;
    default: // SW_SHOWNORMAL, SW_RESTORE, SW_SHOWDEFAULT, SW_SHOWMAXIMIZED: windows of the suite are not maximised.
        if (IsIconic(hwnd))
            restore(hwnd);
        else
            show(hwnd, true);
        break;
    }
    return was_visible;
}
