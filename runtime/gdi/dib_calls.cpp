// The DIB calls: CreateDIBitmap, GetDIBits, SetDIBits, StretchDIBits and SetDIBitsToDevice.
#include "gdi/blit.h"
#include "gdi/dib.h"
#include <cstring>

namespace gdi {

namespace {

void to_mono(core::Surface& s)
{
    for (uint32_t& p : s.pixels())
        p = nearest_mono(p);
}

// Copies the top-left overlap of `from` into `to`.
void copy_overlap(const core::Surface& from, core::Surface& to)
{
    int w = std::min(from.width(), to.width()), h = std::min(from.height(), to.height());
    for (int y = 0; y < h; ++y)
        std::memcpy(to.row(y), from.row(y), size_t(w) * sizeof(uint32_t));
}

}

HBITMAP create_dib_bitmap(HDC hdc, std::span<const uint8_t> header, DWORD init, std::span<const uint8_t> info,
                          std::span<const uint8_t> bits, UINT usage)
{
    auto* dc = hdc ? dc_of(hdc) : nullptr;
    if (hdc && !dc)
        return nullptr;
    auto size = dib_dimensions(header);
    if (!size)
        return nullptr;
    int width = size->first, height = std::abs(size->second);
    // A bitmap compatible with a memory DC that still holds its monochrome default is monochrome.
    bool monochrome = dc && dc->is_monochrome();
    std::optional<DibFormat> format;
    if ((init & CBM_INIT) && bits.data()) {
        format = parse_dib(info, usage);
        if (!format || bits.size() < format->image_size)
            return nullptr;
    }
    HBITMAP handle = create_bitmap(width, height, monochrome, screen_bits());
    auto* bitmap = object_of<Bitmap>(handle);
    if (!bitmap || !format)
        return handle;
    core::Surface decoded(format->width, format->height);
    if (!decode_dib(*format, bits, format->height, decoded)) {
        core::handles().remove(handle);
        return nullptr;
    }
    if (monochrome)
        to_mono(decoded);
    copy_overlap(decoded, bitmap->surface());
    return handle;
}

namespace {

std::span<const uint8_t> info_span(const void* info, UINT usage)
{
    size_t n = dib_info_size(info, usage);
    return n ? std::span(static_cast<const uint8_t*>(info), n) : std::span<const uint8_t>();
}

// The format and pixel bytes of a DIB given by pointers, as much as its header declares.
std::optional<std::pair<DibFormat, std::span<const uint8_t>>> dib_of(const void* bits, const BITMAPINFO* info, UINT usage)
{
    if (!bits || !info)
        return std::nullopt;
    auto format = parse_dib(info_span(info, usage), usage);
    if (!format)
        return std::nullopt;
    return std::pair { *format, std::span(static_cast<const uint8_t*>(bits), format->image_size) };
}

// The whole picture of a DIB, top row first.
std::optional<core::Surface> decode_whole(const DibFormat& format, std::span<const uint8_t> bits)
{
    core::Surface s(format.width, format.height);
    if (!decode_dib(format, bits, format.height, s))
        return std::nullopt;
    return s;
}

// Scan lines start .. start + lines of a DIB, decoded with the top one first, and the row they begin
// at in the picture's top-down rows. A compressed picture can only be decoded whole.
struct Band {
    core::Surface pixels;
    int count { 0 };
    int top { 0 };
};

std::optional<Band> decode_band(const DibFormat& format, std::span<const uint8_t> data, UINT start, UINT lines)
{
    if (start >= UINT(format.height))
        return std::nullopt;
    Band band;
    band.count = int(std::min<UINT>(lines, UINT(format.height) - start));
    if (format.compression != BI_RGB && format.compression != BI_BITFIELDS)
        band.count = format.height;
    band.pixels = core::Surface(format.width, band.count);
    if (!decode_dib(format, data, band.count, band.pixels))
        return std::nullopt;
    band.top = format.top_down ? int(start) : format.height - int(start) - band.count;
    return band;
}

}

}

using namespace gdi;

HBITMAP WINAPI CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                              const BITMAPINFO* info, UINT usage)
{
    if (!header)
        return nullptr;
    std::span<const uint8_t> header_bytes(reinterpret_cast<const uint8_t*>(header),
        header->biSize == 12 ? size_t(12) : sizeof(BITMAPINFOHEADER));
    std::span<const uint8_t> info_bytes, bit_bytes;
    if ((init & CBM_INIT) && bits) {
        info_bytes = info_span(info, usage);
        auto format = parse_dib(info_bytes, usage);
        if (!format)
            return nullptr;
        bit_bytes = std::span(static_cast<const uint8_t*>(bits), format->image_size);
    }
    return create_dib_bitmap(hdc, header_bytes, init, info_bytes, bit_bytes, usage);
}

HBITMAP WINAPI CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset)
{
    // Bitmaps whose pixels a program writes directly are not offered; no program of the suite asks for them.
    if (bits)
        *bits = nullptr;
    return nullptr;
}

