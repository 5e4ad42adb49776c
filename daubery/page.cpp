/* The page window: the page picture, the brush, crayon and eraser, and the page commands. */
#include <stdio.h>

#include "daubery.h"
#include "frame.h"
#include "page.h"
#include "picture.h"
#include "picture_file.h"
#include "print.h"
#include "window.h"

#define PAGE_COUNT 11
#define ERASER_SIZE 8
#define ERASER_MARK 5
#define BLACK RGB(0, 0, 0)

/* The colours of the brush, the crayon and the eraser. */
static const COLORREF fill_colours[COLOUR_COUNT] = {
    RGB(255, 255, 255), RGB(0, 0, 0),   RGB(128, 128, 128), RGB(255, 0, 0),   RGB(255, 255, 0), RGB(0, 128, 0),
    RGB(0, 255, 0),     RGB(0, 0, 255), RGB(0, 255, 255),   RGB(255, 0, 255), RGB(255, 128, 64), RGB(128, 64, 0),
};
#define ORANGE 10
#define CRAYON_PURPLE RGB(128, 0, 128)

static HWND page_window;
static int page_number;
/* The one true copy of the page: every mark is made on it and on the screen, and the window
   paints itself from it. */
static HBITMAP page_picture;
static HDC page_dc;
static HGDIOBJ page_dc_default;
static HMODULE page_library;
static enum Tool current_tool = TOOL_NONE;
static int current_colour;
static BOOL drawing;
static HCURSOR arrow_cursor, brush_cursor, crayon_cursor, eraser_cursor;
static HBITMAP eraser_tip;

HWND create_page_window(HWND parent)
{
    return CreateWindowExA(0, "Page", NULL, WS_CHILD | WS_VISIBLE, PAGE_X, PAGE_Y, PAGE_WIDTH, page_height(), parent,
                           NULL, frame_instance, NULL);
}

void select_tool(enum Tool tool, int colour)
{
    current_tool = tool;
    current_colour = colour;
}

void turn_page(void)
{
    page_number = (page_number + 1) % PAGE_COUNT;
}

/* "s3.bmp": where page 3 is saved, a bare name that the platform places. */
static void saved_page_name(char *name, size_t size)
{
    snprintf(name, size, "s%d.bmp", page_number);
}

static HBITMAP library_page(void)
{
    char name[8];
    snprintf(name, sizeof name, "p%d", page_number);
    return page_library ? LoadBitmapA(page_library, name) : NULL;
}

static int smaller(int a, int b)
{
    return a < b ? a : b;
}

/* Lays `picture` over the page from its top-left corner; what it does not cover is white. */
static void take_picture(HBITMAP picture)
{
    PatBlt(page_dc, 0, 0, PAGE_WIDTH, page_height(), WHITENESS);
    BITMAP size;
    if (!picture || !GetObjectA(picture, sizeof size, &size))
        return;
    draw_bitmap(page_dc, picture, 0, 0, smaller(size.bmWidth, PAGE_WIDTH),
                smaller(size.bmHeight, page_height()));
}

static void show_page(void)
{
    HDC dc = GetDC(page_window);
    BitBlt(dc, 0, 0, PAGE_WIDTH, page_height(), page_dc, 0, 0, SRCCOPY);
    ReleaseDC(page_window, dc);
}

/* The saved page, or else the page of the library. */
static void load_page(void)
{
    char name[16];
    saved_page_name(name, sizeof name);
    HDC dc = GetDC(page_window);
    HBITMAP picture = read_bmp_file(page_window, dc, name);
    ReleaseDC(page_window, dc);
    if (!picture)
        picture = library_page();
    take_picture(picture);
    if (picture)
        DeleteObject(picture);
}

static void restart_page(void)
{
    HBITMAP picture = library_page();
    take_picture(picture);
    if (picture)
        DeleteObject(picture);
}

static BOOL save_current_page(void)
{
    char name[16];
    saved_page_name(name, sizeof name);
    return save_page(page_window, page_dc, page_picture, PAGE_WIDTH, page_height(), name);
}

void print_current_page(void)
{
    print_page(page_window, page_dc, page_picture, PAGE_WIDTH, page_height());
}

void bring_in_picture(LPCSTR path)
{
    HDC dc = GetDC(page_window);
    HBITMAP picture = read_bmp_file(page_window, dc, path);
    ReleaseDC(page_window, dc);
    if (!picture)
        return;
    take_picture(picture);
    DeleteObject(picture);
    InvalidateRect(page_window, NULL, TRUE);
    UpdateWindow(page_window);
}

static LRESULT page_command(WPARAM command)
{
    switch (command) {
    case PAGE_SAVE:
        return save_current_page();
    case PAGE_RESTART:
        restart_page();
        show_page();
        return TRUE;
    case PAGE_LOAD:
        load_page();
        show_page();
        return TRUE;
    }
    return FALSE;
}

static void create_page(HWND hwnd)
{
    page_window = hwnd;
    page_number = 0;
    page_library = LoadLibraryA("pages.dll");
    HDC dc = GetDC(hwnd);
    page_picture = CreateCompatibleBitmap(dc, PAGE_WIDTH, page_height());
    page_dc = CreateCompatibleDC(dc);
    ReleaseDC(hwnd, dc);
    page_dc_default = SelectObject(page_dc, page_picture);
    load_page();
    arrow_cursor = LoadCursorA(NULL, IDC_ARROW);
    brush_cursor = LoadCursorA(frame_instance, "brushcur");
    crayon_cursor = LoadCursorA(frame_instance, "crayoncur");
    eraser_cursor = LoadCursorA(frame_instance, "eraser");
    eraser_tip = LoadBitmapA(frame_instance, "blank");
}

