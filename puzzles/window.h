/* The puzzles main window. */
#ifndef PUZZLES_WINDOW_H
#define PUZZLES_WINDOW_H

#include <windows.h>

#define SONG "puzzles.mid"

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
