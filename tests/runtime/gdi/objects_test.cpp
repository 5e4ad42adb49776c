// Objects and DCs: selection, deletion, stock objects, GetObject, device capabilities, saved states.
#include "core/settings.h"
#include "gdi_test.h"

using gdi_test::Canvas;

namespace {

TEST(Objects, FreshMemoryDcHoldsAMonochromeDefaultBitmap)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ held = GetCurrentObject(dc, OBJ_BITMAP);
    BITMAP bm;
    ASSERT_EQ(GetObjectA(held, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    // So a bitmap compatible with it is monochrome too, as in Win32.
    HBITMAP mono = CreateCompatibleBitmap(dc, 4, 4);
    GetObjectA(mono, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1);
    EXPECT_EQ(GetObjectType(dc), DWORD(OBJ_MEMDC));
    EXPECT_TRUE(DeleteObject(held)); // the stock default is never deleted
    EXPECT_EQ(GetObjectType(held), DWORD(OBJ_BITMAP));
    DeleteObject(mono);
    DeleteDC(dc);
}

TEST(Objects, CompatibleBitmapsHaveTheScreensDepth)
{
    HBITMAP b = CreateCompatibleBitmap(nullptr, 3, 2);
    BITMAP bm;
    GetObjectA(b, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, core::settings().screen_bits);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(GetObjectA(b, 0, nullptr), int(sizeof(BITMAP)));
    DeleteObject(b);
}

TEST(Objects, SelectionAndDeletion)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, 2, 2);
    HGDIOBJ first = SelectObject(a, bitmap);
    EXPECT_NE(first, nullptr);
    // A bitmap is selected into one DC at a time.
    EXPECT_EQ(SelectObject(b, bitmap), nullptr);
    // An object still selected is not deleted.
    EXPECT_FALSE(DeleteObject(bitmap));
    EXPECT_EQ(SelectObject(a, first), bitmap);
    EXPECT_NE(SelectObject(b, bitmap), nullptr);
    DeleteDC(b); // deleting the DC releases the selection
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_EQ(GetObjectType(bitmap), 0u);
    EXPECT_FALSE(DeleteObject(bitmap));

    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HGDIOBJ old_brush = SelectObject(a, brush);
    EXPECT_EQ(old_brush, GetStockObject(WHITE_BRUSH));
    EXPECT_FALSE(DeleteObject(brush));
    SelectObject(a, old_brush);
    EXPECT_TRUE(DeleteObject(brush));
    DeleteDC(a);
}

TEST(Objects, StockObjectsAreNeverDeleted)
{
    struct Case {
        int index;
        DWORD type;
        COLORREF color;
    };
    const Case cases[] = {
        { WHITE_BRUSH, OBJ_BRUSH, RGB(255, 255, 255) }, { LTGRAY_BRUSH, OBJ_BRUSH, RGB(192, 192, 192) },
        { GRAY_BRUSH, OBJ_BRUSH, RGB(128, 128, 128) }, { DKGRAY_BRUSH, OBJ_BRUSH, RGB(64, 64, 64) },
        { BLACK_BRUSH, OBJ_BRUSH, RGB(0, 0, 0) }, { WHITE_PEN, OBJ_PEN, RGB(255, 255, 255) },
        { BLACK_PEN, OBJ_PEN, RGB(0, 0, 0) },
    };
    for (const Case& c : cases) {
        HGDIOBJ o = GetStockObject(c.index);
        EXPECT_EQ(GetObjectType(o), c.type);
        EXPECT_TRUE(DeleteObject(o));
        EXPECT_EQ(GetStockObject(c.index), o);
        if (c.type == OBJ_BRUSH) {
            LOGBRUSH lb;
            GetObjectA(o, sizeof lb, &lb);
            EXPECT_EQ(lb.lbColor, c.color) << c.index;
        } else {
            LOGPEN lp;
            GetObjectA(o, sizeof lp, &lp);
            EXPECT_EQ(lp.lopnColor, c.color) << c.index;
        }
    }
    for (int index : { NULL_BRUSH, NULL_PEN, SYSTEM_FONT, DEFAULT_GUI_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT })
        EXPECT_NE(GetStockObject(index), nullptr) << index;
    LOGFONTA lf;
    EXPECT_EQ(GetObjectA(GetStockObject(SYSTEM_FONT), sizeof lf, &lf), int(sizeof lf));
    EXPECT_EQ(lf.lfHeight, 16);
}

