// Modules and resource lookup: the program's embedded resources, libraries and their names.
#include "kernel_fixture.h"
#include "kernel/resources.h"
#include <cstring>
#include <windows.h>

using namespace kernel_test;

namespace {

class ResourcesTest : public KernelTest {
protected:
    void install_library(const std::string& as = "Words.dll")
    {
        write_file(in_suite(as), read_file(KERNEL_TEST_LIBRARY));
    }
};

std::string text_of(HMODULE module, LPCSTR type, LPCSTR name)
{
    auto bytes = kernel::resource_bytes(module, type, name);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string("(none)");
}

TEST_F(ResourcesTest, ProgramResourcesByNumberNameAndCase)
{
    struct Case {
        LPCSTR type;
        LPCSTR name;
        bool found;
    };
    const Case cases[] = {
        { RT_BITMAP, "logo", true },
        { RT_BITMAP, "LOGO", true },
        { RT_BITMAP, "LoGo", true },
        { RT_BITMAP, MAKEINTRESOURCE(7), true },
        { RT_BITMAP, "#7", true },
        { RT_BITMAP, "#07", true },
        { RT_BITMAP, "7", false }, // a name, not a number
        { RT_BITMAP, "#7x", false },
        { RT_BITMAP, "logos", false },
        { "WAVE", "chime", true },
        { "wave", "CHIME", true },
        { RT_STRING, MAKEINTRESOURCE(2), true },
        { RT_ACCELERATOR, "#1", true },
        { RT_DIALOG, MAKEINTRESOURCE(1), false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(IS_INTRESOURCE(c.name) ? std::to_string(uintptr_t(c.name)) : std::string(c.name));
        EXPECT_EQ(FindResourceA(nullptr, c.name, c.type) != nullptr, c.found);
        EXPECT_EQ(kernel::resource_bytes(nullptr, c.type, c.name).has_value(), c.found);
    }
}

TEST_F(ResourcesTest, FindLoadLockAndSize)
{
    HRSRC found = FindResourceA(nullptr, "Chime", "WAVE");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "chime", "WAVE"), found);
    HGLOBAL loaded = LoadResource(nullptr, found);
    ASSERT_NE(loaded, nullptr);
    auto* data = static_cast<const uint8_t*>(LockResource(loaded));
    auto wav = read_file(KERNEL_TEST_DATA "/chime.wav");
    ASSERT_EQ(SizeofResource(nullptr, found), wav.size());
    EXPECT_EQ(std::memcmp(data, wav.data(), wav.size()), 0);
    EXPECT_EQ(kernel::resource_name_of(data), "Chime");
    FreeResource(loaded);

    auto seven = kernel::resource_bytes(nullptr, RT_BITMAP, MAKEINTRESOURCE(7));
    ASSERT_TRUE(seven);
    EXPECT_EQ(kernel::resource_name_of(seven->data()), "7");
    EXPECT_EQ(kernel::resource_name_of(wav.data()), std::nullopt);
    EXPECT_EQ(kernel::resource_name_of(nullptr), std::nullopt);

    // String 17 is the second of block 2: an empty string, then "hello".
    std::string block = text_of(nullptr, RT_STRING, MAKEINTRESOURCE(2));
    EXPECT_EQ(block.substr(0, 14), std::string("\0\0\5\0h\0e\0l\0l\0o\0", 14));
}

