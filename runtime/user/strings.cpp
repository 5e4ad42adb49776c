// Strings: LoadStringA from RT_STRING blocks, wsprintfA, CharUpperA and CharLowerA.
#include "kernel/resources.h"
#include "user/user.h"
#include <cctype>
#include <cstdarg>
#include <cstring>
#include <string>

using namespace user;

int WINAPI LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int max_count)
{
    if (!buffer || max_count <= 0)
        return 0;
    buffer[0] = 0;
    // Strings come in blocks of 16; block n + 1 holds ids 16n to 16n + 15, each a count and UTF-16 text.
    auto block = kernel::resource_bytes(instance, RT_STRING, MAKEINTRESOURCEA((id >> 4) + 1));
    if (!block)
        return 0;
    const auto& d = *block;
    size_t at = 0;
    for (UINT i = 0; i < (id & 15); ++i) {
        if (at + 2 > d.size())
            return 0;
        at += 2 + 2 * size_t(d[at] | (d[at + 1] << 8));
    }
    if (at + 2 > d.size())
        return 0;
    size_t length = size_t(d[at] | (d[at + 1] << 8));
    at += 2;
    size_t count = 0;
    for (; count < length && int(count) < max_count - 1 && at + 2 * count + 1 < d.size(); ++count) {
        unsigned c = d[at + 2 * count] | (d[at + 2 * count + 1] << 8);
        buffer[count] = char(c < 256 ? c : '?');
    }
    buffer[count] = 0;
    return int(count);
}

namespace {

// Win32 limits the output of wsprintfA to 1024 characters.
constexpr size_t wsprintf_limit = 1024;

void append_padded(std::string& out, std::string text, int width, bool left, char pad)
{
    if (int(text.size()) < width) {
        std::string fill(size_t(width) - text.size(), pad);
        if (left)
            text += std::string(fill.size(), ' ');
        else if (pad == '0' && !text.empty() && text[0] == '-')
            text = "-" + fill + text.substr(1);
        else
            text = fill + text;
    }
    out += text;
}

}

int wsprintfA(LPSTR buffer, LPCSTR format, ...)
{
    if (!buffer || !format)
        return 0;
    va_list args;
    va_start(args, format);
    std::string out;
    for (const char* p = format; *p && out.size() < wsprintf_limit; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        if (*p == '%') {
            out += '%';
            continue;
        }
        bool left = false;
        char pad = ' ';
        for (; *p == '-' || *p == '0' || *p == '#'; ++p) {
            if (*p == '-')
                left = true;
            else if (*p == '0')
                pad = '0';
        }
        int width = 0;
        for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
            width = width * 10 + (*p - '0');
        int precision = -1;
        if (*p == '.') {
            precision = 0;
            for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p)
                precision = precision * 10 + (*p - '0');
        }
        if (*p == 'l' || *p == 'h')
            ++p;
        char text[64];
        switch (*p) {
        case 'd':
        case 'i':
            std::snprintf(text, sizeof text, "%d", va_arg(args, int));
            append_padded(out, text, width, left, pad);
            break;
        case 'u':
            std::snprintf(text, sizeof text, "%u", va_arg(args, unsigned));
            append_padded(out, text, width, left, pad);
            break;
        case 'x':
        case 'X':
            std::snprintf(text, sizeof text, *p == 'x' ? "%x" : "%X", va_arg(args, unsigned));
            append_padded(out, text, width, left, pad);
            break;
        case 'c':
            append_padded(out, std::string(1, char(va_arg(args, int))), width, left, ' ');
            break;
        case 's': {
            const char* s = va_arg(args, const char*);
            std::string value = s ? s : "(null)";
            if (precision >= 0 && size_t(precision) < value.size())
                value.resize(size_t(precision));
            append_padded(out, value, width, left, ' ');
            break;
        }
        case 0:
            --p;
            break;
        default:
            out += *p;
            break;
        }
    }
    va_end(args);
    if (out.size() > wsprintf_limit - 1)
        out.resize(wsprintf_limit - 1);
    std::memcpy(buffer, out.c_str(), out.size() + 1);
    return int(out.size());
}

LPSTR WINAPI CharUpperA(LPSTR text)
{
    // A single character may be passed in the low word instead of a pointer.
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPSTR>(uintptr_t(std::toupper(int(reinterpret_cast<uintptr_t>(text) & 0xff))));
    for (char* p = text; *p; ++p)
        *p = char(std::toupper(static_cast<unsigned char>(*p)));
    return text;
}

LPSTR WINAPI CharLowerA(LPSTR text)
{
    if (IS_INTRESOURCE(text))
        return reinterpret_cast<LPSTR>(uintptr_t(std::tolower(int(reinterpret_cast<uintptr_t>(text) & 0xff))));
    for (char* p = text; *p; ++p)
        *p = char(std::tolower(static_cast<unsigned char>(*p)));
    return text;
}
