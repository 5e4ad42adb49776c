// The GDI objects behind HBITMAP, HBRUSH, HPEN and HFONT handles, and colour helpers shared by the area.
#pragma once

#include "core/handles.h"
#include "core/surface.h"
#include <memory>
#include <optional>
#include <windows.h>

namespace gdi {

class DeviceContext;
class RealizedFont;

// Colour helpers: pixels are 0x00RRGGBB, COLORREFs 0x00BBGGRR.
inline uint32_t pixel_of(COLORREF c) { return core::Surface::from_colorref(c & 0xffffff); }
inline COLORREF colorref_of(uint32_t p) { return core::Surface::to_colorref(p & 0xffffff); }
constexpr uint32_t mono_black = 0x000000;
constexpr uint32_t mono_white = 0xffffff;
// The nearer of black and white, as a colour is drawn on a monochrome bitmap.
inline uint32_t nearest_mono(uint32_t p)
{
    int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
    int to_black = r * r + g * g + b * b;
    int to_white = (255 - r) * (255 - r) + (255 - g) * (255 - g) + (255 - b) * (255 - b);
    return to_white < to_black ? mono_white : mono_black;
}

// Shared by every object kind of the area: stock objects are never deleted, and an object that
// is selected into a device context must outlive the selection.
class GdiObject : public core::Object {
public:
    using core::Object::Object;
    bool is_stock() const { return m_stock; }
    void set_stock() { m_stock = true; }
    int selection_count() const { return m_selections; }
    void add_selection() { ++m_selections; }
    void remove_selection()
    {
        if (m_selections > 0)
            --m_selections;
    }

private:
    bool m_stock { false };
    int m_selections { 0 };
};

// Every bitmap keeps its pixels 0x00RRGGBB; a monochrome one holds only black and white.
class Bitmap final : public GdiObject {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Bitmap;
    Bitmap(int width, int height, bool monochrome, int bits_per_pixel)
        : GdiObject(object_kind)
        , m_surface(width, height, monochrome ? mono_black : 0)
        , m_monochrome(monochrome)
        , m_bits_per_pixel(monochrome ? 1 : bits_per_pixel)
    {
    }

    core::Surface& surface() { return m_surface; }
    const core::Surface& surface() const { return m_surface; }
    int width() const { return m_surface.width(); }
    int height() const { return m_surface.height(); }
    bool is_monochrome() const { return m_monochrome; }
    int bits_per_pixel() const { return m_bits_per_pixel; }
    DeviceContext* selected_into() const { return m_selected_into; }
    void set_selected_into(DeviceContext* dc) { m_selected_into = dc; }

private:
    core::Surface m_surface;
    bool m_monochrome;
    int m_bits_per_pixel;
    DeviceContext* m_selected_into { nullptr };
};

class Brush final : public GdiObject {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Brush;
    explicit Brush(const LOGBRUSH& log)
        : GdiObject(object_kind)
        , m_log(log)
    {
    }
    const LOGBRUSH& log() const { return m_log; }
    bool is_null() const { return m_log.lbStyle == BS_NULL; }
    uint32_t color() const { return pixel_of(m_log.lbColor); }
    // An 8 x 8 pattern (pattern and hatched brushes); a monochrome pattern takes the DC's colours.
    const std::optional<core::Surface>& pattern() const { return m_pattern; }
    bool pattern_is_monochrome() const { return m_pattern_monochrome; }
    void set_pattern(core::Surface pattern, bool monochrome)
    {
        m_pattern = std::move(pattern);
        m_pattern_monochrome = monochrome;
    }

private:
    LOGBRUSH m_log;
    std::optional<core::Surface> m_pattern;
    bool m_pattern_monochrome { false };
};

class Pen final : public GdiObject {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Pen;
    explicit Pen(const LOGPEN& log)
        : GdiObject(object_kind)
        , m_log(log)
    {
    }
    const LOGPEN& log() const { return m_log; }
    bool is_null() const { return m_log.lopnStyle == PS_NULL; }
    int width() const { return m_log.lopnWidth.x < 1 ? 1 : m_log.lopnWidth.x; }
    uint32_t color() const { return pixel_of(m_log.lopnColor); }

private:
    LOGPEN m_log;
};

class Font final : public GdiObject {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Font;
    explicit Font(const LOGFONTA& log)
        : GdiObject(object_kind)
        , m_log(log)
    {
    }
    const LOGFONTA& log() const { return m_log; }
    // The face, size and glyphs this request is drawn with; made on first use.
    RealizedFont& realized();

private:
    LOGFONTA m_log;
    std::shared_ptr<RealizedFont> m_realized;
};

template<typename T>
T* object_of(HGDIOBJ handle)
{
    return core::handles().get_as<T>(handle);
}

GdiObject* gdi_object_of(HGDIOBJ handle);

// Stock objects, made on first use; the default bitmap of memory DCs is 1 x 1 monochrome.
HGDIOBJ stock_object(int index);
HBITMAP default_bitmap();

// Bitmaps of the runtime's own making; nullopt-like nullptr when the size is refused.
HBITMAP create_bitmap(int width, int height, bool monochrome, int bits_per_pixel);
bool bitmap_size_acceptable(int64_t width, int64_t height);
// The depth colour bitmaps report: the screen's.
int screen_bits();

}