TEST_F(ResourcesTest, LookupErrors)
{
    SetLastError(0);
    EXPECT_EQ(FindResourceA(nullptr, "logo", "NOSUCHTYPE"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(FindResourceA(nullptr, "nosuchname", RT_BITMAP), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
    HMODULE bogus = reinterpret_cast<HMODULE>(uintptr_t(0x7777));
    EXPECT_EQ(FindResourceA(bogus, "logo", RT_BITMAP), nullptr);
    EXPECT_FALSE(kernel::resource_bytes(bogus, RT_BITMAP, "logo"));
    EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(uintptr_t(0x7777))), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_FALSE(kernel::resource_bytes(nullptr, RT_BITMAP, ""));
}

TEST_F(ResourcesTest, BitmapsComeFromTheModuleNamedAndNeverFromANullOne)
{
    install_library();
    HMODULE words = LoadLibraryA("words.dll");
    ASSERT_NE(words, nullptr);
    struct Case {
        HMODULE module;
        LPCSTR name;
        bool found;
    };
    const Case cases[] = {
        { kernel::program_module(), "logo", true },
        { kernel::program_module(), MAKEINTRESOURCE(7), true },
        { words, "abmp", true },
        { words, "logo", false },
        // A null module stands for the system's bitmaps, not the program's.
        { nullptr, "logo", false },
        { nullptr, MAKEINTRESOURCE(7), false },
        { nullptr, "abmp", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(IS_INTRESOURCE(c.name) ? std::to_string(uintptr_t(c.name)) : std::string(c.name));
        HBITMAP bitmap = LoadBitmapA(c.module, c.name);
        EXPECT_EQ(bitmap != nullptr, c.found);
        if (bitmap)
            DeleteObject(bitmap);
    }
    FreeLibrary(words);
}

TEST_F(ResourcesTest, LibrariesAreSharedAndCounted)
{
    install_library();
    HMODULE first = LoadLibraryA("words.DLL");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(LoadLibraryA("Words.dll"), first);
    EXPECT_EQ(LoadLibraryA("WORDS"), first); // ".dll" is added to a name without extension
    EXPECT_EQ(GetModuleHandleA("words.dll"), first);
    EXPECT_EQ(text_of(first, "WAVE", "apple"), text_of(nullptr, "WAVE", "chime"));
    EXPECT_TRUE(kernel::resource_bytes(first, RT_BITMAP, "ABMP"));
    EXPECT_FALSE(kernel::resource_bytes(first, RT_BITMAP, "logo")); // the program's, not the library's

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandleA("words.dll"), first);
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(GetModuleHandleA("words.dll"), nullptr);
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_FALSE(kernel::resource_bytes(first, "WAVE", "apple"));

    HMODULE again = LoadLibraryA("words.dll");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first); // the old handle stays dead
    EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(ResourcesTest, OnlyBareNamesInTheSuiteFolderLoad)
{
    install_library();
    const char* refused[] = { "./Words.dll", "../Words.dll", "sub/Words.dll", "sub\\Words.dll", "C:Words.dll", "", "missing.dll" };
    std::string absolute = in_suite("Words.dll");
    for (const char* name : refused) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadLibraryA(name), nullptr);
    }
    EXPECT_EQ(LoadLibraryA(absolute.c_str()), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    EXPECT_EQ(kernel::suite_file("WORDS.DLL"), absolute);
    EXPECT_EQ(kernel::suite_file("../Words.dll"), std::nullopt);
}

TEST_F(ResourcesTest, ModuleHandlesAndFileNames)
{
    EXPECT_EQ(GetModuleHandleA(nullptr), kernel::program_module());
    EXPECT_EQ(GetModuleHandleA("KERNEL_TESTS.EXE"), kernel::program_module());
    EXPECT_TRUE(FreeLibrary(kernel::program_module()));
    EXPECT_EQ(GetProcAddress(kernel::program_module(), "WinMain"), nullptr);

    char path[MAX_PATH];
    std::string expected = suite() + "/kernel_tests.exe";
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), expected.size());
    EXPECT_EQ(std::string(path), expected);
    // The configuration file beside a program: its path with the last three characters replaced.
    std::strcpy(path + std::strlen(path) - 3, "INI");
    EXPECT_EQ(std::string(path), suite() + "/kernel_tests.INI");

    char small[8];
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);
    EXPECT_EQ(std::string(small), expected.substr(0, 7));

    install_library();
    HMODULE words = LoadLibraryA("words.dll");
    ASSERT_NE(words, nullptr);
    EXPECT_EQ(GetModuleFileNameA(words, path, sizeof path), in_suite("Words.dll").size());
    EXPECT_EQ(std::string(path), in_suite("Words.dll"));
    FreeLibrary(words);
}

}