static void destroy_page(void)
{
    if (eraser_tip)
        DeleteObject(eraser_tip);
    eraser_tip = NULL;
    SelectObject(page_dc, page_dc_default);
    DeleteDC(page_dc);
    DeleteObject(page_picture);
    page_dc = NULL;
    page_picture = NULL;
    if (page_library)
        FreeLibrary(page_library);
    page_library = NULL;
    page_window = NULL;
}

static HCURSOR tool_cursor(void)
{
    switch (current_tool) {
    case TOOL_BRUSH:
        return brush_cursor;
    case TOOL_CRAYON:
        return crayon_cursor;
    case TOOL_ERASER:
        return eraser_cursor;
    case TOOL_NONE:
        break;
    }
    return arrow_cursor;
}

static void crayon_dot(HDC dc, int x, int y)
{
    COLORREF colour = current_colour == ORANGE ? CRAYON_PURPLE : fill_colours[current_colour];
    SetPixel(dc, x, y, colour);
    SetPixel(dc, x + 1, y, colour);
    SetPixel(dc, x, y + 1, colour);
    SetPixel(dc, x + 1, y + 1, colour);
}

static void white_square(HDC dc, int x, int y)
{
    PatBlt(dc, x, y, ERASER_MARK, ERASER_MARK, WHITENESS);
}

static void rub_out(HDC dc, int x, int y)
{
    draw_bitmap(dc, eraser_tip, x, y, ERASER_SIZE, ERASER_SIZE);
}

/* A mark at (x, y) on the screen and in the page picture alike. */
static void mark(void (*make)(HDC dc, int x, int y), int x, int y)
{
    HDC dc = GetDC(page_window);
    make(dc, x, y);
    ReleaseDC(page_window, dc);
    make(page_dc, x, y);
}

/* The brush fills the region round (x, y) up to its black outline; a click on black fills nothing. */
static void brush_fill(int x, int y)
{
    HDC dc = GetDC(page_window);
    if (GetPixel(dc, x, y) != BLACK) {
        HBRUSH brush = CreateSolidBrush(fill_colours[current_colour]);
        HGDIOBJ old = SelectObject(dc, brush);
        ExtFloodFill(dc, x, y, BLACK, FLOODFILLBORDER);
        SelectObject(dc, old);
        old = SelectObject(page_dc, brush);
        ExtFloodFill(page_dc, x, y, BLACK, FLOODFILLBORDER);
        SelectObject(page_dc, old);
        DeleteObject(brush);
    }
    ReleaseDC(page_window, dc);
}

static void button_down(HWND hwnd)
{
    if (current_tool == TOOL_ERASER)
        SetCursor(eraser_cursor);
    if (!drawing) {
        SetCapture(hwnd);
        drawing = TRUE;
    }
}

static void mouse_move(int x, int y)
{
    if (!drawing)
        return;
    if (current_tool == TOOL_CRAYON)
        mark(crayon_dot, x, y);
    else if (current_tool == TOOL_ERASER)
        mark(rub_out, x, y);
}

static void button_up(int x, int y)
{
    if (!drawing)
        return;
    ReleaseCapture();
    drawing = FALSE;
    switch (current_tool) {
    case TOOL_CRAYON:
        mark(crayon_dot, x, y);
        break;
    case TOOL_ERASER:
        mark(white_square, x, y);
        break;
    case TOOL_BRUSH:
        brush_fill(x, y);
        break;
    case TOOL_NONE:
        break;
    }
}

static void paint_page(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    BitBlt(dc, 0, 0, PAGE_WIDTH, page_height(), page_dc, 0, 0, SRCCOPY);
    EndPaint(hwnd, &ps);
}

/* Client coordinates from a mouse message: x in the low, y in the high 16 bits, with their signs. */
#define MOUSE_X(lParam) ((int)(short)LOWORD(lParam))
#define MOUSE_Y(lParam) ((int)(short)HIWORD(lParam))

LRESULT CALLBACK page_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create_page(hwnd);
        return 0;

    case WM_COMMAND:
        return page_command(wParam);

    case WM_SETCURSOR:
        if (LOWORD(lParam) != HTCLIENT)
            break;
        SetCursor(tool_cursor());
        return TRUE;

    case WM_LBUTTONDOWN:
        button_down(hwnd);
        return 0;

    case WM_MOUSEMOVE:
        mouse_move(MOUSE_X(lParam), MOUSE_Y(lParam));
        return 0;

    case WM_LBUTTONUP:
        button_up(MOUSE_X(lParam), MOUSE_Y(lParam));
        return 0;

    case WM_CAPTURECHANGED:
        /* Capture taken away (a message box, another window) ends the stroke with no mark. */
        if ((HWND)lParam != hwnd)
            drawing = FALSE;
        return 0;

    case WM_PAINT:
        paint_page(hwnd);
        return 0;

    case WM_DESTROY:
        destroy_page();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
