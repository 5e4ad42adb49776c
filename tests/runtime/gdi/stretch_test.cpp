// StretchBlt: shrinking in each stretch mode, enlarging, mirroring, the puzzle pieces' squeeze,
// and the direct pass held to the pixels of the plain way.
#include "gdi/blit.h"
#include "gdi/screen.h"
#include "gdi_test.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

// Four source columns red, green, blue, blue shrink to two: the first takes red and green, the
// second blue and blue. AND of red and green is black, OR yellow; deleting keeps the first.
TEST(Stretch, ShrinkingInEachMode)
{
    struct Case {
        int mode;
        COLORREF first;
    };
    const Case cases[] = {
        { BLACKONWHITE, RGB(0, 0, 0) },
        { WHITEONBLACK, RGB(255, 255, 0) },
        { COLORONCOLOR, red },
        { HALFTONE, RGB(128, 128, 0) },
    };
    for (const Case& c : cases) {
        Canvas source(4, 1);
        SetPixel(source.dc, 0, 0, red);
        SetPixel(source.dc, 1, 0, green);
        SetPixel(source.dc, 2, 0, blue);
        SetPixel(source.dc, 3, 0, blue);
        Canvas target(2, 1);
        SetStretchBltMode(target.dc, c.mode);
        ASSERT_TRUE(StretchBlt(target.dc, 0, 0, 2, 1, source.dc, 0, 0, 4, 1, SRCCOPY));
        EXPECT_EQ(target.at(0, 0), c.first) << c.mode;
        EXPECT_EQ(target.at(1, 0), blue) << c.mode;
    }
}

