// Windows: creation, destruction, the tree and its z-order, geometry and window longs.
#include "user/window.h"
#include "backend/backend.h"
#include "core/event_log.h"
#include "core/settings.h"
#include "user/user.h"
#include <algorithm>
#include <cstring>
#include <memory>

namespace user {

namespace {

struct Tree {
    std::vector<HWND> top_level;
    std::vector<HWND> all;
    HWND desktop { nullptr };
    HWND main { nullptr };
};

Tree& tree()
{
    static Tree t;
    return t;
}

std::vector<HWND>& siblings_of(const Window& w)
{
    if (Window* p = window_of(w.parent))
        return p->children;
    return tree().top_level;
}

void remove_from(std::vector<HWND>& list, HWND hwnd)
{
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
}

}

Window* window_of(HWND hwnd)
{
    return core::handles().get_as<Window>(hwnd);
}

std::vector<HWND>& top_level_windows() { return tree().top_level; }
HWND main_window() { return tree().main; }
std::vector<HWND> all_windows() { return tree().all; }

HWND desktop_window()
{
    if (!window_of(tree().desktop)) {
        auto w = std::make_unique<Window>();
        w->is_desktop = true;
        w->style = WS_VISIBLE;
        const auto& s = core::settings();
        w->rect = { 0, 0, s.screen_width, s.screen_height };
        w->client = w->rect;
        w->class_name = "#32769";
        tree().desktop = static_cast<HWND>(core::handles().add(std::move(w)));
    }
    return tree().desktop;
}

bool is_child_window(const Window& w) { return (w.style & WS_CHILD) && w.parent; }

HWND root_of(HWND hwnd)
{
    Window* w = window_of(hwnd);
    while (w && is_child_window(*w)) {
        hwnd = w->parent;
        w = window_of(hwnd);
    }
    return w ? hwnd : nullptr;
}

bool is_descendant(HWND ancestor, HWND hwnd)
{
    for (Window* w = window_of(hwnd); w; w = is_child_window(*w) ? window_of(w->parent) : nullptr)
        if (w->hwnd() == ancestor)
            return true;
    return false;
}

bool is_really_visible(HWND hwnd)
{
    for (Window* w = window_of(hwnd); w; w = is_child_window(*w) ? window_of(w->parent) : nullptr) {
        if (!(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE))
            return false;
    }
    return window_of(hwnd) != nullptr;
}

bool is_really_enabled(HWND hwnd)
{
    for (Window* w = window_of(hwnd); w; w = is_child_window(*w) ? window_of(w->parent) : nullptr)
        if (w->style & WS_DISABLED)
            return false;
    return window_of(hwnd) != nullptr;
}

core::Point client_origin(const Window& w)
{
    core::Rect r = window_screen_rect(w);
    return { r.left + w.client.left, r.top + w.client.top };
}

core::Rect window_screen_rect(const Window& w)
{
    if (!is_child_window(w))
        return w.rect;
    Window* p = window_of(w.parent);
    core::Point o = p ? client_origin(*p) : core::Point {};
    return w.rect.translated(o.x, o.y);
}

core::Rect client_screen_rect(const Window& w)
{
    core::Point o = client_origin(w);
    return core::Rect::from_size(o.x, o.y, w.client.width(), w.client.height());
}

FrameInsets frame_insets(DWORD style, DWORD ex_style)
{
    FrameInsets f;
    if (style & WS_THICKFRAME)
        f.border = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (ex_style & WS_EX_DLGMODALFRAME))
        f.border = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER)
        f.border = GetSystemMetrics(SM_CXBORDER);
    if ((style & WS_CAPTION) == WS_CAPTION)
        f.caption = GetSystemMetrics(SM_CYCAPTION);
    f.left = f.right = f.bottom = f.border;
    f.top = f.border + f.caption;
    return f;
}

