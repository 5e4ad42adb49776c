/* The puzzles main window and the selection dialog it opens. */
#ifndef PUZZLES_WINDOW_H
#define PUZZLES_WINDOW_H

#include <windows.h>

#define SONG "puzzles.mid"

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The modal "Puzzle Selection" dialog: a choice loads its puzzle at once; OK closes it. */
void open_selection(HWND owner);

#endif
