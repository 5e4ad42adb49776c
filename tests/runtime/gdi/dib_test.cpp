// Device-independent bitmaps: CreateDIBitmap of each depth, GetDIBits to a colour table, hostile headers.
#include "gdi/dib.h"
#include "gdi_test.h"
#include <cstring>

using gdi_test::Canvas;

namespace {

// A DIB held in one buffer: header, colour table, pixels.
struct Dib {
    std::vector<uint8_t> bytes;
    size_t bits_at { 0 };
    BITMAPINFO* info() { return reinterpret_cast<BITMAPINFO*>(bytes.data()); }
    const uint8_t* bits() const { return bytes.data() + bits_at; }
    std::span<const uint8_t> info_span() const { return std::span(bytes.data(), bits_at); }
    std::span<const uint8_t> bits_span() const { return std::span(bytes).subspan(bits_at); }
};

Dib make_dib(int width, int height, int bpp, std::vector<RGBQUAD> table, std::vector<uint8_t> rows, DWORD compression = BI_RGB)
{
    Dib d;
    BITMAPINFOHEADER h {};
    h.biSize = sizeof h;
    h.biWidth = width;
    h.biHeight = height;
    h.biPlanes = 1;
    h.biBitCount = WORD(bpp);
    h.biCompression = compression;
    h.biSizeImage = compression == BI_RGB ? 0 : DWORD(rows.size());
    h.biClrUsed = DWORD(table.size());
    d.bytes.resize(sizeof h + table.size() * 4);
    std::memcpy(d.bytes.data(), &h, sizeof h);
    if (!table.empty())
        std::memcpy(d.bytes.data() + sizeof h, table.data(), table.size() * 4);
    d.bits_at = d.bytes.size();
    d.bytes.insert(d.bytes.end(), rows.begin(), rows.end());
    return d;
}

constexpr RGBQUAD quad(int r, int g, int b) { return { BYTE(b), BYTE(g), BYTE(r), 0 }; }

const std::vector<RGBQUAD> standard16 = {
    quad(0, 0, 0), quad(128, 0, 0), quad(0, 128, 0), quad(128, 128, 0), quad(0, 0, 128), quad(128, 0, 128),
    quad(0, 128, 128), quad(192, 192, 192), quad(128, 128, 128), quad(255, 0, 0), quad(0, 255, 0), quad(255, 255, 0),
    quad(0, 0, 255), quad(255, 0, 255), quad(0, 255, 255), quad(255, 255, 255),
};

COLORREF pixel_of_dib(Dib& d, int x, int y)
{
    HDC screen_like = nullptr;
    HBITMAP b = CreateDIBitmap(screen_like, &d.info()->bmiHeader, CBM_INIT, d.bits(), d.info(), DIB_RGB_COLORS);
    if (!b)
        return CLR_INVALID;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
    return c;
}

// Each picture is 2 x 2: the top row red, green; the bottom row blue, white. Rows are stored
// bottom first unless the height is negative.
TEST(Dib, CreateDIBitmapOfEachDepth)
{
    auto table = std::vector<RGBQUAD> { quad(255, 0, 0), quad(0, 255, 0), quad(0, 0, 255), quad(255, 255, 255) };
    struct Case {
        const char* name;
        Dib dib;
    };
    Case cases[] = {
        { "4 bits", make_dib(2, 2, 4, table, { 0x23, 0, 0, 0, 0x01, 0, 0, 0 }) },
        { "4 bits top-down", make_dib(2, -2, 4, table, { 0x01, 0, 0, 0, 0x23, 0, 0, 0 }) },
        { "8 bits", make_dib(2, 2, 8, table, { 2, 3, 0, 0, 0, 1, 0, 0 }) },
        { "24 bits", make_dib(2, 2, 24, {}, { 255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0 }) },
        { "32 bits top-down", make_dib(2, -2, 32, {}, { 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0 }) },
        { "16 bits", make_dib(2, 2, 16, {}, { 0x1f, 0x00, 0xff, 0x7f, 0x00, 0x7c, 0xe0, 0x03 }) },
        { "RLE8", make_dib(2, 2, 8, table, { 1, 2, 1, 3, 0, 0, 1, 0, 1, 1, 0, 1 }, BI_RLE8) },
    };
    // The 16-bit case has blue, white at the bottom in 5-5-5 and red, green on top.
    for (Case& c : cases) {
        EXPECT_EQ(pixel_of_dib(c.dib, 0, 0), RGB(255, 0, 0)) << c.name;
        EXPECT_EQ(pixel_of_dib(c.dib, 1, 0), RGB(0, 255, 0)) << c.name;
        EXPECT_EQ(pixel_of_dib(c.dib, 0, 1), RGB(0, 0, 255)) << c.name;
        EXPECT_EQ(pixel_of_dib(c.dib, 1, 1), RGB(255, 255, 255)) << c.name;
    }
}

TEST(Dib, OneBitDibFollowsItsColourTable)
{
    // 8 x 1, bits 10110000 with the table (yellow, blue).
    Dib d = make_dib(8, 1, 1, { quad(255, 255, 0), quad(0, 0, 255) }, { 0xb0, 0, 0, 0 });
    EXPECT_EQ(pixel_of_dib(d, 0, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel_of_dib(d, 1, 0), RGB(255, 255, 0));
    EXPECT_EQ(pixel_of_dib(d, 2, 0), RGB(0, 0, 255));
    EXPECT_EQ(pixel_of_dib(d, 7, 0), RGB(255, 255, 0));
}

TEST(Dib, OneBitResourceBecomesMonochrome)
{
    Dib d = make_dib(8, 1, 1, { quad(0, 0, 0), quad(255, 255, 255) }, { 0x80, 0, 0, 0 });
    HBITMAP b = gdi::bitmap_from_packed_dib(d.bytes);
    ASSERT_TRUE(b);
    BITMAP bm;
    GetObjectA(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // Drawn on colour it takes the DC's colours: the 1 bit the background, the 0 bits the text colour.
    Canvas target(8, 1);
    SetTextColor(target.dc, RGB(255, 0, 0));
    SetBkColor(target.dc, RGB(0, 255, 0));
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, b);
    BitBlt(target.dc, 0, 0, 8, 1, dc, 0, 0, SRCCOPY);
    EXPECT_EQ(target.at(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(target.at(1, 0), RGB(255, 0, 0));
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(b);
}

// The page's twelve colours saved to 4 bits with the standard table: ten are in it, orange and
// brown go to their nearest entries (index 3 and 1, both on ties with a higher index).
TEST(Dib, GetDIBitsToFourBitsTakesTheNearestColour)
{
    const std::pair<COLORREF, int> colours[] = {
        { RGB(255, 255, 255), 15 }, { RGB(0, 0, 0), 0 }, { RGB(128, 128, 128), 8 }, { RGB(255, 0, 0), 9 },
        { RGB(255, 255, 0), 11 }, { RGB(0, 128, 0), 2 }, { RGB(0, 255, 0), 10 }, { RGB(0, 0, 255), 12 },
        { RGB(0, 255, 255), 14 }, { RGB(255, 0, 255), 13 }, { RGB(255, 128, 64), 3 }, { RGB(128, 64, 0), 1 },
    };
    Canvas page(12, 2);
    for (int i = 0; i < 12; ++i) {
        SetPixel(page.dc, i, 0, colours[i].first);
        SetPixel(page.dc, i, 1, RGB(0, 0, 0));
    }
    Dib out = make_dib(12, 2, 4, standard16, std::vector<uint8_t>(16, 0xee));
    HDC dc = page.dc;
    SelectObject(dc, page.old); // GetDIBits reads a bitmap that no DC holds
    int lines = GetDIBits(dc, page.bitmap, 0, 2, out.bytes.data() + out.bits_at, out.info(), DIB_RGB_COLORS);
    SelectObject(dc, page.bitmap);
    EXPECT_EQ(lines, 2);
    const uint8_t* bits = out.bits();
    // Bottom-up: the first stored row is the black one.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(bits[i], 0) << i;
    const uint8_t* top = bits + 8;
    for (int i = 0; i < 12; ++i) {
        int index = (i & 1) ? top[i / 2] & 0xf : top[i / 2] >> 4;
        EXPECT_EQ(index, colours[i].second) << i;
    }
    EXPECT_EQ(gdi::nearest_index({ 0x808000, 0xff0000, 0xffff00 }, 0xff8040), 0);
}

TEST(Dib, GetDIBitsQueryFillsTheHeader)
{
    Canvas c(5, 3);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    EXPECT_NE(GetDIBits(c.dc, c.bitmap, 0, 3, nullptr, &info, DIB_RGB_COLORS), 0);
    EXPECT_EQ(info.bmiHeader.biWidth, 5);
    EXPECT_EQ(info.bmiHeader.biHeight, 3);
    EXPECT_EQ(info.bmiHeader.biBitCount, 32);
    EXPECT_EQ(info.bmiHeader.biSizeImage, 5u * 4 * 3);
}

TEST(Dib, RoundTripThroughTwentyFourBitsAndStretchDIBits)
{
    Canvas c(3, 2);
    SetPixel(c.dc, 0, 0, RGB(1, 2, 3));
    SetPixel(c.dc, 2, 1, RGB(200, 100, 50));
    Dib out = make_dib(3, 2, 24, {}, std::vector<uint8_t>(24, 0));
    ASSERT_EQ(GetDIBits(c.dc, c.bitmap, 0, 2, out.bytes.data() + out.bits_at, out.info(), DIB_RGB_COLORS), 2);
    Canvas copy(3, 2, RGB(0, 0, 0));
    EXPECT_EQ(SetDIBits(copy.dc, copy.bitmap, 0, 2, out.bits(), out.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(copy.at(0, 0), RGB(1, 2, 3));
    EXPECT_EQ(copy.at(2, 1), RGB(200, 100, 50));
    // Stretched to twice the size onto another DC.
    Canvas big(6, 4, RGB(0, 0, 0));
    EXPECT_EQ(StretchDIBits(big.dc, 0, 0, 6, 4, 0, 0, 3, 2, out.bits(), out.info(), DIB_RGB_COLORS, SRCCOPY), 2);
    EXPECT_EQ(big.at(1, 1), RGB(1, 2, 3));
    EXPECT_EQ(big.at(5, 3), RGB(200, 100, 50));
    Canvas device(3, 2, RGB(0, 0, 0));
    EXPECT_EQ(SetDIBitsToDevice(device.dc, 0, 0, 3, 2, 0, 0, 0, 2, out.bits(), out.info(), DIB_RGB_COLORS), 2);
    EXPECT_EQ(device.at(2, 1), RGB(200, 100, 50));
}

// Headers and data that must be refused without reading past what was given.
TEST(Dib, HostileHeadersAreRefused)
{
    auto table = std::vector<RGBQUAD>(16, quad(1, 2, 3));
    struct Case {
        const char* name;
        Dib dib;
        size_t cut; // bytes taken away from the end of the buffer
    };
    Case cases[] = {
        { "zero width", make_dib(0, 2, 24, {}, std::vector<uint8_t>(16)), 0 },
        { "negative width", make_dib(-4, 2, 24, {}, std::vector<uint8_t>(32)), 0 },
        { "zero height", make_dib(2, 0, 24, {}, {}), 0 },
        { "absurd size", make_dib(100000, 100000, 1, { quad(0, 0, 0), quad(1, 1, 1) }, std::vector<uint8_t>(16)), 0 },
        { "overflowing product", make_dib(0x40000000, 0x40000000, 32, {}, std::vector<uint8_t>(16)), 0 },
        { "most negative height", make_dib(4, INT32_MIN, 8, {}, std::vector<uint8_t>(16)), 0 },
        { "7 bits per pixel", make_dib(2, 2, 7, {}, std::vector<uint8_t>(8)), 0 },
        { "pixels shorter than the rows", make_dib(8, 8, 24, {}, std::vector<uint8_t>(8 * 24)), 8 },
        { "colour table cut short", make_dib(2, 2, 4, table, {}), 40 },
        { "top-down RLE", make_dib(2, -2, 8, table, { 0, 1 }, BI_RLE8), 0 },
        { "RLE literal past the end", make_dib(4, 4, 8, table, { 0, 200, 1, 2 }, BI_RLE8), 0 },
        { "JPEG compression", make_dib(2, 2, 24, {}, std::vector<uint8_t>(16), 4), 0 },
    };
    for (Case& c : cases) {
        std::vector<uint8_t> bytes = c.dib.bytes;
        bytes.resize(bytes.size() - c.cut);
        size_t info_end = std::min(c.dib.bits_at, bytes.size());
        std::span<const uint8_t> all(bytes);
        HBITMAP b = gdi::create_dib_bitmap(nullptr, all.first(std::min<size_t>(40, all.size())), CBM_INIT,
            all.first(info_end), all.subspan(info_end), DIB_RGB_COLORS);
        EXPECT_EQ(b, nullptr) << c.name;
        if (b)
            DeleteObject(b);
    }
}

TEST(Dib, DeclaredImageSizeShorterThanTheRowsIsRefused)
{
    // A 576 x 310 page whose header claims 10 bytes of pixels: the caller holds only those 10.
    Dib d = make_dib(576, 310, 4, standard16, std::vector<uint8_t>(10));
    d.info()->bmiHeader.biSizeImage = 10;
    EXPECT_EQ(CreateDIBitmap(nullptr, &d.info()->bmiHeader, CBM_INIT, d.bits(), d.info(), DIB_RGB_COLORS), nullptr);
}

TEST(Dib, ShortColourTableIsReadAsDeclared)
{
    // 8 bits with only two colours declared: indexes past the table are black.
    Dib d = make_dib(4, 1, 8, { quad(255, 0, 0), quad(0, 255, 0) }, { 0, 1, 200, 0 });
    EXPECT_EQ(pixel_of_dib(d, 1, 0), RGB(0, 255, 0));
    EXPECT_EQ(pixel_of_dib(d, 2, 0), RGB(0, 0, 0));
}

}
