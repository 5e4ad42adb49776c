// The data formats of Win32 resources: bitmaps, icons and cursors, strings, accelerators, dialogs.
#include "resource.h"
#include <cctype>

namespace rc {

namespace {

uint16_t read16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

uint32_t read32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

void put16(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value));
    out.push_back(uint8_t(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put_text(std::vector<uint8_t>& out, const std::string& text)
{
    for (char16_t unit : to_utf16(text))
        put16(out, unit);
    put16(out, 0);
}

void put_name(std::vector<uint8_t>& out, const NameOrOrdinal& name)
{
    if (name.ordinal) {
        put16(out, 0xFFFF);
        put16(out, *name.ordinal);
    } else {
        put_text(out, name.text);
    }
}

void align4(std::vector<uint8_t>& out)
{
    while (out.size() % 4)
        out.push_back(0);
}

}

bool ResourceId::same_as(const ResourceId& other) const
{
    if (number || other.number)
        return number == other.number;
    if (text.size() != other.text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (std::toupper(uint8_t(text[i])) != std::toupper(uint8_t(other.text[i])))
            return false;
    }
    return true;
}

std::string ResourceId::describe() const { return number ? std::to_string(*number) : "\"" + text + "\""; }

std::vector<uint8_t> bitmap_data(const std::vector<uint8_t>& file, const Location& where)
{
    if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M')
        throw CompileError(where, "not a bitmap file");
    uint32_t header = read32(file, 14);
    if (header != 12 && header != 40 && header != 52 && header != 56 && header != 64 && header != 108 && header != 124)
        throw CompileError(where, "unknown bitmap header size " + std::to_string(header));
    if (file.size() < 14 + size_t(header))
        throw CompileError(where, "the bitmap file is cut short");
    return std::vector<uint8_t>(file.begin() + 14, file.end());
}

IconGroup split_icon_file(const std::vector<uint8_t>& file, bool cursor, uint16_t& next_id, const Location& where)
{
    const char* kind = cursor ? "cursor" : "icon";
    if (file.size() < 6 || read16(file, 0) != 0 || read16(file, 2) != (cursor ? 2 : 1))
        throw CompileError(where, cursor ? "not a cursor file" : "not an icon file");
    uint16_t count = read16(file, 4);
    if (count == 0 || file.size() < 6 + size_t(count) * 16)
        throw CompileError(where, std::string("the ") + kind + " file is cut short");
    IconGroup group;
    put16(group.directory, 0);
    put16(group.directory, cursor ? 2 : 1);
    put16(group.directory, count);
    for (uint16_t i = 0; i < count; ++i) {
        size_t entry = 6 + size_t(i) * 16;
        uint8_t width = file[entry];
        uint8_t height = file[entry + 1];
        uint8_t colours = file[entry + 2];
        uint16_t planes_or_x = read16(file, entry + 4);
        uint16_t bits_or_y = read16(file, entry + 6);
        uint32_t size = read32(file, entry + 8);
        uint32_t offset = read32(file, entry + 12);
        if (offset > file.size() || size > file.size() - offset)
            throw CompileError(where, std::string("an image of the ") + kind + " file lies outside it");
        std::vector<uint8_t> image(file.begin() + offset, file.begin() + offset + size);
        uint16_t id = next_id++;
        if (cursor) {
            // A cursor image carries its hot spot in front; its directory entry gives the
            // image's planes and depth, which the file's entry used for the hot spot.
            uint16_t planes = 1;
            uint16_t bits = 0;
            if (image.size() >= 16 && read32(image, 0) >= 16) {
                planes = read16(image, 12);
                bits = read16(image, 14);
            }
            std::vector<uint8_t> data;
            put16(data, planes_or_x);
            put16(data, bits_or_y);
            data.insert(data.end(), image.begin(), image.end());
            put16(group.directory, width);
            put16(group.directory, uint32_t(height) * 2);
            put16(group.directory, planes);
            put16(group.directory, bits);
            put32(group.directory, uint32_t(data.size()));
            put16(group.directory, id);
            group.images.emplace_back(id, std::move(data));
        } else {
            group.directory.push_back(width);
            group.directory.push_back(height);
            group.directory.push_back(colours);
            group.directory.push_back(0);
            put16(group.directory, planes_or_x);
            put16(group.directory, bits_or_y);
            put32(group.directory, size);
            put16(group.directory, id);
            group.images.emplace_back(id, std::move(image));
        }
    }
    return group;
}

std::map<uint16_t, std::vector<uint8_t>> string_blocks(const std::map<uint16_t, std::string>& strings)
{
    std::map<uint16_t, std::map<int, std::u16string>> blocks;
    for (const auto& [id, text] : strings)
        blocks[uint16_t(id / 16 + 1)][id % 16] = to_utf16(text);
    std::map<uint16_t, std::vector<uint8_t>> out;
    for (const auto& [block, texts] : blocks) {
        std::vector<uint8_t> data;
        for (int i = 0; i < 16; ++i) {
            auto it = texts.find(i);
            if (it == texts.end()) {
                put16(data, 0);
                continue;
            }
            put16(data, uint32_t(it->second.size()));
            for (char16_t unit : it->second)
                put16(data, unit);
        }
        out[block] = std::move(data);
    }
    return out;
}

std::vector<uint8_t> accelerator_data(const std::vector<Accelerator>& table)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < table.size(); ++i) {
        uint16_t flags = table[i].flags;
        if (i + 1 == table.size())
            flags |= 0x80;
        put16(out, flags);
        put16(out, table[i].key);
        put16(out, table[i].command);
        put16(out, 0);
    }
    return out;
}

std::vector<uint8_t> dialog_data(const Dialog& dialog)
{
    constexpr uint32_t ds_setfont = 0x40;
    std::vector<uint8_t> out;
    put32(out, dialog.style);
    put32(out, dialog.ex_style);
    put16(out, uint32_t(dialog.items.size()));
    put16(out, uint16_t(dialog.x));
    put16(out, uint16_t(dialog.y));
    put16(out, uint16_t(dialog.cx));
    put16(out, uint16_t(dialog.cy));
    if (!dialog.menu.ordinal && dialog.menu.text.empty())
        put16(out, 0);
    else
        put_name(out, dialog.menu);
    if (!dialog.window_class.ordinal && dialog.window_class.text.empty())
        put16(out, 0);
    else
        put_name(out, dialog.window_class);
    put_text(out, dialog.caption);
    if (dialog.style & ds_setfont) {
        put16(out, dialog.font_size.value_or(8));
        put_text(out, dialog.font_face);
    }
    for (const auto& item : dialog.items) {
        align4(out);
        put32(out, item.style);
        put32(out, item.ex_style);
        put16(out, uint16_t(item.x));
        put16(out, uint16_t(item.y));
        put16(out, uint16_t(item.cx));
        put16(out, uint16_t(item.cy));
        put16(out, item.id);
        put_name(out, item.window_class);
        put_name(out, item.title);
        put16(out, 0);
    }
    return out;
}

}
