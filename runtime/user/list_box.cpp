// The system "ListBox" class: one selected item, sorted or in order, the keyboard, the mouse, the wheel
// and a scroll bar.
#include "user/controls.h"
#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <vector>
#include <windowsx.h>

namespace user {

namespace {

struct ListState final : ControlState {
    struct Item {
        std::string text;
        LPARAM data { 0 };
    };
    std::vector<Item> items;
    int selected { -1 };
    int top { 0 };
    bool tracking { false };    // the button is down over the items
    bool thumb_drag { false };  // the scroll bar's thumb is dragged
    int thumb_grip { 0 };       // where on the thumb it was taken
};

ListState& state_of(Window& w) { return control_state<ListState>(w); }
int count_of(Window& w) { return int(state_of(w).items.size()); }

int inset_of(const Window& w) { return (w.ex_style & WS_EX_CLIENTEDGE) ? 2 : 0; }

int item_height(HWND hwnd, const Window& w) { return std::max(1, control_line_height(hwnd, w)); }

RECT items_area(const Window& w)
{
    int inset = inset_of(w);
    return { inset, inset, w.client.width() - inset, w.client.height() - inset };
}

int visible_count(HWND hwnd, Window& w)
{
    RECT a = items_area(w);
    return std::max(1, int(a.bottom - a.top) / item_height(hwnd, w));
}

bool has_scroll_bar(HWND hwnd, Window& w)
{
    if (!(w.style & WS_VSCROLL))
        return false;
    return (w.style & LBS_DISABLENOSCROLL) || count_of(w) > visible_count(hwnd, w);
}

ScrollBar scroll_bar_of(HWND hwnd, Window& w)
{
    RECT a = items_area(w);
    ScrollBar bar;
    bar.rect = { a.right - scroll_bar_width, a.top, a.right, a.bottom };
    bar.total = count_of(w);
    bar.visible = visible_count(hwnd, w);
    bar.position = state_of(w).top;
    return bar;
}

RECT text_area(HWND hwnd, Window& w)
{
    RECT a = items_area(w);
    if (has_scroll_bar(hwnd, w))
        a.right -= scroll_bar_width;
    return a;
}

void set_top(HWND hwnd, Window& w, int top)
{
    ListState& s = state_of(w);
    int most = std::max(0, count_of(w) - visible_count(hwnd, w));
    top = std::clamp(top, 0, most);
    if (top != s.top) {
        s.top = top;
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void make_visible(HWND hwnd, Window& w, int index)
{
    ListState& s = state_of(w);
    if (index < 0)
        return;
    int shown = visible_count(hwnd, w);
    if (index < s.top)
        set_top(hwnd, w, index);
    else if (index >= s.top + shown)
        set_top(hwnd, w, index - shown + 1);
}

// Selects `index` (-1: none); with `by_user` the parent hears of a change.
void select(HWND hwnd, Window& w, int index, bool by_user)
{
    ListState& s = state_of(w);
    index = index < 0 || count_of(w) == 0 ? -1 : std::min(index, count_of(w) - 1);
    make_visible(hwnd, w, index);
    if (index == s.selected)
        return;
    s.selected = index;
    InvalidateRect(hwnd, nullptr, TRUE);
    if (by_user && (w.style & LBS_NOTIFY))
        notify_parent(hwnd, LBN_SELCHANGE);
}

int insert(Window& w, int index, const char* text)
{
    ListState& s = state_of(w);
    std::string t = text ? text : "";
    if (index < 0 || index > count_of(w))
        index = count_of(w);
    s.items.insert(s.items.begin() + index, { t, 0 });
    if (s.selected >= index)
        ++s.selected;
    return index;
}

int sorted_place(Window& w, const char* text)
{
    auto& items = state_of(w).items;
    auto at = std::upper_bound(items.begin(), items.end(), std::string(text ? text : ""),
        [](const std::string& t, const ListState::Item& item) { return strcasecmp(t.c_str(), item.text.c_str()) < 0; });
    return int(at - items.begin());
}

int find(Window& w, int after, const char* text, bool exact)
{
    auto& items = state_of(w).items;
    int n = count_of(w);
    if (!text || n == 0)
        return LB_ERR;
    size_t length = std::strlen(text);
    int start = after < 0 || after >= n ? 0 : after + 1;
    for (int k = 0; k < n; ++k) {
        int i = (start + k) % n;
        const std::string& t = items[size_t(i)].text;
        bool match = exact ? strcasecmp(t.c_str(), text) == 0 : strncasecmp(t.c_str(), text, length) == 0;
        if (match)
            return i;
    }
    return LB_ERR;
}

void key_down(HWND hwnd, Window& w, WPARAM vk)
{
    ListState& s = state_of(w);
    int n = count_of(w);
    if (n == 0)
        return;
    int page = std::max(1, visible_count(hwnd, w) - 1);
    int at = s.selected;
    switch (vk) {
    case VK_UP:
        at = at < 0 ? 0 : at - 1;
        break;
    case VK_DOWN:
        at = at < 0 ? 0 : at + 1;
        break;
    case VK_HOME:
        at = 0;
        break;
    case VK_END:
        at = n - 1;
        break;
    case VK_PRIOR:
        at = std::max(0, at - page);
        break;
    case VK_NEXT:
        at = at < 0 ? 0 : at + page;
        break;
    default:
        return;
    }
    select(hwnd, w, std::clamp(at, 0, n - 1), true);
}

void typed(HWND hwnd, Window& w, WPARAM character)
{
    if (character <= ' ' || character > 255)
        return;
    char prefix[2] = { char(character), 0 };
    int at = find(w, state_of(w).selected, prefix, false);
    if (at != LB_ERR)
        select(hwnd, w, at, true);
}

void paint(HWND hwnd, Window& w)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    if (!paint_control_background(hwnd, hdc, WM_CTLCOLORLISTBOX, COLOR_WINDOW, w.ex_style & WS_EX_CLIENTEDGE)) {
        EndPaint(hwnd, &ps);
        return;
    }
    ListState& s = state_of(w);
    RECT area = text_area(hwnd, w);
    int height = item_height(hwnd, w);
    bool enabled = !(w.style & WS_DISABLED);
    bool focused = GetFocus() == hwnd;
    HGDIOBJ old = SelectObject(hdc, control_font(w));
    SetBkMode(hdc, TRANSPARENT);
    SaveDC(hdc);
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    for (int i = s.top, y = area.top; i < count_of(w) && y < area.bottom; ++i, y += height) {
        RECT row { area.left, y, area.right, y + height };
        bool chosen = i == s.selected;
        if (chosen)
            FillRect(hdc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hdc, GetSysColor(!enabled ? COLOR_GRAYTEXT : chosen ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = row;
        text.left += 2;
        DrawTextA(hdc, s.items[size_t(i)].text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        if (chosen && focused)
            DrawFocusRect(hdc, &row);
    }
    RestoreDC(hdc, -1);
    if (has_scroll_bar(hwnd, w))
        draw_scroll_bar(hdc, scroll_bar_of(hwnd, w));
    SelectObject(hdc, old);
    EndPaint(hwnd, &ps);
}

void mouse_down(HWND hwnd, Window& w, POINT p, bool double_click)
{
    ListState& s = state_of(w);
    if (GetFocus() != hwnd && is_child_window(w))
        SetFocus(hwnd);
    if (!window_of(hwnd))
        return;
    if (has_scroll_bar(hwnd, w)) {
        ScrollBar bar = scroll_bar_of(hwnd, w);
        ScrollPart part = scroll_part_at(bar, p);
        if (part == ScrollPart::Thumb) {
            s.thumb_drag = true;
            s.thumb_grip = p.y - scroll_thumb(bar).top;
            SetCapture(hwnd);
            return;
        }
        if (part != ScrollPart::None) {
            set_top(hwnd, w, scroll_by_part(bar, part));
            return;
        }
    }
    int at = list_box_item_at(hwnd, p);
    if (at < 0)
        return;
    select(hwnd, w, at, true);
    if (double_click) {
        if (w.style & LBS_NOTIFY)
            notify_parent(hwnd, LBN_DBLCLK);
        return;
    }
    s.tracking = true;
    SetCapture(hwnd);
}

void mouse_move(HWND hwnd, Window& w, POINT p)
{
    ListState& s = state_of(w);
    if (s.thumb_drag) {
        set_top(hwnd, w, scroll_position_for(scroll_bar_of(hwnd, w), p.y - s.thumb_grip));
        return;
    }
    if (!s.tracking)
        return;
    RECT area = text_area(hwnd, w);
    int height = item_height(hwnd, w);
    int at = p.y < area.top ? s.top - 1 : s.top + (p.y - area.top) / height;
    if (count_of(w) > 0)
        select(hwnd, w, std::clamp(at, 0, count_of(w) - 1), true);
}

void end_tracking(HWND hwnd, Window& w)
{
    ListState& s = state_of(w);
    bool was = s.tracking || s.thumb_drag;
    s.tracking = s.thumb_drag = false;
    if (was && GetCapture() == hwnd)
        ReleaseCapture();
}

LRESULT get_text(Window& w, WPARAM index, LPARAM buffer)
{
    auto& items = state_of(w).items;
    if (index >= items.size() || !buffer)
        return LB_ERR;
    const std::string& t = items[index].text;
    std::memcpy(reinterpret_cast<char*>(buffer), t.c_str(), t.size() + 1);
    return LRESULT(t.size());
}

}

int list_box_item_at(HWND list, POINT p)
{
    Window* w = window_of(list);
    if (!w)
        return -1;
    RECT area = text_area(list, *w);
    if (!PtInRect(&area, p))
        return -1;
    int at = state_of(*w).top + (p.y - area.top) / item_height(list, *w);
    return at < count_of(*w) ? at : -1;
}

void list_box_scroll(HWND list, int lines)
{
    if (Window* w = window_of(list))
        set_top(list, *w, state_of(*w).top + lines);
}

LRESULT CALLBACK list_box_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w)
        return 0;
    ListState& s = state_of(*w);
    POINT p { GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) };
    switch (msg) {
    case WM_GETDLGCODE:
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(hwnd, *w);
        return 0;
    case WM_KEYDOWN:
        key_down(hwnd, *w, wparam);
        return 0;
    case WM_CHAR:
        typed(hwnd, *w, wparam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        mouse_down(hwnd, *w, p, msg == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        mouse_move(hwnd, *w, p);
        return 0;
    case WM_LBUTTONUP:
        end_tracking(hwnd, *w);
        return 0;
    case WM_CAPTURECHANGED:
        s.tracking = s.thumb_drag = false;
        return 0;
    case WM_MOUSEWHEEL:
        set_top(hwnd, *w, s.top - 3 * GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        InvalidateRect(hwnd, nullptr, TRUE);
        if (w->style & LBS_NOTIFY)
            notify_parent(hwnd, msg == WM_SETFOCUS ? LBN_SETFOCUS : LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
    case WM_SIZE:
        set_top(hwnd, *w, s.top);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETFONT:
        set_control_font(hwnd, *w, wparam, lparam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->control.font);
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
        const char* text = reinterpret_cast<const char*>(lparam);
        int index = msg == LB_ADDSTRING ? ((w->style & LBS_SORT) ? sorted_place(*w, text) : count_of(*w)) : int(wparam);
        index = insert(*w, index, text);
        InvalidateRect(hwnd, nullptr, TRUE);
        return index;
    }
    case LB_DELETESTRING: {
        if (wparam >= s.items.size())
            return LB_ERR;
        s.items.erase(s.items.begin() + long(wparam));
        if (s.selected == int(wparam))
            s.selected = -1;
        else if (s.selected > int(wparam))
            --s.selected;
        set_top(hwnd, *w, s.top);
        InvalidateRect(hwnd, nullptr, TRUE);
        return count_of(*w);
    }
    case LB_RESETCONTENT:
        s.items.clear();
        s.selected = -1;
        s.top = 0;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case LB_GETCOUNT:
        return count_of(*w);
    case LB_SETCURSEL:
        if (int(wparam) >= count_of(*w)) {
            select(hwnd, *w, -1, false);
            return LB_ERR;
        }
        select(hwnd, *w, int(wparam), false);
        return s.selected;
    case LB_GETCURSEL:
        return s.selected;
    case LB_GETTEXT:
        return get_text(*w, wparam, lparam);
    case LB_GETTEXTLEN:
        return wparam < s.items.size() ? LRESULT(s.items[wparam].text.size()) : LB_ERR;
    case LB_GETITEMDATA:
        return wparam < s.items.size() ? s.items[wparam].data : LB_ERR;
    case LB_SETITEMDATA:
        if (wparam >= s.items.size())
            return LB_ERR;
        s.items[wparam].data = lparam;
        return LB_OKAY;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return find(*w, int(wparam), reinterpret_cast<const char*>(lparam), msg == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
        int at = find(*w, int(wparam), reinterpret_cast<const char*>(lparam), false);
        if (at != LB_ERR)
            select(hwnd, *w, at, false);
        return at;
    }
    case LB_GETTOPINDEX:
        return s.top;
    case LB_SETTOPINDEX:
        if (wparam >= s.items.size() && !s.items.empty())
            return LB_ERR;
        set_top(hwnd, *w, int(wparam));
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        return item_height(hwnd, *w);
    case LB_GETITEMRECT: {
        if (wparam >= s.items.size() || !lparam)
            return LB_ERR;
        RECT area = text_area(hwnd, *w);
        int height = item_height(hwnd, *w);
        int y = area.top + (int(wparam) - s.top) * height;
        *reinterpret_cast<RECT*>(lparam) = { area.left, y, area.right, y + height };
        return LB_OKAY;
    }
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

}
