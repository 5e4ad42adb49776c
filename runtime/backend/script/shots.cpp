// PNG screenshots with libpng's simplified interface.
#include "backend/script/shots.h"
#include <cstdio>
#include <png.h>
#include <vector>

namespace backend::script {

bool write_png(const std::string& path, const core::Surface& screen, const core::Rect& area)
{
    if (area.is_empty())
        return false;
    int width = area.width();
    int height = area.height();
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3, 0);
    core::Rect visible = area.intersected(screen.bounds());
    for (int y = visible.top; y < visible.bottom; ++y) {
        const uint32_t* source = screen.row(y);
        uint8_t* out = rgb.data() + (size_t(y - area.top) * size_t(width) + size_t(visible.left - area.left)) * 3;
        for (int x = visible.left; x < visible.right; ++x) {
            uint32_t p = source[x];
            *out++ = uint8_t(p >> 16);
            *out++ = uint8_t(p >> 8);
            *out++ = uint8_t(p);
        }
    }
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), width * 3, nullptr)) {
        std::fprintf(stderr, "brimble: cannot write the picture \"%s\": %s\n", path.c_str(), image.message);
        png_image_free(&image);
        return false;
    }
    return true;
}

}
