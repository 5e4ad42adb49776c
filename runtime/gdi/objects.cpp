// Stock objects, pens and brushes, and the object calls shared by every kind (GetObject, DeleteObject).
#include "gdi/dc.h"
#include "gdi/objects.h"
#include <array>
#include <cstring>
#include <new>

namespace gdi {

GdiObject* gdi_object_of(HGDIOBJ handle)
{
    core::Object* o = core::handles().get(handle);
    if (!o)
        return nullptr;
    switch (o->kind()) {
    case core::ObjectKind::Bitmap:
    case core::ObjectKind::Brush:
    case core::ObjectKind::Pen:
    case core::ObjectKind::Font:
        return static_cast<GdiObject*>(o);
    default:
        return nullptr;
    }
}

bool bitmap_size_acceptable(int64_t width, int64_t height)
{
    // Far beyond any picture of the suite, and small enough that a hostile size cannot exhaust memory.
    constexpr int64_t max_side = 1 << 16;
    constexpr int64_t max_pixels = int64_t(1) << 26;
    return width > 0 && height > 0 && width <= max_side && height <= max_side && width * height <= max_pixels;
}

HBITMAP create_bitmap(int width, int height, bool monochrome, int bits_per_pixel)
{
    if (!bitmap_size_acceptable(width, height))
        return nullptr;
    try {
        return static_cast<HBITMAP>(core::handles().add(std::make_unique<Bitmap>(width, height, monochrome, bits_per_pixel)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

template<typename T, typename Log>
HGDIOBJ add_object(const Log& log)
{
    return core::handles().add(std::make_unique<T>(log));
}

HGDIOBJ make_stock_brush(UINT style, COLORREF color)
{
    LOGBRUSH log { style, color, 0 };
    return add_object<Brush>(log);
}

HGDIOBJ make_stock_pen(UINT style, COLORREF color)
{
    LOGPEN log { style, { 1, 0 }, color };
    return add_object<Pen>(log);
}

HGDIOBJ make_stock_font(LONG height, LONG width, LONG weight, BYTE pitch_and_family, const char* face)
{
    LOGFONTA log {};
    log.lfHeight = height;
    log.lfWidth = width;
    log.lfWeight = weight;
    log.lfPitchAndFamily = pitch_and_family;
    std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
    return add_object<Font>(log);
}

HGDIOBJ make_stock(int index)
{
    switch (index) {
    case WHITE_BRUSH:
        return make_stock_brush(BS_SOLID, RGB(255, 255, 255));
    case LTGRAY_BRUSH:
        return make_stock_brush(BS_SOLID, RGB(192, 192, 192));
    case GRAY_BRUSH:
        return make_stock_brush(BS_SOLID, RGB(128, 128, 128));
    case DKGRAY_BRUSH:
        return make_stock_brush(BS_SOLID, RGB(64, 64, 64));
    case BLACK_BRUSH:
        return make_stock_brush(BS_SOLID, RGB(0, 0, 0));
    case NULL_BRUSH:
        return make_stock_brush(BS_NULL, 0);
    case WHITE_PEN:
        return make_stock_pen(PS_SOLID, RGB(255, 255, 255));
    case BLACK_PEN:
        return make_stock_pen(PS_SOLID, RGB(0, 0, 0));
    case NULL_PEN:
        return make_stock_pen(PS_NULL, 0);
    // The system font is bold with a 16-pixel cell, as the classic raster system font.
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
        return make_stock_font(16, 0, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System");
    case SYSTEM_FIXED_FONT:
    case OEM_FIXED_FONT:
        return make_stock_font(16, 0, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys");
    case ANSI_FIXED_FONT:
        return make_stock_font(13, 0, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier");
    case ANSI_VAR_FONT:
        return make_stock_font(13, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
    case DEFAULT_GUI_FONT:
        return make_stock_font(-11, 0, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg");
    default:
        return nullptr;
    }
}

}

HGDIOBJ stock_object(int index)
{
    static std::array<HGDIOBJ, DEFAULT_GUI_FONT + 1> stock {};
    if (index < 0 || index >= int(stock.size()))
        return nullptr;
    if (!stock[size_t(index)] || !core::handles().get(stock[size_t(index)])) {
        stock[size_t(index)] = make_stock(index);
        if (auto* o = gdi_object_of(stock[size_t(index)]))
            o->set_stock();
    }
    return stock[size_t(index)];
}

HBITMAP default_bitmap()
{
    static HBITMAP bitmap;
    if (!bitmap || !core::handles().get(bitmap)) {
        bitmap = create_bitmap(1, 1, true, 1);
        if (auto* o = gdi_object_of(bitmap))
            o->set_stock();
    }
    return bitmap;
}

namespace {

HBRUSH create_brush(const LOGBRUSH& log)
{
    LOGBRUSH l = log;
    if (l.lbStyle == BS_HATCHED)
        l.lbStyle = BS_SOLID; // Hatches are drawn as their colour; no program of the suite uses them.
    if (l.lbStyle != BS_SOLID && l.lbStyle != BS_NULL && l.lbStyle != BS_PATTERN)
        return nullptr;
    if (l.lbStyle == BS_PATTERN) {
        auto* b = object_of<Bitmap>(reinterpret_cast<HGDIOBJ>(l.lbHatch));
        if (!b)
            return nullptr;
        auto brush = std::make_unique<Brush>(l);
        brush->set_pattern(b->surface(), b->is_monochrome());
        return static_cast<HBRUSH>(core::handles().add(std::move(brush)));
    }
    l.lbColor &= 0xffffff;
    return static_cast<HBRUSH>(add_object<Brush>(l));
}

}

}

using namespace gdi;

HGDIOBJ WINAPI GetStockObject(int index)
{
    return stock_object(index);
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    return create_brush({ BS_SOLID, color, 0 });
}

HBRUSH WINAPI CreatePatternBrush(HBITMAP bitmap)
{
    return create_brush({ BS_PATTERN, 0, reinterpret_cast<ULONG_PTR>(bitmap) });
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush)
{
    return brush ? create_brush(*brush) : nullptr;
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME)
        return nullptr;
    LOGPEN log { UINT(style), { width < 0 ? 0 : width, 0 }, color & 0xffffff };
    return static_cast<HPEN>(core::handles().add(std::make_unique<Pen>(log)));
}

BOOL WINAPI DeleteObject(HGDIOBJ object)
{
    auto* o = gdi_object_of(object);
    if (!o)
        return FALSE;
    if (o->is_stock())
        return TRUE;
    if (o->selection_count() > 0)
        return FALSE;
    core::handles().remove(object);
    return TRUE;
}

DWORD WINAPI GetObjectType(HGDIOBJ object)
{
    core::Object* o = core::handles().get(object);
    if (!o)
        return 0;
    switch (o->kind()) {
    case core::ObjectKind::Bitmap:
        return OBJ_BITMAP;
    case core::ObjectKind::Brush:
        return OBJ_BRUSH;
    case core::ObjectKind::Pen:
        return OBJ_PEN;
    case core::ObjectKind::Font:
        return OBJ_FONT;
    case core::ObjectKind::DeviceContext:
        return static_cast<DeviceContext*>(o)->type() == DeviceContext::Type::Memory ? OBJ_MEMDC : OBJ_DC;
    default:
        return 0;
    }
}

namespace {

template<typename T>
int copy_out(const T& value, int size, void* buffer)
{
    if (!buffer)
        return int(sizeof(T));
    if (size <= 0)
        return 0;
    size_t n = std::min(size_t(size), sizeof(T));
    std::memcpy(buffer, &value, n);
    return int(n);
}

}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer)
{
    auto* o = gdi_object_of(object);
    if (!o)
        return 0;
    switch (o->kind()) {
    case core::ObjectKind::Bitmap: {
        auto* b = static_cast<Bitmap*>(o);
        BITMAP bm {};
        bm.bmWidth = b->width();
        bm.bmHeight = b->height();
        bm.bmWidthBytes = ((b->width() * b->bits_per_pixel() + 15) / 16) * 2;
        bm.bmPlanes = 1;
        bm.bmBitsPixel = WORD(b->bits_per_pixel());
        return copy_out(bm, size, buffer);
    }
    case core::ObjectKind::Brush:
        return copy_out(static_cast<Brush*>(o)->log(), size, buffer);
    case core::ObjectKind::Pen:
        return copy_out(static_cast<Pen*>(o)->log(), size, buffer);
    case core::ObjectKind::Font:
        return copy_out(static_cast<Font*>(o)->log(), size, buffer);
    default:
        return 0;
    }
}
