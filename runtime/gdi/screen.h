// What GDI offers USER: the screen surface and device contexts that draw on it for a window.
#pragma once

#include "core/geometry.h"
#include "core/region.h"
#include "core/surface.h"
#include <windows.h>

namespace gdi {

// The one screen of the program, sized from the settings; every window draws here.
core::Surface& screen_surface();

// A device context on the screen whose (0, 0) lies at `origin` (screen coordinates) and which
// draws only inside `clip` (screen coordinates). Its drawing is reported to the backend.
HDC create_screen_dc(core::Point origin, const core::Region& clip);
// Moves an existing screen DC (a window moved, or its visible region changed).
void set_screen_dc_geometry(HDC hdc, core::Point origin, const core::Region& clip);
bool is_screen_dc(HDC hdc);

}

namespace gdi {

// Tells the backend that the screen changed inside `dirty` (screen coordinates).
void screen_changed(const core::Rect& dirty);

}
