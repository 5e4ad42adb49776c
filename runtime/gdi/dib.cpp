// Device-independent bitmaps: header checks, pixel decoding (also RLE) and encoding.
#include "gdi/dib.h"
#include "gdi/objects.h"
#include <algorithm>
#include <cstring>

namespace gdi {

namespace {

uint32_t le32(std::span<const uint8_t> b, size_t at)
{
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

uint16_t le16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

constexpr size_t core_header_size = 12;
constexpr size_t info_header_size = 40;
constexpr size_t largest_header_size = 124;

// The twenty colours of the default palette, which DIB_PAL_COLORS indexes.
constexpr uint32_t default_palette[20] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0, 0xc0dcc0, 0xa6caf0,
    0xfffbf0, 0xa0a0a4, 0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff,
};

bool valid_depth(int bpp) { return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; }

// Where the fields of a header lie; shared by the span check and the by-pointer size.
struct Layout {
    bool core { false };
    size_t header { 0 };
    int64_t width { 0 };
    int64_t height { 0 };
    int bpp { 0 };
    uint32_t compression { BI_RGB };
    uint32_t size_image { 0 };
    uint32_t colors_used { 0 };
    size_t masks_at { 0 };  // 0: no masks stored
    size_t table_at { 0 };
    size_t table_count { 0 };
    size_t entry_size { 4 };
    size_t info_size { 0 };
};

// Reads the header from at least the first 40 (or 12) bytes of `b`.
std::optional<Layout> layout_of(std::span<const uint8_t> b, UINT usage)
{
    if (b.size() < 4)
        return std::nullopt;
    Layout l;
    l.header = le32(b, 0);
    if (l.header == core_header_size) {
        if (b.size() < core_header_size)
            return std::nullopt;
        l.core = true;
        l.width = le16(b, 4);
        l.height = le16(b, 6);
        l.bpp = le16(b, 10);
        l.entry_size = 3;
    } else if (l.header >= info_header_size && l.header <= largest_header_size) {
        if (b.size() < info_header_size)
            return std::nullopt;
        l.width = int32_t(le32(b, 4));
        l.height = int32_t(le32(b, 8));
        l.bpp = le16(b, 14);
        l.compression = le32(b, 16);
        l.size_image = le32(b, 20);
        l.colors_used = le32(b, 32);
    } else {
        return std::nullopt;
    }
    if (usage == DIB_PAL_COLORS)
        l.entry_size = 2;
    else if (usage != DIB_RGB_COLORS)
        return std::nullopt;
    if (!valid_depth(l.bpp))
        return std::nullopt;
    size_t after = l.header;
    if (l.compression == BI_BITFIELDS) {
        if (l.bpp != 16 && l.bpp != 32)
            return std::nullopt;
        if (l.header >= info_header_size + 12) {
            l.masks_at = info_header_size;
        } else {
            l.masks_at = l.header;
            after += 12;
        }
    } else if (l.compression == BI_RLE8) {
        if (l.bpp != 8)
            return std::nullopt;
    } else if (l.compression == BI_RLE4) {
        if (l.bpp != 4)
            return std::nullopt;
    } else if (l.compression != BI_RGB) {
        return std::nullopt;
    }
    l.table_at = after;
    if (l.bpp <= 8) {
        size_t full = size_t(1) << l.bpp;
        l.table_count = l.colors_used && l.colors_used < full ? l.colors_used : full;
    }
    l.info_size = l.table_at + l.table_count * l.entry_size;
    return l;
}

}

size_t dib_info_size(const void* info, UINT usage)
{
    if (!info)
        return 0;
    // The header's own size field says how much of it there is to read.
    auto* bytes = static_cast<const uint8_t*>(info);
    uint32_t header = le32(std::span(bytes, 4), 0);
    if (header != core_header_size && (header < info_header_size || header > largest_header_size))
        return 0;
    auto l = layout_of(std::span(bytes, header), usage);
    return l ? l->info_size : 0;
}

std::optional<std::pair<int, int>> dib_dimensions(std::span<const uint8_t> header)
{
    auto l = layout_of(header, DIB_RGB_COLORS);
    if (!l || l->width <= 0 || l->height == 0 || l->height == INT32_MIN)
        return std::nullopt;
    if (!bitmap_size_acceptable(l->width, l->height < 0 ? -l->height : l->height))
        return std::nullopt;
    return std::pair { int(l->width), int(l->height) };
}

std::optional<DibFormat> parse_dib(std::span<const uint8_t> info, UINT usage)
{
    auto l = layout_of(info, usage);
    if (!l || info.size() < l->info_size)
        return std::nullopt;
    if (l->width <= 0 || l->height == 0)
        return std::nullopt;
    int64_t height = l->height < 0 ? -l->height : l->height;
    if (!bitmap_size_acceptable(l->width, height))
        return std::nullopt;
    bool top_down = l->height < 0;
    bool rle = l->compression == BI_RLE8 || l->compression == BI_RLE4;
    if (rle && top_down)
        return std::nullopt;

    DibFormat f;
    f.width = int(l->width);
    f.height = int(height);
    f.top_down = top_down;
    f.bits_per_pixel = l->bpp;
    f.compression = l->compression;
    f.stride = size_t((l->width * l->bpp + 31) / 32) * 4;
    f.info_size = l->info_size;
    if (rle) {
        if (l->size_image == 0)
            return std::nullopt;
        f.image_size = l->size_image;
    } else {
        f.image_size = f.stride * size_t(height);
        // A declared image size shorter than the rows means the pixel data behind it is short too.
        if (l->size_image != 0 && l->size_image < f.image_size)
            return std::nullopt;
    }
    if (l->bpp == 16) {
        f.masks[0] = 0x7c00;
        f.masks[1] = 0x03e0;
        f.masks[2] = 0x001f;
    } else if (l->bpp == 32) {
        f.masks[0] = 0xff0000;
        f.masks[1] = 0x00ff00;
        f.masks[2] = 0x0000ff;
    }
    if (l->masks_at) {
        for (int i = 0; i < 3; ++i)
            f.masks[i] = le32(info, l->masks_at + size_t(i) * 4);
    }
    f.colors.resize(l->table_count);
    for (size_t i = 0; i < l->table_count; ++i) {
        size_t at = l->table_at + i * l->entry_size;
        if (usage == DIB_PAL_COLORS) {
            uint16_t index = le16(info, at);
            f.colors[i] = index < 20 ? default_palette[index] : 0;
        } else {
            f.colors[i] = (uint32_t(info[at + 2]) << 16) | (uint32_t(info[at + 1]) << 8) | info[at];
        }
    }
    return f;
}

namespace {

// A colour channel of a bitfield pixel, scaled to 8 bits.
uint32_t channel(uint32_t value, uint32_t mask)
{
    if (!mask)
        return 0;
    int shift = __builtin_ctz(mask);
    uint32_t max = mask >> shift;
    uint32_t v = (value & mask) >> shift;
    return max == 255 ? v : (v * 255 + max / 2) / max;
}

uint32_t color_at(const DibFormat& f, unsigned index)
{
    return index < f.colors.size() ? f.colors[index] : 0;
}

void decode_row(const DibFormat& f, const uint8_t* in, uint32_t* out)
{
    int w = f.width;
    switch (f.bits_per_pixel) {
    case 1:
        for (int x = 0; x < w; ++x)
            out[x] = color_at(f, (in[x >> 3] >> (7 - (x & 7))) & 1);
        break;
    case 4:
        for (int x = 0; x < w; ++x)
            out[x] = color_at(f, (x & 1) ? in[x >> 1] & 0xf : in[x >> 1] >> 4);
        break;
    case 8:
        for (int x = 0; x < w; ++x)
            out[x] = color_at(f, in[x]);
        break;
    case 16:
        for (int x = 0; x < w; ++x) {
            uint32_t v = uint32_t(in[2 * x] | (in[2 * x + 1] << 8));
            out[x] = (channel(v, f.masks[0]) << 16) | (channel(v, f.masks[1]) << 8) | channel(v, f.masks[2]);
        }
        break;
    case 24:
        for (int x = 0; x < w; ++x)
            out[x] = (uint32_t(in[3 * x + 2]) << 16) | (uint32_t(in[3 * x + 1]) << 8) | in[3 * x];
        break;
    case 32:
        for (int x = 0; x < w; ++x) {
            uint32_t v;
            std::memcpy(&v, in + 4 * x, 4);
            if (f.compression == BI_BITFIELDS)
                out[x] = (channel(v, f.masks[0]) << 16) | (channel(v, f.masks[1]) << 8) | channel(v, f.masks[2]);
            else
                out[x] = v & 0xffffff;
        }
        break;
    }
}

// Run-length decoding; rows are counted from the bottom. Broken data stops the decoding and fails.
bool decode_rle(const DibFormat& f, std::span<const uint8_t> data, core::Surface& out)
{
    bool four = f.compression == BI_RLE4;
    int x = 0, y = 0;
    size_t pos = 0;
    auto put = [&](unsigned index) {
        if (x < f.width && y < f.height)
            out.set_pixel(x, f.height - 1 - y, color_at(f, index));
        ++x;
    };
    while (pos + 1 < data.size()) {
        uint8_t count = data[pos], value = data[pos + 1];
        pos += 2;
        if (count) {
            for (int i = 0; i < count; ++i)
                put(four ? ((i & 1) ? value & 0xf : value >> 4) : value);
            continue;
        }
        switch (value) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1:
            return true;
        case 2:
            if (pos + 1 >= data.size())
                return false;
            x += data[pos];
            y += data[pos + 1];
            pos += 2;
            break;
        default: {
            size_t bytes = four ? (size_t(value) + 1) / 2 : value;
            if (pos + bytes > data.size())
                return false;
            for (int i = 0; i < value; ++i)
                put(four ? ((i & 1) ? data[pos + size_t(i / 2)] & 0xf : data[pos + size_t(i / 2)] >> 4) : data[pos + size_t(i)]);
            pos += (bytes + 1) & ~size_t(1);
            break;
        }
        }
        if (y >= f.height)
            return true;
    }
    return true;
}

}