core::Region visible_region(HWND hwnd, bool client_only)
{
    Window* w = window_of(hwnd);
    if (!w)
        return {};
    const auto& s = core::settings();
    core::Rect screen { 0, 0, s.screen_width, s.screen_height };
    if (w->is_desktop)
        return core::Region(screen);
    if (!is_really_visible(hwnd))
        return {};
    core::Rect r = client_only ? client_screen_rect(*w) : window_screen_rect(*w);
    r = r.intersected(screen);
    for (Window* c = w; is_child_window(*c);) {
        Window* p = window_of(c->parent);
        r = r.intersected(client_screen_rect(*p));
        c = p;
    }
    core::Region region(r);
    // Siblings above clip only a window that asks for it; a parent clips its children only with
    // WS_CLIPCHILDREN, so that a parent without it draws over them.
    for (Window* c = w; is_child_window(*c); c = window_of(c->parent)) {
        if (!(c->style & WS_CLIPSIBLINGS))
            continue;
        for (HWND sibling : siblings_of(*c)) {
            if (sibling == c->hwnd())
                break;
            if (is_really_visible(sibling))
                region.subtract(window_screen_rect(*window_of(sibling)));
        }
    }
    if (w->style & WS_CLIPCHILDREN)
        for (HWND c : w->children)
            if (is_really_visible(c))
                region.subtract(window_screen_rect(*window_of(c)));
    HWND root = root_of(hwnd);
    for (HWND t : tree().top_level) {
        if (t == root)
            break;
        if (is_really_visible(t))
            region.subtract(window_screen_rect(*window_of(t)));
    }
    return region;
}

LRESULT send(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop)
        return 0;
    return CallWindowProcA(w->proc, hwnd, msg, wparam, lparam);
}

