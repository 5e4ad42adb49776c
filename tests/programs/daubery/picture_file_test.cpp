// The colouring book's reader of picture files on its own: every header it refuses and why, and the
// odd but sound files it reads, each a small file made from a sound one by changing a field.
#include "page_files.h"
#include "picture_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

using namespace daubery_test;

namespace {

namespace fs = std::filesystem;

void set32(std::string& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
}

void set16(std::string& b, size_t at, uint16_t v)
{
    b[at] = char(v & 0xff);
    b[at + 1] = char(v >> 8);
}

// A 4 x 3 picture: red on its top row, blue below.
Image small_picture()
{
    Image image = solid(4, 3, 0x0000ff);
    for (int x = 0; x < 4; ++x)
        image.pixels[size_t(x)] = 0xff0000;
    return image;
}

// The same picture as a file whose 40-byte header has grown to `size` bytes (as newer writers
// make them), with the BITFIELDS masks of a 32-bit picture in it.
std::string with_long_header(uint32_t size)
{
    Image picture = small_picture();
    std::string pixels;
    for (int y = picture.height - 1; y >= 0; --y)
        for (int x = 0; x < picture.width; ++x) {
            uint32_t p = picture.pixel(x, y);
            pixels += std::string { char(p & 0xff), char((p >> 8) & 0xff), char((p >> 16) & 0xff), '\0' };
        }
    std::string b = bmp24(picture).substr(0, 54);
    set16(b, 28, 32);
    set32(b, 30, 3); // BI_BITFIELDS
    set32(b, 34, uint32_t(pixels.size()));
    set32(b, 14, size);
    std::string header_rest(size - 40, '\0');
    set32(header_rest, 0, 0xff0000);
    set32(header_rest, 4, 0x00ff00);
    set32(header_rest, 8, 0x0000ff);
    b += header_rest;
    set32(b, 10, uint32_t(b.size()));
    set32(b, 2, uint32_t(b.size() + pixels.size()));
    return b + pixels;
}

// An 8-bit run-length picture of one row of four pixels of colour 1, and then its end.
std::string rle8(std::string runs)
{
    std::string b = bmp8(solid(4, 1, 0x0000ff), { 0xff0000, 0x0000ff }, 2);
    b.resize(54 + 8);
    set32(b, 30, 1); // BI_RLE8
    set32(b, 34, uint32_t(runs.size()));
    return b + runs;
}

class PictureFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/daubery-picture-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Reads `bytes` as a file; the picture, if it was read, is in `picture`.
    BmpResult load(const std::string& bytes, Image* picture = nullptr)
    {
        std::string path = m_folder + "/page.bmp";
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        HBITMAP bitmap = nullptr;
        BmpResult result = load_bmp_file(nullptr, path.c_str(), &bitmap);
        if (bitmap && picture)
            *picture = pixels_of(bitmap);
        if (bitmap)
            DeleteObject(bitmap);
        EXPECT_EQ(bitmap != nullptr, result == BMP_READ);
        return result;
    }

    static Image pixels_of(HBITMAP bitmap)
    {
        BITMAP size;
        GetObjectA(bitmap, sizeof size, &size);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        Image image = solid(size.bmWidth, size.bmHeight, 0);
        for (int y = 0; y < size.bmHeight; ++y)
            for (int x = 0; x < size.bmWidth; ++x) {
                COLORREF c = GetPixel(dc, x, y);
                image.pixels[size_t(y) * size_t(size.bmWidth) + size_t(x)] =
                    (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
            }
        SelectObject(dc, old);
        DeleteDC(dc);
        return image;
    }

    std::string m_folder;
};

}

