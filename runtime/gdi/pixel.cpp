// Single pixels: SetPixel and GetPixel.
#include "gdi/dc.h"

using namespace gdi;

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    auto* dc = dc_of(hdc);
    core::Surface* surface = dc ? dc->surface() : nullptr;
    if (!surface)
        return CLR_INVALID;
    core::Point p = dc->to_surface(x, y);
    if (!dc->clip().contains(p))
        return CLR_INVALID;
    uint32_t value = dc->device_color(pixel_of(color));
    surface->set_pixel(p.x, p.y, value);
    dc->changed(core::Rect::from_size(p.x, p.y, 1, 1));
    return colorref_of(value);
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y)
{
    auto* dc = dc_of(hdc);
    core::Surface* surface = dc ? dc->surface() : nullptr;
    if (!surface)
        return CLR_INVALID;
    core::Point p = dc->to_surface(x, y);
    if (!dc->clip().contains(p))
        return CLR_INVALID;
    return colorref_of(surface->pixel(p.x, p.y));
}
