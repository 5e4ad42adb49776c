// BitBlt and PatBlt: sprites, monochrome and colour conversion, overlapping copies, clipping, screen DCs.
#include "gdi/screen.h"
#include "gdi_test.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF sky = RGB(0, 128, 255);
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);

void fill(HDC dc, int x, int y, int w, int h, COLORREF c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            SetPixel(dc, i, j, c);
}

// A red 4 x 4 figure in the middle of an 8 x 8 sprite: the picture is black around it, the mask
// black under it and white around it. Drawn on sky, the figure shows and the sky stays around it.
TEST(Blit, SpriteMaskAndThenPicture)
{
    for (bool monochrome_mask : { false, true }) {
        Canvas scene(8, 8, sky);
        Canvas picture(8, 8, black);
        fill(picture.dc, 2, 2, 4, 4, red);
        Canvas mask(8, 8, white, monochrome_mask);
        fill(mask.dc, 2, 2, 4, 4, black);
        ASSERT_TRUE(BitBlt(scene.dc, 0, 0, 8, 8, mask.dc, 0, 0, SRCAND));
        ASSERT_TRUE(BitBlt(scene.dc, 0, 0, 8, 8, picture.dc, 0, 0, SRCPAINT));
        EXPECT_EQ(scene.at(3, 3), red) << monochrome_mask;
        EXPECT_EQ(scene.at(2, 5), red);
        EXPECT_EQ(scene.at(1, 1), sky);
        EXPECT_EQ(scene.at(6, 3), sky);
    }
}

