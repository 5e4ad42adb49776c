/* The puzzle board: the wooden board picture and what lies on it. */
#include "picture.h"
#include "puzzles.h"
#include "window.h"

#define BOARD_X 15
#define BOARD_Y 97
#define BOARD_WIDTH 600
#define BOARD_HEIGHT 265

void board_paint(HDC dc)
{
    draw_bitmap(dc, art[BMP_BOARD], BOARD_X, BOARD_Y, BOARD_WIDTH, BOARD_HEIGHT);
}
