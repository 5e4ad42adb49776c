// Device contexts: creation, selection of objects, saved states and the clip.
#include "gdi/dc.h"
#include "gdi/screen.h"

namespace gdi {

DeviceContext::DeviceContext(Type type)
    : core::Object(object_kind)
    , m_type(type)
{
    select(stock_object(WHITE_BRUSH));
    select(stock_object(BLACK_PEN));
    select(stock_object(SYSTEM_FONT));
    if (type == Type::Memory)
        select(default_bitmap());
}

DeviceContext::~DeviceContext()
{
    for (HGDIOBJ object : { HGDIOBJ(m_state.bitmap), HGDIOBJ(m_state.brush), HGDIOBJ(m_state.pen), HGDIOBJ(m_state.font) }) {
        if (auto* o = gdi_object_of(object))
            o->remove_selection();
    }
    if (auto* b = bitmap(); b && b->selected_into() == this)
        b->set_selected_into(nullptr);
}

core::Surface* DeviceContext::surface()
{
    switch (m_type) {
    case Type::Screen:
        return &screen_surface();
    case Type::Memory:
        if (auto* b = bitmap())
            return &b->surface();
        return nullptr;
    case Type::Printer:
        return m_page.get();
    }
    return nullptr;
}

bool DeviceContext::is_monochrome() const
{
    if (m_type != Type::Memory)
        return false;
    auto* b = bitmap();
    return !b || b->is_monochrome();
}

void DeviceContext::set_selected(HGDIOBJ& slot, HGDIOBJ object)
{
    if (auto* old = gdi_object_of(slot))
        old->remove_selection();
    slot = object;
    if (auto* o = gdi_object_of(object))
        o->add_selection();
}

HGDIOBJ DeviceContext::select(HGDIOBJ object)
{
    auto* o = gdi_object_of(object);
    if (!o)
        return nullptr;
    HGDIOBJ previous = nullptr;
    switch (o->kind()) {
    case core::ObjectKind::Bitmap: {
        if (m_type != Type::Memory)
            return nullptr;
        auto* b = static_cast<Bitmap*>(o);
        if (!b->is_stock() && b->selected_into() && b->selected_into() != this)
            return nullptr;
        previous = m_state.bitmap;
        if (auto* old = bitmap(); old && old->selected_into() == this)
            old->set_selected_into(nullptr);
        HGDIOBJ slot = m_state.bitmap;
        set_selected(slot, object);
        m_state.bitmap = static_cast<HBITMAP>(slot);
        if (!b->is_stock())
            b->set_selected_into(this);
        invalidate_clip();
        break;
    }
    case core::ObjectKind::Brush: {
        previous = m_state.brush;
        HGDIOBJ slot = m_state.brush;
        set_selected(slot, object);
        m_state.brush = static_cast<HBRUSH>(slot);
        break;
    }
    case core::ObjectKind::Pen: {
        previous = m_state.pen;
        HGDIOBJ slot = m_state.pen;
        set_selected(slot, object);
        m_state.pen = static_cast<HPEN>(slot);
        break;
    }
    case core::ObjectKind::Font: {
        previous = m_state.font;
        HGDIOBJ slot = m_state.font;
        set_selected(slot, object);
        m_state.font = static_cast<HFONT>(slot);
        break;
    }
    default:
        return nullptr;
    }
    return previous ? previous : object;
}

HGDIOBJ DeviceContext::current(core::ObjectKind kind) const
{
    switch (kind) {
    case core::ObjectKind::Bitmap:
        return m_state.bitmap;
    case core::ObjectKind::Brush:
        return m_state.brush;
    case core::ObjectKind::Pen:
        return m_state.pen;
    case core::ObjectKind::Font:
        return m_state.font;
    default:
        return nullptr;
    }
}

int DeviceContext::save()
{
    m_saved.push_back(m_state);
    return int(m_saved.size());
}

bool DeviceContext::restore(int level)
{
    int count = int(m_saved.size());
    if (level < 0)
        level = count + 1 + level;
    if (level < 1 || level > count)
        return false;
    DcState saved = m_saved[size_t(level - 1)];
    m_saved.resize(size_t(level - 1));
    // The saved objects are selected again the ordinary way, so selection counts stay right;
    // one that was deleted meanwhile leaves the current selection in place.
    HGDIOBJ objects[] = { saved.bitmap, saved.brush, saved.pen, saved.font };
    DcState current = m_state;
    m_state = saved;
    m_state.bitmap = current.bitmap;
    m_state.brush = current.brush;
    m_state.pen = current.pen;
    m_state.font = current.font;
    for (HGDIOBJ object : objects)
        if (object && gdi_object_of(object))
            select(object);
    invalidate_clip();
    return true;
}

const core::Region& DeviceContext::clip()
{
    if (m_clip_valid)
        return m_clip;
    core::Surface* s = surface();
    core::Rect bounds = s ? s->bounds() : core::Rect {};
    if (m_type == Type::Screen) {
        m_clip = m_visible;
        m_clip.intersect(bounds);
    } else {
        m_clip = core::Region(bounds);
    }
    if (m_state.clip) {
        core::Region user = *m_state.clip;
        user.translate(m_origin.x, m_origin.y);
        m_clip.intersect(user);
    }
    m_clip_valid = true;
    return m_clip;
}

void DeviceContext::intersect_clip(const core::Rect& device_rect)
{
    if (!m_state.clip) {
        // Without a clip of its own the DC may draw on its whole device area.
        if (m_type == Type::Screen) {
            core::Region visible = m_visible;
            visible.translate(-m_origin.x, -m_origin.y);
            m_state.clip = visible;
        } else {
            m_state.clip = core::Region(surface() ? surface()->bounds() : core::Rect {});
        }
    }
    m_state.clip->intersect(device_rect);
    invalidate_clip();
}

void DeviceContext::set_geometry(core::Point origin, const core::Region& visible)
{
    m_origin = origin;
    m_visible = visible;
    invalidate_clip();
}

void DeviceContext::changed(const core::Rect& surface_rect)
{
    if (m_type == Type::Screen && !surface_rect.is_empty())
        screen_changed(surface_rect);
}

DeviceContext* dc_of(HDC hdc)
{
    return core::handles().get_as<DeviceContext>(hdc);
}

HDC create_memory_dc()
{
    return static_cast<HDC>(core::handles().add(std::make_unique<DeviceContext>(DeviceContext::Type::Memory)));
}

bool delete_dc(HDC hdc)
{
    if (!dc_of(hdc))
        return false;
    core::handles().remove(hdc);
    return true;
}

}

using namespace gdi;

HDC WINAPI CreateCompatibleDC(HDC hdc)
{
    if (hdc && !dc_of(hdc))
        return nullptr;
    return create_memory_dc();
}

BOOL WINAPI DeleteDC(HDC hdc)
{
    return delete_dc(hdc);
}

int WINAPI SaveDC(HDC hdc)
{
    auto* dc = dc_of(hdc);
    return dc ? dc->save() : 0;
}

BOOL WINAPI RestoreDC(HDC hdc, int saved)
{
    auto* dc = dc_of(hdc);
    return dc && dc->restore(saved);
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ object)
{
    auto* dc = dc_of(hdc);
    return dc ? dc->select(object) : nullptr;
}

HGDIOBJ WINAPI GetCurrentObject(HDC hdc, UINT type)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_BITMAP:
        return dc->current(core::ObjectKind::Bitmap);
    case OBJ_BRUSH:
        return dc->current(core::ObjectKind::Brush);
    case OBJ_PEN:
        return dc->current(core::ObjectKind::Pen);
    case OBJ_FONT:
        return dc->current(core::ObjectKind::Font);
    default:
        return nullptr;
    }
}