bool decode_dib(const DibFormat& f, std::span<const uint8_t> bits, int rows, core::Surface& out)
{
    if (rows < 0 || rows > f.height || out.width() != f.width || out.height() != rows)
        return false;
    if (f.compression == BI_RLE8 || f.compression == BI_RLE4) {
        if (rows != f.height || bits.size() < f.image_size)
            return false;
        std::fill(out.pixels().begin(), out.pixels().end(), 0u);
        return decode_rle(f, bits.first(f.image_size), out);
    }
    if (bits.size() / f.stride < size_t(rows))
        return false;
    for (int r = 0; r < rows; ++r)
        decode_row(f, bits.data() + size_t(r) * f.stride, out.row(f.top_down ? r : rows - 1 - r));
    return true;
}

int nearest_index(const std::vector<uint32_t>& table, uint32_t pixel)
{
    int best = 0;
    int64_t best_distance = INT64_MAX;
    int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
    for (size_t i = 0; i < table.size(); ++i) {
        uint32_t c = table[i];
        int dr = r - int((c >> 16) & 0xff), dg = g - int((c >> 8) & 0xff), db = b - int(c & 0xff);
        int64_t d = int64_t(dr) * dr + int64_t(dg) * dg + int64_t(db) * db;
        if (d < best_distance) {
            best_distance = d;
            best = int(i);
            if (d == 0)
                break;
        }
    }
    return best;
}

