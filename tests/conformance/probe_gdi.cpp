// Pixels of raster operations, of both flood-fill modes and of a reduction to 16 colours, read
// back from memory bitmaps of a true-colour screen; no window and no font take part.
#include "probe.h"


// Bitmaps compatible with a true-colour screen, as the programs make them.
static HBITMAP make_bitmap(int width, int height)
{
    HDC screen = GetDC(NULL);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(NULL, screen);
    return bitmap;
}

static void fill_pattern(HDC target, const COLORREF* colours)
{
    int x, y;
    for (y = 0; y < 4; y++)
        for (x = 0; x < 4; x++)
            SetPixel(target, x, y, colours[(x + y * 4) % 16]);
}

static void print_pixels(const char* label, HDC source, int width, int height)
{
    char line[512];
    int x, y, used;
    for (y = 0; y < height; y++) {
        used = wsprintfA(line, "%s row %d:", label, y);
        for (x = 0; x < width; x++) {
            COLORREF c = GetPixel(source, x, y);
            used += wsprintfA(line + used, " %02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
        }
        probe_line("%s", line);
    }
}

static void raster_operations(void)
{
    static const COLORREF source[16] = {
        RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0),
        RGB(0, 0, 255), RGB(0x12, 0x34, 0x56), RGB(0xF0, 0x0F, 0xAA), RGB(128, 128, 128),
        RGB(255, 255, 255), RGB(0, 0, 0), RGB(0x55, 0xAA, 0x55), RGB(192, 192, 192),
        RGB(255, 255, 0), RGB(0, 255, 255), RGB(255, 0, 255), RGB(0x80, 0x40, 0x00),
    };
    static const COLORREF target[16] = {
        RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 255), RGB(0x0F, 0xF0, 0x33),
        RGB(255, 0, 0), RGB(0x65, 0x43, 0x21), RGB(0, 0, 0), RGB(255, 255, 255),
        RGB(0xAA, 0x55, 0xAA), RGB(128, 128, 128), RGB(0, 0, 0), RGB(255, 255, 255),
        RGB(0x33, 0x66, 0x99), RGB(0xCC, 0x00, 0x11), RGB(1, 2, 3), RGB(254, 253, 252),
    };
    static const struct { const char* name; DWORD rop; } rops[] = {
        { "SRCCOPY", SRCCOPY }, { "SRCPAINT", SRCPAINT }, { "SRCAND", SRCAND },
        { "SRCINVERT", SRCINVERT }, { "SRCERASE", SRCERASE }, { "NOTSRCCOPY", NOTSRCCOPY },
        { "NOTSRCERASE", NOTSRCERASE }, { "MERGECOPY", MERGECOPY }, { "MERGEPAINT", MERGEPAINT },
        { "PATCOPY", PATCOPY }, { "PATPAINT", PATPAINT }, { "PATINVERT", PATINVERT },
        { "DSTINVERT", DSTINVERT }, { "BLACKNESS", BLACKNESS }, { "WHITENESS", WHITENESS },
        { "DSPDxax", 0x00E20746 }, { "PSDPxax", 0x00B8074A },
    };
    HDC source_dc = CreateCompatibleDC(NULL);
    HDC target_dc = CreateCompatibleDC(NULL);
    HBITMAP source_bitmap = make_bitmap(4, 4);
    HBITMAP target_bitmap = make_bitmap(4, 4);
    HBITMAP old_source = (HBITMAP)SelectObject(source_dc, source_bitmap);
    HBITMAP old_target = (HBITMAP)SelectObject(target_dc, target_bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(0x3C, 0xC3, 0x5A));
    HBRUSH old_brush = (HBRUSH)SelectObject(target_dc, brush);
    unsigned i;

    fill_pattern(source_dc, source);
    for (i = 0; i < sizeof rops / sizeof rops[0]; i++) {
        fill_pattern(target_dc, target);
        probe_line("BitBlt %s %d", rops[i].name, BitBlt(target_dc, 0, 0, 4, 4, source_dc, 0, 0, rops[i].rop) ? 1 : 0);
        print_pixels(rops[i].name, target_dc, 4, 4);
    }
    SelectObject(target_dc, old_brush);
    DeleteObject(brush);
    SelectObject(source_dc, old_source);
    SelectObject(target_dc, old_target);
    DeleteObject(source_bitmap);
    DeleteObject(target_bitmap);
    DeleteDC(source_dc);
    DeleteDC(target_dc);
}

static char letter_of(COLORREF c)
{
    switch (c) {
    case RGB(255, 255, 255): return 'W';
    case RGB(0, 0, 0): return 'K';
    case RGB(255, 0, 0): return 'R';
    case RGB(0, 0, 255): return 'B';
    case RGB(192, 192, 192): return 'G';
    case RGB(255, 255, 0): return 'Y';
    }
    return '?';
}

static void print_letters(const char* label, HDC source)
{
    char line[64];
    int x, y;
    probe_line("%s", label);
    for (y = 0; y < 8; y++) {
        for (x = 0; x < 8; x++)
            line[x] = letter_of(GetPixel(source, x, y));
        line[8] = 0;
        probe_line("  %s", line);
    }
}

