/* The colouring book's main window: the frame picture, the page and key panel, the system menu and the music. */
#include <windows.h>
#include <mmsystem.h>

#include "daubery.h"
#include "frame.h"
#include "music.h"
#include "picture.h"
#include "window.h"

int page_height = 310;
int large_key_row = 395;

BOOL auto_save = TRUE;
BOOL print_enabled = FALSE;
HMODULE keys_library;

static HBITMAP background_picture;

static void create_daubery(HWND hwnd)
{
    main_window = hwnd;
    LPCSTR background_name = MAKEINTRESOURCEA(BMP_BACKGROUND);
    load_pictures_by_depth("DB24.DLL", &background_name, &background_picture, 1);
    keys_library = LoadLibraryA("Keys.dll");
    CreateWindowExA(0, "Page", NULL, WS_CHILD | WS_VISIBLE, PAGE_X, PAGE_Y, PAGE_WIDTH, page_height, hwnd, NULL,
                    frame_instance, NULL);
    create_key(hwnd, KEY_EXIT);
    create_key(hwnd, KEY_MUSIC);
    music_state = MUSIC_PLAYING;
    music_start(hwnd, SONG);
    SetFocus(hwnd);
}

static void paint_background(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    draw_bitmap(dc, background_picture, 0, 0, 640, 460);
    EndPaint(hwnd, &ps);
}

static void flip_menu_switch(HWND hwnd, UINT id, BOOL *value)
{
    *value = !*value;
    CheckMenuItem(GetSystemMenu(hwnd, FALSE), id, MF_BYCOMMAND | (*value ? MF_CHECKED : MF_UNCHECKED));
}

static void destroy_daubery(void)
{
    music_on_destroy();
    if (keys_library)
        FreeLibrary(keys_library);
    keys_library = NULL;
    delete_bitmaps(&background_picture, 1);
    PostQuitMessage(0);
}

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create_daubery(hwnd);
        return 0;

    case WM_PAINT:
        paint_background(hwnd);
        return 0;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case CMD_AUTO_SAVE:
            flip_menu_switch(hwnd, CMD_AUTO_SAVE, &auto_save);
            return 0;
        case CMD_PRINT:
            flip_menu_switch(hwnd, CMD_PRINT, &print_enabled);
            return 0;
        case CMD_ABOUT:
            frame_show_about(hwnd);
            return 0;
        }
        break;

    case WM_SIZE:
        return music_on_size(hwnd, wParam, SONG);

    case WM_KILLFOCUS:
        return music_on_kill_focus(hwnd);

    case WM_SETFOCUS:
        return music_on_set_focus(hwnd, SONG);

    case MM_MCINOTIFY:
        return music_on_notify(hwnd, wParam, SONG);

    case WM_DESTROY:
        destroy_daubery();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
