// Update regions, WM_PAINT and WM_ERASEBKGND, and the device contexts of windows.
#include "core/settings.h"
#include "gdi/screen.h"
#include "user/user.h"
#include <functional>

namespace user {

namespace {

core::Rect client_bounds(const Window& w) { return { 0, 0, w.client.width(), w.client.height() }; }

// The rectangle of a child's client area in its parent's client coordinates.
core::Rect child_client_in_parent(const Window& c)
{
    return core::Rect::from_size(c.rect.left + c.client.left, c.rect.top + c.client.top, c.client.width(),
        c.client.height());
}

void for_each_window(const std::function<void(HWND)>& visit)
{
    std::function<void(HWND)> walk = [&](HWND h) {
        visit(h);
        if (Window* w = window_of(h)) {
            std::vector<HWND> children = w->children;
            for (HWND c : children)
                if (window_of(c))
                    walk(c);
        }
    };
    std::vector<HWND> tops = top_level_windows();
    for (HWND t : tops)
        if (window_of(t))
            walk(t);
}

}

void invalidate(HWND hwnd, const core::Region& client_area, bool erase, bool children)
{
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop)
        return;
    core::Region area = client_area;
    area.intersect(client_bounds(*w));
    if (area.is_empty())
        return;
    for (auto& r : area.rects())
        w->update.add(r);
    if (erase)
        w->erase_pending = true;
    if (!children || (w->style & WS_CLIPCHILDREN))
        return;
    for (HWND c : w->children) {
        Window* cw = window_of(c);
        core::Rect inner = child_client_in_parent(*cw);
        core::Region part = area;
        part.intersect(inner);
        if (part.is_empty())
            continue;
        part.translate(-inner.left, -inner.top);
        // The parent's area holds the child's frame as well.
        cw->frame_pending = true;
        invalidate(c, part, erase, true);
    }
}

void invalidate_all(HWND hwnd, bool erase, bool frame)
{
    Window* w = window_of(hwnd);
    if (!w)
        return;
    if (frame)
        w->frame_pending = true;
    invalidate(hwnd, core::Region(client_bounds(*w)), erase, false);
    for (HWND c : std::vector<HWND>(w->children))
        invalidate_all(c, erase, frame);
}

void expose(const core::Region& screen_area, HWND except)
{
    if (screen_area.is_empty())
        return;
    std::vector<HWND> touched;
    for_each_window([&](HWND h) {
        Window* w = window_of(h);
        if (!w || (except && is_descendant(except, h)) || !is_really_visible(h))
            return;
        core::Region part = visible_region(h, false);
        part.intersect(screen_area);
        if (part.is_empty())
            return;
        core::Rect client = client_screen_rect(*w);
        core::Region inside = part;
        inside.intersect(client);
        core::Region outside = part;
        outside.subtract(client);
        if (!outside.is_empty()) {
            w->frame_pending = true;
            touched.push_back(h);
        }
        inside.translate(-client.left, -client.top);
        invalidate(h, inside, true, false);
    });
    for (HWND h : touched)
        if (Window* w = window_of(h); w && w->frame_pending) {
            w->frame_pending = false;
            send(h, WM_NCPAINT, 1, 0);
        }
    // What no window covers any more shows the desktop again.
    core::Region bare = screen_area;
    for (HWND t : top_level_windows())
        if (t != except && is_really_visible(t))
            bare.subtract(window_screen_rect(*window_of(t)));
    paint_desktop(bare);
}

void erase_now(HWND hwnd, bool children)
{
    Window* w = window_of(hwnd);
    if (!w || !is_really_visible(hwnd))
        return;
    if (w->frame_pending) {
        w->frame_pending = false;
        send(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = window_of(hwnd)))
            return;
    }
    if (w->erase_pending && !w->update.is_empty()) {
        w->erase_pending = false;
        core::Region clip = w->update;
        core::Point o = client_origin(*w);
        clip.translate(o.x, o.y);
        clip.intersect(visible_region(hwnd, true));
        HDC hdc = gdi::create_screen_dc(o, clip);
        send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
        DeleteDC(hdc);
        if (!(w = window_of(hwnd)))
            return;
    }
    // Children are erased in their own BeginPaint, after the parent has painted, unless asked.
    if (!children)
        return;
    for (HWND c : std::vector<HWND>(w->children))
        erase_now(c, true);
}

void update_now(HWND hwnd, bool children)
{
    Window* w = window_of(hwnd);
    if (!w)
        return;
    if (is_really_visible(hwnd) && (!w->update.is_empty() || w->internal_paint))
        send(hwnd, WM_PAINT);
    if (!children || !(w = window_of(hwnd)))
        return;
    for (HWND c : std::vector<HWND>(w->children))
        update_now(c, true);
}

HWND window_needing_paint(HWND filter)
{
    HWND found = nullptr;
    for_each_window([&](HWND h) {
        if (found)
            return;
        Window* w = window_of(h);
        if (filter && !is_descendant(filter, h))
            return;
        if ((!w->update.is_empty() || w->internal_paint) && is_really_visible(h))
            found = h;
    });
    return found;
}

