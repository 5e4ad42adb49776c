// The container writer; its layout is documented with the reader in kernel/library_format.h.
#include "writer.h"
#include "kernel/library_format.h"
#include <cstring>

namespace rc {

namespace format = kernel::format;

namespace {

void put16(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = uint8_t(value);
    out[at + 1] = uint8_t(value >> 8);
}

void put32(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    put16(out, at, value & 0xFFFF);
    put16(out, at + 2, value >> 16);
}

}

std::vector<uint8_t> container(const std::vector<Resource>& resources, bool library)
{
    size_t directory_end = format::header_size + resources.size() * format::entry_size;
    std::vector<uint8_t> out(directory_end, 0);
    std::memcpy(out.data(), format::magic, sizeof format::magic);
    put16(out, 4, format::version);
    put16(out, 6, library ? format::kind_library : format::kind_program);
    put32(out, 8, uint32_t(resources.size()));

    auto write_id = [&](size_t at, const ResourceId& id) {
        if (id.number) {
            put32(out, at, *id.number);
            put32(out, at + 4, 0);
            return;
        }
        put32(out, at, uint32_t(out.size()));
        put32(out, at + 4, uint32_t(id.text.size()));
        out.insert(out.end(), id.text.begin(), id.text.end());
    };
    for (size_t i = 0; i < resources.size(); ++i) {
        size_t at = format::header_size + i * format::entry_size;
        write_id(at, resources[i].type);
        write_id(at + 8, resources[i].name);
    }
    for (size_t i = 0; i < resources.size(); ++i) {
        while (out.size() % format::data_alignment)
            out.push_back(0);
        size_t at = format::header_size + i * format::entry_size;
        put32(out, at + 16, uint32_t(out.size()));
        put32(out, at + 20, uint32_t(resources[i].data.size()));
        out.insert(out.end(), resources[i].data.begin(), resources[i].data.end());
    }
    put32(out, 12, uint32_t(out.size()));
    return out;
}

std::string depfile_text(const std::string& output, const std::vector<std::string>& inputs)
{
    auto escaped = [](const std::string& path) {
        std::string out;
        for (char c : path) {
            if (c == ' ' || c == '#')
                out += '\\';
            if (c == '$')
                out += '$';
            out += c;
        }
        return out;
    };
    std::string text = escaped(output) + ":";
    for (const auto& input : inputs)
        text += " \\\n  " + escaped(input);
    return text + "\n";
}

}
