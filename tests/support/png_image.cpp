// PNG files as pixels, with libpng's simplified interface.
#include "png_image.h"
#include <png.h>

namespace brimble::test {

Image Image::cropped(int x, int y, int w, int h) const
{
    Image out;
    out.width = w > 0 ? w : 0;
    out.height = h > 0 ? h : 0;
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    for (int row = 0; row < out.height; ++row) {
        for (int column = 0; column < out.width; ++column) {
            int sx = x + column;
            int sy = y + row;
            if (sx >= 0 && sy >= 0 && sx < width && sy < height)
                out.pixels[size_t(row) * size_t(out.width) + size_t(column)] = pixel(sx, sy);
        }
    }
    return out;
}

std::optional<Image> read_png(const std::string& path)
{
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    Image image;
    image.width = int(png.width);
    image.height = int(png.height);
    image.pixels.resize(size_t(image.width) * size_t(image.height));
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    return image;
}

bool write_png(const std::string& path, const Image& image)
{
    if (image.width <= 0 || image.height <= 0)
        return false;
    std::vector<uint8_t> rgb(image.pixels.size() * 3);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        rgb[i * 3] = uint8_t(image.pixels[i] >> 16);
        rgb[i * 3 + 1] = uint8_t(image.pixels[i] >> 8);
        rgb[i * 3 + 2] = uint8_t(image.pixels[i]);
    }
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), image.width * 3, nullptr);
}

}