namespace {

// Asks the window for its client area (WM_NCCALCSIZE) and keeps it.
void calculate_client(HWND hwnd)
{
    Window* w = window_of(hwnd);
    RECT r = w->rect.to_win32();
    send(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
    if (!(w = window_of(hwnd)))
        return;
    core::Rect c = core::Rect::from_win32(r);
    if (c.right < c.left)
        c.right = c.left;
    if (c.bottom < c.top)
        c.bottom = c.top;
    w->client = c.translated(-w->rect.left, -w->rect.top);
}

LPARAM size_lparam(const Window& w) { return MAKELPARAM(w.client.width(), w.client.height()); }

LPARAM move_lparam(const Window& w)
{
    core::Point p { w.rect.left + w.client.left, w.rect.top + w.client.top };
    return MAKELPARAM(short(p.x), short(p.y));
}

void notify_parents(HWND hwnd, UINT event)
{
    Window* w = window_of(hwnd);
    if (!w || !is_child_window(*w))
        return;
    WPARAM wparam = MAKEWPARAM(event, w->id);
    for (Window* c = w; c && is_child_window(*c) && !(c->ex_style & WS_EX_NOPARENTNOTIFY);) {
        HWND parent = c->parent;
        send(parent, WM_PARENTNOTIFY, wparam, reinterpret_cast<LPARAM>(hwnd));
        c = window_of(parent);
    }
}

}

// Creates a window; `internal` windows (message boxes, menus) are not the program's own calls.
HWND create_window(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param, bool internal)
{
    WindowClass* cls = find_class(class_name);
    if (!cls)
        return nullptr;
    if ((style & WS_CHILD) && !window_of(parent))
        return nullptr;
    Window* parent_window = window_of(parent);
    if (parent_window && parent_window->is_desktop) {
        parent = nullptr;
        parent_window = nullptr;
        style &= ~WS_CHILD;
    }
    const auto& s = core::settings();
    if (x == CW_USEDEFAULT) {
        x = (style & WS_CHILD) ? 0 : s.screen_width / 8;
        y = (style & WS_CHILD) ? 0 : s.screen_height / 8;
    }
    if (width == CW_USEDEFAULT) {
        width = s.screen_width * 3 / 4;
        height = s.screen_height * 3 / 4;
    }
    width = std::max(width, 0);
    height = std::max(height, 0);
    bool top_level = !(style & WS_CHILD);
    if (top_level && !internal)
        core::log_event("window",
            core::quoted(IS_INTRESOURCE(class_name) ? cls->name : class_name) + " "
                + core::quoted(window_name ? window_name : "") + " " + std::to_string(x) + " " + std::to_string(y)
                + " " + std::to_string(width) + " " + std::to_string(height));

    auto object = std::make_unique<Window>();
    Window* w = object.get();
    w->window_class = cls;
    w->class_name = cls->name;
    w->proc = cls->proc;
    w->style = style & ~WS_VISIBLE;
    w->ex_style = ex_style;
    w->instance = instance;
    w->extra.assign(size_t(cls->window_extra), 0);
    w->rect = core::Rect::from_size(x, y, width, height);
    if (top_level) {
        if (style & WS_POPUP)
            w->style &= ~WS_CHILD;
        w->owner = parent ? root_of(parent) : nullptr;
        w->style |= WS_CLIPSIBLINGS;
    } else {
        w->parent = parent;
        w->id = reinterpret_cast<UINT_PTR>(menu);
    }
    HWND hwnd = static_cast<HWND>(core::handles().add(std::move(object)));
    if (!hwnd)
        return nullptr;
    tree().all.push_back(hwnd);
    if (top_level)
        tree().top_level.insert(tree().top_level.begin(), hwnd);
    else
        parent_window->children.push_back(hwnd);
    if (top_level && !internal && !tree().main) {
        tree().main = hwnd;
        paint_desktop(core::Region(core::Rect { 0, 0, s.screen_width, s.screen_height }));
    }

    CREATESTRUCTA cs {};
    cs.lpCreateParams = param;
    cs.hInstance = instance;
    cs.hMenu = menu;
    cs.hwndParent = parent;
    cs.cx = width;
    cs.cy = height;
    cs.x = x;
    cs.y = y;
    cs.style = LONG(style);
    cs.lpszName = window_name;
    cs.lpszClass = class_name;
    cs.dwExStyle = ex_style;
    if (!send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        destroy_window(hwnd);
        return nullptr;
    }
    if (!window_of(hwnd))
        return nullptr;
    calculate_client(hwnd);
    if (!window_of(hwnd) || send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        destroy_window(hwnd);
        return nullptr;
    }
    if (!(w = window_of(hwnd)))
        return nullptr;
    send(hwnd, WM_SIZE, SIZE_RESTORED, size_lparam(*w));
    if (!(w = window_of(hwnd)))
        return nullptr;
    send(hwnd, WM_MOVE, 0, move_lparam(*w));
    if (!window_of(hwnd))
        return nullptr;
    notify_parents(hwnd, WM_CREATE);
    if (!window_of(hwnd))
        return nullptr;
    if (hwnd == tree().main) {
        if (cls->icon)
            backend::current().set_icon(cursor_image(cls->icon));
        notify_main_window_changed();
    }
    if (style & WS_VISIBLE)
        ShowWindow(hwnd, SW_SHOW);
    return window_of(hwnd) ? hwnd : nullptr;
}

namespace {

void send_destroy(HWND hwnd)
{
    send(hwnd, WM_DESTROY);
    Window* w = window_of(hwnd);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        if (window_of(c))
            send_destroy(c);
}

void free_window(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND c : children)
        free_window(c);
    send(hwnd, WM_NCDESTROY);
    if (!(w = window_of(hwnd)))
        return;
    kill_window_timers(hwnd);
    purge_window_messages(hwnd);
    if (w->system_menu)
        destroy_menu(w->system_menu);
    remove_from(siblings_of(*w), hwnd);
    remove_from(tree().all, hwnd);
    if (tree().main == hwnd) {
        tree().main = nullptr;
        notify_main_window_changed();
    }
    core::handles().remove(hwnd);
}

}

void destroy_window(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w || w->destroying || w->is_desktop)
        return;
    w->destroying = true;
    // Owned pop-ups go first, as they would otherwise outlive their owner.
    if (!is_child_window(*w)) {
        std::vector<HWND> owned;
        for (HWND t : tree().top_level)
            if (window_of(t)->owner == hwnd)
                owned.push_back(t);
        for (HWND t : owned)
            destroy_window(t);
    }
    if (!(w = window_of(hwnd)))
        return;
    if (w->style & WS_VISIBLE) {
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
            SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
    }
    if (!is_child_window(*w) && GetActiveWindow() == hwnd)
        activate_other_than(hwnd);
    release_capture_in(hwnd);
    forget_focus_in(hwnd);
    notify_parents(hwnd, WM_DESTROY);
    send_destroy(hwnd);
    free_window(hwnd);
}

