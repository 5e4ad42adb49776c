// The system "ComboBox" class as a drop-down list: the chosen item in a box, and a list that drops below it
// for the mouse or the keyboard (F4, Alt+Down) and closes on a choice, Return, Escape or a click elsewhere.
#include "user/controls.h"
#include <algorithm>
#include <windowsx.h>

namespace user {

namespace {

struct ComboState final : ControlState {
    HWND list { nullptr };   // a pop-up "ListBox" that holds the items
    int dropped_height { 0 }; // the height given at creation: the box and its dropped list
    bool dropped { false };
};

ComboState& state_of(Window& w) { return control_state<ComboState>(w); }

LRESULT to_list(Window& w, UINT msg, WPARAM wparam = 0, LPARAM lparam = 0)
{
    HWND list = state_of(w).list;
    return list ? send(list, msg, wparam, lparam) : CB_ERR;
}

int selection(Window& w) { return int(to_list(w, LB_GETCURSEL)); }

int closed_height(HWND hwnd, const Window& w) { return control_line_height(hwnd, w) + 8; }

// The shown text follows the selected item.
void show_selection(HWND hwnd, Window& w)
{
    int at = selection(w);
    w.text.clear();
    if (at >= 0) {
        LRESULT length = to_list(w, LB_GETTEXTLEN, WPARAM(at));
        if (length >= 0) {
            std::string text(size_t(length) + 1, '\0');
            to_list(w, LB_GETTEXT, WPARAM(at), reinterpret_cast<LPARAM>(text.data()));
            text.resize(size_t(length));
            w.text = text;
        }
    }
    InvalidateRect(hwnd, nullptr, TRUE);
}

void select_by_user(HWND hwnd, Window& w, int index)
{
    int count = int(to_list(w, LB_GETCOUNT));
    if (count <= 0)
        return;
    index = std::clamp(index, 0, count - 1);
    if (index == selection(w))
        return;
    to_list(w, LB_SETCURSEL, WPARAM(index));
    show_selection(hwnd, w);
    notify_parent(hwnd, CBN_SELCHANGE);
}

RECT button_rect(const Window& w)
{
    int inset = 2;
    return { w.client.width() - inset - scroll_bar_width, inset, w.client.width() - inset, w.client.height() - inset };
}

void paint(HWND hwnd, Window& w)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!paint_control_background(hwnd, hdc, WM_CTLCOLOREDIT, COLOR_WINDOW, true)) {
        EndPaint(hwnd, &ps);
        return;
    }
    RECT r { 0, 0, w.client.width(), w.client.height() };
    RECT button = button_rect(w);
    draw_raised_box(hdc, button, state_of(w).dropped);
    draw_arrow(hdc, button, false);
    RECT field { 3, 3, button.left - 1, r.bottom - 3 };
    bool focused = GetFocus() == hwnd && !state_of(w).dropped;
    if (focused)
        FillRect(hdc, &field, GetSysColorBrush(COLOR_HIGHLIGHT));
    HGDIOBJ old = SelectObject(hdc, control_font(w));
    SetBkMode(hdc, TRANSPARENT);
    bool enabled = !(w.style & WS_DISABLED);
    SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = field;
    text.left += 2;
    DrawTextA(hdc, w.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (focused)
        DrawFocusRect(hdc, &field);
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

POINT in_list(HWND combo, HWND list, POINT p)
{
    ClientToScreen(combo, &p);
    ScreenToClient(list, &p);
    return p;
}

bool inside(HWND hwnd, POINT client)
{
    Window* w = window_of(hwnd);
    return w && client.x >= 0 && client.y >= 0 && client.x < w->client.width() && client.y < w->client.height();
}

bool is_mouse(UINT msg) { return msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST; }
bool is_key(UINT msg) { return msg >= WM_KEYFIRST && msg <= WM_KEYLAST; }

// Runs the dropped list until a choice or a cancel closes it; true when the choice is to be kept.
bool track_drop(HWND hwnd, HWND list, int before)
{
    bool keep = false;
    bool done = false;
    bool pressed_in_list = false;
    SetCapture(hwnd);
    while (!done && window_of(hwnd) && window_of(list)) {
        MSG msg;
        if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (is_mouse(msg.message) && msg.hwnd == list && GetCapture() == list) {
            // The list's own scroll bar, while its thumb is dragged.
            DispatchMessageA(&msg);
        } else if (is_mouse(msg.message) && msg.hwnd == hwnd) {
            POINT p { GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam) };
            POINT lp = in_list(hwnd, list, p);
            int item = list_box_item_at(list, lp);
            switch (msg.message) {
            case WM_MOUSEMOVE:
                if (item >= 0)
                    send(list, LB_SETCURSEL, WPARAM(item));
                break;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK:
                if (inside(list, lp)) {
                    pressed_in_list = true;
                    if (item < 0)
                        send(list, WM_LBUTTONDOWN, 0, MAKELPARAM(lp.x, lp.y)); // the scroll bar
                } else {
                    // A click on the box itself closes the list as it was; anywhere else cancels too.
                    send(list, LB_SETCURSEL, WPARAM(before));
                    done = true;
                }
                break;
            case WM_LBUTTONUP:
                if (item >= 0 && (pressed_in_list || !inside(hwnd, p))) {
                    send(list, LB_SETCURSEL, WPARAM(item));
                    keep = done = true;
                }
                pressed_in_list = false;
                break;
            case WM_MOUSEWHEEL:
                list_box_scroll(list, -3 * GET_WHEEL_DELTA_WPARAM(msg.wParam) / WHEEL_DELTA);
                break;
            default:
                break;
            }
        } else if (is_key(msg.message)) {
            if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
                switch (msg.wParam) {
                case VK_RETURN:
                case VK_F4:
                case VK_TAB:
                    keep = done = true;
                    break;
                case VK_ESCAPE:
                    send(list, LB_SETCURSEL, WPARAM(before));
                    done = true;
                    break;
                case VK_UP:
                case VK_DOWN:
                    if (msg.message == WM_SYSKEYDOWN) {
                        keep = done = true;
                        break;
                    }
                    [[fallthrough]];
                default:
                    send(list, WM_KEYDOWN, msg.wParam, msg.lParam);
                    break;
                }
            } else if (msg.message == WM_CHAR) {
                send(list, WM_CHAR, msg.wParam, msg.lParam);
            }
        } else if (!is_mouse(msg.message)) {
            DispatchMessageA(&msg);
        }
        if (!done && window_of(hwnd) && GetCapture() != hwnd && GetCapture() != list)
            SetCapture(hwnd);
    }
    if (window_of(hwnd) && GetCapture() == hwnd)
        ReleaseCapture();
    return keep;
}

