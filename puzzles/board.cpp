/* The puzzle board: the wooden board picture and what lies on it. */
#include "window.h"
#include "puzzles.h"

#define BOARD_X 15
#define BOARD_Y 97
#define BOARD_WIDTH 600
#define BOARD_HEIGHT 265

void board_paint(HDC dc)
{
    if (!art[BMP_BOARD])
        return;
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(memory, art[BMP_BOARD]);
    BitBlt(dc, BOARD_X, BOARD_Y, BOARD_WIDTH, BOARD_HEIGHT, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}
