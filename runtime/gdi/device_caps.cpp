// GetDeviceCaps: what the screen, memory DCs and printer pages report.
#include "core/settings.h"
#include "gdi/dc.h"
#include "gdi/printer.h"

using namespace gdi;

int WINAPI GetDeviceCaps(HDC hdc, int index)
{
    auto* dc = dc_of(hdc);
    if (!dc)
        return 0;
    bool printer = dc->type() == DeviceContext::Type::Printer;
    const print::Paper& paper = dc->print_job().printer.paper;
    int width = printer ? paper.width : core::settings().screen_width;
    int height = printer ? paper.height : core::settings().screen_height;
    int bits = printer ? 24 : screen_bits();
    int dpi = printer ? print::dpi : 96;
    switch (index) {
    case DRIVERVERSION:
        return 0x400;
    case TECHNOLOGY:
        return printer ? DT_RASPRINTER : DT_RASDISPLAY;
    case HORZSIZE:
        return width * 254 / (dpi * 10);
    case VERTSIZE:
        return height * 254 / (dpi * 10);
    case HORZRES:
        return width;
    case VERTRES:
        return height;
    case BITSPIXEL:
        return bits;
    case PLANES:
        return 1;
    case NUMBRUSHES:
    case NUMPENS:
        return -1;
    case NUMFONTS:
        return 0;
    case NUMCOLORS:
        // Palette displays report their twenty static colours; deeper displays report -1.
        return bits <= 8 ? 20 : -1;
    case RASTERCAPS:
        return RC_BITBLT | RC_BITMAP64 | RC_DI_BITMAP | RC_DIBTODEV | RC_STRETCHBLT | RC_FLOODFILL | RC_STRETCHDIB |
            (bits <= 8 && !printer ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY:
        return dpi;
    case SIZEPALETTE:
        return bits <= 8 && !printer ? 256 : 0;
    default:
        return 0;
    }
}