TEST(Objects, DeviceCaps)
{
    Canvas c(2, 2);
    EXPECT_EQ(GetDeviceCaps(c.dc, BITSPIXEL), core::settings().screen_bits);
    EXPECT_EQ(GetDeviceCaps(c.dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(c.dc, HORZRES), core::settings().screen_width);
    EXPECT_EQ(GetDeviceCaps(c.dc, VERTRES), core::settings().screen_height);
    EXPECT_EQ(GetDeviceCaps(c.dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(c.dc, TECHNOLOGY), DT_RASDISPLAY);
    int caps = GetDeviceCaps(c.dc, RASTERCAPS);
    for (int bit : { RC_BITBLT, RC_STRETCHBLT, RC_FLOODFILL, RC_DI_BITMAP, RC_DIBTODEV, RC_STRETCHDIB, RC_BITMAP64 })
        EXPECT_TRUE(caps & bit) << bit;
}

TEST(Objects, SaveAndRestoreDc)
{
    Canvas c(2, 2);
    SetTextColor(c.dc, RGB(1, 1, 1));
    int level = SaveDC(c.dc);
    EXPECT_EQ(level, 1);
    HBRUSH brush = CreateSolidBrush(RGB(5, 5, 5));
    SelectObject(c.dc, brush);
    SetTextColor(c.dc, RGB(2, 2, 2));
    EXPECT_TRUE(RestoreDC(c.dc, -1));
    EXPECT_EQ(GetTextColor(c.dc), RGB(1, 1, 1));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetCurrentObject(c.dc, OBJ_BITMAP), c.bitmap);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(RestoreDC(c.dc, 1));
}

TEST(Objects, BadHandlesAreRefused)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(dc, reinterpret_cast<HGDIOBJ>(0x7777)), nullptr);
    EXPECT_EQ(SelectObject(reinterpret_cast<HDC>(0x7777), GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, reinterpret_cast<HDC>(0x7777), 0, 0, SRCCOPY));
    EXPECT_EQ(CreateBitmap(70000, 70000, 1, 32, nullptr), nullptr);
    EXPECT_FALSE(DeleteObject(dc));
    DeleteDC(dc);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);
}

}

namespace {

// A printer DC draws only between StartPage and EndPage; its abort procedure can cancel the job.
TEST(Printing, PagesOfADocument)
{
    EXPECT_EQ(CreateDCA("", "", "", nullptr), nullptr);
    HDC printer = CreateDCA("winspool", "Test Printer", "BRIMBLE:", nullptr);
    ASSERT_NE(printer, nullptr);
    EXPECT_TRUE(GetDeviceCaps(printer, RASTERCAPS) & RC_BITBLT);
    EXPECT_EQ(GetDeviceCaps(printer, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(PatBlt(printer, 0, 0, 1, 1, BLACKNESS), FALSE);
    EXPECT_LE(StartPage(printer), 0);
    DOCINFOA doc { sizeof(DOCINFOA), "Print Daubery", nullptr, nullptr, 0 };
    EXPECT_GT(StartDocA(printer, &doc), 0);
    EXPECT_GT(StartPage(printer), 0);
    EXPECT_EQ(GetPixel(printer, 0, 0), RGB(255, 255, 255));
    EXPECT_TRUE(PatBlt(printer, 0, 0, 1, 1, BLACKNESS));
    EXPECT_EQ(GetPixel(printer, 0, 0), RGB(0, 0, 0));
    EXPECT_GT(EndPage(printer), 0);
    EXPECT_GT(EndDoc(printer), 0);

    SetAbortProc(printer, [](HDC, int) -> BOOL { return FALSE; });
    EXPECT_GT(StartDocA(printer, &doc), 0);
    EXPECT_GT(StartPage(printer), 0);
    EXPECT_EQ(EndPage(printer), SP_APPABORT);
    EXPECT_LE(EndDoc(printer), 0);
    EXPECT_GT(AbortDoc(printer), 0);
    EXPECT_TRUE(DeleteDC(printer));
}

TEST(Printing, DisplayDcCoversTheScreen)
{
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(display, nullptr);
    RECT box;
    GetClipBox(display, &box);
    EXPECT_EQ(box.right, core::settings().screen_width);
    EXPECT_EQ(GetObjectType(display), DWORD(OBJ_DC));
    DeleteDC(display);
}

}