namespace {

// What a child paints no longer waits in the parents that draw over their children, as on Win32: a
// parent painting later would otherwise cover the child again (a page repainted at once after a
// dialog over it closed, hidden by its frame's paint that came after).
void validate_in_parents(const Window& child, core::Region area)
{
    for (const Window* c = &child; is_child_window(*c);) {
        Window* p = window_of(c->parent);
        if (!p || (p->style & WS_CLIPCHILDREN))
            return;
        area.translate(c->rect.left + c->client.left, c->rect.top + c->client.top);
        for (auto& r : area.rects())
            p->update.subtract(r);
        if (p->update.is_empty())
            p->erase_pending = false;
        c = p;
    }
}

}

void paint_desktop(const core::Region& area)
{
    if (area.is_empty())
        return;
    HDC hdc = gdi::create_screen_dc({ 0, 0 }, area);
    RECT r { 0, 0, core::settings().screen_width, core::settings().screen_height };
    FillRect(hdc, &r, GetSysColorBrush(COLOR_BACKGROUND));
    DeleteDC(hdc);
}

}

using namespace user;

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT ps)
{
    Window* w = window_of(hwnd);
    if (!w || !ps)
        return nullptr;
    if (w->frame_pending) {
        w->frame_pending = false;
        send(hwnd, WM_NCPAINT, 1, 0);
        if (!(w = window_of(hwnd)))
            return nullptr;
    }
    core::Region update = w->update;
    bool erase = w->erase_pending;
    w->update = {};
    w->erase_pending = false;
    w->internal_paint = false;
    update.intersect(core::Rect { 0, 0, w->client.width(), w->client.height() });
    validate_in_parents(*w, update);
    core::Point o = client_origin(*w);
    core::Region clip = update;
    clip.translate(o.x, o.y);
    clip.intersect(visible_region(hwnd, true));
    HDC hdc = gdi::create_screen_dc(o, clip);
    *ps = {};
    ps->hdc = hdc;
    ps->rcPaint = update.bounds().intersected({ 0, 0, w->client.width(), w->client.height() }).to_win32();
    if (erase)
        ps->fErase = !send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
    return hdc;
}

BOOL WINAPI EndPaint(HWND, const PAINTSTRUCT* ps)
{
    if (ps && ps->hdc)
        DeleteDC(ps->hdc);
    return TRUE;
}

HDC WINAPI GetDC(HWND hwnd)
{
    if (!hwnd)
        hwnd = desktop_window();
    Window* w = window_of(hwnd);
    if (!w)
        return nullptr;
    return gdi::create_screen_dc(client_origin(*w), visible_region(hwnd, true));
}

HDC WINAPI GetWindowDC(HWND hwnd)
{
    if (!hwnd)
        hwnd = desktop_window();
    Window* w = window_of(hwnd);
    if (!w)
        return nullptr;
    core::Rect r = window_screen_rect(*w);
    return gdi::create_screen_dc({ r.left, r.top }, visible_region(hwnd, false));
}

int WINAPI ReleaseDC(HWND, HDC hdc)
{
    if (!hdc || !gdi::is_screen_dc(hdc))
        return 0;
    DeleteDC(hdc);
    return 1;
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL WINAPI ValidateRect(HWND hwnd, const RECT* rect)
{
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL WINAPI GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase)
{
    Window* w = window_of(hwnd);
    if (!w)
        return FALSE;
    core::Rect b = w->update.bounds();
    if (rect)
        *rect = b.to_win32();
    if (erase && !b.is_empty())
        erase_now(hwnd);
    return !b.is_empty();
}

BOOL WINAPI RedrawWindow(HWND hwnd, const RECT* update, HRGN, UINT flags)
{
    if (!hwnd)
        return FALSE;
    Window* w = window_of(hwnd);
    if (!w || w->is_desktop)
        return FALSE;
    core::Region area(update ? core::Rect::from_win32(*update) : core::Rect { 0, 0, w->client.width(), w->client.height() });
    // Children are part of the repainting when asked, or when the parent draws over them anyway.
    bool children = !(flags & RDW_NOCHILDREN) && ((flags & RDW_ALLCHILDREN) || !(w->style & WS_CLIPCHILDREN));
    if (flags & RDW_INVALIDATE) {
        invalidate(hwnd, area, flags & RDW_ERASE, children);
        if (flags & RDW_FRAME)
            w->frame_pending = true;
        if (flags & RDW_INTERNALPAINT)
            w->internal_paint = true;
    }
    if (flags & RDW_VALIDATE) {
        for (auto& r : area.rects())
            w->update.subtract(r);
        if (w->update.is_empty())
            w->erase_pending = false;
        if (flags & RDW_NOINTERNALPAINT)
            w->internal_paint = false;
    }
    if (flags & (RDW_ERASENOW | RDW_UPDATENOW))
        erase_now(hwnd, children);
    if (flags & RDW_UPDATENOW)
        update_now(hwnd, children);
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd)
{
    if (!window_of(hwnd))
        return FALSE;
    update_now(hwnd, true);
    return TRUE;
}
