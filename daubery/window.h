/* What the parts of the colouring book share: the main window, the page window and the key panel. */
#ifndef DAUBERY_WINDOW_H
#define DAUBERY_WINDOW_H

#include <windows.h>

#define SONG "daubery.mid"

#define PAGE_X 29
#define PAGE_Y 22
#define PAGE_WIDTH 576

/* Layout values fixed once at start by the height of the screen. */
extern int page_height;
extern int large_key_row;

extern BOOL auto_save;
extern BOOL print_enabled;
/* The key pictures, kept from the main window's creation to its destruction. */
extern HMODULE keys_library;

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK page_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* Creates key `index` of the panel at its place. */
HWND create_key(HWND parent, int index);

#endif
