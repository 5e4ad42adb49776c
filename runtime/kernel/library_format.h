// The container of compiled resources, written by brimble-rc and read by the kernel.
//
// One format serves both the resources embedded in a program and the resource-only libraries
// of the suite folder ("numres.dll"). All numbers are little-endian.
//
//   offset  size  field
//   0       4     magic "BRES"
//   4       2     version (1)
//   6       2     kind: 0 the resources of a program, 1 a library
//   8       4     entry count N
//   12      4     total size of the file in bytes
//   16      24*N  directory, one entry per resource:
//                   type  (8 bytes: an id, below)
//                   name  (8 bytes: an id)
//                   data offset (4), data size (4), both from the start of the file
//   ...           the ids' strings and the resources' data, data starting on 8-byte boundaries
//
// An id is a number or a string: {u32 value, u32 length}. With length 0 it is the number
// `value` (1 to 65535); otherwise it is the `length` bytes of ASCII text at offset `value`
// (printable, no terminator). Strings are compared without regard to case when looked up.
//
// A reader checks everything before use: magic, version, the total size against the real
// size, and that every string and every data block lies inside the file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace kernel::format {

constexpr char magic[4] = { 'B', 'R', 'E', 'S' };
constexpr uint16_t version = 1;
constexpr uint16_t kind_program = 0;
constexpr uint16_t kind_library = 1;
constexpr uint32_t header_size = 16;
constexpr uint32_t entry_size = 24;
constexpr uint32_t data_alignment = 8;
// No resource name or type of the suite comes near this; longer strings mark a damaged file.
constexpr uint32_t max_id_length = 256;

struct Id {
    uint16_t number { 0 }; // when text is empty
    std::string_view text;
    bool is_number() const { return text.empty(); }
};

struct Entry {
    Id type;
    Id name;
    std::span<const uint8_t> data;
};

struct Directory {
    uint16_t kind { kind_program };
    std::vector<Entry> entries;
};

// The directory of a container; nullopt when the bytes are not a well-formed container. The entries
// point into `bytes`, which must outlive them.
std::optional<Directory> parse(std::span<const uint8_t> bytes);

}