void drop(HWND hwnd, Window& w)
{
    ComboState& s = state_of(w);
    if (s.dropped || !s.list)
        return;
    notify_parent(hwnd, CBN_DROPDOWN);
    if (!(window_of(hwnd)))
        return;
    int before = selection(w);
    RECT box;
    GetWindowRect(hwnd, &box);
    int count = std::max(1, int(to_list(w, LB_GETCOUNT)));
    int height = int(to_list(w, LB_GETITEMHEIGHT));
    int list_height = std::min(count * height, std::max(height, s.dropped_height - (box.bottom - box.top))) + 2;
    int top = box.bottom;
    if (top + list_height > GetSystemMetrics(SM_CYSCREEN))
        top = std::max(0, int(box.top) - list_height);
    SetWindowPos(s.list, nullptr, box.left, top, box.right - box.left, list_height, SWP_NOZORDER | SWP_NOACTIVATE);
    bring_to_top(s.list);
    s.dropped = true;
    InvalidateRect(hwnd, nullptr, TRUE);
    ShowWindow(s.list, SW_SHOWNA);
    UpdateWindow(s.list);
    HWND list = s.list;
    bool keep = track_drop(hwnd, list, before);
    if (!window_of(hwnd))
        return;
    ShowWindow(list, SW_HIDE);
    state_of(*window_of(hwnd)).dropped = false;
    Window& now = *window_of(hwnd);
    show_selection(hwnd, now);
    if (keep) {
        notify_parent(hwnd, CBN_SELENDOK);
        if (window_of(hwnd) && selection(*window_of(hwnd)) != before)
            notify_parent(hwnd, CBN_SELCHANGE);
    } else {
        notify_parent(hwnd, CBN_SELENDCANCEL);
    }
    if (window_of(hwnd))
        notify_parent(hwnd, CBN_CLOSEUP);
}

