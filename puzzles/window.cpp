/* The puzzles main window: its art, the Exit, Music and Next buttons, the board's mouse and timer, the
   system menu and the music. */
#include <windows.h>
#include <windowsx.h>
#include <mmsystem.h>

#include "board.h"
#include "frame.h"
#include "music.h"
#include "picture.h"
#include "puzzles.h"
#include "window.h"

#define BUTTON_X 555
#define BUTTON_SIZE 40

/* Art bitmaps 1 to 8 by their resource number; entry 0 is unused. */
#define ART_COUNT (BMP_NEXT_UP - BMP_BOARD + 1)
static HBITMAP art[BMP_NEXT_UP + 1];
static HBITMAP smile_bitmap;
static BYTE colour_depth;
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
#define PICTURE_BUTTON_COUNT (sizeof picture_buttons / sizeof picture_buttons[0])

static const struct PictureButton *find_button(UINT id)
{
    for (size_t i = 0; i < PICTURE_BUTTON_COUNT; i++) {
        if ((UINT)picture_buttons[i].id == id)
            return &picture_buttons[i];
    }
    return NULL;
}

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

    load_puzzle(hwnd);
    load_art();
    music_look = art[music_on_at_start() ? BMP_MUSIC_ON : BMP_MUSIC_OFF];
    smile_bitmap = LoadBitmapA(frame_instance, "SMILE");
    create_buttons(hwnd);
    music_begin(hwnd, SONG);
}

/* The picture of a button for this draw: Exit pressed on every change of selection, Music by the
   rule of the music toggles, Next pressed while it is held down. */
static HBITMAP button_picture(const DRAWITEMSTRUCT *item)
{
    BOOL select = item->itemAction == ODA_SELECT;
    switch (item->CtlID) {
    case ID_EXIT:
        return art[select ? BMP_EXIT_DOWN : BMP_EXIT_UP];
    case ID_MUSIC:
        music_look = music_button_picture(item, music_look, art[BMP_MUSIC_DOWN], art[BMP_MUSIC_OFF],
                                          art[BMP_MUSIC_ON]);
        return music_look;
    default:
        return art[select && (item->itemState & ODS_SELECTED) ? BMP_NEXT_DOWN : BMP_NEXT_UP];
    }
}

/* The buttons are drawn into the main window's own context, not the one passed with the message. */
static void draw_button(const DRAWITEMSTRUCT *item)
{
    const struct PictureButton *button = find_button(item->CtlID);
    if (button)
        draw_bitmap_in_window(main_window, button_picture(item), BUTTON_X, button->y, BUTTON_SIZE, BUTTON_SIZE);
}

static void paint_window(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    board_paint(dc, art[BMP_BOARD]);
    EndPaint(hwnd, &ps);
}

static void destroy_puzzles(void)
{
    music_on_destroy();
    board_free();
    delete_bitmaps(&art[BMP_EXIT_DOWN], ART_COUNT - 1);
    delete_bitmaps(&smile_bitmap, 1);
    delete_bitmaps(&art[BMP_BOARD], 1);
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

    case WM_LBUTTONDOWN:
        board_press(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;

    case WM_MOUSEMOVE:
        board_move(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;

    case WM_LBUTTONUP:
        board_release(hwnd, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;

    /* A press whose release will never come ends here, its piece going back to the tray. */
    case WM_CAPTURECHANGED:
        if ((HWND)lParam != hwnd)
            board_cancel_press(hwnd);
        return 0;

    case WM_CANCELMODE:
        board_cancel_press(hwnd);
        break;

    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            board_cancel_press(hwnd);
        break;

    case WM_TIMER:
        if (wParam == TIMER_SMILE)
            board_celebration_step(hwnd, smile_bitmap);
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
            load_puzzle(hwnd);
            break;
        }
        return 0;

    case WM_SYSCOMMAND:
        switch (wParam) {
        case CMD_ABOUT:
            frame_show_about(hwnd);
            return 0;
        case CMD_SELECTION:
            open_selection(hwnd);
            return 0;
        }
        break;

    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
            board_cancel_press(hwnd);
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