int WINAPI GetDIBits(HDC hdc, HBITMAP hbitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage)
{
    auto* bitmap = object_of<Bitmap>(hbitmap);
    if (!bitmap || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits) {
        // The query: the caller learns the size and depth of the bitmap.
        if (h.biBitCount == 0) {
            h.biWidth = bitmap->width();
            h.biHeight = bitmap->height();
            h.biPlanes = 1;
            h.biBitCount = WORD(bitmap->bits_per_pixel() > 24 ? 32 : bitmap->bits_per_pixel());
            h.biCompression = BI_RGB;
        }
        size_t stride = size_t((int64_t(std::abs(h.biWidth)) * h.biBitCount + 31) / 32) * 4;
        h.biSizeImage = DWORD(stride * size_t(std::abs(h.biHeight)));
        return bitmap->height();
    }
    if (h.biWidth <= 0 || h.biHeight == 0 || !(h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 ||
            h.biBitCount == 16 || h.biBitCount == 24 || h.biBitCount == 32) || h.biCompression != BI_RGB)
        return 0;
    DibFormat f;
    f.width = h.biWidth;
    bool bottom_up = h.biHeight > 0;
    f.height = std::abs(h.biHeight);
    f.bits_per_pixel = h.biBitCount;
    f.stride = size_t((int64_t(f.width) * f.bits_per_pixel + 31) / 32) * 4;
    if (f.bits_per_pixel <= 8) {
        size_t count = size_t(1) << f.bits_per_pixel;
        if (h.biClrUsed && h.biClrUsed < count)
            count = h.biClrUsed;
        f.colors.resize(count);
        for (size_t i = 0; i < count; ++i) {
            const RGBQUAD& q = info->bmiColors[i];
            f.colors[i] = (uint32_t(q.rgbRed) << 16) | (uint32_t(q.rgbGreen) << 8) | q.rgbBlue;
        }
    }
    // Scan lines are counted in the DIB's order: from the bottom for a bottom-up DIB.
    int height = std::min(f.height, bitmap->height());
    if (start >= UINT(height))
        return 0;
    int count = int(std::min<UINT>(lines, UINT(height) - start));
    int top = bottom_up ? height - int(start) - count : int(start);
    encode_rows(bitmap->surface(), top, count, f, bottom_up, static_cast<uint8_t*>(bits));
    if (h.biSizeImage == 0)
        h.biSizeImage = DWORD(f.stride * size_t(f.height));
    return count;
}

int WINAPI SetDIBits(HDC hdc, HBITMAP hbitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto* bitmap = object_of<Bitmap>(hbitmap);
    auto dib = dib_of(bits, info, usage);
    if (!bitmap || !dib)
        return 0;
    auto& [format, data] = *dib;
    auto band = decode_band(format, data, start, lines);
    if (!band)
        return 0;
    if (bitmap->is_monochrome())
        to_mono(band->pixels);
    core::Surface& target = bitmap->surface();
    for (int y = 0; y < band->count; ++y) {
        int ty = band->top + y;
        if (ty < 0 || ty >= target.height())
            continue;
        std::memcpy(target.row(ty), band->pixels.row(y), size_t(std::min(format.width, target.width())) * sizeof(uint32_t));
    }
    return band->count;
}

int WINAPI StretchDIBits(HDC hdc, int x_dst, int y_dst, int width_dst, int height_dst, int x_src, int y_src,
                         int width_src, int height_src, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
{
    auto* dc = dc_of(hdc);
    auto dib = dib_of(bits, info, usage);
    if (!dc || !dib)
        return 0;
    auto& [format, data] = *dib;
    auto picture = decode_whole(format, data);
    if (!picture)
        return 0;
    // Source rows of a bottom-up DIB are counted from its bottom.
    int rows = std::abs(height_src);
    int top = format.top_down ? y_src : format.height - y_src - rows;
    int sy = height_src < 0 ? top + rows : top;
    BlitSource source;
    source.surface = &*picture;
    source.by_nearness = true;
    if (!stretch(*dc, x_dst, y_dst, width_dst, height_dst, source, x_src, sy, width_src, height_src, rop))
        return 0;
    return rows;
}

int WINAPI SetDIBitsToDevice(HDC hdc, int x_dst, int y_dst, DWORD width, DWORD height, int x_src, int y_src,
                             UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    auto* dc = dc_of(hdc);
    auto dib = dib_of(bits, info, usage);
    if (!dc || !dib)
        return 0;
    auto& [format, data] = *dib;
    auto decoded = decode_band(format, data, start, lines);
    if (!decoded)
        return 0;
    const core::Surface& band = decoded->pixels;
    int count = decoded->count;
    int band_top = decoded->top;
    int h = int(std::min<DWORD>(height, DWORD(format.height)));
    int w = int(std::min<DWORD>(width, DWORD(format.width)));
    int src_top = format.top_down ? y_src : format.height - y_src - h;
    core::Rect wanted = core::Rect::from_size(x_src, src_top, w, h);
    core::Rect have = wanted.intersected(core::Rect::from_size(0, band_top, format.width, count));
    if (have.is_empty())
        return count;
    BlitSource source;
    source.surface = &band;
    source.by_nearness = true;
    core::Rect to = dc->to_surface(core::Rect::from_size(x_dst + (have.left - wanted.left), y_dst + (have.top - wanted.top),
        have.width(), have.height()));
    blit(*dc, to, &source, { have.left, have.top - band_top }, SRCCOPY);
    return count;
}
