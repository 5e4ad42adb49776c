/* The puzzle board: the set on show, its pieces, the drag and the celebration. */
#ifndef PUZZLES_BOARD_H
#define PUZZLES_BOARD_H

#include <windows.h>

/* Decided once before the window is created: a window lower than 480 pixels squeezes the pieces
   and moves the slots up. */
void board_choose_layout(int height);

/* Chooses the category (drawn when Random is on), loads its set, shuffles it and repaints. */
void load_puzzle(HWND window);

/* The loose piece under a client point, or NO_PIECE. */
#define NO_PIECE (-1)
int hit_piece(int x, int y);

/* The board picture, every silhouette, then every piece. */
void board_paint(HDC dc, HBITMAP board_picture);

/* The mouse: a press takes up a loose piece, moves drag it, the release places it or sends it back. */
void board_press(HWND window, int x, int y);
void board_move(HWND window, int x, int y);
void board_release(HWND window, int x, int y);
/* The press ends without its release (the capture or the activation went elsewhere): the piece goes
   back to its tray slot. */
void board_cancel_press(HWND window);

/* One tick of the celebration timer. */
void board_celebration_step(HWND window, HBITMAP smile);

/* The window goes: the pieces' bitmaps and whatever a press still holds. */
void board_free(void);

/* What the selection dialog shows and changes. */
BOOL board_random_mode(void);
int board_category(void);
/* A choice in the selection dialog: a category, or CATEGORY_RANDOM. */
void board_choose(HWND window, int choice);

#endif
