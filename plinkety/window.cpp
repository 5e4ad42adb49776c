/* The piano's main window: the piano picture, its children, the Exit button, the system menu and the
   MIDI output. */
#include <windows.h>
#include <mmsystem.h>

#include "frame.h"
#include "picture.h"
#include "plinkety.h"
#include "window.h"

#define EXIT_X 77
#define EXIT_Y 100
#define EXIT_SIZE 40

static HBITMAP exit_up;
static HBITMAP exit_down;

void draw_window_picture(HWND window, HDC dc, LPCSTR name)
{
    RECT client;
    GetClientRect(window, &client);
    draw_bitmap_resource(dc, frame_instance, name, 0, 0, client.right, client.bottom);
}

void show_window_picture(HWND window, LPCSTR name)
{
    HDC dc = GetDC(window);
    draw_window_picture(window, dc, name);
    ReleaseDC(window, dc);
}

/* The MIDI output opens before the children are made, the keys first so that they lie on top. */
static void create_piano(HWND hwnd)
{
    main_window = hwnd;
    midi_open(hwnd);
    exit_up = LoadBitmapA(frame_instance, "EXITUP");
    exit_down = LoadBitmapA(frame_instance, "EXITDN");
    create_keys(hwnd);
    create_staff(hwnd);
    create_rhythm_buttons(hwnd);
    create_song_buttons(hwnd);
    create_play_buttons(hwnd);
    CreateWindowExA(0, "Button", "Exit", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, EXIT_X, EXIT_Y, EXIT_SIZE, EXIT_SIZE,
                    hwnd, (HMENU)ID_EXIT, frame_instance, NULL);
    empty_staff();
}

/* The piano picture is loaded for each paint and deleted after it. */
static void paint_piano(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    draw_bitmap_resource(dc, frame_instance, frame_true_colour() ? "MPIANO" : "SPIANO", 0, 0, 635, 450);
    EndPaint(hwnd, &ps);
}

/* The button is drawn into the main window's own context, not the one passed with the message. */
static void draw_button(const DRAWITEMSTRUCT *item)
{
    if (item->CtlID != ID_EXIT)
        return;
    draw_bitmap_in_window(main_window, item->itemAction == ODA_SELECT ? exit_down : exit_up, EXIT_X, EXIT_Y,
                          EXIT_SIZE, EXIT_SIZE);
}

static void destroy_piano(void)
{
    midi_close();
    if (exit_up)
        DeleteObject(exit_up);
    if (exit_down)
        DeleteObject(exit_down);
    exit_up = exit_down = NULL;
    PostQuitMessage(0);
}

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create_piano(hwnd);
        return 0;

    case WM_PAINT:
        paint_piano(hwnd);
        return 0;

    case WM_DRAWITEM:
        draw_button((const DRAWITEMSTRUCT *)lParam);
        return 0;

    case WM_COMMAND:
        if (wParam == ID_EXIT)
            leave_to_launcher();
        return 0;

    case WM_SYSCOMMAND:
        if (wParam == CMD_ABOUT) {
            frame_show_about_with(hwnd, typed_key_help());
            return 0;
        }
        break;

    case WM_DESTROY:
        destroy_piano();
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
