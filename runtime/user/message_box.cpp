// MessageBoxA: a modal box with the caption, the text, an optional icon and the buttons of its type.
#include "core/event_log.h"
#include "core/settings.h"
#include "user/user.h"
#include <algorithm>
#include <cstdio>
#include <vector>

namespace user {

namespace {

struct ButtonSpec {
    int id;
    const char* text;
};

std::vector<ButtonSpec> buttons_of(UINT type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return { { IDOK, "OK" }, { IDCANCEL, "Cancel" } };
    case MB_ABORTRETRYIGNORE:
        return { { IDABORT, "&Abort" }, { IDRETRY, "&Retry" }, { IDIGNORE, "&Ignore" } };
    case MB_YESNOCANCEL:
        return { { IDYES, "&Yes" }, { IDNO, "&No" }, { IDCANCEL, "Cancel" } };
    case MB_YESNO:
        return { { IDYES, "&Yes" }, { IDNO, "&No" } };
    case MB_RETRYCANCEL:
        return { { IDRETRY, "&Retry" }, { IDCANCEL, "Cancel" } };
    default:
        return { { IDOK, "OK" } };
    }
}

INT_PTR CALLBACK box_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM)
{
    if (msg != WM_COMMAND)
        return FALSE;
    int id = LOWORD(wparam);
    HWND button = GetDlgItem(hwnd, id);
    if (id == IDCANCEL && !button) {
        // Escape closes a box without Cancel only when OK is its one button.
        HWND ok = GetDlgItem(hwnd, IDOK);
        if (ok && !GetDlgItem(hwnd, IDNO))
            EndDialog(hwnd, IDOK);
        return TRUE;
    }
    if (button && id != 0xFFFF)
        EndDialog(hwnd, id);
    return TRUE;
}

const char* icon_mark(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
        return "X";
    case MB_ICONQUESTION:
        return "?";
    case MB_ICONEXCLAMATION:
        return "!";
    case MB_ICONASTERISK:
        return "i";
    default:
        return nullptr;
    }
}

struct Layout {
    RECT text {};
    RECT icon {};
    int button_width { 75 };
    int button_height { 23 };
    int button_top { 0 };
    int client_width { 0 };
    int client_height { 0 };
};

constexpr int margin = 12;
constexpr int gap = 6;

Layout layout(const char* text, size_t button_count, bool icon, const char* caption)
{
    Layout l;
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, system_font());
    int max_width = GetSystemMetrics(SM_CXSCREEN) * 5 / 8;
    RECT r { 0, 0, max_width, 0 };
    DrawTextA(hdc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    RECT c { 0, 0, 0, 0 };
    DrawTextA(hdc, caption, -1, &c, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    int text_left = margin + (icon ? 32 + margin : 0);
    int text_height = std::max<int>(r.bottom, icon ? 32 : 0);
    l.text = { text_left, margin, text_left + r.right, margin + text_height };
    if (icon)
        l.icon = { margin, margin, margin + 32, margin + 32 };
    int buttons = int(button_count) * l.button_width + (int(button_count) - 1) * gap;
    l.client_width = std::max({ int(l.text.right) + margin, buttons + 2 * margin, int(c.right) + 40 });
    l.button_top = l.text.bottom + 16;
    l.client_height = l.button_top + l.button_height + margin;
    return l;
}

}

}

using namespace user;

int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (!text)
        text = "";
    if (!caption)
        caption = "Error";
    char type_text[16];
    std::snprintf(type_text, sizeof type_text, "%x", type);
    core::log_event("msgbox", core::quoted(caption) + " " + core::quoted(text) + " " + type_text);
    if (owner)
        owner = window_of(owner) ? root_of(owner) : nullptr;

    std::vector<ButtonSpec> buttons = buttons_of(type);
    const char* mark = icon_mark(type);
    Layout l = layout(text, buttons.size(), mark, caption);
    HWND box = create_modal_frame(caption, l.client_width, l.client_height, owner, box_proc);
    Window* w = window_of(box);
    if (!w) {
        core::log_event("msgbox-end", "0");
        return 0;
    }
    if (mark)
        create_window(0, "Static", mark, WS_CHILD | WS_VISIBLE | SS_ICON, l.icon.left, l.icon.top, 32, 32, box,
            reinterpret_cast<HMENU>(uintptr_t(0xFFFE)), nullptr, nullptr, true);
    create_window(0, "Static", text, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, l.text.left, l.text.top,
        l.text.right - l.text.left, l.text.bottom - l.text.top, box, reinterpret_cast<HMENU>(uintptr_t(0xFFFF)),
        nullptr, nullptr, true);
    size_t default_index = std::min<size_t>((type >> 8) & 3, buttons.size() - 1);
    int total = int(buttons.size()) * l.button_width + (int(buttons.size()) - 1) * gap;
    int bx = (l.client_width - total) / 2;
    HWND focus = nullptr;
    for (size_t i = 0; i < buttons.size(); ++i) {
        DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON)
            | (i == 0 ? WS_GROUP : 0);
        HWND b = create_window(0, "Button", buttons[i].text, style, bx, l.button_top, l.button_width, l.button_height,
            box, reinterpret_cast<HMENU>(uintptr_t(buttons[i].id)), nullptr, nullptr, true);
        if (i == default_index)
            focus = b;
        bx += l.button_width + gap;
    }
    if ((w = window_of(box)) && w->dialog)
        w->dialog->saved_focus = focus;
    return int(run_modal(box, owner, "msgbox-end"));
}
