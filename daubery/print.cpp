/* Printing the page: not built yet, so no document is started. */
#include "print.h"

int print_page(HWND owner, HDC page_dc, HBITMAP page, int width, int height)
{
    return 0;
}
