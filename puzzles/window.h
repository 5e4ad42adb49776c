/* What the parts of the puzzles program share: the main window, its art and the board painting. */
#ifndef PUZZLES_WINDOW_H
#define PUZZLES_WINDOW_H

#include <windows.h>

#include "puzzles.h"

#define SONG "puzzles.mid"

/* Art bitmaps 1 to 8, indexed by their resource number; entry 0 is unused. */
#define ART_COUNT (BMP_NEXT_UP - BMP_BOARD + 1)
extern HBITMAP art[BMP_NEXT_UP + 1];
extern HBITMAP smile_bitmap;
extern BYTE colour_depth;

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The board and its pieces. */
void board_paint(HDC dc);

#endif
