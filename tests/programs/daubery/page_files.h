// BMP files for the colouring book's scenarios: reading the pages it saves and the pictures of its
// art, and writing small pages and damaged files to give it.
#pragma once

#include "png_image.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace daubery_test {

using brimble::test::Image;

constexpr int page_width = 576;

// The standard 16 colours, 0x00RRGGBB by index.
extern const uint32_t standard_colours[16];

// An uncompressed BMP file of 4, 8 or 24 bits per pixel; its picture and its table.
struct BmpPicture {
    int width { 0 };
    int height { 0 }; // as stored: negative for rows from the top down
    int bits { 0 };
    Image image;
};

// Reads an uncompressed 4-, 8- or 24-bit BMP file; nullopt for anything else.
std::optional<BmpPicture> read_bmp(const std::string& path);
std::optional<BmpPicture> read_bmp_bytes(const std::string& bytes);

// Writes `image` as a BMP file's bytes: 24 bits, or 4 bits with the standard table (every pixel
// must be one of its colours), or 8 bits with the given table. top_down stores the rows from the top.
std::string bmp24(const Image& image, bool top_down = false);
std::string bmp4(const Image& image);
std::string bmp8(const Image& image, const std::vector<uint32_t>& table, uint32_t colours_used);

// A picture of one colour.
Image solid(int width, int height, uint32_t colour);

// The little-endian number of `bytes` at `offset`.
uint32_t le32(const std::string& bytes, size_t offset);
uint16_t le16(const std::string& bytes, size_t offset);

std::string read_file(const std::string& path);

}
