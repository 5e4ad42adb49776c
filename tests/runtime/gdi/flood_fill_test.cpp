// ExtFloodFill in both modes, with the results Win32 gives.
#include "gdi/screen.h"
#include "gdi_test.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF yellow = RGB(255, 255, 0);

// An 8 x 8 page with a black square outline from (1, 1) to (6, 6); `gap` opens its top side at (3, 1).
void draw_outline(Canvas& c, bool gap)
{
    for (int i = 1; i <= 6; ++i) {
        SetPixel(c.dc, i, 1, black);
        SetPixel(c.dc, i, 6, black);
        SetPixel(c.dc, 1, i, black);
        SetPixel(c.dc, 6, i, black);
    }
    if (gap)
        SetPixel(c.dc, 3, 1, white);
}

struct Brush {
    Brush(HDC dc, COLORREF color)
        : dc(dc)
        , brush(CreateSolidBrush(color))
        , old(SelectObject(dc, brush))
    {
    }
    ~Brush()
    {
        SelectObject(dc, old);
        DeleteObject(brush);
    }
    HDC dc;
    HBRUSH brush;
    HGDIOBJ old;
};

TEST(FloodFill, BorderFillStopsAtTheBorderColour)
{
    Canvas c(8, 8);
    draw_outline(c, false);
    Brush b(c.dc, yellow);
    EXPECT_TRUE(ExtFloodFill(c.dc, 3, 3, black, FLOODFILLBORDER));
    EXPECT_EQ(c.at(2, 2), yellow);
    EXPECT_EQ(c.at(5, 5), yellow);
    EXPECT_EQ(c.at(1, 1), black);
    EXPECT_EQ(c.at(0, 0), white);
    EXPECT_EQ(c.at(7, 7), white);
}

TEST(FloodFill, BorderFillOnTheBorderOrOutsideFillsNothing)
{
    Canvas c(8, 8);
    draw_outline(c, false);
    Brush b(c.dc, yellow);
    EXPECT_FALSE(ExtFloodFill(c.dc, 1, 3, black, FLOODFILLBORDER));
    EXPECT_FALSE(ExtFloodFill(c.dc, 8, 3, black, FLOODFILLBORDER));
    EXPECT_FALSE(ExtFloodFill(c.dc, -1, -1, black, FLOODFILLBORDER));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_NE(c.at(x, y), yellow) << x << "," << y;
}

TEST(FloodFill, GapLeaksButDiagonalsDoNot)
{
    Canvas c(8, 8);
    draw_outline(c, true);
    Brush b(c.dc, yellow);
    EXPECT_TRUE(ExtFloodFill(c.dc, 3, 3, black, FLOODFILLBORDER));
    EXPECT_EQ(c.at(0, 0), yellow);
    EXPECT_EQ(c.at(7, 7), yellow);

    // A diagonal line of black splits the square: 4-connected filling does not cross it.
    Canvas d(4, 4);
    for (int i = 0; i < 4; ++i)
        SetPixel(d.dc, i, 3 - i, black);
    Brush db(d.dc, yellow);
    EXPECT_TRUE(ExtFloodFill(d.dc, 0, 0, black, FLOODFILLBORDER));
    EXPECT_EQ(d.at(1, 1), yellow);
    EXPECT_EQ(d.at(3, 3), white);
}

// The mode buttons' flood fill: the grey surface through (2, 2) turns yellow, the rest stays.
TEST(FloodFill, SurfaceFillOfOneColour)
{
    Canvas c(8, 8, grey);
    draw_outline(c, false);
    Brush b(c.dc, yellow);
    EXPECT_FALSE(ExtFloodFill(c.dc, 1, 1, grey, FLOODFILLSURFACE));
    EXPECT_TRUE(ExtFloodFill(c.dc, 2, 2, grey, FLOODFILLSURFACE));
    EXPECT_EQ(c.at(2, 2), yellow);
    EXPECT_EQ(c.at(5, 5), yellow);
    EXPECT_EQ(c.at(0, 0), grey);
    // Filling a surface with its own colour ends too.
    Brush same(c.dc, grey);
    EXPECT_TRUE(ExtFloodFill(c.dc, 0, 0, grey, FLOODFILLSURFACE));
    EXPECT_EQ(c.at(0, 0), grey);
}

TEST(FloodFill, ScreenFillStaysInTheVisibleRegion)
{
    auto& screen = gdi::screen_surface();
    for (int y = 100; y < 110; ++y)
        for (int x = 100; x < 110; ++x)
            screen.set_pixel(x, y, 0xffffff);
    core::Region visible(core::Rect { 100, 100, 110, 105 });
    visible.add(core::Rect { 100, 105, 104, 110 });
    HDC dc = gdi::create_screen_dc({ 100, 100 }, visible);
    {
        Brush b(dc, yellow);
        EXPECT_TRUE(ExtFloodFill(dc, 1, 1, black, FLOODFILLBORDER));
    }
    EXPECT_EQ(screen.pixel(109, 100), 0xffff00u);
    EXPECT_EQ(screen.pixel(103, 109), 0xffff00u);
    EXPECT_EQ(screen.pixel(105, 107), 0xffffffu);
    EXPECT_NE(screen.pixel(110, 100), 0xffff00u);
    DeleteDC(dc);
}

}
