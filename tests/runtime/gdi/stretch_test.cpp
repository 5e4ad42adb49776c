// StretchBlt: shrinking in each stretch mode, enlarging, mirroring, and the puzzle pieces' squeeze.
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

}
