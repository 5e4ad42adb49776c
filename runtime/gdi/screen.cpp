// The screen surface and the device contexts that USER gives windows on it.
#include "gdi/screen.h"
#include "backend/backend.h"
#include "core/settings.h"
#include "gdi/dc.h"

namespace gdi {

core::Surface& screen_surface()
{
    // The desktop shows until a window covers it.
    static core::Surface screen(core::settings().screen_width, core::settings().screen_height, core::screen_background);
    return screen;
}

HDC create_screen_dc(core::Point origin, const core::Region& clip)
{
    auto dc = std::make_unique<DeviceContext>(DeviceContext::Type::Screen);
    dc->set_geometry(origin, clip);
    return static_cast<HDC>(core::handles().add(std::move(dc)));
}

void set_screen_dc_geometry(HDC hdc, core::Point origin, const core::Region& clip)
{
    if (auto* dc = dc_of(hdc); dc && dc->type() == DeviceContext::Type::Screen)
        dc->set_geometry(origin, clip);
}

bool is_screen_dc(HDC hdc)
{
    auto* dc = dc_of(hdc);
    return dc && dc->type() == DeviceContext::Type::Screen;
}

void screen_changed(const core::Rect& dirty)
{
    core::Rect r = dirty.intersected(screen_surface().bounds());
    if (!r.is_empty())
        backend::current().screen_changed(r);
}

}
