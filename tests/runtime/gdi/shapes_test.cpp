// Rectangles, ellipses and lines with the pen and the brush, and single pixels.
#include "gdi_test.h"

using gdi_test::Canvas;

namespace {

constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF olive = RGB(128, 128, 0);

// Rectangle(1, 1, 5, 5) on white with the default black pen and an olive brush:
//   ........
//   .####...
//   .#oo#...
//   .#oo#...
//   .####...
//   ........
TEST(Shapes, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    Canvas c(8, 8);
    HBRUSH brush = CreateSolidBrush(olive);
    HGDIOBJ old = SelectObject(c.dc, brush);
    ASSERT_TRUE(Rectangle(c.dc, 1, 1, 5, 5));
    EXPECT_EQ(c.at(1, 1), black);
    EXPECT_EQ(c.at(4, 4), black);
    EXPECT_EQ(c.at(4, 1), black);
    EXPECT_EQ(c.at(2, 2), olive);
    EXPECT_EQ(c.at(3, 3), olive);
    EXPECT_EQ(c.at(5, 5), white);
    EXPECT_EQ(c.at(5, 1), white);
    EXPECT_EQ(c.at(0, 0), white);
    // Without a pen the fill stops one pixel short on the right and bottom.
    c.fill_with(white);
    SelectObject(c.dc, GetStockObject(NULL_PEN));
    Rectangle(c.dc, 1, 1, 5, 5);
    EXPECT_EQ(c.at(1, 1), olive);
    EXPECT_EQ(c.at(3, 3), olive);
    EXPECT_EQ(c.at(4, 4), white);
    SelectObject(c.dc, old);
    DeleteObject(brush);
}

TEST(Shapes, WidePenAndNullBrush)
{
    Canvas c(8, 8);
    HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    HGDIOBJ old_pen = SelectObject(c.dc, pen);
    HGDIOBJ old_brush = SelectObject(c.dc, GetStockObject(NULL_BRUSH));
    Rectangle(c.dc, 2, 2, 7, 7);
    // The pen is centred on the outline: one pixel outside, one inside.
    EXPECT_EQ(c.at(1, 1), RGB(255, 0, 0));
    EXPECT_EQ(c.at(3, 3), RGB(255, 0, 0));
    EXPECT_EQ(c.at(4, 4), white);
    EXPECT_EQ(c.at(7, 7), RGB(255, 0, 0));
    SelectObject(c.dc, old_pen);
    SelectObject(c.dc, old_brush);
    DeleteObject(pen);
}

// Ellipse(0, 0, 8, 8): a disc whose corners stay white, symmetric about the middle.
TEST(Shapes, EllipseStaysInsideItsBox)
{
    Canvas c(10, 10);
    SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
    Ellipse(c.dc, 0, 0, 8, 8);
    EXPECT_EQ(c.at(0, 0), white);
    EXPECT_EQ(c.at(7, 7), white);
    EXPECT_EQ(c.at(8, 4), white);
    EXPECT_EQ(c.at(4, 8), white);
    EXPECT_EQ(c.at(4, 4), black);
    EXPECT_EQ(c.at(0, 4), black);
    EXPECT_EQ(c.at(7, 3), black);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(c.at(x, y), c.at(7 - x, 7 - y)) << x << "," << y;
    SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

TEST(Shapes, LineLeavesOutItsLastPoint)
{
    Canvas c(8, 8);
    POINT old;
    MoveToEx(c.dc, 1, 1, &old);
    EXPECT_TRUE(LineTo(c.dc, 5, 1));
    EXPECT_EQ(c.at(1, 1), black);
    EXPECT_EQ(c.at(4, 1), black);
    EXPECT_EQ(c.at(5, 1), white);
    LineTo(c.dc, 5, 5);
    EXPECT_EQ(c.at(5, 1), black);
    EXPECT_EQ(c.at(5, 4), black);
    EXPECT_EQ(c.at(5, 5), white);
    MoveToEx(c.dc, 0, 0, &old);
    EXPECT_EQ(old.x, 5);
    EXPECT_EQ(old.y, 5);
    SetROP2(c.dc, R2_NOT);
    LineTo(c.dc, 0, 3);
    EXPECT_EQ(c.at(0, 1), black);
}

TEST(Shapes, PixelsOutsideTheBitmapOrClipAreInvalid)
{
    Canvas c(4, 4);
    EXPECT_EQ(SetPixel(c.dc, 1, 1, RGB(10, 20, 30)), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(c.dc, 1, 1), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(c.dc, 4, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(c.dc, -1, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(c.dc, 0, 4, black), CLR_INVALID);
    IntersectClipRect(c.dc, 0, 0, 2, 2);
    EXPECT_EQ(GetPixel(c.dc, 2, 2), CLR_INVALID);
    // A monochrome bitmap keeps the nearer of black and white.
    Canvas mono(2, 1, black, true);
    EXPECT_EQ(SetPixel(mono.dc, 0, 0, RGB(200, 200, 200)), white);
    EXPECT_EQ(SetPixel(mono.dc, 1, 0, RGB(50, 50, 50)), black);
}

TEST(Shapes, ViewportAndWindowOrigins)
{
    Canvas c(8, 8);
    SetViewportOrgEx(c.dc, 2, 2, nullptr);
    SetPixel(c.dc, 0, 0, black);
    EXPECT_EQ(c.at(0, 0), black);
    EXPECT_EQ(c.at(-2, -2), white);
    SetViewportOrgEx(c.dc, 0, 0, nullptr);
    EXPECT_EQ(c.at(2, 2), black);
    SetWindowOrgEx(c.dc, 1, 1, nullptr);
    EXPECT_EQ(c.at(3, 3), black);
}

}
