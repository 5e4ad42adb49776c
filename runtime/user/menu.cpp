// Menus: the system menu of a window, its items, and the pop-up the runtime draws and works for it.
#include "core/handles.h"
#include "user/user.h"
#include <memory>
#include <string>
#include <vector>

namespace user {

namespace {

struct Menu : core::Object {
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Menu;
    Menu()
        : core::Object(object_kind)
    {
    }
    struct Item {
        UINT flags;
        UINT_PTR id;
        std::string text;
    };
    std::vector<Item> items;
};

Menu* menu_of(HMENU menu) { return core::handles().get_as<Menu>(menu); }

Menu::Item* find_item(Menu* m, UINT id, UINT flags)
{
    if (!m)
        return nullptr;
    if (flags & MF_BYPOSITION)
        return id < m->items.size() ? &m->items[id] : nullptr;
    for (auto& item : m->items)
        if (!(item.flags & MF_SEPARATOR) && item.id == id)
            return &item;
    return nullptr;
}

bool is_dialog_like(const Window& w) { return w.dialog || (w.ex_style & WS_EX_DLGMODALFRAME); }

// The standard items of a system menu, greyed as the window's style allows.
void fill_system_menu(Menu* m, const Window& w)
{
    m->items.clear();
    if (is_dialog_like(w)) {
        m->items.push_back({ MF_STRING, SC_MOVE, "&Move" });
        m->items.push_back({ MF_STRING, SC_CLOSE, "&Close\tAlt+F4" });
        return;
    }
    m->items.push_back({ MF_STRING, SC_RESTORE, "&Restore" });
    m->items.push_back({ MF_STRING, SC_MOVE, "&Move" });
    m->items.push_back({ MF_STRING, SC_SIZE, "&Size" });
    m->items.push_back({ MF_STRING, SC_MINIMIZE, "Mi&nimize" });
    m->items.push_back({ MF_STRING, SC_MAXIMIZE, "Ma&ximize" });
    m->items.push_back({ MF_SEPARATOR, 0, "" });
    m->items.push_back({ MF_STRING, SC_CLOSE, "&Close\tAlt+F4" });
}

void update_states(Menu* m, const Window& w)
{
    bool minimized = w.style & WS_MINIMIZE;
    auto set = [&](UINT id, bool enabled) {
        if (Menu::Item* item = find_item(m, id, MF_BYCOMMAND))
            item->flags = (item->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (enabled ? 0 : MF_GRAYED);
    };
    if (is_dialog_like(w))
        return;
    set(SC_RESTORE, minimized);
    set(SC_MOVE, !minimized);
    set(SC_SIZE, !minimized && (w.style & WS_THICKFRAME));
    set(SC_MINIMIZE, !minimized && (w.style & WS_MINIMIZEBOX));
    set(SC_MAXIMIZE, w.style & WS_MAXIMIZEBOX);
}

struct Tracking {
    HMENU menu { nullptr };
    HWND owner { nullptr };
    HWND window { nullptr };
    int selected { -1 };
    bool done { false };
    UINT_PTR chosen { 0 };
    std::vector<core::Rect> rows; // client coordinates of the menu window
};

Tracking* tracking = nullptr;

std::string label_part(const std::string& text, bool right)
{
    size_t tab = text.find('\t');
    if (tab == std::string::npos)
        return right ? std::string() : text;
    return right ? text.substr(tab + 1) : text.substr(0, tab);
}

bool selectable(const Menu::Item& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

// Lays the items out in rows and returns the size of the pop-up.
core::Point layout(Tracking& t, Menu* m)
{
    HDC hdc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, system_font());
    TEXTMETRICA tm {};
    GetTextMetricsA(hdc, &tm);
    int row_height = std::max<int>(tm.tmHeight + 4, 18);
    int widest = 0;
    for (auto& item : m->items) {
        RECT r {};
        std::string left = label_part(item.text, false);
        std::string right = label_part(item.text, true);
        DrawTextA(hdc, left.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
        int w = r.right;
        if (!right.empty()) {
            r = {};
            DrawTextA(hdc, right.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE);
            w += r.right + 24;
        }
        widest = std::max(widest, w);
    }
    SelectObject(hdc, old);
    ReleaseDC(nullptr, hdc);
    int width = widest + 40;
    int y = 3;
    t.rows.clear();
    for (auto& item : m->items) {
        int h = (item.flags & MF_SEPARATOR) ? 9 : row_height;
        t.rows.push_back(core::Rect::from_size(3, y, width - 6, h));
        y += h;
    }
    return { width, y + 3 };
}

void repaint_menu()
{
    if (tracking && tracking->window) {
        InvalidateRect(tracking->window, nullptr, TRUE);
        UpdateWindow(tracking->window);
    }
}

void select(int index)
{
    if (tracking->selected != index) {
        tracking->selected = index;
        repaint_menu();
    }
}

void move_selection(Menu* m, int step)
{
    int count = int(m->items.size());
    int at = tracking->selected;
    for (int i = 0; i < count; ++i) {
        at = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
        if (!(m->items[size_t(at)].flags & MF_SEPARATOR)) {
            select(at);
            return;
        }
    }
}

void choose(Menu* m, int index)
{
    if (index < 0 || size_t(index) >= m->items.size() || !selectable(m->items[size_t(index)]))
        return;
    tracking->chosen = m->items[size_t(index)].id;
    tracking->done = true;
}

int row_at(core::Point p)
{
    for (size_t i = 0; i < tracking->rows.size(); ++i)
        if (tracking->rows[i].contains(p))
            return int(i);
    return -1;
}

void handle_key(Menu* m, WPARAM key)
{
    switch (key) {
    case VK_UP:
        move_selection(m, -1);
        break;
    case VK_DOWN:
        move_selection(m, 1);
        break;
    case VK_RETURN:
        choose(m, tracking->selected);
        break;
    case VK_ESCAPE:
    case VK_MENU:
    case VK_F10:
        tracking->done = true;
        break;
    default:
        // A letter picks the item whose mnemonic it is.
        for (size_t i = 0; i < m->items.size(); ++i) {
            const std::string& text = m->items[i].text;
            size_t amp = text.find('&');
            if (amp != std::string::npos && amp + 1 < text.size() && toupper(text[amp + 1]) == int(key)) {
                choose(m, int(i));
                break;
            }
        }
        break;
    }
}

void handle_message(Menu* m, const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        handle_key(m, msg.wParam);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
        return;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        if (msg.hwnd != tracking->window) {
            if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN)
                tracking->done = true;
            return;
        }
        core::Point p { short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)) };
        Window* w = window_of(tracking->window);
        bool inside = core::Rect { 0, 0, w->client.width(), w->client.height() }.contains(p);
        int row = inside ? row_at(p) : -1;
        if (msg.message == WM_MOUSEMOVE) {
            if (inside && row >= 0 && !(m->items[size_t(row)].flags & MF_SEPARATOR))
                select(row);
        } else if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP) {
            if (inside)
                choose(m, row);
        } else if (!inside) {
            tracking->done = true;
        }
        return;
    }
    default:
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        return;
    }
}

