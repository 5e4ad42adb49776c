// How the screen shows in the SDL window: which part of it, at what whole zoom, placed where.
#pragma once

#include "core/geometry.h"
#include "core/surface.h"

namespace backend::sdl {

// Every mapping between screen and window coordinates goes through here: the screen rectangle
// the window shows (the main window's outer rectangle), zoomed by a whole factor and placed with
// its top-left corner at `offset` in a window of `window_width` x `window_height` pixels.
struct View {
    core::Rect shown;
    int zoom { 1 };
    core::Point offset;
    int window_width { 0 };
    int window_height { 0 };
    uint32_t band { core::screen_background }; // the colour around the shown part

    // The window pixels that a screen rectangle covers.
    core::Rect to_window(const core::Rect& screen_rect) const;
    // The screen point under a window pixel (outside the shown part too, for a captured mouse).
    core::Point to_screen(core::Point window_point) const;
};

// Full screen: `shown` (the main window's outer rectangle) in a window of the display's size, at
// the largest whole zoom at which the programs' 640 x 480 world fits, centred on black. The zoom
// does not depend on the main window's own size, so every program of the suite opens alike.
View full_screen_view(const core::Rect& shown, int window_width, int window_height);

// Draws `area` of `screen` (screen coordinates) into the window's pixels (0xAARRGGBB, `pitch`
// pixels a row), each screen pixel a zoom x zoom block. What of the area lies outside the screen
// gets the screen's background. Window pixels outside the window are skipped.
void draw_zoomed(const core::Surface& screen, const View& view, const core::Rect& area, uint32_t* pixels, int pitch);

// Fills the window pixels outside the shown part (bands around a view smaller than the window).
void fill_outside(const View& view, uint32_t* pixels, int pitch);

}
