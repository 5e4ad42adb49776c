/* What the parts of the colouring book share: the layout, the window procedures and the key panel. */
#ifndef DAUBERY_WINDOW_H
#define DAUBERY_WINDOW_H

#include <windows.h>

#define SONG "daubery.mid"

#define PAGE_X 29
#define PAGE_Y 22
#define PAGE_WIDTH 576

/* The layout depends on the height of the screen, fixed once at start. */
void choose_layout(int screen_height);
int page_height(void);
int button_row(void);
int large_key_row(void);

/* Printing starts off, unless the parent's settings allow it from the start (the user's profile,
   [Brimble] Print=1): the system menu's "Print" is then checked. */
void start_print_switch(HMENU system_menu);

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK page_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The key panel: its pictures ("Keys.dll", kept from the main window's creation to its
   destruction) and its 28 keys. */
void load_key_pictures(void);
void free_key_pictures(void);
void create_keys(HWND parent);
/* A picture of the panel by name. Those of the large keys and the picture buttons come from the
   deep-colour library on a true-colour display; NULL when it is missing. */
HBITMAP key_panel_picture(LPCSTR name, BOOL deep_colour_set);

#endif
