// What a script compiles to: resources with Win32 type, name and data, and the encoders of their
// data formats.
#pragma once

#include "lexer.h"
#include <map>
#include <optional>

namespace rc {

// A resource type or name: a number, or a string.
struct ResourceId {
    std::optional<uint16_t> number;
    std::string text;

    static ResourceId of(uint16_t n) { return { n, {} }; }
    static ResourceId of(std::string t) { return { std::nullopt, std::move(t) }; }
    bool same_as(const ResourceId& other) const;
    std::string describe() const;
};

struct Resource {
    ResourceId type;
    ResourceId name;
    std::vector<uint8_t> data;
    Location where;
};

// Standard resource types.
enum : uint16_t {
    TypeCursor = 1,
    TypeBitmap = 2,
    TypeIcon = 3,
    TypeDialog = 5,
    TypeString = 6,
    TypeAccelerator = 9,
    TypeRcData = 10,
    TypeGroupCursor = 12,
    TypeGroupIcon = 14,
};

struct Accelerator {
    uint16_t flags { 0 };
    uint16_t key { 0 };
    uint16_t command { 0 };
};

// Text or ordinal, as dialog templates hold class names, titles and menus.
struct NameOrOrdinal {
    std::optional<uint16_t> ordinal;
    std::string text;
};

struct DialogItem {
    uint32_t style { 0 };
    uint32_t ex_style { 0 };
    int16_t x { 0 }, y { 0 }, cx { 0 }, cy { 0 };
    uint16_t id { 0 };
    NameOrOrdinal window_class;
    NameOrOrdinal title;
};

struct Dialog {
    uint32_t style { 0 };
    uint32_t ex_style { 0 };
    int16_t x { 0 }, y { 0 }, cx { 0 }, cy { 0 };
    NameOrOrdinal menu; // empty text and no ordinal: none
    NameOrOrdinal window_class;
    std::string caption;
    std::optional<uint16_t> font_size;
    std::string font_face;
    std::vector<DialogItem> items;
};

// A .bmp file without its 14-byte file header, after checking that it is a bitmap.
std::vector<uint8_t> bitmap_data(const std::vector<uint8_t>& file, const Location& where);

// A .ico or .cur file split as Win32 keeps it: one group directory and one resource per image,
// numbered from `next_id` on (which moves past the numbers used).
struct IconGroup {
    std::vector<uint8_t> directory;
    std::vector<std::pair<uint16_t, std::vector<uint8_t>>> images;
};
IconGroup split_icon_file(const std::vector<uint8_t>& file, bool cursor, uint16_t& next_id, const Location& where);

// The blocks of a string table: block id and data, from the strings by id.
std::map<uint16_t, std::vector<uint8_t>> string_blocks(const std::map<uint16_t, std::string>& strings);

std::vector<uint8_t> accelerator_data(const std::vector<Accelerator>& table);

std::vector<uint8_t> dialog_data(const Dialog& dialog);

}
