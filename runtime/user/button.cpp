// The system "Button" class: push buttons, radio buttons, check boxes and the owner-draw protocol.
#include "user/controls.h"
#include <cmath>
#include <windowsx.h>

namespace user {

namespace {

UINT type_of(const Window& w) { return w.style & BS_TYPEMASK; }

bool is_radio(UINT type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }
bool is_check(UINT type)
{
    return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE;
}

void notify(HWND hwnd, WORD code)
{
    Window* w = window_of(hwnd);
    if (w && is_child_window(*w))
        send(w->parent, WM_COMMAND, MAKEWPARAM(w->id, code), reinterpret_cast<LPARAM>(hwnd));
}

void frame(HDC hdc, RECT r, int light, int dark)
{
    RECT e;
    SetRect(&e, r.left, r.top, r.right - 1, r.top + 1);
    FillRect(hdc, &e, GetSysColorBrush(light));
    SetRect(&e, r.left, r.top, r.left + 1, r.bottom - 1);
    FillRect(hdc, &e, GetSysColorBrush(light));
    SetRect(&e, r.left, r.bottom - 1, r.right, r.bottom);
    FillRect(hdc, &e, GetSysColorBrush(dark));
    SetRect(&e, r.right - 1, r.top, r.right, r.bottom);
    FillRect(hdc, &e, GetSysColorBrush(dark));
}

void draw_text(HDC hdc, const Window& w, RECT r, UINT format)
{
    HGDIOBJ old = SelectObject(hdc, control_font(w));
    SetBkMode(hdc, TRANSPARENT);
    bool enabled = !(w.style & WS_DISABLED);
    if (!enabled) {
        // Disabled text is etched: white below and right, grey on top.
        RECT shadow = r;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(hdc, w.text.c_str(), -1, &shadow, format);
    }
    SetTextColor(hdc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextA(hdc, w.text.c_str(), -1, &r, format);
    SelectObject(hdc, old);
}

void paint_push(HDC hdc, const Window& w)
{
    RECT r { 0, 0, w.client.width(), w.client.height() };
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
    bool is_default = type_of(w) == BS_DEFPUSHBUTTON;
    if (is_default) {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (w.control.pushed) {
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        frame(hdc, r, COLOR_BTNHIGHLIGHT, COLOR_WINDOWFRAME);
        RECT inner = r;
        InflateRect(&inner, -1, -1);
        frame(hdc, inner, COLOR_BTNFACE, COLOR_BTNSHADOW);
    }
    RECT text = r;
    if (w.control.pushed)
        OffsetRect(&text, 1, 1);
    draw_text(hdc, w, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (w.control.focused) {
        RECT f = r;
        InflateRect(&f, -3, -3);
        DrawFocusRect(hdc, &f);
    }
}

// The 12 x 12 circle of a radio button, sunk into the face: two rings, shaded above and to the left
// and lit below and to the right, a white well (grey while pressed) and the dot of the checked button.
void paint_radio_circle(HDC hdc, int left, int top, bool checked, bool pushed)
{
    constexpr int size = 12;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double dx = x - 5.5, dy = y - 5.5;
            double d = std::sqrt(dx * dx + dy * dy);
            bool upper_left = x + y < size - 1;
            int colour;
            if (d >= 6.0)
                continue;
            if (d >= 5.0)
                colour = upper_left ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
            else if (d >= 4.0)
                colour = upper_left ? COLOR_WINDOWFRAME : COLOR_BTNFACE;
            else if (checked && d < 2.0)
                colour = COLOR_WINDOWTEXT;
            else
                colour = pushed ? COLOR_BTNFACE : COLOR_WINDOW;
            SetPixel(hdc, left + x, top + y, GetSysColor(colour));
        }
    }
}

void paint_check(HDC hdc, HWND hwnd, const Window& w)
{
    RECT r { 0, 0, w.client.width(), w.client.height() };
    HBRUSH background = reinterpret_cast<HBRUSH>(
        send(w.parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
    FillRect(hdc, &r, background ? background : GetSysColorBrush(COLOR_BTNFACE));
    const int box = 13;
    int top = (r.bottom - box) / 2;
    RECT b { 0, top, box, top + box };
    HGDIOBJ old_brush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    HGDIOBJ old_pen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    if (is_radio(type_of(w))) {
        paint_radio_circle(hdc, b.left, b.top, w.control.check != 0, w.control.pushed);
    } else {
        FillRect(hdc, &b, GetSysColorBrush(w.control.pushed ? COLOR_BTNFACE : COLOR_WINDOW));
        frame(hdc, b, COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT);
        if (w.control.check) {
            COLORREF c = GetSysColor(COLOR_WINDOWTEXT);
            for (int i = 0; i < 7; ++i) {
                int x = b.left + 3 + i;
                int y = i < 3 ? b.top + 5 + i : b.top + 9 - (i - 2);
                for (int t = 0; t < 3; ++t)
                    SetPixel(hdc, x, y + t - 1, c);
            }
        }
    }
    SelectObject(hdc, old_pen);
    SelectObject(hdc, old_brush);
    RECT text { box + 4, 0, r.right, r.bottom };
    draw_text(hdc, w, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    if (w.control.focused && !w.text.empty()) {
        RECT f = text;
        HGDIOBJ old = SelectObject(hdc, control_font(w));
        DrawTextA(hdc, w.text.c_str(), -1, &f, DT_CALCRECT | DT_SINGLELINE);
        SelectObject(hdc, old);
        int h = f.bottom - f.top;
        f.top = (r.bottom - h) / 2 - 1;
        f.bottom = f.top + h + 2;
        f.left -= 1;
        f.right += 1;
        DrawFocusRect(hdc, &f);
    }
}

void paint_group(HDC hdc, HWND hwnd, const Window& w)
{
    RECT r { 0, 0, w.client.width(), w.client.height() };
    HGDIOBJ old = SelectObject(hdc, control_font(w));
    TEXTMETRICA tm {};
    GetTextMetricsA(hdc, &tm);
    SelectObject(hdc, old);
    RECT box { 0, tm.tmHeight / 2, r.right, r.bottom };
    FrameRect(hdc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT text { 8, 0, r.right - 8, tm.tmHeight };
    RECT measure = text;
    old = SelectObject(hdc, control_font(w));
    DrawTextA(hdc, w.text.c_str(), -1, &measure, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(hdc, old);
    HBRUSH background = reinterpret_cast<HBRUSH>(
        send(w.parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd)));
    measure.left -= 2;
    measure.right += 2;
    FillRect(hdc, &measure, background ? background : GetSysColorBrush(COLOR_BTNFACE));
    draw_text(hdc, w, text, DT_LEFT | DT_TOP | DT_SINGLELINE);
}

// Draws the button for an owner-draw action, or paints the whole of a system-drawn button.
void draw(HWND hwnd, HDC given, UINT action)
{
    Window* w = window_of(hwnd);
    if (!w || !is_really_visible(hwnd))
        return;
    HDC hdc = given ? given : GetDC(hwnd);
    UINT type = type_of(*w);
    if (type == BS_OWNERDRAW) {
        DRAWITEMSTRUCT dis {};
        dis.CtlType = ODT_BUTTON;
        dis.CtlID = UINT(w->id);
        dis.itemAction = action;
        dis.itemState = (w->control.pushed ? ODS_SELECTED : 0) | (w->control.focused ? ODS_FOCUS : 0)
            | ((w->style & WS_DISABLED) ? ODS_DISABLED : 0);
        dis.hwndItem = hwnd;
        dis.hDC = hdc;
        dis.rcItem = { 0, 0, w->client.width(), w->client.height() };
        send(w->parent, WM_DRAWITEM, w->id, reinterpret_cast<LPARAM>(&dis));
    } else if (is_radio(type) || is_check(type)) {
        paint_check(hdc, hwnd, *w);
    } else if (type == BS_GROUPBOX) {
        paint_group(hdc, hwnd, *w);
    } else {
        paint_push(hdc, *w);
    }
    if (!given)
        ReleaseDC(hwnd, hdc);
}

void set_pushed(HWND hwnd, bool pushed)
{
    Window* w = window_of(hwnd);
    if (!w || w->control.pushed == pushed)
        return;
    w->control.pushed = pushed;
    draw(hwnd, nullptr, ODA_SELECT);
}

void click(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w)
        return;
    UINT type = type_of(*w);
    if (type == BS_AUTORADIOBUTTON)
        check_radio_in_group(hwnd);
    else if (type == BS_AUTOCHECKBOX)
        send(hwnd, BM_SETCHECK, w->control.check ? BST_UNCHECKED : BST_CHECKED, 0);
    else if (type == BS_AUTO3STATE)
        send(hwnd, BM_SETCHECK, (w->control.check + 1) % 3, 0);
    notify(hwnd, BN_CLICKED);
}

bool inside(const Window& w, LPARAM lparam)
{
    return core::Rect { 0, 0, w.client.width(), w.client.height() }.contains({ GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) });
}

void press(HWND hwnd)
{
    if (GetFocus() != hwnd)
        SetFocus(hwnd);
    if (!window_of(hwnd))
        return;
    SetCapture(hwnd);
    if (Window* w = window_of(hwnd)) {
        w->control.captured = true;
        set_pushed(hwnd, true);
    }
}

void release(HWND hwnd, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w->control.captured)
        return;
    w->control.captured = false;
    bool was_inside = inside(*w, lparam);
    // The release is drawn before the click is notified.
    set_pushed(hwnd, false);
    if (GetCapture() == hwnd)
        ReleaseCapture();
    if (was_inside && window_of(hwnd))
        click(hwnd);
}

}

LRESULT CALLBACK button_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w)
        return 0;
    UINT type = type_of(*w);
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        draw(hwnd, hdc, ODA_DRAWENTIRE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
        w->control.focused = true;
        draw(hwnd, nullptr, ODA_FOCUS);
        return 0;
    case WM_KILLFOCUS:
        w->control.focused = false;
        draw(hwnd, nullptr, ODA_FOCUS);
        if ((w = window_of(hwnd)) && w->control.captured) {
            w->control.captured = false;
            if (GetCapture() == hwnd)
                ReleaseCapture();
            set_pushed(hwnd, false);
        }
        // A button that loses the focus is painted whole once more, as Win32 does.
        if (window_of(hwnd))
            InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
    case WM_LBUTTONDBLCLK:
        // Owner-drawn and radio buttons report a double click; the others take it as a press.
        if (type == BS_OWNERDRAW || is_radio(type)) {
            notify(hwnd, BN_DOUBLECLICKED);
            return 0;
        }
        press(hwnd);
        return 0;
    case WM_LBUTTONDOWN:
        press(hwnd);
        return 0;
    case WM_MOUSEMOVE:
        if (w->control.captured)
            set_pushed(hwnd, inside(*w, lparam));
        return 0;
    case WM_LBUTTONUP:
        release(hwnd, lparam);
        return 0;
    case WM_CAPTURECHANGED:
        if (w->control.captured) {
            w->control.captured = false;
            set_pushed(hwnd, false);
        }
        return 0;
    case WM_KEYDOWN:
        if (wparam == VK_SPACE && !w->control.pushed)
            set_pushed(hwnd, true);
        return 0;
    case WM_KEYUP:
        if (wparam == VK_SPACE && w->control.pushed) {
            set_pushed(hwnd, false);
            click(hwnd);
        }
        return 0;
    case WM_CHAR:
        return 0;
    case WM_GETDLGCODE:
        if (is_radio(type))
            return DLGC_BUTTON | DLGC_RADIOBUTTON;
        if (type == BS_DEFPUSHBUTTON)
            return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
        if (type == BS_PUSHBUTTON)
            return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
        if (type == BS_GROUPBOX)
            return DLGC_STATIC;
        return DLGC_BUTTON;
    case BM_GETCHECK:
        return w->control.check;
    case BM_SETCHECK:
        if (w->control.check != (wparam & 3)) {
            w->control.check = UINT(wparam & 3);
            InvalidateRect(hwnd, nullptr, FALSE);
        }
        return 0;
    case BM_GETSTATE:
        return w->control.check | (w->control.pushed ? BST_PUSHED : 0) | (w->control.focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
        set_pushed(hwnd, wparam != 0);
        return 0;
    case BM_SETSTYLE:
        w->style = (w->style & ~DWORD(BS_TYPEMASK)) | DWORD(wparam & BS_TYPEMASK);
        if (lparam)
            InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case BM_CLICK:
        if (IsWindowEnabled(hwnd) && IsWindowVisible(hwnd)) {
            send(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            if (window_of(hwnd))
                send(hwnd, WM_LBUTTONUP, 0, 0);
        }
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETTEXT: {
        LRESULT r = DefWindowProcA(hwnd, msg, wparam, lparam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return r;
    }
    case WM_SETFONT:
        set_control_font(hwnd, *w, wparam, lparam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->control.font);
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

namespace {

// The range [first, last) of the group of radio buttons or controls that `control` belongs to.
std::pair<size_t, size_t> group_range(const std::vector<HWND>& children, size_t at)
{
    size_t first = at;
    while (first > 0 && !(window_of(children[first])->style & WS_GROUP))
        --first;
    size_t last = at + 1;
    while (last < children.size() && !(window_of(children[last])->style & WS_GROUP))
        ++last;
    return { first, last };
}

std::optional<size_t> index_in(const std::vector<HWND>& list, HWND hwnd)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == hwnd)
            return i;
    return std::nullopt;
}

// The control's own styles: the dialog itself may still be hidden, as during WM_INITDIALOG.
bool can_take_focus(HWND h)
{
    Window* w = window_of(h);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

bool is_unchecked_radio(HWND h)
{
    return (send(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) && send(h, BM_GETCHECK, 0, 0) == BST_UNCHECKED;
}

HWND tab_stop_after(HWND dialog, HWND control, bool previous, bool skip_unchecked_radios)
{
    Window* d = window_of(dialog);
    if (!d || d->children.empty())
        return nullptr;
    const std::vector<HWND> children = d->children;
    size_t count = children.size();
    size_t at = index_in(children, control).value_or(previous ? 0 : count - 1);
    for (size_t step = 1; step <= count; ++step) {
        HWND c = children[(previous ? at + count - step : at + step) % count];
        if (!window_of(c) || !(window_of(c)->style & WS_TABSTOP) || !can_take_focus(c))
            continue;
        if (skip_unchecked_radios && c != control && is_unchecked_radio(c))
            continue;
        return c;
    }
    return nullptr;
}

}

void check_radio_in_group(HWND button)
{
    Window* w = window_of(button);
    Window* parent = w ? window_of(w->parent) : nullptr;
    if (!parent)
        return;
    std::vector<HWND> children = parent->children;
    auto at = index_in(children, button);
    if (!at)
        return;
    auto [first, last] = group_range(children, *at);
    for (size_t i = first; i < last; ++i) {
        Window* c = window_of(children[i]);
        if (c && children[i] != button && is_radio(type_of(*c)) && c->control.check)
            send(children[i], BM_SETCHECK, BST_UNCHECKED, 0);
    }
    send(button, BM_SETCHECK, BST_CHECKED, 0);
}

HWND next_in_group(HWND dialog, HWND control, bool previous)
{
    Window* d = window_of(dialog);
    if (!d)
        return nullptr;
    const std::vector<HWND>& children = d->children;
    auto at = index_in(children, control);
    if (!at)
        return nullptr;
    auto [first, last] = group_range(children, *at);
    size_t count = last - first;
    for (size_t step = 1; step < count; ++step) {
        size_t i = previous ? first + (*at - first + count - step) % count : first + (*at - first + step) % count;
        if (can_take_focus(children[i]))
            return children[i];
    }
    return control;
}

HWND next_tab_stop(HWND dialog, HWND control, bool previous)
{
    // Tab passes over the radio buttons that are not checked, so a group of them is one stop, its checked one.
    return tab_stop_after(dialog, control, previous, true);
}

HWND first_tab_stop(HWND dialog)
{
    Window* d = window_of(dialog);
    if (!d || d->children.empty())
        return nullptr;
    return tab_stop_after(dialog, d->children.back(), false, false);
}

HWND checked_radio_for(HWND control)
{
    Window* w = window_of(control);
    Window* parent = w ? window_of(w->parent) : nullptr;
    if (!parent || !is_unchecked_radio(control))
        return control;
    std::vector<HWND> children = parent->children;
    auto at = index_in(children, control);
    if (!at)
        return control;
    auto [first, last] = group_range(children, *at);
    for (size_t i = first; i < last; ++i) {
        Window* c = window_of(children[i]);
        if (c && is_radio(type_of(*c)) && c->control.check && can_take_focus(children[i]))
            return children[i];
    }
    return control;
}

HFONT system_font() { return static_cast<HFONT>(GetStockObject(SYSTEM_FONT)); }

HFONT control_font(const Window& w) { return w.control.font ? w.control.font : system_font(); }

}
