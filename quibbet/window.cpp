/* The alphabet book's main window: its libraries and art, the Music and Exit buttons, the system menu and the music. */
#include <windows.h>
#include <mmsystem.h>

#include "frame.h"
#include "music.h"
#include "picture.h"
#include "quibbet.h"
#include "window.h"

#define BUTTON_SIZE 40
#define MUSIC_X 550
#define EXIT_X 52
#define BUTTON_Y 43

HMODULE current_library;
HMODULE art_library;
HFONT letter_font;
int caption_height;
BYTE letter_up = 1;

static const int art_ids[] = {
    BMP_BACKGROUND, BMP_LETTER_UP, BMP_LETTER_DOWN, BMP_MUSIC_OFF,
    BMP_MUSIC_DOWN, BMP_MUSIC_ON,  BMP_EXIT_DOWN,   BMP_EXIT_UP,
};
#define ART_COUNT (sizeof art_ids / sizeof art_ids[0])

static HBITMAP art_pictures[ART_COUNT];
static HBITMAP music_look;

static HBITMAP art(int id)
{
    for (size_t i = 0; i < ART_COUNT; i++) {
        if (art_ids[i] == id)
            return art_pictures[i];
    }
    return NULL;
}

static void load_art(void)
{
    for (size_t i = 0; i < ART_COUNT; i++)
        art_pictures[i] = art_library ? LoadBitmapA(art_library, MAKEINTRESOURCEA(art_ids[i])) : NULL;
}

static void create_quibbet(HWND hwnd)
{
    main_window = hwnd;
    current_library = LoadLibraryA("abmp.dll");
    art_library = LoadLibraryA(frame_true_colour() ? "pic24.dll" : "pic4.dll");
    caption_height = GetSystemMetrics(SM_CYCAPTION);
    letter_font = CreateFontA(30, 12, 0, 0, 700, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Button_Font");
    load_art();
    music_look = art(BMP_MUSIC_ON);
    CreateWindowExA(0, "Button", "Music", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, MUSIC_X, BUTTON_Y, BUTTON_SIZE,
                    BUTTON_SIZE, hwnd, (HMENU)ID_MUSIC, frame_instance, NULL);
    CreateWindowExA(0, "Button", "Exit", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, EXIT_X, BUTTON_Y, BUTTON_SIZE,
                    BUTTON_SIZE, hwnd, (HMENU)ID_EXIT, frame_instance, NULL);
    letter_up = 1;
    music_state = MUSIC_PLAYING;
    music_start(hwnd, SONG);
    SetFocus(hwnd);
}

static void paint_background(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    draw_bitmap(dc, art(BMP_BACKGROUND), 0, 0, 640, 450);
    EndPaint(hwnd, &ps);
}

/* The buttons are drawn into the main window's own context, not the one passed with the message. */
static void draw_button(const DRAWITEMSTRUCT *item)
{
    switch (item->CtlID) {
    case ID_MUSIC:
        music_look = music_button_picture(item, music_look, art(BMP_MUSIC_DOWN), art(BMP_MUSIC_OFF),
                                          art(BMP_MUSIC_ON));
        draw_bitmap_in_window(main_window, music_look, MUSIC_X, BUTTON_Y, BUTTON_SIZE, BUTTON_SIZE);
        break;
    case ID_EXIT:
        draw_bitmap_in_window(main_window, art(item->itemAction == ODA_SELECT ? BMP_EXIT_DOWN : BMP_EXIT_UP), EXIT_X,
                              BUTTON_Y, BUTTON_SIZE, BUTTON_SIZE);
        break;
    }
}

static void destroy_quibbet(void)
{
    music_on_destroy();
    if (current_library)
        FreeLibrary(current_library);
    current_library = NULL;
    if (art_library)
        FreeLibrary(art_library);
    art_library = NULL;
    if (letter_font)
        DeleteObject(letter_font);
    letter_font = NULL;
    delete_bitmaps(art_pictures, ART_COUNT);
    PostQuitMessage(0);
}

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create_quibbet(hwnd);
        return 0;

    case WM_PAINT:
        paint_background(hwnd);
        return 0;

    case WM_ERASEBKGND:
        return 0;

    case WM_DRAWITEM:
        draw_button((const DRAWITEMSTRUCT *)lParam);
        return 0;

    case WM_COMMAND:
        if (wParam == ID_MUSIC) {
            music_toggle(hwnd, SONG);
            /* The click gave the button the keyboard focus; the letters a child types next belong to the book. */
            SetFocus(hwnd);
        } else if (wParam == ID_EXIT)
            leave_to_launcher();
        return 0;

    case WM_SYSCOMMAND:
        if (wParam == CMD_ABOUT) {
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
        destroy_quibbet();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
