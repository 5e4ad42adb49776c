// Device-dependent bitmaps: CreateBitmap, CreateCompatibleBitmap and bitmap resources.
#include "core/settings.h"
#include "gdi/dc.h"
#include "gdi/dib.h"
#include "kernel/resources.h"
#include <cstring>

namespace gdi {

int screen_bits()
{
    int bits = core::settings().screen_bits;
    return bits > 0 ? bits : 32;
}

HBITMAP bitmap_from_packed_dib(std::span<const uint8_t> dib)
{
    auto format = parse_dib(dib, DIB_RGB_COLORS);
    if (!format)
        return nullptr;
    // Monochrome resources become monochrome bitmaps, so they take the colours of the DC they are drawn on.
    bool monochrome = format->bits_per_pixel == 1;
    HBITMAP handle = create_bitmap(format->width, format->height, monochrome, screen_bits());
    auto* bitmap = object_of<Bitmap>(handle);
    if (!bitmap)
        return nullptr;
    if (!decode_dib(*format, dib.subspan(format->info_size), format->height, bitmap->surface())) {
        core::handles().remove(handle);
        return nullptr;
    }
    if (monochrome)
        for (uint32_t& p : bitmap->surface().pixels())
            p = nearest_mono(p);
    return handle;
}

}

using namespace gdi;

HBITMAP WINAPI CreateCompatibleBitmap(HDC hdc, int width, int height)
{
    auto* dc = hdc ? dc_of(hdc) : nullptr;
    if (hdc && !dc)
        return nullptr;
    if (width == 0 || height == 0)
        return create_bitmap(1, 1, true, 1);
    return create_bitmap(width, height, dc && dc->is_monochrome(), screen_bits());
}

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bits_per_pixel, const void* bits)
{
    if (width == 0 || height == 0)
        return create_bitmap(1, 1, true, 1);
    UINT depth = planes * bits_per_pixel;
    if (planes == 0 || depth == 0 || depth > 32)
        return nullptr;
    bool monochrome = depth == 1;
    HBITMAP handle = create_bitmap(width, height, monochrome, int(depth));
    auto* bitmap = object_of<Bitmap>(handle);
    if (!bitmap || !bits)
        return handle;
    // Rows of device-dependent bits are padded to 16 bits.
    size_t stride = ((size_t(width) * depth + 15) / 16) * 2;
    auto* in = static_cast<const uint8_t*>(bits);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = in + size_t(y) * stride;
        uint32_t* out = bitmap->surface().row(y);
        for (int x = 0; x < width; ++x) {
            switch (depth) {
            case 1:
                out[x] = (row[x >> 3] >> (7 - (x & 7))) & 1 ? mono_white : mono_black;
                break;
            case 16: {
                uint32_t v = uint32_t(row[2 * x] | (row[2 * x + 1] << 8));
                out[x] = ((((v >> 10) & 0x1f) * 255 / 31) << 16) | ((((v >> 5) & 0x1f) * 255 / 31) << 8) | ((v & 0x1f) * 255 / 31);
                break;
            }
            case 24:
                out[x] = (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
                break;
            case 32: {
                uint32_t v;
                std::memcpy(&v, row + 4 * x, 4);
                out[x] = v & 0xffffff;
                break;
            }
            default:
                // Palette depths carry no colours of their own; their bits are left black.
                break;
            }
        }
    }
    return handle;
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE instance, LPCSTR name)
{
    // Without a module Win32 offers only the system's own bitmaps (OBM_*), which the runtime has none of;
    // the program's bitmaps need its instance.
    if (!instance) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    auto bytes = kernel::resource_bytes(instance, RT_BITMAP, name);
    if (!bytes)
        return nullptr;
    return bitmap_from_packed_dib(*bytes);
}
