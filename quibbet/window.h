/* What the parts of the alphabet book share: the main window, its libraries, its art and its controls. */
#ifndef QUIBBET_WINDOW_H
#define QUIBBET_WINDOW_H

#include <windows.h>

#define SONG "quibbet.mid"

/* The word library of the chosen category, and the library of the program's art. */
extern HMODULE current_library;
extern HMODULE art_library;
extern HFONT letter_font;
extern int caption_height;
extern BYTE letter_up;

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK popup_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK letter_button_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK category_button_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