TEST_F(PictureFile, EveryRefusalHasItsReason)
{
    const std::string sound = bmp24(small_picture());
    const std::string eight = bmp8(small_picture(), { 0xff0000, 0x0000ff }, 2);
    auto changed = [](std::string b, const std::function<void(std::string&)>& change) {
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        std::string file;
        BmpResult expected;
    } cases[] = {
        { "empty", "", BMP_CANT_READ },
        { "shorter than a file header", "BM1234", BMP_CANT_READ },
        { "not BM", changed(sound, [](std::string& b) { b[0] = 'X'; }), BMP_INVALID },
        { "no whole information header", sound.substr(0, 40), BMP_CANT_READ },
        { "a 12-byte header", changed(sound, [](std::string& b) { set32(b, 14, 12); }), BMP_INVALID },
        { "a header of 200 bytes", changed(sound, [](std::string& b) { set32(b, 14, 200); }), BMP_INVALID },
        { "width 0", changed(sound, [](std::string& b) { set32(b, 18, 0); }), BMP_INVALID },
        { "negative width", changed(sound, [](std::string& b) { set32(b, 18, uint32_t(-4)); }), BMP_INVALID },
        { "width 16385", changed(sound, [](std::string& b) { set32(b, 18, 16385); }), BMP_INVALID },
        { "height 0", changed(sound, [](std::string& b) { set32(b, 22, 0); }), BMP_INVALID },
        { "height 20000", changed(sound, [](std::string& b) { set32(b, 22, 20000); }), BMP_INVALID },
        { "top-down beyond 16384 rows", changed(sound, [](std::string& b) { set32(b, 22, uint32_t(-16385)); }),
          BMP_INVALID },
        { "the most negative height", changed(sound, [](std::string& b) { set32(b, 22, 0x80000000u); }),
          BMP_INVALID },
        { "two planes", changed(sound, [](std::string& b) { set16(b, 26, 2); }), BMP_INVALID },
        { "3 bits a pixel", changed(sound, [](std::string& b) { set16(b, 28, 3); }), BMP_INVALID },
        { "a JPEG inside", changed(sound, [](std::string& b) { set32(b, 30, 4); }), BMP_INVALID },
        { "run lengths of 24 bits", changed(sound, [](std::string& b) { set32(b, 30, 1); }), BMP_INVALID },
        { "masks of 24 bits", changed(sound, [](std::string& b) { set32(b, 30, 3); }), BMP_INVALID },
        { "run lengths without their length", changed(rle8("\x04\x01\x00\x01"), [](std::string& b) { set32(b, 34, 0); }),
          BMP_INVALID },
        { "run lengths top-down", changed(rle8("\x04\x01\x00\x01"), [](std::string& b) { set32(b, 22, uint32_t(-1)); }),
          BMP_INVALID },
        { "an image size smaller than its rows", changed(sound, [](std::string& b) { set32(b, 34, 35); }),
          BMP_INVALID },
        { "a colour table past the end", changed(eight, [](std::string& b) { set32(b, 46, 0); }),
          BMP_CANT_READ },
        { "pixels before the colour table ends", changed(eight, [](std::string& b) { set32(b, 10, 60); }),
          BMP_INVALID },
        { "pixels past the end", changed(sound, [](std::string& b) { set32(b, 10, 4000); }), BMP_CANT_READ },
        { "the last pixel row cut short", sound.substr(0, sound.size() - 1), BMP_CANT_READ },
        { "run lengths that break off", rle8(std::string("\x00\x02", 2)), BMP_NOT_CONVERTED },
        // A few bytes of run lengths may claim any size; the pixels are bounded as well as the sides.
        { "run lengths claiming 16384 x 16384", changed(rle8("\x04\x01\x00\x01"), [](std::string& b) {
              set32(b, 18, 16384);
              set32(b, 22, 16384);
          }), BMP_INVALID },
    };
    for (const Case& c : cases)
        EXPECT_EQ(load(c.file), c.expected) << c.what;
    HBITMAP none = nullptr;
    EXPECT_EQ(load_bmp_file(nullptr, (m_folder + "/none.bmp").c_str(), &none), BMP_NO_FILE);
}

TEST_F(PictureFile, OddButSoundFilesAreReadWithTheirOwnColours)
{
    const Image expected = small_picture();
    const std::string sound = bmp24(expected);
    auto changed = [](std::string b, const std::function<void(std::string&)>& change) {
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        { "24 bits", sound },
        { "top-down", bmp24(expected, true) },
        { "a larger image size than its rows", changed(sound, [](std::string& b) { set32(b, 34, 64); }) },
        { "no pixel offset", changed(sound, [](std::string& b) { set32(b, 10, 0); }) },
        { "8 bits with a table of two", bmp8(expected, { 0xff0000, 0x0000ff }, 2) },
        { "more colours used than 8 bits hold", changed(bmp8(expected, std::vector<uint32_t>(256, 0x0000ff), 0),
              [](std::string& b) {
                  set32(b, 46, 300);
                  set32(b, 54, 0xff0000);
              }) },
        { "a 108-byte header with masks", with_long_header(108) },
        { "a 124-byte header with masks", with_long_header(124) },
    };
    for (const Case& c : cases) {
        Image picture;
        ASSERT_EQ(load(c.file, &picture), BMP_READ) << c.what;
        EXPECT_EQ(picture, expected) << c.what;
    }
    Image one_row;
    ASSERT_EQ(load(rle8(std::string("\x04\x01\x00\x01", 4)), &one_row), BMP_READ);
    EXPECT_EQ(one_row, solid(4, 1, 0x0000ff));
}
