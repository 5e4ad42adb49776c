/* The page window: the page picture, the tools that mark it and the page commands. */
#ifndef DAUBERY_PAGE_H
#define DAUBERY_PAGE_H

#include <windows.h>

enum Tool { TOOL_NONE, TOOL_BRUSH, TOOL_CRAYON, TOOL_ERASER };

HWND create_page_window(HWND parent);
/* The tool and colour (an index into the twelve colours) the keys choose. */
void select_tool(enum Tool tool, int colour);
/* Page n + 1 becomes the current page, and after the last one the first; it is not loaded. */
void turn_page(void);
/* Prints the page picture with the page window as owner. */
void print_current_page(void);
/* Lays the picture of the BMP file at `path` over the page, from its top-left corner. */
void bring_in_picture(LPCSTR path);

#endif
