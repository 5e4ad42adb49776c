// The sdl window: it follows the main window and shows its part of the screen, zoomed, through
// the window's own surface (no renderer, so no GL stack for one small window).
#include "backend/sdl/sdl_backend.h"
#include "core/settings.h"
#include <cstdio>
#include <cstring>

namespace backend::sdl {

namespace {

bool same_image(const CursorImage& a, const CursorImage& b)
{
    return a.width == b.width && a.height == b.height && a.hotspot == b.hotspot && a.argb == b.argb;
}

}

void SdlBackend::main_window_changed() { follow_main_window(); }

void SdlBackend::follow_main_window()
{
    if (!m_host)
        return;
    std::optional<core::Rect> rect = m_host->main_window_rect();
    if (!rect || rect->is_empty()) {
        if (m_window && m_shown) {
            SDL_HideWindow(m_window);
            m_shown = false;
        }
        return;
    }
    if (!m_window) {
        uint32_t flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | (m_full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        m_window = SDL_CreateWindow(m_host->main_window_title().c_str(), m_desktop_origin.x + rect->left * m_scale,
            m_desktop_origin.y + rect->top * m_scale, rect->width() * m_scale, rect->height() * m_scale, flags);
        if (!m_window) {
            std::fprintf(stderr, "brimble: cannot open a window: %s\n", SDL_GetError());
            return;
        }
        m_window_rect = *rect;
        m_title = m_host->main_window_title();
        if (!m_icon.argb.empty())
            set_icon(&m_icon);
    }
    if (*rect != m_window_rect) {
        // Full screen keeps the display; the view follows the rectangle.
        if (!m_full_screen) {
            SDL_SetWindowPosition(m_window, m_desktop_origin.x + rect->left * m_scale, m_desktop_origin.y + rect->top * m_scale);
            if (rect->width() != m_window_rect.width() || rect->height() != m_window_rect.height())
                SDL_SetWindowSize(m_window, rect->width() * m_scale, rect->height() * m_scale);
        }
        m_window_rect = *rect;
        m_present_all = true;
    }
    std::string title = m_host->main_window_title();
    if (title != m_title) {
        SDL_SetWindowTitle(m_window, title.c_str());
        m_title = title;
    }
    bool visible = m_host->main_window_visible();
    if (visible && !m_shown) {
        SDL_ShowWindow(m_window);
        SDL_RaiseWindow(m_window);
        m_shown = true;
        m_present_all = true;
    } else if (!visible && m_shown) {
        SDL_HideWindow(m_window);
        m_shown = false;
    }
    bool minimized = m_host->main_window_minimized();
    if (visible && minimized != m_minimized) {
        if (minimized)
            SDL_MinimizeWindow(m_window);
        else
            SDL_RestoreWindow(m_window);
        m_minimized = minimized;
    }
}

void SdlBackend::screen_changed(const core::Rect& dirty) { m_dirty = m_dirty.united(dirty); }

void SdlBackend::switch_full_screen(bool on)
{
    m_full_screen = on;
    // The next program started opens the same way: WinExec hands the setting on.
    core::mutable_settings().fullscreen = on;
    m_present_all = true;
    if (!m_window)
        return;
    SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!on) {
        // Back to the window that the main window's rectangle gives, wherever it went meanwhile.
        SDL_SetWindowSize(m_window, m_window_rect.width() * m_scale, m_window_rect.height() * m_scale);
        SDL_SetWindowPosition(m_window, m_desktop_origin.x + m_window_rect.left * m_scale,
            m_desktop_origin.y + m_window_rect.top * m_scale);
    }
    refresh_cursor();
}

int SdlBackend::zoom() const
{
    if (!m_full_screen || !m_window)
        return m_scale;
    int width = 0, height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return view(width, height).zoom;
}

View SdlBackend::view(int window_width, int window_height) const
{
    if (m_full_screen)
        return full_screen_view(m_window_rect, window_width, window_height);
    View v;
    v.shown = m_window_rect;
    v.zoom = m_scale;
    v.window_width = window_width;
    v.window_height = window_height;
    return v;
}

void SdlBackend::present()
{
    if (!m_window || !m_shown || !m_host)
        return;
    if (!m_present_all && m_dirty.is_empty())
        return;
    SDL_Surface* surface = SDL_GetWindowSurface(m_window);
    if (!surface)
        return;
    View v = view(surface->w, surface->h);
    bool all = m_present_all;
    core::Rect area = all ? v.shown : m_dirty.intersected(v.shown);
    m_dirty = {};
    m_present_all = false;
    core::Rect target = all ? core::Rect { 0, 0, surface->w, surface->h }
                            : v.to_window(area).intersected({ 0, 0, surface->w, surface->h });
    if (target.is_empty())
        return;

    const core::Surface& screen = m_host->screen();
    uint32_t format = surface->format->format;
    bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return;
    uint32_t* pixels = static_cast<uint32_t*>(surface->pixels);
    int pitch = surface->pitch / int(sizeof(uint32_t));
    if (!direct) {
        // Another layout of the window's pixels: drawn as 0xAARRGGBB first, then converted.
        m_staging.resize(size_t(surface->w) * size_t(surface->h));
        pixels = m_staging.data();
        pitch = surface->w;
    }
    if (all)
        fill_outside(v, pixels, pitch);
    draw_zoomed(screen, v, area, pixels, pitch);
    if (!direct) {
        const uint32_t* from = m_staging.data() + size_t(target.top) * size_t(pitch) + size_t(target.left);
        auto* to = static_cast<uint8_t*>(surface->pixels) + target.top * surface->pitch
            + target.left * surface->format->BytesPerPixel;
        SDL_ConvertPixels(target.width(), target.height(), SDL_PIXELFORMAT_ARGB8888, from, pitch * int(sizeof(uint32_t)),
            format, to, surface->pitch);
    }
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_Rect rect { target.left, target.top, target.width(), target.height() };
    SDL_UpdateWindowSurfaceRects(m_window, &rect, 1);
}

SDL_Surface* SdlBackend::scaled_surface(const CursorImage& image) const
{
    int scale = zoom();
    SDL_Surface* surface
        = SDL_CreateRGBSurfaceWithFormat(0, image.width * scale, image.height * scale, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            row[x] = image.argb[size_t(y / scale) * size_t(image.width) + size_t(x / scale)];
    }
    SDL_UnlockSurface(surface);
    return surface;
}

void SdlBackend::set_cursor(const CursorImage* cursor)
{
    if (!cursor || cursor->width <= 0 || cursor->height <= 0
        || cursor->argb.size() < size_t(cursor->width) * size_t(cursor->height)) {
        SDL_ShowCursor(SDL_DISABLE);
        m_cursor_hidden = true;
        return;
    }
    // Programs set their cursor on every mouse move; only a new picture or zoom makes a new SDL cursor.
    if (!m_cursor || !same_image(*cursor, m_cursor_image) || m_cursor_zoom != zoom()) {
        SDL_Surface* surface = scaled_surface(*cursor);
        if (!surface)
            return;
        int scale = zoom();
        SDL_Cursor* created = SDL_CreateColorCursor(surface, cursor->hotspot.x * scale, cursor->hotspot.y * scale);
        SDL_FreeSurface(surface);
        if (!created)
            return;
        SDL_SetCursor(created);
        if (m_cursor)
            SDL_FreeCursor(m_cursor);
        m_cursor = created;
        m_cursor_image = *cursor;
        m_cursor_zoom = scale;
    }
    if (m_cursor_hidden) {
        SDL_ShowCursor(SDL_ENABLE);
        m_cursor_hidden = false;
    }
}

void SdlBackend::refresh_cursor()
{
    if (m_cursor && !m_cursor_hidden && m_cursor_zoom != zoom()) {
        CursorImage image = m_cursor_image;
        set_cursor(&image);
    }
}

void SdlBackend::set_icon(const CursorImage* icon)
{
    if (!icon || icon->width <= 0 || icon->height <= 0 || icon->argb.size() < size_t(icon->width) * size_t(icon->height))
        return;
    if (icon != &m_icon)
        m_icon = *icon;
    if (!m_window)
        return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, icon->width, icon->height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_LockSurface(surface);
    for (int y = 0; y < icon->height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, icon->argb.data() + size_t(y) * size_t(icon->width),
            size_t(icon->width) * sizeof(uint32_t));
    SDL_UnlockSurface(surface);
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

}
