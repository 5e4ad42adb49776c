// Input: events of the backend turned into mouse and keyboard messages, key states, the cursor position.
#include "user/input.h"
#include "core/clock.h"
#include "user/user.h"
#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>

namespace user {

namespace {

using Kind = backend::Event::Kind;

struct InputState {
    std::array<uint8_t, 256> keys {};
    core::Point cursor;
    HWND last_down_window { nullptr };
    uint32_t last_down_time { 0 };
    core::Point last_down_pos;
    bool last_was_double { false };
    std::deque<backend::Event> answers;
};

InputState& state()
{
    static InputState s;
    return s;
}

bool is_mouse(Kind k)
{
    return k == Kind::MouseMove || k == Kind::MouseDown || k == Kind::MouseUp || k == Kind::RightDown
        || k == Kind::RightUp;
}

UINT mouse_message(Kind k, bool double_click)
{
    switch (k) {
    case Kind::MouseDown:
        return double_click ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    case Kind::MouseUp:
        return WM_LBUTTONUP;
    case Kind::RightDown:
        return WM_RBUTTONDOWN;
    case Kind::RightUp:
        return WM_RBUTTONUP;
    default:
        return WM_MOUSEMOVE;
    }
}

WPARAM mouse_keys(const InputState& s, uint8_t modifiers)
{
    WPARAM keys = 0;
    if (s.keys[VK_LBUTTON] & 0x80)
        keys |= MK_LBUTTON;
    if (s.keys[VK_RBUTTON] & 0x80)
        keys |= MK_RBUTTON;
    if (modifiers & backend::ModShift)
        keys |= MK_SHIFT;
    if (modifiers & backend::ModCtrl)
        keys |= MK_CONTROL;
    return keys;
}

bool is_double_click(const InputState& s, HWND target, const backend::Event& e)
{
    return !s.last_was_double && s.last_down_window == target && e.time - s.last_down_time <= GetDoubleClickTime()
        && std::abs(e.pos.x - s.last_down_pos.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2
        && std::abs(e.pos.y - s.last_down_pos.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
}

std::optional<MSG> translate_mouse(const backend::Event& e, bool dry_run)
{
    auto& s = state();
    if (!dry_run) {
        s.cursor = e.pos;
        if (e.kind == Kind::MouseDown || e.kind == Kind::MouseUp)
            s.keys[VK_LBUTTON] = e.kind == Kind::MouseDown ? 0x80 : 0;
        if (e.kind == Kind::RightDown || e.kind == Kind::RightUp)
            s.keys[VK_RBUTTON] = e.kind == Kind::RightDown ? 0x80 : 0;
    }
    HWND target = GetCapture();
    LRESULT hit = HTCLIENT;
    if (!target) {
        target = WindowFromPoint({ e.pos.x, e.pos.y });
        // Disabled windows get no mouse input.
        if (!target || !is_really_enabled(target))
            return std::nullopt;
        hit = dry_run ? hit_test(target, e.pos)
                      : send(target, WM_NCHITTEST, 0, MAKELPARAM(short(e.pos.x), short(e.pos.y)));
        if (!window_of(target) || hit == HTTRANSPARENT || hit == HTERROR)
            return std::nullopt;
    }
    bool client = hit == HTCLIENT;
    bool double_click = false;
    if (e.kind == Kind::MouseDown) {
        Window* w = window_of(target);
        double_click = is_double_click(s, target, e) && (!client || (w->window_class && (w->window_class->style & CS_DBLCLKS)));
        if (!dry_run) {
            s.last_was_double = double_click;
            s.last_down_window = target;
            s.last_down_time = e.time;
            s.last_down_pos = e.pos;
        }
    }
    UINT message = mouse_message(e.kind, double_click);
    if (!client)
        message += WM_NCMOUSEMOVE - WM_MOUSEMOVE;
    if (!dry_run) {
        bool press = e.kind == Kind::MouseDown || e.kind == Kind::RightDown;
        HWND top = root_of(target);
        if (press && !GetCapture() && top && top != GetActiveWindow()) {
            LRESULT how = send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top), MAKELPARAM(hit, message));
            if ((how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT) && window_of(top))
                set_active(top, true);
            if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT)
                return std::nullopt;
        }
        if (!GetCapture() && window_of(target))
            send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, message));
        if (!window_of(target))
            return std::nullopt;
    }
    MSG msg {};
    msg.hwnd = target;
    msg.message = message;
    msg.time = e.time;
    msg.pt = { e.pos.x, e.pos.y };
    if (client) {
        core::Point o = client_origin(*window_of(target));
        msg.wParam = mouse_keys(s, e.modifiers);
        msg.lParam = MAKELPARAM(short(e.pos.x - o.x), short(e.pos.y - o.y));
    } else {
        msg.wParam = WPARAM(hit);
        msg.lParam = MAKELPARAM(short(e.pos.x), short(e.pos.y));
    }
    return msg;
}

