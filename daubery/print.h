/* Printing the page on one sheet. */
#ifndef DAUBERY_PRINT_H
#define DAUBERY_PRINT_H

#include <windows.h>

/* Prints the width x height page bitmap, read through page_dc; 1 when a document was started,
   else 0. */
int print_page(HWND owner, HDC page_dc, HBITMAP page, int width, int height);

#endif
