/* The alphabet book's main window and the pictures of its art library. */
#ifndef QUIBBET_WINDOW_H
#define QUIBBET_WINDOW_H

#include <windows.h>

#define SONG "quibbet.mid"

/* A bitmap of the art library by its number (BMP_LETTER_UP ...), or NULL. */
HBITMAP quibbet_picture(int id);

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