void reset_windows()
{
    for (HWND h : tree().all)
        core::handles().remove(h);
    if (tree().desktop)
        core::handles().remove(tree().desktop);
    tree() = Tree {};
}

namespace {

void raise_window(HWND hwnd)
{
    Window* w = window_of(hwnd);
    auto& list = siblings_of(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    if (it == list.begin() || it == list.end())
        return;
    core::Region before = visible_region(hwnd, false);
    list.erase(it);
    list.insert(list.begin(), hwnd);
    // Whatever of the window was covered before must now be painted.
    core::Region now = visible_region(hwnd, false);
    for (auto& r : before.rects())
        now.subtract(r);
    if (!now.is_empty()) {
        invalidate_all(hwnd, true, true);
        erase_now(hwnd);
    }
}

}

// Raises a top-level window and its owned pop-ups above the others.
void bring_to_top(HWND hwnd)
{
    if (Window* w = window_of(hwnd); w && !w->is_desktop)
        raise_window(hwnd);
}

}

using namespace user;

HWND WINAPI CreateWindowExA(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y,
    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
{
    return create_window(ex_style, class_name, window_name, style, x, y, width, height, parent, menu, instance,
        param, false);
}

BOOL WINAPI DestroyWindow(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop)
        return FALSE;
    destroy_window(hwnd);
    return TRUE;
}

BOOL WINAPI IsWindow(HWND hwnd) { return window_of(hwnd) != nullptr; }

BOOL WINAPI IsWindowVisible(HWND hwnd)
{
    for (Window* w = window_of(hwnd); w; w = is_child_window(*w) ? window_of(w->parent) : nullptr)
        if (!(w->style & WS_VISIBLE))
            return FALSE;
    return window_of(hwnd) != nullptr;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    Window* w = window_of(hwnd);
    return w && !(w->style & WS_DISABLED);
}

