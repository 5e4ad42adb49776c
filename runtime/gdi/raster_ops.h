// Raster operations: the 256 ternary operations of blits and the 16 binary ones of pens.
#pragma once

#include <cstdint>

namespace gdi {

// The index byte of a ternary raster operation code is its truth table: bit (P * 4 + S * 2 + D)
// holds the result for pattern bit P, source bit S and destination bit D.
constexpr uint8_t rop_index(uint32_t rop) { return uint8_t(rop >> 16); }

inline uint32_t rop3(uint8_t index, uint32_t p, uint32_t s, uint32_t d)
{
    uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!((index >> i) & 1))
            continue;
        result |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return result & 0xffffff;
}

constexpr bool rop_uses_source(uint8_t index) { return ((index >> 2) ^ index) & 0x33; }
constexpr bool rop_uses_pattern(uint8_t index) { return ((index >> 4) ^ index) & 0x0f; }
constexpr bool rop_uses_destination(uint8_t index) { return ((index >> 1) ^ index) & 0x55; }

// A binary raster operation (R2_BLACK 1 .. R2_WHITE 16): bit (P * 2 + D) of mode - 1 is the result.
inline uint32_t rop2(int mode, uint32_t pen, uint32_t d)
{
    unsigned table = unsigned(mode - 1) & 0xf;
    uint32_t result = 0;
    for (int i = 0; i < 4; ++i) {
        if (!((table >> i) & 1))
            continue;
        result |= ((i & 2) ? pen : ~pen) & ((i & 1) ? d : ~d);
    }
    return result & 0xffffff;
}

// One row of a ternary operation; `src` and `pat` may be null when the operation does not use them.
void apply_rop_row(uint8_t index, uint32_t* dst, const uint32_t* src, const uint32_t* pat, int count);

}
