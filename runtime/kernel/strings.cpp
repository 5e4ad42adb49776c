// The string functions of the kernel and MulDiv.
#include <windows.h>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// lstrcmpiA compares by the user's locale; for the texts of the suite (ASCII) that is the
// order of the letters without regard to case.
int fold(unsigned char c) { return std::tolower(c); }

}

extern "C" {

// The Win32 string functions take NULL as an empty string instead of faulting.
int WINAPI lstrlenA(LPCSTR text) { return text ? int(std::strlen(text)) : 0; }

LPSTR WINAPI lstrcpyA(LPSTR dst, LPCSTR src)
{
    if (!dst || !src)
        return nullptr;
    return std::strcpy(dst, src);
}

LPSTR WINAPI lstrcpynA(LPSTR dst, LPCSTR src, int max_count)
{
    if (!dst || max_count <= 0)
        return dst;
    int i = 0;
    if (src) {
        for (; i < max_count - 1 && src[i]; ++i)
            dst[i] = src[i];
    }
    dst[i] = '\0';
    return dst;
}

LPSTR WINAPI lstrcatA(LPSTR dst, LPCSTR src)
{
    if (!dst)
        return nullptr;
    if (src)
        std::strcat(dst, src);
    return dst;
}

int WINAPI lstrcmpA(LPCSTR a, LPCSTR b)
{
    int r = std::strcmp(a ? a : "", b ? b : "");
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b)
{
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a ? a : "");
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b ? b : "");
    while (*x && fold(*x) == fold(*y)) {
        ++x;
        ++y;
    }
    int r = fold(*x) - fold(*y);
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// number * numerator / denominator with a 64-bit intermediate, rounded half away from zero;
// -1 when the denominator is 0 or the result does not fit.
int WINAPI MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    int64_t product = int64_t(number) * numerator;
    int64_t quotient = product / denominator;
    int64_t remainder = product % denominator;
    if (std::llabs(remainder) * 2 >= std::llabs(int64_t(denominator)))
        quotient += ((product < 0) != (denominator < 0)) ? -1 : 1;
    if (quotient > INT32_MAX || quotient < INT32_MIN)
        return -1;
    return int(quotient);
}

}
