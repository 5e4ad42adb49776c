/* The launcher: a picture of a child's room whose toys start the activities and whose light switch ends the suite. */
#include <windows.h>
#include <mmsystem.h>

#include "brimble.h"
#include "music.h"
#include "picture.h"
#include "notice.h"

#define WINDOW_WIDTH 640
#define WINDOW_HEIGHT 480

static const char class_name[] = "WOWINST";
static const char song[] = "brimble.mid";

struct LauncherButton {
    int id;
    LPCSTR text;
    int x, y, width, height;
    LPCSTR program;
};

/* In creation order; each rectangle is also the part of the room picture that the button shows. */
static const struct LauncherButton launcher_buttons[] = {
    { ID_QUIBBET, "Quibbet", 0, 330, 150, 100, "quibbet.exe" },
    { ID_NUMBOLO, "Numbolo", 215, 160, 150, 100, "numbolo.exe" },
    { ID_PUZZLES, "Puzzles", 160, 350, 150, 100, "puzzles.exe" },
    { ID_COLOR, "Color", 485, 190, 150, 100, "daubery.exe" },
    { ID_PIANO, "Piano", 390, 295, 150, 100, "plinkety.exe" },
    { ID_EXIT, "Exit", 493, 44, 49, 63, NULL },
};
#define BUTTON_COUNT (sizeof launcher_buttons / sizeof launcher_buttons[0])

static HINSTANCE instance;
static int display_depth;
static HWND main_window;
static HBITMAP background_picture;
static HBITMAP pressed_exit_picture;
static HCURSOR hand_cursor;
static HBRUSH highlight_brush;
static WNDPROC button_procedure;
static HWND button_windows[BUTTON_COUNT];

static BOOL true_colour(void)
{
    return display_depth > 8;
}

static const struct LauncherButton *find_button(WPARAM id)
{
    for (size_t i = 0; i < BUTTON_COUNT; i++) {
        if ((WPARAM)launcher_buttons[i].id == id)
            return &launcher_buttons[i];
    }
    return NULL;
}

/* The piece of the room under a button. */
static void copy_room(HDC dc, const struct LauncherButton *button)
{
    draw_bitmap_part(dc, background_picture, button->x, button->y, button->width, button->height, button->x,
                     button->y, SRCCOPY);
}

static void draw_highlight(HDC dc, const struct LauncherButton *button)
{
    int x = button->x, y = button->y, width = button->width, height = button->height;
    HGDIOBJ old = SelectObject(dc, highlight_brush);
    PatBlt(dc, x, y, 2, height, PATCOPY);
    PatBlt(dc, x, y, width, 2, PATCOPY);
    PatBlt(dc, x + width - 2, y, 2, height, PATCOPY);
    PatBlt(dc, x, y + height - 2, width, 2, PATCOPY);
    SelectObject(dc, old);
}

/* The buttons are drawn onto the main window itself; the context in the draw-item block is not used. */
static void draw_button(WPARAM id, UINT action)
{
    const struct LauncherButton *button = find_button(id);
    if (!button)
        return;
    HDC dc = GetDC(main_window);
    if (button->id == ID_EXIT) {
        if (action == ODA_SELECT) {
            if (pressed_exit_picture)
                DeleteObject(pressed_exit_picture);
            pressed_exit_picture =
                LoadBitmapA(instance, MAKEINTRESOURCEA(true_colour() ? BMP_SWITCH_OFF_24 : BMP_SWITCH_OFF_16));
            draw_bitmap(dc, pressed_exit_picture, button->x, button->y, button->width, button->height);
        } else {
            copy_room(dc, button);
        }
    } else {
        copy_room(dc, button);
        if (action == ODA_SELECT)
            draw_highlight(dc, button);
    }
    ReleaseDC(main_window, dc);
}

static LRESULT CALLBACK button_subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 0;
    case WM_SETCURSOR:
        SetCursor(hand_cursor);
        return 0;
    }
    return CallWindowProcA(button_procedure, hwnd, message, wParam, lParam);
}