BOOL WINAPI IsIconic(HWND hwnd)
{
    Window* w = window_of(hwnd);
    return w && (w->style & WS_MINIMIZE);
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) { return parent != hwnd && window_of(parent) && is_descendant(parent, hwnd); }

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags)
{
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop)
        return FALSE;
    core::Rect target = w->rect;
    if (!(flags & SWP_NOMOVE))
        target = core::Rect::from_size(x, y, target.width(), target.height());
    if (!(flags & SWP_NOSIZE))
        target = core::Rect::from_size(target.left, target.top, std::max(cx, 0), std::max(cy, 0));
    bool moved = target.left != w->rect.left || target.top != w->rect.top;
    bool sized = target.width() != w->rect.width() || target.height() != w->rect.height();
    bool show = (flags & SWP_SHOWWINDOW) && !(w->style & WS_VISIBLE);
    bool hide = (flags & SWP_HIDEWINDOW) && (w->style & WS_VISIBLE);
    bool zorder = !(flags & SWP_NOZORDER) && (insert_after == HWND_TOP || insert_after == HWND_BOTTOM);

    WINDOWPOS pos { hwnd, insert_after, target.left, target.top, target.width(), target.height(), flags };
    send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if (!(w = window_of(hwnd)))
        return FALSE;
    core::Region before = visible_region(hwnd, false);
    if (moved || sized) {
        w->rect = target;
        calculate_client(hwnd);
        if (!(w = window_of(hwnd)))
            return FALSE;
    }
    if (hide) {
        w->style &= ~WS_VISIBLE;
        if (!is_child_window(*w) && GetActiveWindow() == hwnd && !(flags & SWP_NOACTIVATE))
            activate_other_than(hwnd);
    }
    if (zorder) {
        auto& list = siblings_of(*w);
        remove_from(list, hwnd);
        if (insert_after == HWND_TOP)
            list.insert(list.begin(), hwnd);
        else
            list.push_back(hwnd);
    }
    if (show) {
        w->style |= WS_VISIBLE;
        if (!is_child_window(*w) && !(flags & SWP_NOACTIVATE))
            set_active(hwnd, false);
    }
    if (!(w = window_of(hwnd)))
        return FALSE;
    bool redraw = !(flags & SWP_NOREDRAW);
    if (redraw && (moved || sized || hide || zorder || show)) {
        expose(before, hwnd);
        if (is_really_visible(hwnd) && (moved || sized || show || zorder)) {
            invalidate_all(hwnd, true, true);
            erase_now(hwnd);
        }
    }
    if (!(w = window_of(hwnd)))
        return FALSE;
    send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    if (moved && (w = window_of(hwnd)))
        send(hwnd, WM_MOVE, 0, move_lparam(*w));
    if (sized && (w = window_of(hwnd)))
        send(hwnd, WM_SIZE, SIZE_RESTORED, size_lparam(*w));
    if (hwnd == main_window())
        notify_main_window_changed();
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect)
{
    Window* w = window_of(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = window_screen_rect(*w).to_win32();
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect)
{
    Window* w = window_of(hwnd);
    if (!w || !rect)
        return FALSE;
    *rect = { 0, 0, w->client.width(), w->client.height() };
    return TRUE;
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style)
{
    if (!rect)
        return FALSE;
    FrameInsets f = frame_insets(style, ex_style);
    rect->left -= f.left;
    rect->top -= f.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
    rect->right += f.right;
    rect->bottom += f.bottom;
    return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point)
{
    Window* w = window_of(hwnd);
    if (!w || !point)
        return FALSE;
    core::Point o = client_origin(*w);
    point->x += o.x;
    point->y += o.y;
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point)
{
    Window* w = window_of(hwnd);
    if (!w || !point)
        return FALSE;
    core::Point o = client_origin(*w);
    point->x -= o.x;
    point->y -= o.y;
    return TRUE;
}

HWND WINAPI GetParent(HWND hwnd)
{
    Window* w = window_of(hwnd);
    if (!w)
        return nullptr;
    return is_child_window(*w) ? w->parent : w->owner;
}

HWND WINAPI GetWindow(HWND hwnd, UINT cmd)
{
    Window* w = window_of(hwnd);
    if (!w)
        return nullptr;
    if (cmd == GW_CHILD)
        return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER)
        return is_child_window(*w) ? nullptr : w->owner;
    if (w->is_desktop)
        return nullptr;
    auto& list = siblings_of(*w);
    auto it = std::find(list.begin(), list.end(), hwnd);
    switch (cmd) {
    case GW_HWNDFIRST:
        return list.front();
    case GW_HWNDLAST:
        return list.back();
    case GW_HWNDNEXT:
        return it + 1 < list.end() ? *(it + 1) : nullptr;
    case GW_HWNDPREV:
        return it != list.begin() ? *(it - 1) : nullptr;
    default:
        return nullptr;
    }
}

HWND WINAPI GetDesktopWindow(void) { return desktop_window(); }

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point)
{
    Window* p = window_of(parent);
    if (!p)
        return nullptr;
    if (!core::Rect { 0, 0, p->client.width(), p->client.height() }.contains({ point.x, point.y }))
        return nullptr;
    if (p->is_desktop) {
        for (HWND t : tree().top_level)
            if (window_screen_rect(*window_of(t)).contains({ point.x, point.y }))
                return t;
        return parent;
    }
    for (HWND c : p->children)
        if (window_of(c)->rect.contains({ point.x, point.y }))
            return c;
    return parent;
}

HWND WINAPI WindowFromPoint(POINT point)
{
    core::Point p { point.x, point.y };
    for (HWND t : tree().top_level) {
        Window* w = window_of(t);
        if (!is_really_visible(t) || !window_screen_rect(*w).contains(p))
            continue;
        HWND found = t;
        // Descend into the topmost visible, enabled child under the point.
        for (bool deeper = true; deeper;) {
            deeper = false;
            Window* f = window_of(found);
            if (!client_screen_rect(*f).contains(p))
                break;
            for (HWND c : f->children) {
                Window* cw = window_of(c);
                if ((cw->style & WS_VISIBLE) && !(cw->style & WS_DISABLED) && window_screen_rect(*cw).contains(p)) {
                    found = c;
                    deeper = true;
                    break;
                }
            }
        }
        return found;
    }
    return nullptr;
}

