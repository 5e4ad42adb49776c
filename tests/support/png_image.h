// PNG files as pixels, for checking the pictures a run writes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brimble::test {

// Pixels are 0x00RRGGBB, rows top to bottom.
struct Image {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> pixels;

    uint32_t pixel(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    Image cropped(int x, int y, int w, int h) const; // parts outside are black
    friend bool operator==(const Image&, const Image&) = default;
};

// Reads any PNG (alpha is dropped); nullopt when the file is missing or broken.
std::optional<Image> read_png(const std::string& path);
bool write_png(const std::string& path, const Image& image);

}
