// ExtFloodFill in both modes, with the results Win32 gives, and the span fill held to the plain one.
#include "gdi/flood_fill.h"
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
    Brush(HDC on, COLORREF color)
        : dc(on)
        , brush(CreateSolidBrush(color))
        , old(SelectObject(on, brush))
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

// Pictures for the span fill: each pixel black, white or grey by `kind`, from a seeded sequence.
enum class Picture {
    Page,     // white with vertical black strokes every 7 pixels, as a colouring page
    Blobs,    // a third black: winding areas, dead ends and islands
    Grey,     // grey and white patches, for filling a surface of one colour
    Maze,     // black grid lines with gaps, so one area snakes through the whole picture
};

COLORREF picture_pixel(Picture kind, int x, int y, uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    unsigned chance = seed >> 24;
    switch (kind) {
    case Picture::Page:
        return x % 7 == 3 ? black : white;
    case Picture::Blobs:
        return chance < 85 ? black : white;
    case Picture::Grey:
        return chance < 110 ? grey : white;
    case Picture::Maze:
        return (x % 4 == 0 || y % 4 == 0) && chance > 60 ? black : white;
    }
    return white;
}

using FillPath = bool (*)(gdi::DeviceContext&, int, int, COLORREF, UINT);

struct FillCase {
    const char* what;
    Picture picture;
    int width, height;
    int x, y;
    UINT type;
    COLORREF color;
    COLORREF brush { yellow };
    bool pattern { false };  // a hatched-looking pattern brush instead of a solid one
    bool clip { false };     // IntersectClipRect(2, 3, width - 5, height - 1) first
    bool on_screen { false }; // a screen DC whose visible region is two rectangles side by side
};

const FillCase fill_cases[] = {
    { "colouring page", Picture::Page, 61, 40, 30, 20, FLOODFILLBORDER, black },
    { "page filled with its own white", Picture::Page, 61, 40, 30, 20, FLOODFILLBORDER, black, white },
    { "blobs", Picture::Blobs, 53, 37, 26, 18, FLOODFILLBORDER, black },
    { "blobs from the left edge", Picture::Blobs, 53, 37, 0, 5, FLOODFILLBORDER, black },
    { "blobs from the last pixel", Picture::Blobs, 53, 37, 52, 36, FLOODFILLBORDER, black },
    { "maze", Picture::Maze, 64, 48, 2, 2, FLOODFILLBORDER, black },
    { "maze, narrower than one test", Picture::Maze, 13, 40, 2, 2, FLOODFILLBORDER, black },
    { "maze, one wider than one test", Picture::Maze, 17, 9, 2, 2, FLOODFILLBORDER, black },
    { "grey surface", Picture::Grey, 47, 33, 20, 15, FLOODFILLSURFACE, grey },
    { "white surface with white", Picture::Grey, 47, 33, 21, 15, FLOODFILLSURFACE, white, white },
    { "pattern brush", Picture::Maze, 40, 30, 2, 2, FLOODFILLBORDER, black, yellow, true },
    { "clipped", Picture::Maze, 40, 30, 6, 6, FLOODFILLBORDER, black, yellow, false, true },
    { "clipped page", Picture::Page, 61, 40, 30, 20, FLOODFILLBORDER, black, yellow, false, true },
    { "screen region", Picture::Maze, 48, 36, 10, 10, FLOODFILLBORDER, black, yellow, false, false, true },
    { "screen region, surface", Picture::Grey, 48, 36, 5, 5, FLOODFILLSURFACE, grey, yellow, false, false, true },
    { "started on the border", Picture::Page, 61, 40, 3, 20, FLOODFILLBORDER, black },
    { "started off the picture", Picture::Page, 61, 40, 61, 2, FLOODFILLBORDER, black },
};

// Draws the case's picture, fills it through `path`; returns the pixels and the result.
std::vector<COLORREF> run_fill(FillPath path, const FillCase& c, bool& result)
{
    Canvas canvas(c.width, c.height);
    uint32_t seed = 11;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            SetPixel(canvas.dc, x, y, picture_pixel(c.picture, x, y, seed));
    HDC dc = canvas.dc;
    const core::Point screen_origin { 200, 150 };
    if (c.on_screen) {
        auto& screen = gdi::screen_surface();
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                screen.set_pixel(screen_origin.x + x, screen_origin.y + y, core::Surface::from_colorref(canvas.at(x, y)));
        core::Region visible(core::Rect { 200, 150, 220, 150 + c.height });
        visible.add(core::Rect { 225, 160, 200 + c.width, 150 + c.height });
        dc = gdi::create_screen_dc(screen_origin, visible);
    }
    Canvas tile(8, 8, yellow);
    for (int i = 0; i < 8; ++i) {
        SetPixel(tile.dc, i, i, RGB(0, 0, 255));
        SetPixel(tile.dc, 7 - i, i, RGB(255, 0, 255));
    }
    HBRUSH brush = c.pattern ? CreatePatternBrush(tile.bitmap) : CreateSolidBrush(c.brush);
    HGDIOBJ old = SelectObject(dc, brush);
    if (c.clip)
        IntersectClipRect(dc, 2, 3, c.width - 5, c.height - 1);
    result = path(*gdi::dc_of(dc), c.x, c.y, c.color, c.type);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(brush);
    if (c.on_screen)
        DeleteDC(dc);
    return pixels;
}

TEST(FloodFill, SpanFillGivesThePixelsOfThePlainFill)
{
    for (const FillCase& c : fill_cases) {
        bool span_result = false, plain_result = false;
        auto span = run_fill(gdi::flood_fill, c, span_result);
        auto plain = run_fill(gdi::flood_fill_general, c, plain_result);
        EXPECT_EQ(span_result, plain_result) << c.what;
        EXPECT_EQ(span, plain) << c.what;
    }
}

}