static void create_buttons(HWND hwnd)
{
    for (size_t i = 0; i < BUTTON_COUNT; i++) {
        const struct LauncherButton *button = &launcher_buttons[i];
        HWND window = CreateWindowExA(0, "Button", button->text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, button->x,
                                      button->y, button->width, button->height, hwnd, (HMENU)(INT_PTR)button->id,
                                      instance, NULL);
        button_windows[i] = window;
        if (i == 0)
            button_procedure = (WNDPROC)GetWindowLongA(window, GWL_WNDPROC);
        SetWindowLongA(window, GWL_WNDPROC, (LONG_PTR)button_subclass);
    }
}

static void create_launcher(HWND hwnd)
{
    /* Set before the buttons exist, since each draws itself onto the main window when it is created. */
    main_window = hwnd;
    background_picture = LoadBitmapA(instance, MAKEINTRESOURCEA(true_colour() ? BMP_ROOM_24 : BMP_ROOM_16));
    hand_cursor = LoadCursorA(instance, "HAND");
    highlight_brush = CreateSolidBrush(RGB(255, 255, 0));
    create_buttons(hwnd);
    music_begin(hwnd, song);
}

static void paint_room(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    draw_bitmap(dc, background_picture, 0, 0, 640, 455);
    EndPaint(hwnd, &ps);
}

static void start_activity(HWND hwnd, LPCSTR program)
{
    music_stop();
    music_state = MUSIC_OFF;
    WinExec(program, SW_SHOW);
    DestroyWindow(hwnd);
}

static void show_about(HWND hwnd)
{
    MessageBoxA(hwnd, "    Brimble Version 4.0" ABOUT_NOTICE, "About Brimble", MB_OK);
}

static LRESULT CALLBACK launcher_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        create_launcher(hwnd);
        return 0;

    case WM_PAINT:
        paint_room(hwnd);
        return 0;

    case WM_DRAWITEM:
        draw_button(wParam, ((const DRAWITEMSTRUCT *)lParam)->itemAction);
        return 0;

    case WM_COMMAND:
        if (wParam == ID_EXIT) {
            music_stop();
            DestroyWindow(hwnd);
        } else if (wParam >= ID_QUIBBET && wParam <= ID_PIANO) {
            start_activity(hwnd, find_button(wParam)->program);
        }
        return 0;

    case WM_SYSCOMMAND:
        if (wParam == CMD_ABOUT) {
            show_about(hwnd);
            return 0;
        }
        break;

    case WM_SIZE:
        return music_on_size(hwnd, wParam, song);

    case WM_KILLFOCUS:
        return music_on_kill_focus(main_window);

    case WM_SETFOCUS:
        return music_on_set_focus(hwnd, song);

    case MM_MCINOTIFY:
        return music_on_notify(hwnd, wParam, song);

    case WM_DESTROY:
        music_on_destroy();
        DeleteObject(background_picture);
        if (pressed_exit_picture)
            DeleteObject(pressed_exit_picture);
        DeleteObject(highlight_brush);
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    if (!hPrevInstance) {
        WNDCLASSA wc = {};
        wc.style = 0;
        wc.lpfnWndProc = launcher_procedure;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIconA(hInstance, "Icon");
        wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = class_name;
        if (!RegisterClassA(&wc))
            return 0;
    }

    instance = hInstance;
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    display_depth = GetDeviceCaps(dc, BITSPIXEL);
    ReleaseDC(desktop, dc);

    /* Not clamped: on a screen smaller than the window it starts off-screen. */
    int left = (GetSystemMetrics(SM_CXSCREEN) - WINDOW_WIDTH) / 2;
    int top = (GetSystemMetrics(SM_CYSCREEN) - WINDOW_HEIGHT) / 2;

    HWND hwnd = CreateWindowExA(0, class_name, "BRIMBLE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU, left, top,
                                WINDOW_WIDTH, WINDOW_HEIGHT, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 0;
    main_window = hwnd;

    HMENU system_menu = GetSystemMenu(hwnd, FALSE);
    AppendMenuA(system_menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(system_menu, MF_STRING, CMD_ABOUT, "About ...");

    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