TEST(Stretch, DefaultModeKeepsBlackLines)
{
    Canvas source(1, 4);
    SetPixel(source.dc, 0, 1, RGB(0, 0, 0));
    Canvas target(1, 2);
    EXPECT_EQ(GetStretchBltMode(target.dc), BLACKONWHITE);
    StretchBlt(target.dc, 0, 0, 1, 2, source.dc, 0, 0, 1, 4, SRCCOPY);
    EXPECT_EQ(target.at(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(target.at(0, 1), RGB(255, 255, 255));
}

// A piece of 100 x 75 squeezed to 100 x 55: the columns stay, the top row survives, and the
// bottom row takes one of the last two source rows.
TEST(Stretch, PieceSqueezedToShortScreenHeight)
{
    Canvas piece(100, 75, RGB(0, 0, 0));
    for (int x = 0; x < 100; ++x) {
        SetPixel(piece.dc, x, 0, red);
        SetPixel(piece.dc, x, 73, blue);
        SetPixel(piece.dc, x, 74, blue);
    }
    SetPixel(piece.dc, 37, 30, green);
    Canvas board(100, 60, RGB(255, 255, 255));
    SetStretchBltMode(board.dc, COLORONCOLOR);
    StretchBlt(board.dc, 0, 0, 100, 55, piece.dc, 0, 0, 100, 75, SRCCOPY);
    EXPECT_EQ(board.at(50, 0), red);
    EXPECT_EQ(board.at(50, 54), blue);
    EXPECT_EQ(board.at(50, 55), RGB(255, 255, 255));
    EXPECT_EQ(board.at(37, 30 * 55 / 75), green);
}

TEST(Stretch, EnlargingRepeatsAndNegativeWidthMirrors)
{
    Canvas source(2, 1);
    SetPixel(source.dc, 0, 0, red);
    SetPixel(source.dc, 1, 0, blue);
    Canvas target(4, 1);
    StretchBlt(target.dc, 0, 0, 4, 1, source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(target.at(0, 0), red);
    EXPECT_EQ(target.at(1, 0), red);
    EXPECT_EQ(target.at(2, 0), blue);
    EXPECT_EQ(target.at(3, 0), blue);
    StretchBlt(target.dc, 2, 0, -2, 1, source.dc, 0, 0, 2, 1, SRCCOPY);
    EXPECT_EQ(target.at(0, 0), blue);
    EXPECT_EQ(target.at(1, 0), red);
}

TEST(Stretch, SameSizeIsAPlainBlitWithTheRop)
{
    Canvas source(2, 2, RGB(0, 0, 0));
    Canvas target(2, 2, green);
    StretchBlt(target.dc, 0, 0, 2, 2, source.dc, 0, 0, 2, 2, SRCPAINT);
    EXPECT_EQ(target.at(1, 1), green);
    StretchBlt(target.dc, 0, 0, 2, 2, source.dc, 0, 0, 2, 2, SRCAND);
    EXPECT_EQ(target.at(1, 1), RGB(0, 0, 0));
}

// Pixels that differ from their neighbours in every channel, so a wrong source pixel or a wrong
// fold (AND, OR, first) shows; a monochrome picture gets black and white the same way.
void fill_noise(Canvas& c, int width, int height, uint32_t seed, bool monochrome = false)
{
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            COLORREF colour = monochrome ? ((seed >> 28) & 1 ? RGB(255, 255, 255) : RGB(0, 0, 0)) : COLORREF(seed >> 8);
            SetPixel(c.dc, x, y, colour);
        }
}

using StretchPath = bool (*)(gdi::DeviceContext&, int, int, int, int, const gdi::BlitSource&, int, int, int, int, uint32_t);

struct StretchCase {
    const char* what;
    int x, y, width, height;             // destination, on a 24 x 20 bitmap
    int src_x, src_y, src_width, src_height; // source, on a 30 x 26 bitmap
    bool clip { false };                  // IntersectClipRect(3, 2, 17, 13) first
    bool monochrome_source { false };
    bool onto_itself { false };           // the source is the destination bitmap
    bool on_screen { false };             // the destination is a screen DC whose visible region is an L
};

const StretchCase stretch_cases[] = {
    { "rows squeezed, as a puzzle piece", 2, 1, 20, 13, 1, 2, 20, 19 },
    { "both shrunk by uneven steps", 0, 0, 11, 7, 0, 0, 29, 25 },
    { "both enlarged", 1, 1, 22, 17, 3, 4, 5, 6 },
    { "wider and shorter", 0, 3, 23, 5, 2, 0, 9, 26 },
    { "one column", 5, 0, 1, 19, 7, 0, 4, 26 },
    { "partly off the destination", -6, -4, 20, 15, 0, 0, 30, 26 },
    { "source partly outside its bitmap", 0, 0, 18, 12, 20, 17, 25, 20 },
    { "clipped", 0, 0, 24, 20, 0, 0, 30, 26, true },
    { "mirrored", 20, 0, -16, 14, 0, 0, 30, 26 },
    { "mirrored source rows", 0, 0, 16, 14, 0, 25, 30, -24 },
    { "monochrome source onto colour", 0, 0, 15, 13, 0, 0, 30, 26, false, true },
    { "onto its own bitmap", 4, 4, 10, 6, 0, 0, 20, 17, false, false, true },
    { "onto the screen through an L-shaped region", 1, 2, 21, 16, 0, 0, 30, 26, false, false, false, true },
};

// Runs one case on fresh bitmaps through `path`; returns the destination's pixels and the result.
std::vector<COLORREF> run_stretch(StretchPath path, const StretchCase& c, int mode, DWORD rop, bool& result)
{
    Canvas source(30, 26, RGB(255, 255, 255), c.monochrome_source);
    fill_noise(source, 30, 26, 7, c.monochrome_source);
    Canvas target(24, 20);
    fill_noise(target, 24, 20, 99);
    HDC dc = target.dc;
    const core::Point screen_origin { 100, 100 };
    if (c.on_screen) {
        auto& screen = gdi::screen_surface();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 24; ++x)
                screen.set_pixel(screen_origin.x + x, screen_origin.y + y, core::Surface::from_colorref(target.at(x, y)));
        core::Region visible(core::Rect { 100, 100, 110, 108 });
        visible.add(core::Rect { 106, 108, 124, 120 });
        dc = gdi::create_screen_dc(screen_origin, visible);
    }
    SetStretchBltMode(dc, mode);
    SetTextColor(dc, RGB(10, 200, 30));
    SetBkColor(dc, RGB(240, 20, 120));
    HBRUSH brush = CreateSolidBrush(RGB(0x5a, 0xc3, 0x3c));
    HGDIOBJ old = SelectObject(dc, brush);
    if (c.clip)
        IntersectClipRect(dc, 3, 2, 17, 13);
    gdi::DeviceContext& dst = *gdi::dc_of(dc);
    gdi::DeviceContext& src = *gdi::dc_of(c.onto_itself ? dc : source.dc);
    result = path(dst, c.x, c.y, c.width, c.height, gdi::source_of(src), c.src_x, c.src_y, c.src_width, c.src_height, rop);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x)
            pixels.push_back(c.on_screen ? GetPixel(dc, x, y) : target.at(x, y));
    SelectObject(dc, old);
    DeleteObject(brush);
    if (c.on_screen)
        DeleteDC(dc);
    return pixels;
}

TEST(Stretch, DirectPassGivesThePixelsOfThePlainWay)
{
    const int modes[] = { BLACKONWHITE, WHITEONBLACK, COLORONCOLOR, HALFTONE };
    const DWORD rops[] = { SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, MERGECOPY, 0x00E20746 /* DSPDxax */ };
    for (const StretchCase& c : stretch_cases)
        for (int mode : modes)
            for (DWORD rop : rops) {
                bool direct_result = false, general_result = false;
                auto direct = run_stretch(gdi::stretch, c, mode, rop, direct_result);
                auto general = run_stretch(gdi::stretch_general, c, mode, rop, general_result);
                EXPECT_EQ(direct_result, general_result) << c.what << " mode " << mode << " rop " << std::hex << rop;
                EXPECT_EQ(direct, general) << c.what << " mode " << mode << " rop " << std::hex << rop;
            }
}

}
