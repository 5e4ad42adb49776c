// The reader of the resource container: every field is checked before anything is used.
#include "kernel/library_format.h"
#include <cstring>

namespace kernel::format {

namespace {

uint16_t read16(std::span<const uint8_t> bytes, size_t at) { return uint16_t(bytes[at] | (bytes[at + 1] << 8)); }

uint32_t read32(std::span<const uint8_t> bytes, size_t at)
{
    return uint32_t(bytes[at]) | (uint32_t(bytes[at + 1]) << 8) | (uint32_t(bytes[at + 2]) << 16)
        | (uint32_t(bytes[at + 3]) << 24);
}

bool inside(std::span<const uint8_t> bytes, uint32_t offset, uint32_t size)
{
    return offset <= bytes.size() && size <= bytes.size() - offset;
}

std::optional<Id> read_id(std::span<const uint8_t> bytes, size_t at)
{
    uint32_t value = read32(bytes, at);
    uint32_t length = read32(bytes, at + 4);
    if (length == 0) {
        if (value == 0 || value > 0xFFFF)
            return std::nullopt;
        return Id { uint16_t(value), {} };
    }
    if (length > max_id_length || !inside(bytes, value, length))
        return std::nullopt;
    auto text = bytes.subspan(value, length);
    for (uint8_t c : text) {
        if (c < 0x20 || c > 0x7E)
            return std::nullopt;
    }
    return Id { 0, std::string_view(reinterpret_cast<const char*>(text.data()), text.size()) };
}

}

std::optional<Directory> parse(std::span<const uint8_t> bytes)
{
    if (bytes.size() < header_size || std::memcmp(bytes.data(), magic, sizeof magic) != 0)
        return std::nullopt;
    if (read16(bytes, 4) != version)
        return std::nullopt;
    Directory directory;
    directory.kind = read16(bytes, 6);
    if (directory.kind != kind_program && directory.kind != kind_library)
        return std::nullopt;
    uint32_t count = read32(bytes, 8);
    if (read32(bytes, 12) != bytes.size())
        return std::nullopt;
    if (count > (bytes.size() - header_size) / entry_size)
        return std::nullopt;
    directory.entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        size_t at = header_size + size_t(i) * entry_size;
        auto type = read_id(bytes, at);
        auto name = read_id(bytes, at + 8);
        uint32_t offset = read32(bytes, at + 16);
        uint32_t size = read32(bytes, at + 20);
        if (!type || !name || !inside(bytes, offset, size))
            return std::nullopt;
        directory.entries.push_back({ *type, *name, bytes.subspan(offset, size) });
    }
    return directory;
}

}
