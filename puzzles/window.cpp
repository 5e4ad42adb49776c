/* The puzzles main window: its art, the Exit, Music and Next buttons, the system menu and the music. */
#include <windows.h>
#include <mmsystem.h>

#include "frame.h"
#include "music.h"
#include "picture.h"
#include "puzzles.h"
#include "window.h"

#define BUTTON_X 555
#define BUTTON_SIZE 40

HBITMAP art[BMP_NEXT_UP + 1];
HBITMAP smile_bitmap;
BYTE colour_depth;

static HBITMAP music_look;

struct PictureButton {
    int id;
    int y;
};

static const struct PictureButton picture_buttons[] = {
    { ID_EXIT, 140 },
    { ID_MUSIC, 210 },
    { ID_NEXT, 280 },
};

/* Art bitmaps 1 to 8 by number, from the program file or the deep-colour library. */
static void load_art(void)
{
    LPCSTR names[ART_COUNT];
    for (int id = BMP_BOARD; id <= BMP_NEXT_UP; id++)
        names[id - BMP_BOARD] = MAKEINTRESOURCEA(id);
    load_pictures_by_depth("puzz24.dll", names, &art[BMP_BOARD], ART_COUNT);
}

static void create_buttons(HWND hwnd)
{
    for (const struct PictureButton &button : picture_buttons) {
        CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, BUTTON_X, button.y, BUTTON_SIZE,
                        BUTTON_SIZE, hwnd, (HMENU)(INT_PTR)button.id, frame_instance, NULL);
    }
}

static void create_puzzles(HWND hwnd)
{
    main_window = hwnd;
    HDC dc = GetDC(hwnd);
    colour_depth = (BYTE)GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(hwnd, dc);
    display_depth = colour_depth;

    load_art();
    music_look = art[BMP_MUSIC_ON];
    smile_bitmap = LoadBitmapA(frame_instance, "SMILE");
    create_buttons(hwnd);
    music_state = MUSIC_PLAYING;
    music_start(hwnd, SONG);
}

static void copy_button_picture(int y, HBITMAP picture)
{
    draw_bitmap_in_window(main_window, picture, BUTTON_X, y, BUTTON_SIZE, BUTTON_SIZE);
}

/* The buttons are drawn into the main window's own context, not the one passed with the message. */
static void draw_button(const DRAWITEMSTRUCT *item)
{
    BOOL select = item->itemAction == ODA_SELECT;
    switch (item->CtlID) {
    case ID_EXIT:
        copy_button_picture(140, art[select ? BMP_EXIT_DOWN : BMP_EXIT_UP]);
        break;
    case ID_MUSIC:
        music_look = music_button_picture(item, music_look, art[BMP_MUSIC_DOWN], art[BMP_MUSIC_OFF],
                                          art[BMP_MUSIC_ON]);
        copy_button_picture(210, music_look);
        break;
    case ID_NEXT:
        copy_button_picture(280, art[select && (item->itemState & ODS_SELECTED) ? BMP_NEXT_DOWN : BMP_NEXT_UP]);
        break;
    }
}

static void paint_window(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    board_paint(dc);
    EndPaint(hwnd, &ps);
}

static void destroy_puzzles(void)
{
    music_on_destroy();
    delete_bitmaps(&art[BMP_BOARD], ART_COUNT);
    delete_bitmaps(&smile_bitmap, 1);
    PostQuitMessage(0);
}

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create_puzzles(hwnd);
        return 0;

    case WM_PAINT:
        paint_window(hwnd);
        return 0;

    case WM_DRAWITEM:
        draw_button((const DRAWITEMSTRUCT *)lParam);
        return 0;

    case WM_COMMAND:
        switch (wParam) {
        case ID_EXIT:
            leave_to_launcher();
            break;
        case ID_MUSIC:
            music_toggle(hwnd, SONG);
            break;
        case ID_NEXT:
            break;
        }
        return 0;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case CMD_ABOUT:
            frame_show_about(hwnd);
            return 0;
        case CMD_SELECTION:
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
        destroy_puzzles();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
