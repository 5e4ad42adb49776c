// Cursors and icons: the system's drawn by the runtime, the program's read from its resources.
#include "backend/backend.h"
#include "kernel/resources.h"
#include "user/user.h"
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace user {

namespace {

struct Cursor : core::Object {
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Cursor;
    Cursor()
        : core::Object(object_kind)
    {
    }
    backend::CursorImage image;
};

// System cursors as pictures: 'X' black, '.' white, anything else transparent.
struct Pattern {
    uintptr_t id;
    int hot_x, hot_y;
    const char* rows[20];
};

const Pattern patterns[] = {
    { 32512, 0, 0,
        { "X", "XX", "X.X", "X..X", "X...X", "X....X", "X.....X", "X......X", "X.......X", "X........X",
            "X.....XXXXX", "X..X..X", "X.X X..X", "XX  X..X", "X    X..X", "     X..X", "      X..X", "      X..X",
            "       XX", nullptr } },
    { 32649, 5, 0,
        { "     XX", "    X..X", "    X..X", "    X..X", "    X..XXX", "    X..X..XXX", "    X..X..X..XX",
            " XX X..X..X..X.X", "X..XX........X.X", "X...X..........X", " X.............X", "  X............X",
            "  X...........X", "   X..........X", "   X.........X", "    X........X", "    X........X",
            "    XXXXXXXXXX", nullptr } },
    { 32515, 7, 7,
        { "       X", "       X", "       X", "       X", "       X", "       X", "       X", "XXXXXXXXXXXXXXX",
            "       X", "       X", "       X", "       X", "       X", "       X", "       X", nullptr } },
};

struct CursorState {
    std::map<std::string, HCURSOR> loaded;
    HCURSOR current { nullptr };
    int show_count { 0 };
};

CursorState& state()
{
    static CursorState s;
    return s;
}

HCURSOR add(backend::CursorImage image)
{
    auto c = std::make_unique<Cursor>();
    c->image = std::move(image);
    return static_cast<HCURSOR>(core::handles().add(std::move(c)));
}

backend::CursorImage from_pattern(const Pattern& p)
{
    backend::CursorImage image;
    image.width = 32;
    image.height = 32;
    image.argb.assign(32 * 32, 0);
    image.hotspot = { p.hot_x, p.hot_y };
    for (int y = 0; y < 20 && p.rows[y]; ++y)
        for (int x = 0; p.rows[y][x] && x < 32; ++x) {
            char c = p.rows[y][x];
            if (c == 'X' || c == '.')
                image.argb[size_t(y * 32 + x)] = c == 'X' ? 0xFF000000 : 0xFFFFFFFF;
        }
    return image;
}

uint16_t word_at(std::span<const uint8_t> d, size_t at) { return uint16_t(d[at] | (d[at + 1] << 8)); }
uint32_t dword_at(std::span<const uint8_t> d, size_t at) { return word_at(d, at) | (uint32_t(word_at(d, at + 2)) << 16); }

// A cursor or icon image: a DIB of twice the height holding the colour rows and then the mask.
std::optional<backend::CursorImage> decode_image(std::span<const uint8_t> d)
{
    if (d.size() < 40 || dword_at(d, 0) < 40)
        return std::nullopt;
    uint32_t header = dword_at(d, 0);
    int32_t width = int32_t(dword_at(d, 4));
    int32_t height = int32_t(dword_at(d, 8)) / 2;
    int bpp = word_at(d, 14);
    uint32_t compression = dword_at(d, 16);
    uint32_t used = dword_at(d, 32);
    if (width <= 0 || height <= 0 || width > 256 || height > 256 || compression != 0)
        return std::nullopt;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32)
        return std::nullopt;
    size_t colours = bpp <= 8 ? (used ? used : (1u << bpp)) : 0;
    size_t palette = header;
    size_t bits = palette + colours * 4;
    size_t stride = size_t((width * bpp + 31) / 32 * 4);
    size_t mask_stride = size_t((width + 31) / 32 * 4);
    size_t mask = bits + stride * size_t(height);
    if (colours > 256 || bits > d.size() || mask > d.size())
        return std::nullopt;
    bool has_mask = mask + mask_stride * size_t(height) <= d.size();
    backend::CursorImage image;
    image.width = width;
    image.height = height;
    image.argb.assign(size_t(width * height), 0);
    bool any_alpha = false;
    for (int y = 0; y < height; ++y) {
        size_t row = bits + stride * size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            uint32_t rgb = 0;
            uint32_t alpha = 0xFF;
            if (bpp <= 8) {
                size_t bit = size_t(x * bpp);
                unsigned index = (d[row + bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                if (index < colours)
                    rgb = dword_at(d, palette + index * 4) & 0xFFFFFF;
            } else {
                size_t at = row + size_t(x * (bpp / 8));
                rgb = uint32_t(d[at] | (d[at + 1] << 8) | (d[at + 2] << 16));
                if (bpp == 32) {
                    alpha = d[at + 3];
                    any_alpha |= alpha != 0;
                }
            }
            bool transparent = false;
            if (has_mask) {
                size_t m = mask + mask_stride * size_t(height - 1 - y);
                transparent = (d[m + size_t(x / 8)] >> (7 - x % 8)) & 1;
            }
            if (bpp != 32 || !any_alpha)
                alpha = transparent ? 0 : 0xFF;
            // A masked pixel with colour would invert the screen; it shows black instead.
            if (transparent && rgb && bpp != 32)
                alpha = 0xFF, rgb = 0;
            image.argb[size_t(y * width + x)] = (alpha << 24) | rgb;
        }
    }
    return image;
}

// Picks the directory entry nearest to 32 x 32 with the most colours; returns its resource id.
std::optional<uint16_t> pick_entry(std::span<const uint8_t> dir, bool cursor)
{
    if (dir.size() < 6)
        return std::nullopt;
    uint16_t count = word_at(dir, 4);
    std::optional<uint16_t> best;
    int best_score = 0;
    for (uint16_t i = 0; i < count; ++i) {
        size_t at = 6 + size_t(i) * 14;
        if (at + 14 > dir.size())
            break;
        int width = cursor ? word_at(dir, at) : (dir[at] ? dir[at] : 256);
        int bpp = word_at(dir, at + 6);
        int score = 10000 - std::abs(width - 32) * 100 + bpp;
        if (!best || score > best_score) {
            best = word_at(dir, at + 12);
            best_score = score;
        }
    }
    return best;
}

std::string key_of(HINSTANCE instance, LPCSTR name, bool cursor)
{
    return std::string(cursor ? "c:" : "i:") + std::to_string(reinterpret_cast<uintptr_t>(instance)) + ":"
        + text_of_name(name);
}

HCURSOR load(HINSTANCE instance, LPCSTR name, bool cursor)
{
    auto& s = state();
    std::string key = key_of(instance, name, cursor);
    if (auto it = s.loaded.find(key); it != s.loaded.end() && core::handles().get_as<Cursor>(it->second))
        return it->second;
    HCURSOR handle = nullptr;
    if (!instance && IS_INTRESOURCE(name)) {
        uintptr_t id = reinterpret_cast<uintptr_t>(name);
        const Pattern* found = &patterns[0];
        for (const Pattern& p : patterns)
            if (p.id == id)
                found = &p;
        if (cursor) {
            handle = add(from_pattern(*found));
        } else {
            // The system icons are a plain framed square; the suite never shows them.
            backend::CursorImage image;
            image.width = image.height = 32;
            image.argb.assign(32 * 32, 0xFFFFFFFF);
            for (int i = 0; i < 32; ++i)
                image.argb[size_t(i)] = image.argb[size_t(31 * 32 + i)] = image.argb[size_t(i * 32)]
                    = image.argb[size_t(i * 32 + 31)] = 0xFF000000;
            handle = add(std::move(image));
        }
    } else {
        auto dir = kernel::resource_bytes(instance, cursor ? RT_GROUP_CURSOR : RT_GROUP_ICON, name);
        if (!dir)
            return nullptr;
        auto id = pick_entry(*dir, cursor);
        if (!id)
            return nullptr;
        auto data = kernel::resource_bytes(instance, cursor ? RT_CURSOR : RT_ICON, MAKEINTRESOURCEA(*id));
        if (!data)
            return nullptr;
        std::span<const uint8_t> bytes = *data;
        core::Point hot;
        if (cursor) {
            if (bytes.size() < 4)
                return nullptr;
            hot = { word_at(bytes, 0), word_at(bytes, 2) };
            bytes = bytes.subspan(4);
        }
        auto image = decode_image(bytes);
        if (!image)
            return nullptr;
        image->hotspot = hot;
        handle = add(std::move(*image));
    }
    if (handle)
        s.loaded[key] = handle;
    return handle;
}

}

HCURSOR arrow_cursor() { return LoadCursorA(nullptr, IDC_ARROW); }

const backend::CursorImage* cursor_image(HCURSOR cursor)
{
    Cursor* c = core::handles().get_as<Cursor>(cursor);
    return c && c->image.width > 0 ? &c->image : nullptr;
}

void apply_cursor(HCURSOR cursor)
{
    backend::current().set_cursor(cursor_image(cursor));
}

void reset_cursors() { state().current = nullptr; }

}

using namespace user;

HCURSOR WINAPI LoadCursorA(HINSTANCE instance, LPCSTR name) { return load(instance, name, true); }
HICON WINAPI LoadIconA(HINSTANCE instance, LPCSTR name) { return load(instance, name, false); }

HCURSOR WINAPI SetCursor(HCURSOR cursor)
{
    auto& s = state();
    HCURSOR previous = s.current;
    if (cursor && !core::handles().get_as<Cursor>(cursor))
        return previous;
    if (cursor != previous) {
        s.current = cursor;
        apply_cursor(cursor);
    }
    return previous;
}

int WINAPI ShowCursor(BOOL show) { return show ? ++state().show_count : --state().show_count; }

// Cursors and icons loaded from resources are shared and live as long as the program.
BOOL WINAPI DestroyCursor(HCURSOR cursor) { return core::handles().get_as<Cursor>(cursor) != nullptr; }
BOOL WINAPI DestroyIcon(HICON icon) { return DestroyCursor(icon); }
