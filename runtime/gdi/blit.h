// The one blit that BitBlt, PatBlt, StretchBlt and the DIB calls end in.
#pragma once

#include "gdi/dc.h"

namespace gdi {

// Pixels a blit reads: a bitmap or the screen, or pixels decoded from a DIB.
struct BlitSource {
    const core::Surface* surface { nullptr };
    bool monochrome { false };
    // The source DC's background colour: colour pixels equal to it become white on a monochrome destination.
    uint32_t background { 0xffffff };
    // Pixels of a DIB carry their own colours, so they meet a monochrome destination by nearness.
    bool by_nearness { false };
};

// Applies `rop` to `dst_rect` of the destination (surface coordinates) with the source pixels
// starting at `src_origin` (source surface coordinates), clipped to the destination's clip and
// to the source. Returns false when the rop needs a source and there is none.
bool blit(DeviceContext& dst, const core::Rect& dst_rect, const BlitSource* src, core::Point src_origin, uint32_t rop);

// The rectangle of a blit whose negative width or height counts from the far edge.
core::Rect normalized(int x, int y, int width, int height);

// Scales `src_rect` of the source onto `dst_rect` (surface coordinates) with the destination's
// stretch mode; a negative width or height of either mirrors the picture.
bool stretch(DeviceContext& dst, int x, int y, int width, int height, const BlitSource& src, int src_x, int src_y,
             int src_width, int src_height, uint32_t rop);

// The same stretch always by the plain way (scaled into a picture of its own, then blitted),
// which `stretch` leaves for a direct pass where that gives the same pixels.
bool stretch_general(DeviceContext& dst, int x, int y, int width, int height, const BlitSource& src, int src_x,
                     int src_y, int src_width, int src_height, uint32_t rop);

BlitSource source_of(DeviceContext& dc);

// Fills one row of the DC's brush pattern for surface row `y` from column `x`.
void pattern_row(DeviceContext& dc, int x, int y, int count, uint32_t* out);

}
