// Device-independent bitmaps: reading their headers and pixels safely, and writing them.
#pragma once

#include "core/surface.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>
#include <windows.h>

namespace gdi {

class DeviceContext;

struct DibFormat {
    int width { 0 };
    int height { 0 }; // always positive; see top_down
    bool top_down { false };
    int bits_per_pixel { 0 };
    uint32_t compression { BI_RGB };
    std::vector<uint32_t> colors; // the colour table as pixels
    uint32_t masks[3] { 0, 0, 0 }; // 16 and 32 bits per pixel: red, green, blue
    size_t stride { 0 };           // bytes per row of uncompressed pixels
    size_t image_size { 0 };       // bytes of pixel data that decoding reads
    size_t info_size { 0 };        // bytes of header, masks and colour table
};

// Reads a BITMAPINFO (or BITMAPCOREHEADER) held in `info`; nullopt for anything hostile or
// unsupported: sizes out of range, a colour table past the end of `info`, a declared image size
// shorter than its rows.
std::optional<DibFormat> parse_dib(std::span<const uint8_t> info, UINT usage);

// The bytes a BITMAPINFO given by pointer occupies (header, masks and colour table), as its
// header declares them; 0 when the header itself is unusable.
size_t dib_info_size(const void* info, UINT usage);

// The width and height (negative: top-down) a header declares, without looking further.
std::optional<std::pair<int, int>> dib_dimensions(std::span<const uint8_t> header);

// Decodes `rows` rows of pixel data into `out` (width x rows, top row first in the picture's
// order); nullopt-like false when `bits` is shorter than the rows need or compressed data is broken.
bool decode_dib(const DibFormat& format, std::span<const uint8_t> bits, int rows, core::Surface& out);

// Encodes `rows` rows of `src` starting at its top row `top` as DIB rows of `format` (each row
// of `src` in turn, the caller choosing the order); table formats take each pixel's nearest colour.
void encode_rows(const core::Surface& src, int top, int rows, const DibFormat& format, bool bottom_up, uint8_t* out);

// The index of the table colour nearest to `pixel` (squared RGB distance; ties to the lower index).
int nearest_index(const std::vector<uint32_t>& table, uint32_t pixel);

// A bitmap compatible with `hdc` made from a DIB, as CreateDIBitmap with these spans.
HBITMAP create_dib_bitmap(HDC hdc, std::span<const uint8_t> header, DWORD init, std::span<const uint8_t> info,
                          std::span<const uint8_t> bits, UINT usage);

// A DIB resource (header, colour table, pixels) as a bitmap: monochrome when it has 1 bit per pixel.
HBITMAP bitmap_from_packed_dib(std::span<const uint8_t> dib);

}