void encode_rows(const core::Surface& src, int top, int rows, const DibFormat& f, bool bottom_up, uint8_t* out)
{
    int w = std::min(f.width, src.width());
    // Pictures hold long runs of one colour, so the last answer is kept.
    uint32_t last_pixel = 0xffffffff;
    int last_index = 0;
    auto index_of = [&](uint32_t p) {
        if (p != last_pixel) {
            last_pixel = p;
            last_index = nearest_index(f.colors, p);
        }
        return last_index;
    };
    for (int r = 0; r < rows; ++r) {
        int sy = bottom_up ? top + rows - 1 - r : top + r;
        uint8_t* o = out + size_t(r) * f.stride;
        std::memset(o, 0, f.stride);
        if (sy < 0 || sy >= src.height())
            continue;
        const uint32_t* in = src.row(sy);
        switch (f.bits_per_pixel) {
        case 1:
            for (int x = 0; x < w; ++x)
                o[x >> 3] |= uint8_t((index_of(in[x]) & 1) << (7 - (x & 7)));
            break;
        case 4:
            for (int x = 0; x < w; ++x)
                o[x >> 1] |= uint8_t((index_of(in[x]) & 0xf) << ((x & 1) ? 0 : 4));
            break;
        case 8:
            for (int x = 0; x < w; ++x)
                o[x] = uint8_t(index_of(in[x]));
            break;
        case 16:
            for (int x = 0; x < w; ++x) {
                uint32_t p = in[x];
                uint16_t v = uint16_t((((p >> 19) & 0x1f) << 10) | (((p >> 11) & 0x1f) << 5) | ((p >> 3) & 0x1f));
                o[2 * x] = uint8_t(v);
                o[2 * x + 1] = uint8_t(v >> 8);
            }
            break;
        case 24:
            for (int x = 0; x < w; ++x) {
                o[3 * x] = uint8_t(in[x]);
                o[3 * x + 1] = uint8_t(in[x] >> 8);
                o[3 * x + 2] = uint8_t(in[x] >> 16);
            }
            break;
        case 32:
            for (int x = 0; x < w; ++x) {
                uint32_t v = in[x] & 0xffffff;
                std::memcpy(o + 4 * x, &v, 4);
            }
            break;
        }
    }
}

}