// An 8 x 8 grey picture with a black ring from (1,1) to (6,6), a blue dot inside it at (3,3) and
// a white corner at (7,7) outside.
static void draw_rings(HDC target)
{
    int i;
    HBRUSH grey = CreateSolidBrush(RGB(192, 192, 192));
    RECT all = { 0, 0, 8, 8 };
    FillRect(target, &all, grey);
    DeleteObject(grey);
    for (i = 1; i <= 6; i++) {
        SetPixel(target, i, 1, RGB(0, 0, 0));
        SetPixel(target, i, 6, RGB(0, 0, 0));
        SetPixel(target, 1, i, RGB(0, 0, 0));
        SetPixel(target, 6, i, RGB(0, 0, 0));
    }
    SetPixel(target, 3, 3, RGB(0, 0, 255));
    SetPixel(target, 7, 7, RGB(255, 255, 255));
}

static void flood_fills(void)
{
    static const struct { const char* name; int x, y; COLORREF colour; UINT type; } fills[] = {
        { "border black from inside", 3, 4, RGB(0, 0, 0), FLOODFILLBORDER },
        { "border black from outside", 0, 0, RGB(0, 0, 0), FLOODFILLBORDER },
        { "border black started on the border", 1, 1, RGB(0, 0, 0), FLOODFILLBORDER },
        { "border black outside the bitmap", 9, 3, RGB(0, 0, 0), FLOODFILLBORDER },
        { "surface grey from inside", 2, 2, RGB(192, 192, 192), FLOODFILLSURFACE },
        { "surface grey from outside", 0, 7, RGB(192, 192, 192), FLOODFILLSURFACE },
        { "surface grey started on blue", 3, 3, RGB(192, 192, 192), FLOODFILLSURFACE },
        { "surface black along the ring", 1, 1, RGB(0, 0, 0), FLOODFILLSURFACE },
        { "surface grey outside the bitmap", -1, 0, RGB(192, 192, 192), FLOODFILLSURFACE },
    };
    HDC target = CreateCompatibleDC(NULL);
    HBITMAP bitmap = make_bitmap(8, 8);
    HBITMAP old_bitmap = (HBITMAP)SelectObject(target, bitmap);
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HBRUSH old_brush = (HBRUSH)SelectObject(target, yellow);
    char label[128];
    unsigned i;

    draw_rings(target);
    print_letters("rings", target);
    for (i = 0; i < sizeof fills / sizeof fills[0]; i++) {
        draw_rings(target);
        BOOL filled = ExtFloodFill(target, fills[i].x, fills[i].y, fills[i].colour, fills[i].type);
        wsprintfA(label, "ExtFloodFill %s: %d", fills[i].name, filled ? 1 : 0);
        print_letters(label, target);
    }
    SelectObject(target, old_brush);
    DeleteObject(yellow);
    SelectObject(target, old_bitmap);
    DeleteObject(bitmap);
    DeleteDC(target);
}

// The 16-colour table the suite writes into its saved pages; the conversion is given it.
static const COLORREF standard_table[16] = {
    RGB(0, 0, 0), RGB(128, 0, 0), RGB(0, 128, 0), RGB(128, 128, 0),
    RGB(0, 0, 128), RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(255, 0, 0), RGB(0, 255, 0), RGB(255, 255, 0),
    RGB(0, 0, 255), RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255),
};

static void reduce_to_16_colours(void)
{
    static const COLORREF colours[] = {
        RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0), RGB(128, 0, 0),
        RGB(255, 128, 64), RGB(128, 64, 0), RGB(192, 192, 192), RGB(128, 128, 128),
        RGB(200, 200, 200), RGB(100, 100, 100), RGB(0, 0, 200), RGB(255, 255, 0),
        RGB(60, 180, 60), RGB(0, 128, 128), RGB(250, 10, 250), RGB(30, 30, 30),
    };
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD table[16];
    } info;
    BYTE bits[64];
    HDC source = CreateCompatibleDC(NULL);
    HBITMAP bitmap = make_bitmap(16, 1);
    HBITMAP old_bitmap = (HBITMAP)SelectObject(source, bitmap);
    char line[256];
    int i, used, lines;

    for (i = 0; i < 16; i++)
        SetPixel(source, i, 0, colours[i]);
    SelectObject(source, old_bitmap);

    memset(&info, 0, sizeof info);
    memset(bits, 0, sizeof bits);
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 16;
    info.header.biHeight = 1;
    info.header.biPlanes = 1;
    info.header.biBitCount = 4;
    info.header.biCompression = BI_RGB;
    for (i = 0; i < 16; i++) {
        info.table[i].rgbRed = GetRValue(standard_table[i]);
        info.table[i].rgbGreen = GetGValue(standard_table[i]);
        info.table[i].rgbBlue = GetBValue(standard_table[i]);
    }
    lines = GetDIBits(source, bitmap, 0, 1, bits, (BITMAPINFO*)&info, DIB_RGB_COLORS);
    probe_line("GetDIBits 4 bits: %d lines", lines);
    for (i = 0; i < 16; i++) {
        int index = (i % 2) ? (bits[i / 2] & 0x0F) : (bits[i / 2] >> 4);
        probe_line("  %02X%02X%02X -> %d", GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]),
            index);
    }
    used = wsprintfA(line, "table:");
    for (i = 0; i < 16; i++)
        used += wsprintfA(line + used, " %02X%02X%02X", info.table[i].rgbRed, info.table[i].rgbGreen,
            info.table[i].rgbBlue);
    probe_line("%s", line);
    DeleteObject(bitmap);
    DeleteDC(source);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    probe_open("gdi");
    raster_operations();
    flood_fills();
    reduce_to_16_colours();
    return probe_finish(NULL);
}
