/* The page window: the colouring page and its library of outlined pictures. */
#include "window.h"

static HMODULE page_library;

static void paint_page(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PatBlt(dc, 0, 0, PAGE_WIDTH, page_height, WHITENESS);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK page_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        page_library = LoadLibraryA("pages.dll");
        return 0;

    case WM_PAINT:
        paint_page(hwnd);
        return 0;

    case WM_DESTROY:
        if (page_library)
            FreeLibrary(page_library);
        page_library = NULL;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
