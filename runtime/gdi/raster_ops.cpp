// Rows of ternary raster operations, with fast paths for the operations programs use most.
#include "gdi/raster_ops.h"
#include <algorithm>
#include <cstring>

namespace gdi {

void apply_rop_row(uint8_t index, uint32_t* dst, const uint32_t* src, const uint32_t* pat, int count)
{
    switch (index) {
    case 0xcc: // SRCCOPY
        std::memmove(dst, src, size_t(count) * sizeof(uint32_t));
        return;
    case 0x88: // SRCAND
        for (int i = 0; i < count; ++i)
            dst[i] &= src[i];
        return;
    case 0xee: // SRCPAINT
        for (int i = 0; i < count; ++i)
            dst[i] |= src[i];
        return;
    case 0x66: // SRCINVERT
        for (int i = 0; i < count; ++i)
            dst[i] ^= src[i];
        return;
    case 0xf0: // PATCOPY
        std::memcpy(dst, pat, size_t(count) * sizeof(uint32_t));
        return;
    case 0x00: // BLACKNESS
        std::fill(dst, dst + count, 0u);
        return;
    case 0xff: // WHITENESS
        std::fill(dst, dst + count, 0xffffffu);
        return;
    case 0x55: // DSTINVERT
        for (int i = 0; i < count; ++i)
            dst[i] = ~dst[i] & 0xffffff;
        return;
    case 0x5a: // PATINVERT
        for (int i = 0; i < count; ++i)
            dst[i] ^= pat[i];
        return;
    case 0xaa: // the destination unchanged
        return;
    default:
        break;
    }
    for (int i = 0; i < count; ++i)
        dst[i] = rop3(index, pat ? pat[i] : 0, src ? src[i] : 0, dst[i]);
}

}