int key_character(const backend::Event& e, bool sys)
{
    if (e.character > 0 && e.character < 256)
        return e.character;
    // With Alt held the backend may leave the character out; menus and mnemonics still need it.
    if (sys) {
        if (e.vk >= 'A' && e.vk <= 'Z')
            return e.vk - 'A' + 'a';
        if ((e.vk >= '0' && e.vk <= '9') || e.vk == VK_SPACE)
            return e.vk;
    }
    return 0;
}

// The wheel turns for the window with the mouse captured, else the focus, as the keyboard does.
std::optional<MSG> translate_wheel(const backend::Event& e)
{
    auto& s = state();
    HWND target = GetCapture();
    if (!target)
        target = GetFocus();
    if (!target)
        target = GetActiveWindow();
    if (!target)
        return std::nullopt;
    MSG msg {};
    msg.hwnd = target;
    msg.message = WM_MOUSEWHEEL;
    msg.wParam = MAKEWPARAM(WORD(mouse_keys(s, e.modifiers)), WORD(short(e.id)));
    msg.lParam = MAKELPARAM(short(s.cursor.x), short(s.cursor.y));
    msg.time = e.time;
    msg.pt = { s.cursor.x, s.cursor.y };
    return msg;
}

std::optional<MSG> translate_key(const backend::Event& e, bool dry_run)
{
    auto& s = state();
    bool down = e.kind == Kind::KeyDown;
    bool alt = (e.modifiers & backend::ModAlt) && !(e.modifiers & backend::ModCtrl);
    HWND target = GetFocus();
    bool sys = alt;
    if (!target) {
        // With no focus the active window gets the keys as system keys.
        target = GetActiveWindow();
        sys = true;
    }
    if (!target)
        return std::nullopt;
    int vk = e.vk & 0xff;
    bool was_down = s.keys[size_t(vk)] & 0x80;
    if (!dry_run) {
        s.keys[VK_SHIFT] = (e.modifiers & backend::ModShift) ? 0x80 : 0;
        s.keys[VK_CONTROL] = (e.modifiers & backend::ModCtrl) ? 0x80 : 0;
        s.keys[VK_MENU] = (e.modifiers & backend::ModAlt) ? 0x80 : 0;
        uint8_t& k = s.keys[size_t(vk)];
        if (down) {
            if (!was_down)
                k ^= 0x01;
            k |= 0x80;
        } else {
            k &= uint8_t(~0x80);
        }
    }
    LPARAM lparam = down ? std::clamp(e.repeat_count, 1, 0xFFFF) : 1;
    if (down)
        lparam |= LPARAM(key_character(e, sys)) << 16;
    if (alt)
        lparam |= LPARAM(1) << 29;
    if (!down)
        lparam |= (LPARAM(1) << 30) | (LPARAM(1) << 31);
    else if (was_down)
        lparam |= LPARAM(1) << 30;
    MSG msg {};
    msg.hwnd = target;
    msg.message = sys ? (down ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (down ? WM_KEYDOWN : WM_KEYUP);
    msg.wParam = WPARAM(vk);
    msg.lParam = LPARAM(DWORD(lparam));
    msg.time = e.time;
    msg.pt = { s.cursor.x, s.cursor.y };
    return msg;
}

HWND topmost_dialog()
{
    for (HWND t : top_level_windows()) {
        Window* w = window_of(t);
        if (w->dialog && is_really_visible(t))
            return t;
    }
    return nullptr;
}

void click_dialog_control(int id)
{
    HWND dialog = topmost_dialog();
    if (!dialog)
        return;
    if (HWND control = GetDlgItem(dialog, id)) {
        if (window_of(control)->window_class == find_class("Button")) {
            send(control, BM_CLICK);
            return;
        }
    }
    if (id == IDOK || id == IDCANCEL)
        send(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

}

bool is_window_input(const backend::Event& e)
{
    return is_mouse(e.kind) || e.kind == Kind::KeyDown || e.kind == Kind::KeyUp || e.kind == Kind::Wheel;
}

std::optional<MSG> translate_input(const backend::Event& e, bool dry_run)
{
    if (is_mouse(e.kind))
        return translate_mouse(e, dry_run);
    if (e.kind == Kind::KeyDown || e.kind == Kind::KeyUp)
        return translate_key(e, dry_run);
    if (e.kind == Kind::Wheel)
        return translate_wheel(e);
    return std::nullopt;
}

void handle_host_event(const backend::Event& e)
{
    HWND main = main_window();
    switch (e.kind) {
    case Kind::SysMenu:
        // A person cannot open the system menu of a disabled window (its message box or dialog
        // is up, or the program is busy).
        if (main && IsWindowEnabled(main))
            post(main, WM_SYSCOMMAND, WPARAM(e.id), 0);
        break;
    case Kind::Minimize:
        if (main && !IsIconic(main))
            send(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        break;
    case Kind::Restore:
        if (main && IsIconic(main))
            send(main, WM_SYSCOMMAND, SC_RESTORE, 0);
        break;
    case Kind::Deactivate:
        app_deactivate();
        break;
    case Kind::Activate:
        app_activate();
        break;
    case Kind::Close:
        // A window disabled by its message box or dialog does not close from outside.
        if (main && IsWindowEnabled(main))
            send(main, WM_SYSCOMMAND, SC_CLOSE, 0);
        break;
    case Kind::DialogClick:
        click_dialog_control(e.id);
        break;
    default:
        break;
    }
}

void keep_answer(const backend::Event& e)
{
    state().answers.push_back(e);
    // A dialog waiting in its modal loop looks at the answer once a message wakes it.
    post(nullptr, WM_NULL, 0, 0);
}

std::optional<backend::Event> take_answer(backend::Event::Kind kind)
{
    auto& answers = state().answers;
    for (auto it = answers.begin(); it != answers.end(); ++it)
        if (it->kind == kind) {
            backend::Event e = *it;
            answers.erase(it);
            return e;
        }
    return std::nullopt;
}

core::Point cursor_position() { return state().cursor; }

void reset_input() { state() = InputState {}; }

}

using namespace user;

SHORT WINAPI GetKeyState(int virtual_key)
{
    uint8_t k = state().keys[size_t(virtual_key & 0xff)];
    return SHORT(((k & 0x80) ? 0x8000 : 0) | (k & 0x01));
}

SHORT WINAPI GetAsyncKeyState(int virtual_key)
{
    return SHORT((state().keys[size_t(virtual_key & 0xff)] & 0x80) ? 0x8000 : 0);
}

BOOL WINAPI GetCursorPos(LPPOINT point)
{
    if (!point)
        return FALSE;
    *point = { state().cursor.x, state().cursor.y };
    return TRUE;
}

BOOL WINAPI SetCursorPos(int x, int y)
{
    state().cursor = { x, y };
    return TRUE;
}
