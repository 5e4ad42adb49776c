// Keyboard focus, activation of top-level windows, mouse capture and enabling.
#include "core/event_log.h"
#include "user/user.h"

namespace user {

namespace {

struct FocusState {
    HWND focus { nullptr };
    HWND active { nullptr };
    HWND capture { nullptr };
    HWND last_active { nullptr }; // what the activation returns to when the program is activated again
    bool app_active { false };
};

FocusState& state()
{
    static FocusState s;
    return s;
}

void send_activate_app(bool active)
{
    std::vector<HWND> tops = top_level_windows();
    for (HWND t : tops)
        if (window_of(t))
            send(t, WM_ACTIVATEAPP, active, 0);
}

}

void set_active(HWND hwnd, bool by_click)
{
    auto& s = state();
    Window* w = window_of(hwnd);
    if (w && (is_child_window(*w) || w->is_desktop))
        return;
    HWND previous = s.active;
    if (previous == hwnd && (s.app_active || !hwnd))
        return;
    s.active = hwnd;
    if (hwnd)
        s.last_active = hwnd;
    if (previous && previous != hwnd && window_of(previous)) {
        send(previous, WM_NCACTIVATE, FALSE, 0);
        send(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(previous)), reinterpret_cast<LPARAM>(hwnd));
    }
    if (s.active != hwnd)
        return;
    if (!hwnd) {
        if (s.app_active) {
            s.app_active = false;
            send_activate_app(false);
        }
        if (s.focus)
            SetFocus(nullptr);
        return;
    }
    if (!s.app_active) {
        s.app_active = true;
        send_activate_app(true);
    }
    if (s.active != hwnd || !window_of(hwnd))
        return;
    bring_to_top(hwnd);
    // A window activated while hidden (a SetFocus in its WM_CREATE) is told its caption is
    // inactive, and showing it later does not change that, as Win32 has it.
    send(hwnd, WM_NCACTIVATE, IsWindowVisible(hwnd) ? TRUE : FALSE, 0);
    send(hwnd, WM_ACTIVATE, MAKEWPARAM(by_click ? WA_CLICKACTIVE : WA_ACTIVE, IsIconic(hwnd)),
        reinterpret_cast<LPARAM>(previous));
    // A focus left in another top-level window does not stay there.
    if (s.active == hwnd && s.focus && root_of(s.focus) != hwnd)
        SetFocus(nullptr);
}

void activate_other_than(HWND leaving)
{
    Window* w = window_of(leaving);
    HWND next = nullptr;
    if (w && w->owner && is_really_visible(w->owner) && is_really_enabled(w->owner))
        next = w->owner;
    if (!next)
        for (HWND t : top_level_windows()) {
            Window* tw = window_of(t);
            if (t != leaving && is_really_visible(t) && !(tw->style & WS_DISABLED) && !tw->destroying
                && tw->class_name != menu_class_name) {
                next = t;
                break;
            }
        }
    set_active(next, false);
}

void app_deactivate()
{
    auto& s = state();
    if (!s.app_active && !s.active)
        return;
    HWND previous = s.active;
    s.active = nullptr;
    if (previous && window_of(previous)) {
        s.last_active = previous;
        send(previous, WM_NCACTIVATE, FALSE, 0);
        send(previous, WM_ACTIVATE, WA_INACTIVE, 0);
    }
    if (s.app_active) {
        s.app_active = false;
        send_activate_app(false);
    }
    if (s.focus)
        SetFocus(nullptr);
}

void app_activate()
{
    auto& s = state();
    if (s.app_active)
        return;
    HWND target = window_of(s.last_active) ? s.last_active : main_window();
    if (!target || !is_really_visible(target) || !window_of(target))
        return;
    set_active(target, false);
}

void release_capture_in(HWND hwnd)
{
    if (state().capture && is_descendant(hwnd, state().capture))
        ReleaseCapture();
}

void forget_focus_in(HWND hwnd)
{
    auto& s = state();
    if (s.focus && is_descendant(hwnd, s.focus)) {
        Window* w = window_of(hwnd);
        // A child losing the focus with its window hands it to nobody, as Win32 does.
        (void)w;
        SetFocus(nullptr);
    }
    if (s.active == hwnd)
        s.active = nullptr;
    if (s.last_active == hwnd)
        s.last_active = nullptr;
}

void reset_focus() { state() = FocusState {}; }

}

using namespace user;

HWND WINAPI SetFocus(HWND hwnd)
{
    auto& s = state();
    HWND previous = s.focus;
    if (!hwnd) {
        s.focus = nullptr;
        if (previous && window_of(previous))
            send(previous, WM_KILLFOCUS, 0, 0);
        return previous;
    }
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop || !is_really_enabled(hwnd) || IsIconic(root_of(hwnd)))
        return nullptr;
    if (hwnd == previous)
        return previous;
    HWND root = root_of(hwnd);
    if (root != s.active) {
        set_active(root, false);
        if (s.active != root || !window_of(hwnd))
            return nullptr;
        previous = s.focus;
        if (previous == hwnd)
            return previous;
    }
    if (previous && window_of(previous))
        send(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (!window_of(hwnd))
        return nullptr;
    s.focus = hwnd;
    send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(window_of(previous) ? previous : nullptr), 0);
    return previous;
}

HWND WINAPI GetFocus(void) { return state().focus; }

HWND WINAPI SetActiveWindow(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w || is_child_window(*w) || w->is_desktop)
        return nullptr;
    HWND previous = state().active;
    set_active(hwnd, false);
    return previous;
}

HWND WINAPI GetActiveWindow(void) { return state().active; }
HWND WINAPI GetForegroundWindow(void) { return state().active; }

BOOL WINAPI SetForegroundWindow(HWND hwnd)
{
    Window* w = window_of(root_of(hwnd));
    if (!w)
        return FALSE;
    set_active(w->hwnd(), false);
    return TRUE;
}

HWND WINAPI SetCapture(HWND hwnd)
{
    auto& s = state();
    HWND previous = s.capture;
    if (!window_of(hwnd))
        return previous;
    s.capture = hwnd;
    // The window that held the capture hears of the change even when it takes the capture again.
    if (previous && window_of(previous))
        send(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL WINAPI ReleaseCapture(void)
{
    auto& s = state();
    HWND previous = s.capture;
    s.capture = nullptr;
    if (previous && window_of(previous))
        send(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND WINAPI GetCapture(void) { return state().capture; }

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable)
{
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop)
        return FALSE;
    BOOL was_disabled = (w->style & WS_DISABLED) != 0;
    if (enable && was_disabled) {
        w->style &= ~WS_DISABLED;
        send(hwnd, WM_ENABLE, TRUE, 0);
    } else if (!enable && !was_disabled) {
        send(hwnd, WM_CANCELMODE, 0, 0);
        // A disabled window cannot keep the keyboard focus.
        if (state().focus && is_descendant(hwnd, state().focus))
            SetFocus(nullptr);
        if ((w = window_of(hwnd))) {
            w->style |= WS_DISABLED;
            release_capture_in(hwnd);
            send(hwnd, WM_ENABLE, FALSE, 0);
        }
    }
    return was_disabled;
}
