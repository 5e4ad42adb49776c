/* The alphabet book's main window: its art, the Music and Exit buttons, the keys, the system menu and the music. */
#include <windows.h>
#include <mmsystem.h>

#include "categories.h"
#include "frame.h"
#include "letters.h"
#include "music.h"
#include "picture.h"
#include "quibbet.h"
#include "window.h"

#define BUTTON_SIZE 40
#define MUSIC_X 550
#define EXIT_X 52
#define BUTTON_Y 43
#define BACKGROUND_WIDTH 640
#define BACKGROUND_HEIGHT 450

static HMODULE art_library;

static const int art_ids[] = {
    BMP_BACKGROUND, BMP_LETTER_UP, BMP_LETTER_DOWN, BMP_MUSIC_OFF,
    BMP_MUSIC_DOWN, BMP_MUSIC_ON,  BMP_EXIT_DOWN,   BMP_EXIT_UP,
};
#define ART_COUNT (sizeof art_ids / sizeof art_ids[0])

static HBITMAP art_pictures[ART_COUNT];
static HBITMAP music_look;

HBITMAP quibbet_picture(int id)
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
    categories_open_first_library();
    art_library = LoadLibraryA(frame_true_colour() ? "pic24.dll" : "pic4.dll");
    letters_start();
    categories_read_configuration();
    letters_create();
    categories_create_bar();
    load_art();
    music_look = quibbet_picture(music_on_at_start() ? BMP_MUSIC_ON : BMP_MUSIC_OFF);
    CreateWindowExA(0, "Button", "Music", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, MUSIC_X, BUTTON_Y, BUTTON_SIZE,
                    BUTTON_SIZE, hwnd, (HMENU)ID_MUSIC, frame_instance, NULL);
    CreateWindowExA(0, "Button", "Exit", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, EXIT_X, BUTTON_Y, BUTTON_SIZE,
                    BUTTON_SIZE, hwnd, (HMENU)ID_EXIT, frame_instance, NULL);
    music_begin(hwnd, SONG);
    SetFocus(hwnd);
}

static void paint_background(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    draw_bitmap(dc, quibbet_picture(BMP_BACKGROUND), 0, 0, BACKGROUND_WIDTH, BACKGROUND_HEIGHT);
    /* The client area is a few rows taller than the picture; nothing is erased, so they are painted here. */
    RECT client;
    GetClientRect(hwnd, &client);
    RECT below = { 0, BACKGROUND_HEIGHT, client.right, client.bottom };
    if (below.bottom > below.top)
        FillRect(dc, &below, (HBRUSH)GetStockObject(WHITE_BRUSH));
    EndPaint(hwnd, &ps);
}

/* The buttons are drawn into the main window's own context, not the one passed with the message. */
static void draw_button(const DRAWITEMSTRUCT *item)
{
    switch (item->CtlID) {
    case ID_MUSIC:
        music_look = music_button_picture(item, music_look, quibbet_picture(BMP_MUSIC_DOWN),
                                          quibbet_picture(BMP_MUSIC_OFF), quibbet_picture(BMP_MUSIC_ON));
        draw_bitmap_in_window(main_window, music_look, MUSIC_X, BUTTON_Y, BUTTON_SIZE, BUTTON_SIZE);
        break;
    case ID_EXIT:
        draw_bitmap_in_window(main_window, quibbet_picture(item->itemAction == ODA_SELECT ? BMP_EXIT_DOWN : BMP_EXIT_UP),
                              EXIT_X, BUTTON_Y, BUTTON_SIZE, BUTTON_SIZE);
        break;
    }
}

static void destroy_quibbet(void)
{
    music_on_destroy();
    categories_destroy();
    if (art_library)
        FreeLibrary(art_library);
    art_library = NULL;
    letters_destroy();
    delete_bitmaps(art_pictures, ART_COUNT);
    PostQuitMessage(0);
}

static void command(WPARAM wParam)
{
    if (wParam == ID_MUSIC) {
        music_toggle(main_window, SONG);
        /* The click gave the button the keyboard focus; the letters a child types next belong to the book. */
        SetFocus(main_window);
    } else if (wParam == ID_EXIT)
        leave_to_launcher();
    else if (wParam >= ID_LETTER && wParam < ID_LETTER + LETTER_COUNT)
        letters_command(wParam);
    /* The arrow keys' accelerators come with 1 in the high word. */
    else if (LOWORD(wParam) == CMD_LEFT)
        categories_step_left();
    else if (LOWORD(wParam) == CMD_RIGHT)
        categories_step_right();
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
        command(wParam);
        return 0;

    case WM_CHAR:
        letters_typed(wParam);
        return 0;

    /* A click on the background, a category choice and a move of the window close the pop-up. */
    case WM_LBUTTONDOWN:
        letters_close_popup();
        return 0;

    case WM_MOVE:
        SendMessageA(hwnd, WM_LBUTTONDOWN, 0, 0);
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