// A monochrome source takes the destination's colours: 0 bits the text colour, 1 bits the background.
TEST(Blit, MonochromeSourceOnColour)
{
    Canvas bits(2, 1, black, true);
    SetPixel(bits.dc, 1, 0, white);
    Canvas target(2, 1, sky);
    SetTextColor(target.dc, red);
    SetBkColor(target.dc, green);
    BitBlt(target.dc, 0, 0, 2, 1, bits.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(target.at(0, 0), red);
    EXPECT_EQ(target.at(1, 0), green);
}

// On a monochrome destination the source DC's background colour becomes white, every other colour black.
TEST(Blit, ColourSourceOnMonochrome)
{
    Canvas picture(3, 1, sky);
    SetPixel(picture.dc, 1, 0, white);
    SetPixel(picture.dc, 2, 0, RGB(0, 128, 254));
    SetBkColor(picture.dc, sky);
    Canvas mask(3, 1, black, true);
    BitBlt(mask.dc, 0, 0, 3, 1, picture.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(mask.at(0, 0), white);
    EXPECT_EQ(mask.at(1, 0), black);
    EXPECT_EQ(mask.at(2, 0), black);
}

// A row 0 1 2 .. 7 copied one to the right within itself reads 0 0 1 .. 6.
TEST(Blit, OverlappingCopyWithinOneBitmap)
{
    Canvas c(8, 2);
    for (int x = 0; x < 8; ++x)
        SetPixel(c.dc, x, 0, RGB(x, 0, 0));
    BitBlt(c.dc, 1, 0, 7, 1, c.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.at(0, 0), RGB(0, 0, 0));
    for (int x = 1; x < 8; ++x)
        EXPECT_EQ(c.at(x, 0), RGB(x - 1, 0, 0)) << x;
    // And back to the left.
    BitBlt(c.dc, 0, 0, 7, 1, c.dc, 1, 0, SRCCOPY);
    EXPECT_EQ(c.at(6, 0), RGB(6, 0, 0));
}

TEST(Blit, ClippedToTheSourceAndTheDestination)
{
    Canvas source(4, 4, red);
    Canvas target(8, 8, sky);
    // Half of the source lies outside it: only the 2 x 2 that exists is copied.
    BitBlt(target.dc, 0, 0, 4, 4, source.dc, 2, 2, SRCCOPY);
    EXPECT_EQ(target.at(1, 1), red);
    EXPECT_EQ(target.at(2, 2), sky);
    // A clip rectangle of the destination limits a copy that reaches past the bitmap's edge too.
    SaveDC(target.dc);
    IntersectClipRect(target.dc, 5, 5, 7, 7);
    BitBlt(target.dc, 4, 4, 4, 4, source.dc, 0, 0, SRCCOPY);
    RECT box;
    EXPECT_EQ(GetClipBox(target.dc, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.bottom, 7);
    EXPECT_EQ(target.at(4, 4), CLR_INVALID);
    RestoreDC(target.dc, -1);
    EXPECT_EQ(target.at(4, 4), sky);
    EXPECT_EQ(target.at(5, 5), red);
    EXPECT_EQ(target.at(6, 6), red);
    EXPECT_EQ(target.at(7, 7), sky);
}

TEST(Blit, PatBltWithTheBrush)
{
    Canvas c(4, 4, sky);
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HGDIOBJ old = SelectObject(c.dc, yellow);
    EXPECT_TRUE(PatBlt(c.dc, 1, 1, 2, 2, PATCOPY));
    EXPECT_EQ(c.at(1, 1), RGB(255, 255, 0));
    EXPECT_EQ(c.at(3, 3), sky);
    // A negative width runs to the left of x.
    EXPECT_TRUE(PatBlt(c.dc, 1, 0, -1, 1, PATINVERT));
    EXPECT_EQ(c.at(0, 0), RGB(255, 127, 255));
    EXPECT_TRUE(PatBlt(c.dc, 3, 3, 1, 1, DSTINVERT));
    EXPECT_EQ(c.at(3, 3), RGB(255, 127, 0));
    EXPECT_TRUE(PatBlt(c.dc, 2, 3, 1, 1, BLACKNESS));
    EXPECT_EQ(c.at(2, 3), black);
    EXPECT_FALSE(PatBlt(c.dc, 0, 0, 1, 1, SRCCOPY)); // a source operation has no source here
    SelectObject(c.dc, old);
    DeleteObject(yellow);
}

TEST(Blit, PatternBrushIsTiledFromTheOrigin)
{
    Canvas tile(2, 1, black, true);
    SetPixel(tile.dc, 1, 0, white);
    HBRUSH brush = CreatePatternBrush(tile.bitmap);
    Canvas c(4, 1, sky);
    SetTextColor(c.dc, red);
    SetBkColor(c.dc, green);
    HGDIOBJ old = SelectObject(c.dc, brush);
    PatBlt(c.dc, 1, 0, 3, 1, PATCOPY);
    EXPECT_EQ(c.at(0, 0), sky);
    EXPECT_EQ(c.at(1, 0), green);
    EXPECT_EQ(c.at(2, 0), red);
    EXPECT_EQ(c.at(3, 0), green);
    SelectObject(c.dc, old);
    DeleteObject(brush);
}

// A screen DC draws only inside its region, relative to its origin, and reports what changed.
TEST(Blit, ScreenDcIsClippedAndReported)
{
    core::Region visible(core::Rect { 10, 10, 14, 14 });
    HDC screen = gdi::create_screen_dc({ 10, 10 }, visible);
    gdi_test::screen_changes().clear();
    PatBlt(screen, -2, -2, 20, 20, BLACKNESS);
    auto& s = gdi::screen_surface();
    EXPECT_EQ(s.pixel(10, 10), 0u);
    EXPECT_EQ(s.pixel(13, 13), 0u);
    EXPECT_NE(s.pixel(14, 14), 0u);
    EXPECT_NE(s.pixel(9, 9), 0u);
    ASSERT_EQ(gdi_test::screen_changes().size(), 1u);
    EXPECT_EQ(gdi_test::screen_changes()[0], (core::Rect { 10, 10, 14, 14 }));
    EXPECT_EQ(GetPixel(screen, 0, 0), black);
    EXPECT_EQ(GetPixel(screen, 5, 5), CLR_INVALID);
    gdi::set_screen_dc_geometry(screen, { 20, 20 }, core::Region(core::Rect { 20, 20, 30, 30 }));
    SetPixel(screen, 1, 1, red);
    EXPECT_EQ(s.pixel(21, 21), 0xff0000u);
    DeleteDC(screen);
}

}
