// Fuzzes the DIB reader: the first byte picks the usage and where the header ends, the rest is
// header, colour table and pixels, each handed over with exactly its own length.
#include "gdi/dib.h"
#include <windows.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    UINT usage = (data[0] & 0x80) ? DIB_PAL_COLORS : DIB_RGB_COLORS;
    std::span<const uint8_t> rest(data + 1, size - 1);
    // The header and colour table run up to a cut point the input chooses; the pixels follow it.
    size_t cut = std::min(rest.size(), size_t(data[0] & 0x7f) * 8);
    HBITMAP bitmap = gdi::create_dib_bitmap(nullptr, rest.first(std::min<size_t>(rest.size(), 40)), CBM_INIT,
        rest.first(cut), rest.subspan(cut), usage);
    if (bitmap)
        DeleteObject(bitmap);
    return 0;
}
