// System metrics, system colours and their brushes, and Windows Help (which only logs).
#include "core/event_log.h"
#include "core/settings.h"
#include "core/surface.h"
#include "user/user.h"
#include <array>

namespace {

// The classic Windows colour scheme, indexed by COLOR_xxx.
constexpr std::array<COLORREF, 25> system_colours {
    RGB(192, 192, 192), // COLOR_SCROLLBAR
    core::Surface::to_colorref(core::screen_background), // COLOR_BACKGROUND
    RGB(0, 0, 128),     // COLOR_ACTIVECAPTION
    RGB(128, 128, 128), // COLOR_INACTIVECAPTION
    RGB(192, 192, 192), // COLOR_MENU
    RGB(255, 255, 255), // COLOR_WINDOW
    RGB(0, 0, 0),       // COLOR_WINDOWFRAME
    RGB(0, 0, 0),       // COLOR_MENUTEXT
    RGB(0, 0, 0),       // COLOR_WINDOWTEXT
    RGB(255, 255, 255), // COLOR_CAPTIONTEXT
    RGB(192, 192, 192), // COLOR_ACTIVEBORDER
    RGB(192, 192, 192), // COLOR_INACTIVEBORDER
    RGB(128, 128, 128), // COLOR_APPWORKSPACE
    RGB(0, 0, 128),     // COLOR_HIGHLIGHT
    RGB(255, 255, 255), // COLOR_HIGHLIGHTTEXT
    RGB(192, 192, 192), // COLOR_BTNFACE
    RGB(128, 128, 128), // COLOR_BTNSHADOW
    RGB(128, 128, 128), // COLOR_GRAYTEXT
    RGB(0, 0, 0),       // COLOR_BTNTEXT
    RGB(192, 192, 192), // COLOR_INACTIVECAPTIONTEXT
    RGB(255, 255, 255), // COLOR_BTNHIGHLIGHT
    RGB(0, 0, 0),       // COLOR_3DDKSHADOW
    RGB(223, 223, 223), // COLOR_3DLIGHT
    RGB(0, 0, 0),       // COLOR_INFOTEXT
    RGB(255, 255, 225), // COLOR_INFOBK
};

struct Metric {
    int index;
    int value;
};

// Metrics of the classic look: 19-pixel captions, 3-pixel dialog frames, 32-pixel icons.
constexpr Metric fixed_metrics[] = {
    { SM_CXVSCROLL, 16 }, { SM_CYHSCROLL, 16 }, { SM_CYCAPTION, 19 }, { SM_CXBORDER, 1 }, { SM_CYBORDER, 1 },
    { SM_CXDLGFRAME, 3 }, { SM_CYDLGFRAME, 3 }, { SM_CYVTHUMB, 16 }, { SM_CXHTHUMB, 16 }, { SM_CXICON, 32 },
    { SM_CYICON, 32 }, { SM_CXCURSOR, 32 }, { SM_CYCURSOR, 32 }, { SM_CYMENU, 19 }, { SM_MOUSEPRESENT, 1 },
    { SM_CXMIN, 112 }, { SM_CYMIN, 27 }, { SM_CXSIZE, 18 }, { SM_CYSIZE, 18 }, { SM_CXFRAME, 4 },
    { SM_CYFRAME, 4 }, { SM_CXDOUBLECLK, 4 }, { SM_CYDOUBLECLK, 4 }, { SM_CMOUSEBUTTONS, 3 },
};

}

int WINAPI GetSystemMetrics(int index)
{
    const auto& s = core::settings();
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
        return s.screen_width;
    case SM_CYSCREEN:
        return s.screen_height;
    case SM_CYFULLSCREEN:
        return s.screen_height - 19;
    default:
        break;
    }
    for (const Metric& m : fixed_metrics)
        if (m.index == index)
            return m.value;
    return 0;
}

DWORD WINAPI GetSysColor(int index)
{
    if (index < 0 || size_t(index) >= system_colours.size())
        return 0;
    return system_colours[size_t(index)];
}

HBRUSH WINAPI GetSysColorBrush(int index)
{
    static std::array<HBRUSH, system_colours.size()> brushes {};
    if (index < 0 || size_t(index) >= system_colours.size())
        return nullptr;
    HBRUSH& b = brushes[size_t(index)];
    // Brushes are made once; a brush that was deleted behind our back is made again.
    if (!b || GetObjectType(b) != OBJ_BRUSH)
        b = CreateSolidBrush(system_colours[size_t(index)]);
    return b;
}

UINT WINAPI GetDoubleClickTime(void) { return 500; }