void create_list(HWND hwnd, Window& w)
{
    ComboState& s = state_of(w);
    s.dropped_height = w.client.height();
    DWORD style = WS_POPUP | WS_BORDER | WS_VSCROLL | ((w.style & CBS_SORT) ? LBS_SORT : 0);
    s.list = create_window(0, "ListBox", "", style, 0, 0, w.client.width(), 10, root_of(hwnd), nullptr, w.instance,
        nullptr, true);
    if (Window* l = window_of(s.list))
        l->id = w.id;
}

}

LRESULT CALLBACK combo_box_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w)
        return 0;
    ComboState& s = state_of(*w);
    switch (msg) {
    case WM_CREATE:
        create_list(hwnd, *w);
        SetWindowPos(hwnd, nullptr, 0, 0, w->rect.width(), closed_height(hwnd, *w),
            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    case WM_DESTROY:
        if (window_of(s.list))
            DestroyWindow(s.list);
        s.list = nullptr;
        return 0;
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(hwnd, *w);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (GetFocus() != hwnd)
            SetFocus(hwnd);
        if ((w = window_of(hwnd)))
            drop(hwnd, *w);
        return 0;
    case WM_KEYDOWN:
        switch (wparam) {
        case VK_F4:
            drop(hwnd, *w);
            return 0;
        case VK_UP:
        case VK_LEFT:
            select_by_user(hwnd, *w, selection(*w) - 1);
            return 0;
        case VK_DOWN:
        case VK_RIGHT:
            select_by_user(hwnd, *w, selection(*w) + 1);
            return 0;
        case VK_HOME:
            select_by_user(hwnd, *w, 0);
            return 0;
        case VK_END:
            select_by_user(hwnd, *w, int(to_list(*w, LB_GETCOUNT)) - 1);
            return 0;
        default:
            return 0;
        }
    case WM_SYSKEYDOWN:
        if (wparam == VK_DOWN || wparam == VK_UP) {
            drop(hwnd, *w);
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    case WM_CHAR:
        if (wparam > ' ' && wparam < 256) {
            char prefix[2] = { char(wparam), 0 };
            LRESULT at = to_list(*w, LB_FINDSTRING, WPARAM(selection(*w)), reinterpret_cast<LPARAM>(prefix));
            if (at != LB_ERR)
                select_by_user(hwnd, *w, int(at));
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        notify_parent(hwnd, msg == WM_SETFOCUS ? CBN_SETFOCUS : CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        set_control_font(hwnd, *w, wparam, lparam);
        to_list(*w, WM_SETFONT, wparam, 0);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->control.font);
    case CB_ADDSTRING:
        return to_list(*w, LB_ADDSTRING, 0, lparam);
    case CB_INSERTSTRING:
        return to_list(*w, LB_INSERTSTRING, wparam, lparam);
    case CB_DELETESTRING: {
        LRESULT r = to_list(*w, LB_DELETESTRING, wparam, 0);
        show_selection(hwnd, *w);
        return r;
    }
    case CB_RESETCONTENT:
        to_list(*w, LB_RESETCONTENT);
        show_selection(hwnd, *w);
        return CB_OKAY;
    case CB_GETCOUNT:
        return to_list(*w, LB_GETCOUNT);
    case CB_GETCURSEL:
        return selection(*w);
    case CB_SETCURSEL: {
        LRESULT r = to_list(*w, LB_SETCURSEL, wparam);
        show_selection(hwnd, *w);
        return r;
    }
    case CB_GETLBTEXT:
        return to_list(*w, LB_GETTEXT, wparam, lparam);
    case CB_GETLBTEXTLEN:
        return to_list(*w, LB_GETTEXTLEN, wparam);
    case CB_GETITEMDATA:
        return to_list(*w, LB_GETITEMDATA, wparam);
    case CB_SETITEMDATA:
        return to_list(*w, LB_SETITEMDATA, wparam, lparam);
    case CB_FINDSTRING:
        return to_list(*w, LB_FINDSTRING, wparam, lparam);
    case CB_FINDSTRINGEXACT:
        return to_list(*w, LB_FINDSTRINGEXACT, wparam, lparam);
    case CB_SELECTSTRING: {
        LRESULT r = to_list(*w, LB_SELECTSTRING, wparam, lparam);
        show_selection(hwnd, *w);
        return r;
    }
    case CB_SHOWDROPDOWN:
        if (wparam)
            drop(hwnd, *w);
        return TRUE;
    case CB_GETITEMHEIGHT:
        return to_list(*w, LB_GETITEMHEIGHT);
    case CB_GETDROPPEDSTATE:
        return s.dropped;
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}
