// Feeds arbitrary bytes as an initialisation file to the private profile functions: the sections
// and keys the reader finds are listed and read with roomy and cramped buffers, then a key is
// written, removed and its section removed, and the file read again. Every answer must fit its
// buffer and be terminated.
#include "../fuzz_target.h"
#include "core/settings.h"
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>
#include <windows.h>

namespace {

const char* const file_name = "fuzz.ini";

void set_up_once()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const char* tmp = std::getenv("TMPDIR");
    auto dir = std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / ("brimble-profile-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    core::mutable_settings().suite_dir = dir.string();
}

void write_input(const uint8_t* data, size_t size)
{
    std::ofstream out(std::filesystem::path(core::settings().suite_dir) / file_name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

// The answer of a read: within the buffer and terminated.
void check_text(DWORD count, const char* buffer, DWORD size)
{
    if (size == 0)
        return;
    if (count > size - 1 || buffer[count] != '\0')
        __builtin_trap();
}

// A list of names: terminated names, the last followed by one more terminator.
std::vector<std::string> read_list(const char* section, DWORD size)
{
    std::vector<char> buffer(size + 1, 'X');
    DWORD count = GetPrivateProfileStringA(section, nullptr, "", buffer.data(), size, file_name);
    check_text(count, buffer.data(), size);
    if (buffer[size] != 'X')
        __builtin_trap(); // written past the buffer's end
    std::vector<std::string> names;
    for (DWORD at = 0; at < count;) {
        std::string name(buffer.data() + at);
        names.push_back(name);
        at += DWORD(name.size()) + 1;
    }
    return names;
}

void read_key(const std::string& section, const std::string& key)
{
    for (DWORD size : { 4096u, 3u }) {
        std::vector<char> buffer(size + 1, 'X');
        DWORD count = GetPrivateProfileStringA(section.c_str(), key.c_str(), "  default  ", buffer.data(), size, file_name);
        check_text(count, buffer.data(), size);
        if (buffer[size] != 'X')
            __builtin_trap();
    }
    GetPrivateProfileIntA(section.c_str(), key.c_str(), -7, file_name);
}

// Each call reads the whole file again, so a few reads reach every path: the list of sections
// with a roomy and a cramped buffer, the keys of the first section, its first key.
std::vector<std::string> read_some()
{
    read_list(nullptr, 7);
    auto sections = read_list(nullptr, 8192);
    if (!sections.empty()) {
        auto keys = read_list(sections.front().c_str(), 8192);
        if (!keys.empty())
            read_key(sections.front(), keys.front());
    }
    return sections;
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    set_up_once();
    write_input(data, size);
    auto sections = read_some();
    std::string section = sections.empty() ? "Fresh" : sections.back();
    read_key(section, "no such key");
    read_key("no such section", "key");
    WritePrivateProfileStringA(section.c_str(), "fuzzed", "value = kept", file_name);
    read_key(section, "fuzzed");
    WritePrivateProfileStringA(section.c_str(), "fuzzed", nullptr, file_name);
    WritePrivateProfileStringA(section.c_str(), nullptr, nullptr, file_name);
    read_list(nullptr, 8192);
    return 0;
}
