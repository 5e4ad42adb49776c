// The container reader: a sound file loads, and every kind of damage is refused before use.
#include "kernel_fixture.h"
#include "kernel/library_format.h"
#include "writer.h"
#include <filesystem>
#include <windows.h>

using namespace kernel_test;
namespace format = kernel::format;

namespace {

std::vector<uint8_t> sample_library()
{
    std::vector<rc::Resource> resources;
    resources.push_back({ rc::ResourceId::of(rc::TypeBitmap), rc::ResourceId::of("abmp"), { 1, 2, 3 }, {} });
    resources.push_back({ rc::ResourceId::of("WAVE"), rc::ResourceId::of(7), { 4, 5 }, {} });
    return rc::container(resources, true);
}

void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8_t(value >> (8 * i));
}

uint32_t get32(const std::vector<uint8_t>& bytes, size_t at)
{
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (uint32_t(bytes[at + 3]) << 24);
}

// Offsets in the sample: the header, then entry 0 (bitmap "abmp") and entry 1 (WAVE 7).
constexpr size_t entry0 = format::header_size;
constexpr size_t entry1 = format::header_size + format::entry_size;

class LibraryFileTest : public KernelTest { };

TEST_F(LibraryFileTest, ReadsWhatTheCompilerWrites)
{
    auto bytes = sample_library();
    auto directory = format::parse(bytes);
    ASSERT_TRUE(directory);
    ASSERT_EQ(directory->entries.size(), 2u);
    EXPECT_EQ(directory->entries[0].type.number, 2);
    EXPECT_EQ(directory->entries[0].name.text, "abmp");
    EXPECT_EQ(std::vector<uint8_t>(directory->entries[0].data.begin(), directory->entries[0].data.end()),
        (std::vector<uint8_t> { 1, 2, 3 }));
    EXPECT_EQ(directory->entries[1].type.text, "WAVE");
    EXPECT_EQ(directory->entries[1].name.number, 7);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(directory->entries[1].data.data()) % format::data_alignment,
        reinterpret_cast<uintptr_t>(bytes.data()) % format::data_alignment);
}

TEST_F(LibraryFileTest, DamagedContainersAreRefused)
{
    struct Damage {
        const char* what;
        void (*apply)(std::vector<uint8_t>&);
    };
    const Damage damages[] = {
        { "empty", [](auto& b) { b.clear(); } },
        { "shorter than the header", [](auto& b) { b.resize(format::header_size - 1); } },
        { "wrong magic", [](auto& b) { b[0] = 'X'; } },
        { "unknown version", [](auto& b) { b[4] = 9; } },
        { "unknown kind", [](auto& b) { b[6] = 5; } },
        { "cut short", [](auto& b) { b.pop_back(); } },
        { "trailing bytes", [](auto& b) { b.push_back(0); } },
        { "more entries than fit", [](auto& b) { put32(b, 8, 0x10000000); } },
        { "data beyond the end", [](auto& b) { put32(b, entry0 + 16, uint32_t(b.size())); put32(b, entry0 + 20, 1); } },
        { "data size wrapping around", [](auto& b) { put32(b, entry0 + 20, 0xFFFFFFFF); } },
        { "name text beyond the end", [](auto& b) { put32(b, entry0 + 8, uint32_t(b.size()) - 2); } },
        { "name text far too long", [](auto& b) { put32(b, entry0 + 12, 100000); } },
        { "name number 0", [](auto& b) { put32(b, entry1 + 8, 0); } },
        { "name number above 16 bits", [](auto& b) { put32(b, entry1 + 8, 0x10000); } },
        { "control character in a name", [](auto& b) { b[get32(b, entry0 + 8)] = '\n'; } },
        { "type text offset huge", [](auto& b) { put32(b, entry1, 0xFFFFFFF0); } },
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        auto bytes = sample_library();
        damage.apply(bytes);
        EXPECT_FALSE(format::parse(bytes));
        write_file(in_suite("broken.dll"), bytes);
        EXPECT_EQ(LoadLibraryA("broken.dll"), nullptr);
    }
}

TEST_F(LibraryFileTest, ProgramResourcesDoNotLoadAsLibrary)
{
    std::vector<rc::Resource> resources;
    resources.push_back({ rc::ResourceId::of(rc::TypeBitmap), rc::ResourceId::of(1), { 1 }, {} });
    write_file(in_suite("program.dll"), rc::container(resources, false));
    EXPECT_EQ(LoadLibraryA("program.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BAD_FORMAT));
}

TEST_F(LibraryFileTest, HostileFilesLoadAsNull)
{
    int replayed = 0;
    for (const auto& item : std::filesystem::directory_iterator(KERNEL_HOSTILE_DIR)) {
        SCOPED_TRACE(item.path().string());
        write_file(in_suite("hostile.dll"), read_file(item.path().string()));
        EXPECT_EQ(LoadLibraryA("hostile.dll"), nullptr);
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}
