// The sdl window: it follows the main window and shows its part of the screen, zoomed.
#include "backend/sdl/sdl_backend.h"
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
        m_window = SDL_CreateWindow(m_host->main_window_title().c_str(), m_desktop_origin.x + rect->left * m_scale,
            m_desktop_origin.y + rect->top * m_scale, rect->width() * m_scale, rect->height() * m_scale,
            SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
        if (!m_window) {
            std::fprintf(stderr, "brimble: cannot open a window: %s\n", SDL_GetError());
            return;
        }
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (!m_renderer)
            m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
        m_window_rect = *rect;
        m_title = m_host->main_window_title();
        if (!m_icon.argb.empty())
            set_icon(&m_icon);
    }
    if (*rect != m_window_rect) {
        SDL_SetWindowPosition(m_window, m_desktop_origin.x + rect->left * m_scale, m_desktop_origin.y + rect->top * m_scale);
        if (rect->width() != m_window_rect.width() || rect->height() != m_window_rect.height())
            SDL_SetWindowSize(m_window, rect->width() * m_scale, rect->height() * m_scale);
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

void SdlBackend::present()
{
    if (!m_window || !m_renderer || !m_shown || !m_host)
        return;
    if (!m_present_all && m_dirty.is_empty())
        return;
    const core::Surface& screen = m_host->screen();
    int texture_width = 0;
    int texture_height = 0;
    if (m_texture)
        SDL_QueryTexture(m_texture, nullptr, nullptr, &texture_width, &texture_height);
    if (!m_texture || texture_width != screen.width() || texture_height != screen.height()) {
        if (m_texture)
            SDL_DestroyTexture(m_texture);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, screen.width(),
            screen.height());
        if (!m_texture)
            return;
        m_present_all = true;
    }
    core::Rect shown = m_window_rect.intersected(screen.bounds());
    core::Rect upload = (m_present_all ? screen.bounds() : m_dirty).intersected(shown);
    if (!upload.is_empty()) {
        SDL_Rect area { upload.left, upload.top, upload.width(), upload.height() };
        SDL_UpdateTexture(m_texture, &area, screen.row(upload.top) + upload.left, screen.width() * int(sizeof(uint32_t)));
    }
    m_dirty = {};
    m_present_all = false;
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    if (!shown.is_empty()) {
        SDL_Rect source { shown.left, shown.top, shown.width(), shown.height() };
        SDL_Rect target { (shown.left - m_window_rect.left) * m_scale, (shown.top - m_window_rect.top) * m_scale,
            shown.width() * m_scale, shown.height() * m_scale };
        SDL_RenderCopy(m_renderer, m_texture, &source, &target);
    }
    SDL_RenderPresent(m_renderer);
}

SDL_Surface* SdlBackend::scaled_surface(const CursorImage& image) const
{
    int scale = m_scale;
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
    // Programs set their cursor on every mouse move; only a new picture makes a new SDL cursor.
    if (!m_cursor || !same_image(*cursor, m_cursor_image)) {
        SDL_Surface* surface = scaled_surface(*cursor);
        if (!surface)
            return;
        SDL_Cursor* created = SDL_CreateColorCursor(surface, cursor->hotspot.x * m_scale, cursor->hotspot.y * m_scale);
        SDL_FreeSurface(surface);
        if (!created)
            return;
        SDL_SetCursor(created);
        if (m_cursor)
            SDL_FreeCursor(m_cursor);
        m_cursor = created;
        m_cursor_image = *cursor;
    }
    if (m_cursor_hidden) {
        SDL_ShowCursor(SDL_ENABLE);
        m_cursor_hidden = false;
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
