// Initialisation files: the private profile functions and win.ini, with Win32's rules for
// case, spacing, quotes and buffers.
#include "core/settings.h"
#include "kernel/file.h"
#include "kernel/module.h"
#include "print/print.h"
#include <windows.h>
#include <cctype>
#include <strings.h>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace kernel {

namespace {

constexpr const char* default_profile = "win.ini";

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(uint8_t(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(uint8_t(text.back())))
        text.remove_suffix(1);
    return text;
}

// The path of a profile: a bare name lies in the suite folder. The last part of any name is
// matched without regard to case, since Windows names "quibbet.INI" what lies as "quibbet.ini".
std::string profile_path(const char* file_name)
{
    std::string name = file_name && *file_name ? file_name : default_profile;
    std::string dir = core::settings().suite_dir;
    if (!is_bare_name(name)) {
        size_t slash = name.find_last_of("/\\");
        dir = name.substr(0, slash);
        if (dir.empty())
            dir = "/";
        name = name.substr(slash + 1);
    }
    if (auto found = file_in_folder(dir, name))
        return *found;
    return (dir == "/" ? "" : dir) + "/" + name;
}

// The file's lines without their line ends; an unreadable file has none.
std::vector<std::string> read_lines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

// The section of win.ini that the runtime answers itself: what the parent's settings say of the
// programs' own switches. A switch the settings leave alone has no key there, so a program that
// asks gets its own default.
constexpr std::string_view runtime_section = "Brimble";

std::vector<std::string> runtime_section_lines()
{
    std::vector<std::string> lines { "[" + std::string(runtime_section) + "]" };
    const core::Settings& s = core::settings();
    if (s.music_at_start)
        lines.push_back(std::string("Music=") + (*s.music_at_start ? "1" : "0"));
    if (s.printing_allowed)
        lines.push_back(std::string("Print=") + (*s.printing_allowed ? "1" : "0"));
    return lines;
}

bool write_lines(const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    for (const auto& line : lines)
        out << line << "\r\n";
    return bool(out.flush());
}

// The section name of a "[name]" line.
std::optional<std::string_view> section_of(std::string_view line)
{
    line = trimmed(line);
    if (!line.starts_with('['))
        return std::nullopt;
    size_t end = line.find(']');
    return trimmed(line.substr(1, end == std::string_view::npos ? std::string_view::npos : end - 1));
}

struct KeyLine {
    std::string_view key;
    std::string_view value;
};

// A "key = value" line; comment lines start with a semicolon.
std::optional<KeyLine> key_of(std::string_view line)
{
    std::string_view text = trimmed(line);
    if (text.empty() || text.starts_with(';') || text.starts_with('['))
        return std::nullopt;
    size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return KeyLine { text, {} };
    return KeyLine { trimmed(text.substr(0, equals)), trimmed(text.substr(equals + 1)) };
}

// The range of lines [first, end) of a section's body, or nullopt.
std::optional<std::pair<size_t, size_t>> find_section(const std::vector<std::string>& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        auto name = section_of(lines[i]);
        if (!name || !names_equal(*name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !section_of(lines[end]))
            ++end;
        return std::pair { i + 1, end };
    }
    return std::nullopt;
}

std::optional<size_t> find_key(const std::vector<std::string>& lines, std::pair<size_t, size_t> body, std::string_view key)
{
    for (size_t i = body.first; i < body.second; ++i) {
        auto entry = key_of(lines[i]);
        if (entry && names_equal(entry->key, key))
            return i;
    }
    return std::nullopt;
}

// A value in matching quotes loses them.
std::string_view unquoted(std::string_view value)
{
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Copies a text into the caller's buffer, cut to fit and always terminated; returns the count
// of characters copied.
DWORD copy_text(std::string_view text, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    size_t count = std::min<size_t>(text.size(), size - 1);
    // An empty value may have no characters at all to point at.
    if (count)
        std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return DWORD(count);
}

// Copies names as a list of terminated strings ending in an empty one. A list cut short ends
// with two terminators, and the count is then size - 2, as Win32 reports it.
DWORD copy_list(const std::vector<std::string_view>& names, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    if (size == 1) {
        buffer[0] = '\0';
        return 0;
    }
    size_t at = 0;
    for (auto name : names) {
        if (at + name.size() + 1 > size - 1) {
            size_t room = size - 1 - at;
            if (room)
                std::memcpy(buffer + at, name.data(), room);
            buffer[size - 2] = '\0';
            buffer[size - 1] = '\0';
            return size - 2;
        }
        if (!name.empty())
            std::memcpy(buffer + at, name.data(), name.size());
        at += name.size();
        buffer[at++] = '\0';
    }
    buffer[at] = '\0';
    return DWORD(at);
}

// The lines of a profile as the programs read it: win.ini has the runtime's section in place of
// any it holds of that name.
std::vector<std::string> profile_lines(LPCSTR file_name)
{
    auto lines = read_lines(profile_path(file_name));
    if (!names_equal(file_name, default_profile))
        return lines;
    if (auto body = find_section(lines, runtime_section))
        lines.erase(lines.begin() + std::ptrdiff_t(body->first - 1), lines.begin() + std::ptrdiff_t(body->second));
    auto own = runtime_section_lines();
    lines.insert(lines.end(), own.begin(), own.end());
    return lines;
}

DWORD profile_string(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size, LPCSTR file_name)
{
    auto lines = profile_lines(file_name);
    if (!section) {
        std::vector<std::string_view> names;
        for (const auto& line : lines) {
            if (auto name = section_of(line))
                names.push_back(*name);
        }
        return copy_list(names, buffer, size);
    }
    auto body = find_section(lines, section);
    if (body && !key) {
        std::vector<std::string_view> names;
        for (size_t i = body->first; i < body->second; ++i) {
            if (auto entry = key_of(lines[i]))
                names.push_back(entry->key);
        }
        return copy_list(names, buffer, size);
    }
    if (body && key) {
        if (auto at = find_key(lines, *body, key))
            return copy_text(unquoted(key_of(lines[*at])->value), buffer, size);
    }
    // Win32 drops the default's trailing blanks too.
    std::string_view fallback = default_value ? default_value : "";
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.remove_suffix(1);
    return copy_text(fallback, buffer, size);
}

UINT profile_int(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file_name)
{
    if (!section || !key)
        return UINT(default_value);
    char text[64];
    if (profile_string(section, key, "", text, sizeof text, file_name) == 0)
        return UINT(default_value);
    // As C reads a number: leading digits count, the rest is ignored, "0x" starts hex.
    const char* p = text;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+')
        ++p;
    uint32_t value = 0;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        for (p += 2; std::isxdigit(uint8_t(*p)); ++p)
            value = value * 16 + uint32_t(std::isdigit(uint8_t(*p)) ? *p - '0' : std::tolower(uint8_t(*p)) - 'a' + 10);
    } else {
        for (; std::isdigit(uint8_t(*p)); ++p)
            value = value * 10 + uint32_t(*p - '0');
    }
    return negative ? UINT(0u - value) : UINT(value);
}

bool write_profile(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file_name)
{
    if (!section)
        return false;
    std::string path = profile_path(file_name);
    auto lines = read_lines(path);
    auto body = find_section(lines, section);
    if (!key) {
        // No key: the whole section goes.
        if (!body)
            return true;
        lines.erase(lines.begin() + std::ptrdiff_t(body->first - 1), lines.begin() + std::ptrdiff_t(body->second));
        return write_lines(path, lines);
    }
    if (!body) {
        if (!value)
            return true;
        lines.push_back("[" + std::string(section) + "]");
        body = std::pair { lines.size(), lines.size() };
    }
    auto at = find_key(lines, *body, key);
    if (!value) {
        if (!at)
            return true;
        lines.erase(lines.begin() + std::ptrdiff_t(*at));
        return write_lines(path, lines);
    }
    std::string line = std::string(key) + "=" + value;
    if (at) {
        lines[*at] = line;
    } else {
        // After the section's last entry, before the blank lines that separate it from the next.
        size_t insert = body->second;
        while (insert > body->first && trimmed(lines[insert - 1]).empty())
            --insert;
        lines.insert(lines.begin() + std::ptrdiff_t(insert), line);
    }
    return write_lines(path, lines);
}

}

}

