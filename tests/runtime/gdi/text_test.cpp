// Fonts and text: face matching, heights and widths as Win32 honours them, and where TextOutA draws.
#include "gdi_test.h"
#include <string>

using gdi_test::Canvas;

namespace {

constexpr COLORREF white = RGB(255, 255, 255);

struct Selected {
    Selected(HDC on, HFONT chosen)
        : dc(on)
        , font(chosen)
        , old(SelectObject(on, chosen))
    {
    }
    ~Selected()
    {
        SelectObject(dc, old);
        DeleteObject(font);
    }
    HDC dc;
    HFONT font;
    HGDIOBJ old;
};

std::string face_of(HDC dc)
{
    char face[LF_FACESIZE] = {};
    GetTextFaceA(dc, LF_FACESIZE, face);
    return face;
}

HFONT font(int height, int width, int weight, DWORD pitch_and_family, const char* face, DWORD quality = DEFAULT_QUALITY)
{
    return CreateFontA(height, width, 0, 0, weight, 0, 0, 0, 0, 0, 0, quality, pitch_and_family, face);
}

// The Windows faces stand in for their families, drawn by the faces made to their metrics;
// the system's interface faces keep a face of their own.
TEST(Text, FacesAreMatchedByFamilyAndPitch)
{
    Canvas c(4, 4);
    struct Case {
        DWORD pitch_and_family;
        const char* face;
        const char* expected;
    };
    const Case cases[] = {
        { 0x12, "Button_Font", "Liberation Serif" },
        { VARIABLE_PITCH | FF_SWISS, "Nothing", "Liberation Sans" },
        { DEFAULT_PITCH | FF_DONTCARE, "", "Liberation Sans" },
        { FIXED_PITCH | FF_DONTCARE, "Nothing", "Liberation Mono" },
        { DEFAULT_PITCH | FF_MODERN, "", "Liberation Mono" },
        { 0, "Times New Roman", "Liberation Serif" },
        { 0, "Courier New", "Liberation Mono" },
        { 0, "Arial", "Liberation Sans" },
        { FF_ROMAN, "MS Sans Serif", "DejaVu Sans" },
    };
    for (const Case& k : cases) {
        Selected s(c.dc, font(20, 0, FW_NORMAL, k.pitch_and_family, k.face));
        EXPECT_EQ(face_of(c.dc), k.expected) << k.face;
    }
}

// The counting buttons' font: cell height 28, average width 15, roman. The cell is met by a whole
// pixel size, which in the Times face gives a cell of 27.
TEST(Text, PositiveHeightIsTheCellAndWidthTheAverage)
{
    Canvas c(4, 4);
    Selected s(c.dc, font(28, 15, FW_NORMAL, 0x12, "Button_Font"));
    TEXTMETRICA tm;
    ASSERT_TRUE(GetTextMetricsA(c.dc, &tm));
    EXPECT_EQ(tm.tmHeight, 27);
    EXPECT_EQ(tm.tmAscent + tm.tmDescent, 27);
    EXPECT_EQ(tm.tmAveCharWidth, 15);
    int natural = 0, wide = 0;
    GetCharWidthA(c.dc, '5', '5', &wide);
    {
        Selected n(c.dc, font(28, 0, FW_NORMAL, 0x12, "Button_Font"));
        GetCharWidthA(c.dc, '5', '5', &natural);
    }
    EXPECT_GT(wide, natural);
    EXPECT_NEAR(wide, 15, 3);
}

TEST(Text, NegativeHeightIsTheCharacterHeight)
{
    Canvas c(4, 4);
    Selected s(c.dc, font(-20, 0, FW_NORMAL, FF_SWISS, ""));
    TEXTMETRICA tm;
    GetTextMetricsA(c.dc, &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);
    EXPECT_GT(tm.tmHeight, 20);
}

TEST(Text, SystemFontIsBoldWithASixteenPixelCell)
{
    Canvas c(4, 4);
    SelectObject(c.dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRICA tm;
    GetTextMetricsA(c.dc, &tm);
    EXPECT_EQ(tm.tmHeight, 16);
    EXPECT_GE(tm.tmAveCharWidth, 7);
    EXPECT_LE(tm.tmAveCharWidth, 8);
    EXPECT_GE(tm.tmWeight, FW_BOLD);
    EXPECT_EQ(face_of(c.dc), "DejaVu Sans");
}

// "1" in navy on an opaque olive cell at (5, 4), in the alphabet book's font (a cell of 30): the cell covers exactly the measured extent
// from the given point, and nothing is drawn outside it.
TEST(Text, TextOutPutsTheCellAtTheGivenPoint)
{
    Canvas c(40, 40);
    Selected s(c.dc, font(30, 12, FW_BOLD, 0x12, "Button_Font"));
    SetTextColor(c.dc, RGB(0, 0, 128));
    SetBkColor(c.dc, RGB(128, 128, 0));
    SIZE extent;
    ASSERT_TRUE(GetTextExtentPoint32A(c.dc, "1", 1, &extent));
    int width;
    GetCharWidthA(c.dc, '1', '1', &width);
    EXPECT_EQ(extent.cx, width);
    EXPECT_EQ(extent.cy, 30);
    ASSERT_TRUE(TextOutA(c.dc, 5, 4, "1", 1));
    EXPECT_EQ(c.at(5, 4), RGB(128, 128, 0));
    EXPECT_EQ(c.at(5 + width - 1, 4 + 29), RGB(128, 128, 0));
    EXPECT_EQ(c.at(4, 4), white);
    EXPECT_EQ(c.at(5, 3), white);
    EXPECT_EQ(c.at(5 + width, 10), white);
    EXPECT_EQ(c.at(5, 4 + 30), white);
    // Some of the cell is ink.
    int ink = 0;
    for (int y = 4; y < 34; ++y)
        for (int x = 5; x < 5 + width; ++x)
            ink += c.at(x, y) == RGB(0, 0, 128);
    EXPECT_GT(ink, 10);
}

TEST(Text, TransparentTextOnlyInksAndAlignmentMovesTheCell)
{
    Canvas c(60, 30);
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, RGB(0, 0, 0));
    SIZE extent;
    GetTextExtentPoint32A(c.dc, "Hi", 2, &extent);
    SetTextAlign(c.dc, TA_RIGHT | TA_BOTTOM);
    TextOutA(c.dc, 50, 20, "Hi", 2);
    int left = 60, right = -1, top = 30, bottom = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x)
            if (c.at(x, y) != white) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    EXPECT_GE(left, 50 - extent.cx);
    EXPECT_LT(right, 50);
    EXPECT_GE(top, 20 - extent.cy);
    EXPECT_LT(bottom, 20);
    EXPECT_EQ(c.at(50 - extent.cx, 20 - extent.cy), white); // no opaque cell
}

TEST(Text, NonAntialiasedGlyphsHaveOnlyTheTextColour)
{
    Canvas c(40, 30);
    Selected s(c.dc, font(24, 0, FW_NORMAL, FF_SWISS, "", NONANTIALIASED_QUALITY));
    SetBkMode(c.dc, TRANSPARENT);
    SetTextColor(c.dc, RGB(255, 0, 0));
    TextOutA(c.dc, 2, 2, "Wo", 2);
    int ink = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            COLORREF p = c.at(x, y);
            EXPECT_TRUE(p == white || p == RGB(255, 0, 0)) << x << "," << y;
            ink += p != white;
        }
    EXPECT_GT(ink, 20);
}

}