void draw_item(HDC hdc, const Menu::Item& item, const core::Rect& row, bool selected)
{
    if (item.flags & MF_SEPARATOR) {
        RECT line { row.left + 1, row.top + 4, row.right - 1, row.top + 5 };
        FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        OffsetRect(&line, 0, 1);
        FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        return;
    }
    RECT r = row.to_win32();
    FillRect(hdc, &r, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    bool grey = item.flags & (MF_GRAYED | MF_DISABLED);
    SetBkMode(hdc, TRANSPARENT);
    RECT text { row.left + 18, row.top, row.right - 8, row.bottom };
    std::string left = label_part(item.text, false);
    std::string right = label_part(item.text, true);
    if (grey && !selected) {
        // Greyed items are etched: a white copy one pixel down and right, the grey text above it.
        SetTextColor(hdc, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT shadow = text;
        OffsetRect(&shadow, 1, 1);
        DrawTextA(hdc, left.c_str(), -1, &shadow, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        DrawTextA(hdc, right.c_str(), -1, &shadow, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    COLORREF colour = GetSysColor(grey ? COLOR_GRAYTEXT : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
    SetTextColor(hdc, colour);
    DrawTextA(hdc, left.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    DrawTextA(hdc, right.c_str(), -1, &text, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    if (item.flags & MF_CHECKED) {
        // A check mark of two strokes, three pixels thick.
        int x = row.left + 5;
        int y = row.top + row.height() / 2;
        for (int i = 0; i < 3; ++i) {
            for (int t = 0; t < 3; ++t)
                SetPixel(hdc, x + i, y - 1 + i + t, colour);
        }
        for (int i = 0; i < 5; ++i)
            for (int t = 0; t < 3; ++t)
                SetPixel(hdc, x + 3 + i, y + 1 - i + t, colour);
    }
}

}

LRESULT CALLBACK menu_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (tracking && tracking->window == hwnd)
            if (Menu* m = menu_of(tracking->menu)) {
                HGDIOBJ old = SelectObject(hdc, system_font());
                for (size_t i = 0; i < m->items.size() && i < tracking->rows.size(); ++i)
                    draw_item(hdc, m->items[i], tracking->rows[i], int(i) == tracking->selected);
                SelectObject(hdc, old);
            }
        EndPaint(hwnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

void track_system_menu(HWND hwnd, bool by_keyboard)
{
    Window* w = window_of(hwnd);
    if (tracking || !w || !(w->style & WS_SYSMENU))
        return;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    Menu* m = menu_of(menu);
    if (!m)
        return;
    update_states(m, *w);
    send(hwnd, WM_ENTERMENULOOP, FALSE, 0);
    send(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    send(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, TRUE));
    if (!(w = window_of(hwnd)) || !(m = menu_of(menu)))
        return;
    Tracking t;
    t.menu = menu;
    t.owner = hwnd;
    tracking = &t;
    core::Point size = layout(t, m);
    core::Rect outer = window_screen_rect(*w);
    FrameInsets f = frame_insets(w->style, w->ex_style);
    t.window = create_window(0, menu_class_name, "", WS_POPUP | WS_BORDER, outer.left + f.border,
        outer.top + f.border + f.caption, size.x + 2, size.y + 2, hwnd, nullptr, nullptr, nullptr, true);
    if (t.window) {
        if (by_keyboard)
            move_selection(m, 1);
        ShowWindow(t.window, SW_SHOWNA);
        UpdateWindow(t.window);
        SetCapture(t.window);
        HWND active = GetActiveWindow();
        while (!t.done && window_of(hwnd) && (m = menu_of(menu))) {
            MSG msg;
            if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                WaitMessage();
                continue;
            }
            if (msg.message == WM_QUIT) {
                PostQuitMessage(int(msg.wParam));
                break;
            }
            handle_message(m, msg);
            // A menu closes when the activation moves (another program takes it, a box opens):
            // left open it would wait for keys that go elsewhere.
            if (GetActiveWindow() != active)
                t.done = true;
        }
        if (GetCapture() == t.window)
            ReleaseCapture();
        DestroyWindow(t.window);
    }
    tracking = nullptr;
    if (window_of(hwnd)) {
        send(hwnd, WM_EXITMENULOOP, FALSE, 0);
        if (t.chosen)
            post(hwnd, WM_SYSCOMMAND, t.chosen, 0);
    }
}

void destroy_menu(HMENU menu) { core::handles().remove(menu); }

void reset_menus() { tracking = nullptr; }

}

using namespace user;

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert)
{
    Window* w = window_of(hwnd);
    if (!w || is_child_window(*w) || w->is_desktop)
        return nullptr;
    if (revert) {
        if (w->system_menu)
            destroy_menu(w->system_menu);
        w->system_menu = nullptr;
        return nullptr;
    }
    if (!menu_of(w->system_menu)) {
        auto m = std::make_unique<Menu>();
        fill_system_menu(m.get(), *w);
        update_states(m.get(), *w);
        w->system_menu = static_cast<HMENU>(core::handles().add(std::move(m)));
    }
    return w->system_menu;
}

BOOL WINAPI AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    Menu* m = menu_of(menu);
    if (!m)
        return FALSE;
    if (flags & MF_SEPARATOR)
        m->items.push_back({ MF_SEPARATOR, 0, "" });
    else
        m->items.push_back({ UINT(flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED)), id, text ? text : "" });
    return TRUE;
}

DWORD WINAPI CheckMenuItem(HMENU menu, UINT id, UINT check)
{
    Menu::Item* item = find_item(menu_of(menu), id, check);
    if (!item)
        return DWORD(-1);
    DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~UINT(MF_CHECKED)) | (check & MF_CHECKED);
    return previous;
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT id, UINT enable)
{
    Menu::Item* item = find_item(menu_of(menu), id, enable);
    if (!item)
        return -1;
    UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    item->flags = (item->flags & ~UINT(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return BOOL(previous);
}

BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    Menu* m = menu_of(menu);
    Menu::Item* item = find_item(m, position, flags);
    if (!item)
        return FALSE;
    m->items.erase(m->items.begin() + (item - m->items.data()));
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) { return RemoveMenu(menu, position, flags); }

int WINAPI GetMenuItemCount(HMENU menu)
{
    Menu* m = menu_of(menu);
    return m ? int(m->items.size()) : -1;
}

UINT WINAPI GetMenuState(HMENU menu, UINT id, UINT flags)
{
    Menu::Item* item = find_item(menu_of(menu), id, flags);
    return item ? (item->flags & (MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) : UINT(-1);
}
