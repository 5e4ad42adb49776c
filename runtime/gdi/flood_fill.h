// Flood fill: the span fill ExtFloodFill runs, and the plain pixel-by-pixel fill it must agree with.
#pragma once

#include "gdi/dc.h"

namespace gdi {

// Fills the 4-connected area through (x, y) with the DC's brush: up to the border colour
// (FLOODFILLBORDER) or over the pixels of that colour (FLOODFILLSURFACE), inside the clip.
// Returns false when (x, y) is outside the clip or cannot be filled.
bool flood_fill(DeviceContext& dc, int x, int y, COLORREF color, UINT type);

// The same fill the plain way: every pixel tested on its own against a fresh map of the visited
// ones. The tests hold `flood_fill` to its pixels.
bool flood_fill_general(DeviceContext& dc, int x, int y, COLORREF color, UINT type);

}
