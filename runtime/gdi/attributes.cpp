// The drawing attributes of a DC: colours, modes, alignment, origins and the clip.
#include "gdi/dc.h"

using namespace gdi;

namespace {

template<typename T, typename F>
T exchange(HDC hdc, T failure, F&& field, T value)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return failure;
    T& slot = field(dc->state());
    T old = slot;
    slot = value;
    return old;
}

int region_kind(const core::Region& r)
{
    if (r.is_empty())
        return NULLREGION;
    return r.rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}

COLORREF WINAPI SetTextColor(HDC hdc, COLORREF color)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = colorref_of(dc->state().text_color);
    dc->state().text_color = pixel_of(color);
    return old;
}

COLORREF WINAPI GetTextColor(HDC hdc)
{
    auto* dc = dc_of(hdc);
    return dc ? colorref_of(dc->state().text_color) : CLR_INVALID;
}

COLORREF WINAPI SetBkColor(HDC hdc, COLORREF color)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = colorref_of(dc->state().background_color);
    dc->state().background_color = pixel_of(color);
    return old;
}

COLORREF WINAPI GetBkColor(HDC hdc)
{
    auto* dc = dc_of(hdc);
    return dc ? colorref_of(dc->state().background_color) : CLR_INVALID;
}

int WINAPI SetBkMode(HDC hdc, int mode)
{
    if (mode != TRANSPARENT && mode != OPAQUE)
        return 0;
    return exchange(hdc, 0, [](DcState& s) -> int& { return s.background_mode; }, mode);
}

int WINAPI GetBkMode(HDC hdc)
{
    auto* dc = dc_of(hdc);
    return dc ? dc->state().background_mode : 0;
}

int WINAPI SetROP2(HDC hdc, int mode)
{
    if (mode < R2_BLACK || mode > R2_WHITE)
        return 0;
    return exchange(hdc, 0, [](DcState& s) -> int& { return s.rop2; }, mode);
}

UINT WINAPI SetTextAlign(HDC hdc, UINT align)
{
    return exchange(hdc, UINT(0xffffffff), [](DcState& s) -> UINT& { return s.text_align; }, align);
}

BOOL WINAPI SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = { dc->state().viewport_origin.x, dc->state().viewport_origin.y };
    dc->state().viewport_origin = { x, y };
    return TRUE;
}

BOOL WINAPI SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT old)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return FALSE;
    if (old)
        *old = { dc->state().window_origin.x, dc->state().window_origin.y };
    dc->state().window_origin = { x, y };
    return TRUE;
}

int WINAPI IntersectClipRect(HDC hdc, int left, int top, int right, int bottom)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return ERROR;
    core::Point a = dc->to_device(left, top);
    core::Point b = dc->to_device(right, bottom);
    dc->intersect_clip({ std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y) });
    return region_kind(dc->clip());
}

int WINAPI GetClipBox(HDC hdc, LPRECT rect)
{
    auto* dc = dc_of(hdc);
    if (!dc || !rect)
        return ERROR;
    const core::Region& clip = dc->clip();
    core::Rect b = clip.bounds();
    // Back from surface to logical coordinates.
    core::Point zero = dc->to_surface(0, 0);
    *rect = b.translated(-zero.x, -zero.y).to_win32();
    return region_kind(clip);
}
