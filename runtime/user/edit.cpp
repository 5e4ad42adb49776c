// The system "Edit" class, single-line: typing, the caret and the selection, scrolling sideways.
#include "user/controls.h"
#include <algorithm>
#include <windowsx.h>

namespace user {

namespace {

struct EditState final : ControlState {
    int caret { 0 };  // where typing goes; one end of the selection
    int anchor { 0 }; // the other end
    int scroll { 0 }; // the first character shown
    int limit { 30000 };
    bool selecting { false };
};

EditState& state_of(Window& w) { return control_state<EditState>(w); }

int length_of(const Window& w) { return int(w.text.size()); }
int sel_start(const EditState& s) { return std::min(s.caret, s.anchor); }
int sel_end(const EditState& s) { return std::max(s.caret, s.anchor); }

int inset_of(const Window& w) { return (w.ex_style & WS_EX_CLIENTEDGE) ? 3 : 1; }

// The width of the first `count` characters of the text from `from`.
int width_of(HWND hwnd, const Window& w, int from, int count)
{
    if (count <= 0)
        return 0;
    HDC hdc = GetDC(hwnd);
    HGDIOBJ old = SelectObject(hdc, control_font(w));
    SIZE size {};
    GetTextExtentPoint32A(hdc, w.text.c_str() + from, count, &size);
    SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return size.cx;
}

int text_room(const Window& w) { return std::max(1, w.client.width() - 2 * inset_of(w) - 1); }

// Scrolls so that the caret is in view, as ES_AUTOHSCROLL does.
void show_caret(HWND hwnd, Window& w)
{
    EditState& s = state_of(w);
    s.scroll = std::min(s.scroll, s.caret);
    while (s.scroll < s.caret && width_of(hwnd, w, s.scroll, s.caret - s.scroll) > text_room(w))
        s.scroll = std::min(s.caret, s.scroll + std::max(1, (s.caret - s.scroll) / 4));
    s.scroll = std::clamp(s.scroll, 0, length_of(w));
}

// The character boundary nearest to client x.
int position_at(HWND hwnd, Window& w, int x)
{
    EditState& s = state_of(w);
    int left = inset_of(w);
    int best = s.scroll;
    int best_distance = std::abs(x - left);
    for (int i = s.scroll + 1; i <= length_of(w); ++i) {
        int d = std::abs(x - left - width_of(hwnd, w, s.scroll, i - s.scroll));
        if (d < best_distance)
            best = i, best_distance = d;
        else if (left + width_of(hwnd, w, s.scroll, i - s.scroll) > x)
            break;
    }
    return best;
}

void set_selection(HWND hwnd, Window& w, int anchor, int caret)
{
    EditState& s = state_of(w);
    s.anchor = std::clamp(anchor, 0, length_of(w));
    s.caret = std::clamp(caret, 0, length_of(w));
    show_caret(hwnd, w);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void changed(HWND hwnd)
{
    notify_parent(hwnd, EN_UPDATE);
    notify_parent(hwnd, EN_CHANGE);
}

// Puts `text` in place of the selection, within the limit; false when nothing could go in.
bool replace_selection(HWND hwnd, Window& w, std::string text)
{
    EditState& s = state_of(w);
    if (w.style & ES_UPPERCASE)
        for (char& c : text)
            c = char(toupper(static_cast<unsigned char>(c)));
    if (w.style & ES_LOWERCASE)
        for (char& c : text)
            c = char(tolower(static_cast<unsigned char>(c)));
    int start = sel_start(s);
    int removed = sel_end(s) - start;
    int room = s.limit - (length_of(w) - removed);
    bool cut = int(text.size()) > room;
    if (cut)
        text.resize(size_t(std::max(0, room)));
    if (text.empty() && removed == 0) {
        if (cut)
            notify_parent(hwnd, EN_MAXTEXT);
        return false;
    }
    w.text.replace(size_t(start), size_t(removed), text);
    set_selection(hwnd, w, start + int(text.size()), start + int(text.size()));
    changed(hwnd);
    if (cut && window_of(hwnd))
        notify_parent(hwnd, EN_MAXTEXT);
    return true;
}

void key_down(HWND hwnd, Window& w, WPARAM vk)
{
    EditState& s = state_of(w);
    bool shift = GetKeyState(VK_SHIFT) & 0x8000;
    int to = s.caret;
    switch (vk) {
    case VK_LEFT:
        to = !shift && s.caret != s.anchor ? sel_start(s) : s.caret - 1;
        break;
    case VK_RIGHT:
        to = !shift && s.caret != s.anchor ? sel_end(s) : s.caret + 1;
        break;
    case VK_HOME:
        to = 0;
        break;
    case VK_END:
        to = length_of(w);
        break;
    case VK_DELETE:
        if (w.style & ES_READONLY)
            return;
        if (s.caret == s.anchor) {
            if (s.caret >= length_of(w))
                return;
            s.anchor = s.caret + 1;
        }
        replace_selection(hwnd, w, "");
        return;
    default:
        return;
    }
    to = std::clamp(to, 0, length_of(w));
    set_selection(hwnd, w, shift ? s.anchor : to, to);
}

void typed(HWND hwnd, Window& w, WPARAM character)
{
    EditState& s = state_of(w);
    if (w.style & ES_READONLY)
        return;
    if (character == VK_BACK) {
        if (s.caret == s.anchor) {
            if (s.caret == 0)
                return;
            s.anchor = s.caret - 1;
        }
        replace_selection(hwnd, w, "");
        return;
    }
    if (character < 32 || character > 255)
        return;
    replace_selection(hwnd, w, std::string(1, char(character)));
}

void paint(HWND hwnd, Window& w)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r { 0, 0, w.client.width(), w.client.height() };
    bool enabled = !(w.style & WS_DISABLED);
    if (!paint_control_background(hwnd, hdc, (enabled && !(w.style & ES_READONLY)) ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
            enabled ? COLOR_WINDOW : COLOR_BTNFACE, w.ex_style & WS_EX_CLIENTEDGE)) {
        EndPaint(hwnd, &ps);
        return;
    }
    EditState& s = state_of(w);
    int inset = inset_of(w);
    RECT inner { inset, inset, r.right - inset, r.bottom - inset };
    IntersectClipRect(hdc, inner.left, inner.top, inner.right, inner.bottom);
    HGDIOBJ old = SelectObject(hdc, control_font(w));
    TEXTMETRICA tm {};
    GetTextMetricsA(hdc, &tm);
    int y = inner.top + std::max(0, int((inner.bottom - inner.top - tm.tmHeight) / 2));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const char* shown = w.text.c_str() + s.scroll;
    int count = length_of(w) - s.scroll;
    TextOutA(hdc, inner.left, y, shown, count);
    bool focused = GetFocus() == hwnd;
    int start = std::max(sel_start(s), s.scroll);
    int end = sel_end(s);
    if (focused && end > start) {
        int x0 = inner.left + width_of(hwnd, w, s.scroll, start - s.scroll);
        int x1 = inner.left + width_of(hwnd, w, s.scroll, end - s.scroll);
        RECT sel { x0, y, x1, y + int(tm.tmHeight) };
        FillRect(hdc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        TextOutA(hdc, x0, y, w.text.c_str() + start, end - start);
    }
    if (focused) {
        int x = inner.left + width_of(hwnd, w, s.scroll, s.caret - s.scroll);
        RECT caret { x, y, x + 1, y + int(tm.tmHeight) };
        FillRect(hdc, &caret, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

}

LRESULT CALLBACK edit_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w)
        return 0;
    EditState& s = state_of(*w);
    switch (msg) {
    case WM_CREATE:
        s.caret = s.anchor = 0;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(hwnd, *w);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wparam, lparam);
        if (!(w = window_of(hwnd)))
            return r;
        if (length_of(*w) > s.limit)
            w->text.resize(size_t(s.limit));
        s.scroll = 0;
        set_selection(hwnd, *w, 0, 0);
        changed(hwnd);
        return r;
    }
    case WM_KEYDOWN:
        key_down(hwnd, *w, wparam);
        return 0;
    case WM_CHAR:
        typed(hwnd, *w, wparam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if (!(w = window_of(hwnd)))
            return 0;
        int at = position_at(hwnd, *w, GET_X_LPARAM(lparam));
        bool shift = wparam & MK_SHIFT;
        set_selection(hwnd, *w, shift ? s.anchor : at, at);
        s.selecting = true;
        SetCapture(hwnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (s.selecting && (wparam & MK_LBUTTON))
            set_selection(hwnd, *w, s.anchor, position_at(hwnd, *w, GET_X_LPARAM(lparam)));
        return 0;
    case WM_LBUTTONUP:
        if (s.selecting) {
            s.selecting = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        s.selecting = false;
        return 0;
    case WM_SETFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        notify_parent(hwnd, EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        notify_parent(hwnd, EN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SIZE:
        show_caret(hwnd, *w);
        return 0;
    case WM_SETFONT:
        set_control_font(hwnd, *w, wparam, lparam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->control.font);
    case EM_GETSEL:
        if (wparam)
            *reinterpret_cast<DWORD*>(wparam) = DWORD(sel_start(s));
        if (lparam)
            *reinterpret_cast<DWORD*>(lparam) = DWORD(sel_end(s));
        return MAKELRESULT(std::min(sel_start(s), 0xFFFF), std::min(sel_end(s), 0xFFFF));
    case EM_SETSEL: {
        // A start of -1 takes the selection away; an end of -1 is the end of the text.
        int start = int(wparam);
        int end = int(lparam);
        if (start < 0) {
            set_selection(hwnd, *w, s.caret, s.caret);
            return 0;
        }
        if (end < 0)
            end = length_of(*w);
        set_selection(hwnd, *w, start, end);
        return 0;
    }
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(lparam);
        replace_selection(hwnd, *w, text ? text : "");
        return 0;
    }
    case EM_LIMITTEXT:
        s.limit = wparam ? int(std::min<WPARAM>(wparam, 0x7FFFFFFE)) : 0x7FFFFFFE;
        return 0;
    case EM_GETLIMITTEXT:
        return s.limit;
    case EM_SETREADONLY:
        if (wparam)
            w->style |= ES_READONLY;
        else
            w->style &= ~DWORD(ES_READONLY);
        InvalidateRect(hwnd, nullptr, TRUE);
        return TRUE;
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}
