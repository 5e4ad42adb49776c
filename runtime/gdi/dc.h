// Device contexts: where drawing goes (the screen, a memory bitmap, a printer page) and with what.
#pragma once

#include "core/region.h"
#include "gdi/objects.h"
#include "print/print.h"
#include <vector>

namespace gdi {

// The drawing state that SaveDC keeps and RestoreDC brings back.
struct DcState {
    HBITMAP bitmap { nullptr };
    HBRUSH brush { nullptr };
    HPEN pen { nullptr };
    HFONT font { nullptr };
    uint32_t text_color { 0x000000 };
    uint32_t background_color { 0xffffff };
    int background_mode { OPAQUE };
    int rop2 { R2_COPYPEN };
    int stretch_mode { BLACKONWHITE };
    UINT text_align { TA_LEFT | TA_TOP | TA_NOUPDATECP };
    core::Point position;
    core::Point viewport_origin;
    core::Point window_origin;
    // The clip of IntersectClipRect, relative to the DC's origin; none means the whole surface.
    std::optional<core::Region> clip;
};

class DeviceContext final : public core::Object {
public:
    static constexpr core::ObjectKind object_kind = core::ObjectKind::DeviceContext;
    enum class Type { Screen, Memory, Printer };

    explicit DeviceContext(Type type);
    ~DeviceContext() override;

    Type type() const { return m_type; }
    HDC hdc() const { return static_cast<HDC>(handle()); }

    // The pixels this DC draws on, or null (a printer DC outside a page).
    core::Surface* surface();
    bool is_monochrome() const;
    Bitmap* bitmap() const { return object_of<Bitmap>(m_state.bitmap); }
    Brush* brush() const { return object_of<Brush>(m_state.brush); }
    Pen* pen() const { return object_of<Pen>(m_state.pen); }
    Font* font() const { return object_of<Font>(m_state.font); }

    // Selection; returns the previous object of that kind, or null when refused.
    HGDIOBJ select(HGDIOBJ object);
    HGDIOBJ current(core::ObjectKind kind) const;

    DcState& state() { return m_state; }
    const DcState& state() const { return m_state; }
    int save();
    bool restore(int level);

    // Logical coordinates to surface coordinates.
    core::Point to_surface(int x, int y) const
    {
        return { x - m_state.window_origin.x + m_state.viewport_origin.x + m_origin.x,
            y - m_state.window_origin.y + m_state.viewport_origin.y + m_origin.y };
    }
    core::Rect to_surface(const core::Rect& r) const
    {
        core::Point a = to_surface(r.left, r.top);
        return { a.x, a.y, a.x + r.width(), a.y + r.height() };
    }
    // Device coordinates (relative to the DC's origin) of a logical point.
    core::Point to_device(int x, int y) const
    {
        return { x - m_state.window_origin.x + m_state.viewport_origin.x, y - m_state.window_origin.y + m_state.viewport_origin.y };
    }

    // Where drawing may land, in surface coordinates; always inside the surface.
    const core::Region& clip();
    void intersect_clip(const core::Rect& device_rect);
    void invalidate_clip() { m_clip_valid = false; }

    // Screen DCs: the origin and visible region in screen coordinates.
    void set_geometry(core::Point origin, const core::Region& visible);
    core::Point origin() const { return m_origin; }

    // Printer DCs draw on a page surface of their own, which exists between StartPage and EndPage.
    void set_page(std::unique_ptr<core::Surface> page) { m_page = std::move(page); invalidate_clip(); }
    struct PrintJob {
        print::Printer printer;
        std::unique_ptr<print::Document> document; // between StartDoc and EndDoc or AbortDoc
        bool aborted { false };
        ABORTPROC abort_proc { nullptr };
    };
    PrintJob& print_job() { return m_print_job; }

    // Reports drawing inside `surface_rect` (screen DCs tell the backend).
    void changed(const core::Rect& surface_rect);

    // Colours as this DC's surface stores them (a monochrome bitmap keeps black or white).
    uint32_t device_color(uint32_t pixel) const { return is_monochrome() ? nearest_mono(pixel) : pixel; }

private:
    void set_selected(HGDIOBJ& slot, HGDIOBJ object);

    Type m_type;
    DcState m_state;
    std::vector<DcState> m_saved;
    core::Point m_origin;
    core::Region m_visible;
    std::unique_ptr<core::Surface> m_page;
    PrintJob m_print_job;
    core::Region m_clip;
    bool m_clip_valid { false };
};

DeviceContext* dc_of(HDC hdc);
HDC create_memory_dc();
bool delete_dc(HDC hdc);

}