HWND WINAPI FindWindowA(LPCSTR class_name, LPCSTR window_name)
{
    WindowClass* c = class_name ? find_class(class_name) : nullptr;
    if (class_name && !c)
        return nullptr;
    for (HWND t : tree().top_level) {
        Window* w = window_of(t);
        if (c && w->window_class != c)
            continue;
        if (window_name && w->text != window_name)
            continue;
        return t;
    }
    return nullptr;
}

LONG_PTR WINAPI GetWindowLongA(HWND hwnd, int index)
{
    Window* w = window_of(hwnd);
    if (!w)
        return 0;
    if (w->dialog && (index == DWL_MSGRESULT || index == DWL_DLGPROC || index == DWL_USER)) {
        if (index == DWL_MSGRESULT)
            return w->dialog->msg_result;
        if (index == DWL_DLGPROC)
            return reinterpret_cast<LONG_PTR>(w->dialog->proc);
        return w->dialog->user;
    }
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>(is_child_window(*w) ? w->parent : w->owner);
    case GWL_ID:
        return LONG_PTR(w->id);
    case GWL_STYLE:
        return LONG(w->style);
    case GWL_EXSTYLE:
        return LONG(w->ex_style);
    case GWL_USERDATA:
        return w->user_data;
    default:
        break;
    }
    if (index < 0 || size_t(index) >= w->extra.size())
        return 0;
    LONG_PTR value = 0;
    std::memcpy(&value, w->extra.data() + index, std::min(sizeof(value), w->extra.size() - size_t(index)));
    return value;
}

LONG_PTR WINAPI SetWindowLongA(HWND hwnd, int index, LONG_PTR value)
{
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop)
        return 0;
    LONG_PTR old = GetWindowLongA(hwnd, index);
    if (w->dialog && (index == DWL_MSGRESULT || index == DWL_DLGPROC || index == DWL_USER)) {
        if (index == DWL_MSGRESULT)
            w->dialog->msg_result = value;
        else if (index == DWL_DLGPROC)
            w->dialog->proc = reinterpret_cast<DLGPROC>(value);
        else
            w->dialog->user = value;
        return old;
    }
    switch (index) {
    case GWL_WNDPROC:
        if (value)
            w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
    case GWL_HINSTANCE:
        w->instance = reinterpret_cast<HINSTANCE>(value);
        return old;
    case GWL_HWNDPARENT:
        if (!is_child_window(*w))
            w->owner = root_of(reinterpret_cast<HWND>(value));
        return old;
    case GWL_ID:
        w->id = UINT_PTR(value);
        return old;
    case GWL_STYLE:
        w->style = DWORD(value);
        return old;
    case GWL_EXSTYLE:
        w->ex_style = DWORD(value);
        return old;
    case GWL_USERDATA:
        w->user_data = value;
        return old;
    default:
        break;
    }
    if (index < 0 || size_t(index) >= w->extra.size())
        return 0;
    std::memcpy(w->extra.data() + index, &value, std::min(sizeof(value), w->extra.size() - size_t(index)));
    return old;
}

int WINAPI GetWindowTextA(HWND hwnd, LPSTR text, int max_count)
{
    if (!text || max_count <= 0 || !window_of(hwnd))
        return 0;
    text[0] = 0;
    return int(send(hwnd, WM_GETTEXT, WPARAM(max_count), reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthA(HWND hwnd)
{
    return window_of(hwnd) ? int(send(hwnd, WM_GETTEXTLENGTH)) : 0;
}

BOOL WINAPI SetWindowTextA(HWND hwnd, LPCSTR text)
{
    if (!window_of(hwnd))
        return FALSE;
    return BOOL(send(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetDlgCtrlID(HWND hwnd)
{
    Window* w = window_of(hwnd);
    return w && is_child_window(*w) ? int(w->id) : 0;
}
