// The ternary raster operations: the general function against hand-computed truth, and the fast paths against it.
#include "gdi/raster_ops.h"
#include "gdi_test.h"

using gdi::rop3;

namespace {

// With P = 11110000, S = 11001100 and D = 10101010 every combination of bits appears once, so
// the result of any operation is its own index byte.
TEST(RasterOps, GeneralFunctionIsTheTruthTableOfTheIndex)
{
    for (int index = 0; index < 256; ++index)
        EXPECT_EQ(rop3(uint8_t(index), 0xf0f0f0, 0xcccccc, 0xaaaaaa), uint32_t(index) * 0x010101u) << index;
}

TEST(RasterOps, NamedOperationsMatchTheirFormulas)
{
    struct Case {
        DWORD rop;
        uint32_t (*truth)(uint32_t p, uint32_t s, uint32_t d);
    };
    static const Case cases[] = {
        { SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; } },
        { SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; } },
        { SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; } },
        { SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; } },
        { SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; } },
        { NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; } },
        { NOTSRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return ~(s | d); } },
        { MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; } },
        { MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; } },
        { PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; } },
        { PATPAINT, [](uint32_t p, uint32_t s, uint32_t d) { return p | ~s | d; } },
        { PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; } },
        { DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; } },
        { BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; } },
        { WHITENESS, [](uint32_t, uint32_t, uint32_t) { return ~0u; } },
        { 0x00E20746, [](uint32_t p, uint32_t s, uint32_t d) { return (s & p) | (~s & d); } }, // DSPDxax
        { 0x00B8074A, [](uint32_t p, uint32_t s, uint32_t d) { return (s & d) | (~s & p); } }, // PSDPxax
        { 0x00960169, [](uint32_t p, uint32_t s, uint32_t d) { return p ^ s ^ d; } },          // DPSxx
        { 0x00010289, [](uint32_t p, uint32_t s, uint32_t d) { return ~(p | s | d); } },       // DPSoon
        { 0x008003E9, [](uint32_t p, uint32_t s, uint32_t d) { return p & s & d; } },          // DPSaa
    };
    const uint32_t values[][3] = { { 0x123456, 0xabcdef, 0x0f0f0f }, { 0xff0000, 0x00ff00, 0x0000ff }, { 0xffffff, 0, 0x808080 } };
    for (const Case& c : cases)
        for (auto& v : values)
            EXPECT_EQ(rop3(gdi::rop_index(c.rop), v[0], v[1], v[2]), c.truth(v[0], v[1], v[2]) & 0xffffff) << std::hex << c.rop;
}

TEST(RasterOps, FastPathsAgreeWithTheGeneralFunction)
{
    const uint32_t pat[4] = { 0xf0f0f0, 0x123456, 0, 0xffffff };
    const uint32_t src[4] = { 0xcccccc, 0xabcdef, 0xffffff, 0 };
    const uint32_t dst0[4] = { 0xaaaaaa, 0x0f0f0f, 0x808080, 0x7f7f7f };
    for (int index = 0; index < 256; ++index) {
        uint32_t dst[4] = { dst0[0], dst0[1], dst0[2], dst0[3] };
        gdi::apply_rop_row(uint8_t(index), dst, src, pat, 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(dst[i], rop3(uint8_t(index), pat[i], src[i], dst0[i])) << index << " " << i;
    }
}

TEST(RasterOps, WhatAnOperationReads)
{
    EXPECT_TRUE(gdi::rop_uses_source(gdi::rop_index(SRCCOPY)));
    EXPECT_FALSE(gdi::rop_uses_source(gdi::rop_index(PATCOPY)));
    EXPECT_FALSE(gdi::rop_uses_source(gdi::rop_index(DSTINVERT)));
    EXPECT_TRUE(gdi::rop_uses_pattern(gdi::rop_index(MERGECOPY)));
    EXPECT_FALSE(gdi::rop_uses_pattern(gdi::rop_index(SRCAND)));
    EXPECT_FALSE(gdi::rop_uses_destination(gdi::rop_index(SRCCOPY)));
    EXPECT_TRUE(gdi::rop_uses_destination(gdi::rop_index(SRCPAINT)));
}

TEST(RasterOps, BinaryOperationsOfPens)
{
    EXPECT_EQ(gdi::rop2(R2_COPYPEN, 0x123456, 0xabcdef), 0x123456u);
    EXPECT_EQ(gdi::rop2(R2_XORPEN, 0xff00ff, 0x0f0f0f), 0xf00ff0u);
    EXPECT_EQ(gdi::rop2(R2_NOT, 0x123456, 0x00ff00), 0xff00ffu);
    EXPECT_EQ(gdi::rop2(R2_NOP, 0x123456, 0xabcdef), 0xabcdefu);
    EXPECT_EQ(gdi::rop2(R2_MASKPEN, 0xff0000, 0xf0f0f0), 0xf00000u);
    EXPECT_EQ(gdi::rop2(R2_BLACK, 0x123456, 0xabcdef), 0u);
    EXPECT_EQ(gdi::rop2(R2_WHITE, 0x123456, 0xabcdef), 0xffffffu);
}

}