using namespace kernel;

extern "C" {

UINT WINAPI GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT default_value, LPCSTR file_name)
{
    return profile_int(section, key, default_value, file_name ? file_name : default_profile);
}

DWORD WINAPI GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size,
    LPCSTR file_name)
{
    return profile_string(section, key, default_value, buffer, size, file_name ? file_name : default_profile);
}

BOOL WINAPI WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file_name)
{
    if (!write_profile(section, key, value, file_name ? file_name : default_profile)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

UINT WINAPI GetProfileIntA(LPCSTR section, LPCSTR key, INT default_value)
{
    return profile_int(section, key, default_value, default_profile);
}

DWORD WINAPI GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR default_value, LPSTR buffer, DWORD size)
{
    // The default printer, "NAME,DRIVER,PORT": what win.ini of the suite says, else the print system's.
    if (section && key && strcasecmp(section, "windows") == 0 && strcasecmp(key, "device") == 0) {
        if (auto printer = print::default_printer()) {
            bool cups = core::settings().print_system == core::PrintSystem::Cups;
            std::string device = printer->name + ",winspool," + (cups ? "CUPS:" : "BRIMBLE:");
            return profile_string(section, key, device.c_str(), buffer, size, default_profile);
        }
    }
    return profile_string(section, key, default_value, buffer, size, default_profile);
}

}
