// A 32-bit pixel buffer: the screen, and the storage of every colour bitmap.
#pragma once

#include "core/geometry.h"
#include <cstdint>
#include <vector>

namespace core {

// The colour of the screen where no window has painted: the desktop's, in every backend.
constexpr uint32_t screen_background = 0x008080;

// Pixels are 0x00RRGGBB, rows top to bottom.
class Surface {
public:
    Surface() = default;
    Surface(int width, int height, uint32_t fill = 0)
        : m_width(width > 0 ? width : 0)
        , m_height(height > 0 ? height : 0)
        , m_pixels(size_t(m_width) * size_t(m_height), fill)
    {
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    Rect bounds() const { return { 0, 0, m_width, m_height }; }
    uint32_t* row(int y) { return m_pixels.data() + size_t(y) * size_t(m_width); }
    const uint32_t* row(int y) const { return m_pixels.data() + size_t(y) * size_t(m_width); }
    uint32_t pixel(int x, int y) const { return row(y)[x]; }
    void set_pixel(int x, int y, uint32_t value) { row(y)[x] = value; }
    std::vector<uint32_t>& pixels() { return m_pixels; }
    const std::vector<uint32_t>& pixels() const { return m_pixels; }

    // COLORREF is 0x00BBGGRR; the surface stores 0x00RRGGBB.
    static constexpr uint32_t from_colorref(uint32_t c) { return ((c & 0xff) << 16) | (c & 0xff00) | ((c >> 16) & 0xff); }
    static constexpr uint32_t to_colorref(uint32_t p) { return ((p & 0xff) << 16) | (p & 0xff00) | ((p >> 16) & 0xff); }

private:
    int m_width { 0 };
    int m_height { 0 };
    std::vector<uint32_t> m_pixels;
};

}
