/* Numbolo's main window: start-up, layout, pictures, paint and the map of its messages. */
#include <windows.h>
#include <mmsystem.h>
#include "frame.h"
#include "music.h"
#include "numbolo.h"
#include "picture.h"

const struct ActivityFrame activity_frame = {
    "numbolo.mid",
    music_stop,
    FALSE,
    FALSE,
    "About Numbolo",
    "    Numbolo Version 2.0",
};

HMODULE numres;
HFONT button_font;
static HBITMAP background;
HBITMAP music_up, music_down, music_hi, music_current;
HBITMAP exit_up, exit_down;

int side_margin, top_offset, scene_height;
int origin_x, origin_y;
int button_width, button_height;
static int font_height, font_width;

static void compute_layout(int w, int h)
{
    side_margin = (w - 540) / 2;
    top_offset = h <= 400 ? 10 : (h / 12 * 11 - 300) / 2;
    scene_height = h <= 400 ? 280 : 300;
    origin_x = side_margin / 2 + 20;
    origin_y = top_offset / 2 + 10;
    button_width = (w - side_margin) / 15 + 1;
    button_height = h / 12;
    font_height = (button_height * 2 + 4) / 3;
    font_width = button_width / 12 * 5;
}

/* A missing colour library leaves every picture empty; the game runs on without them. */
static void load_pictures(void)
{
    static const LPCSTR names[] = { "numbolo", "musicup", "musicdown", "musichi", "exitup", "exitdown" };
    HBITMAP pictures[sizeof names / sizeof names[0]];

    load_pictures_by_depth("numclr.DLL", names, pictures, sizeof names / sizeof names[0]);
    background = pictures[0];
    music_up = pictures[1];
    music_down = pictures[2];
    music_hi = pictures[3];
    exit_up = pictures[4];
    exit_down = pictures[5];
    music_current = music_hi;
}

static LRESULT on_create(HWND hwnd)
{
    main_window = hwnd;
    compute_layout(window_width, window_height);
    button_font = CreateFontA(font_height, font_width, 0, 0, 400, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS,
                              CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_ROMAN, "Button_Font");
    numres = LoadLibraryA("numres.dll");
    if (!numres) {
        MessageBoxA(hwnd, "Can Not Load NUMBOLO resources", "Error", MB_OK);
        DestroyWindow(hwnd);
        return -1;
    }
    load_pictures();
    music_state = MUSIC_PLAYING;
    music_start(hwnd, activity_frame.song);
    create_buttons(hwnd);
    question_reset(TRUE);
    return 0;
}

static void on_destroy(void)
{
    music_on_destroy();
    if (numres)
        FreeLibrary(numres);
    numres = NULL;
    DeleteObject(button_font);
    DeleteObject(scene_picture);
    DeleteObject(background);
    DeleteObject(music_up);
    DeleteObject(music_down);
    DeleteObject(music_hi);
    DeleteObject(exit_up);
    DeleteObject(exit_down);
    button_font = NULL;
    scene_picture = background = music_up = music_down = music_hi = music_current = exit_up = exit_down = NULL;
    PostQuitMessage(0);
}

void paint_background(HDC target)
{
    draw_bitmap(target, background, 0, 0, 640, 450);
}

static void on_paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    paint_background(hdc);
    paint_scene_picture(hdc);
    EndPaint(hwnd, &ps);
}

static void click_mode_button(int new_mode)
{
    SendMessageA(mode_buttons[new_mode], WM_LBUTTONDOWN, 0, 0);
}

static void on_command(HWND hwnd, WPARAM wParam)
{
    /* Accelerators come with 1 in the high word; every other command is the whole wParam. */
    if (LOWORD(wParam) == CMD_PREVIOUS_MODE) {
        if (mode != MODE_NUMBERS && !busy)
            click_mode_button(mode - 1);
        return;
    }
    if (LOWORD(wParam) == CMD_NEXT_MODE) {
        if (mode != MODE_SUBTRACT && !busy)
            click_mode_button(mode + 1);
        return;
    }
    switch (wParam) {
    case CMD_ASK:
        ask();
        break;
    case CMD_SPEAK:
        speak();
        break;
    case ID_EXIT:
        leave_to_launcher();
        break;
    case ID_MUSIC:
        music_toggle(hwnd, activity_frame.song);
        /* The click gave the button the keyboard focus; the digits a child types next belong to the game. */
        SetFocus(hwnd);
        break;
    }
}

static void toggle_animation(HWND hwnd)
{
    animation = !animation;
    CheckMenuItem(GetSystemMenu(hwnd, FALSE), IDM_ANIMATION, MF_BYCOMMAND | (animation ? MF_CHECKED : MF_UNCHECKED));
}

static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return on_create(hwnd);
    case WM_DESTROY:
        on_destroy();
        return 0;
    case WM_SIZE:
        if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED)
            restore();
        return music_on_size(hwnd, wParam, activity_frame.song);
    case WM_SETFOCUS:
        return music_on_set_focus(hwnd, activity_frame.song);
    case WM_KILLFOCUS:
        return music_on_kill_focus(hwnd);
    case WM_PAINT:
        on_paint(hwnd);
        return 0;
    case WM_CLOSE:
        if (busy)
            return 0;
        break;
    case WM_DRAWITEM:
        draw_exit_or_music((const DRAWITEMSTRUCT *)lParam);
        return TRUE;
    case WM_CHAR:
        digit(wParam, lParam);
        return 0;
    case WM_COMMAND:
        on_command(hwnd, wParam);
        return 0;
    case WM_TIMER:
        if (wParam == TIMER_TEN_WAIT)
            ten_wait_timer();
        else
            fly_in_tick();
        return 0;
    case WM_SYSCOMMAND:
        if (wParam == IDM_ABOUT) {
            frame_show_about(hwnd);
            return 0;
        }
        if (wParam == IDM_ANIMATION) {
            toggle_animation(hwnd);
            return 0;
        }
        break;
    case MM_MCINOTIFY:
        return music_on_notify(hwnd, activity_frame.song);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static BOOL register_main_class(HINSTANCE instance)
{
    WNDCLASSA wc = {};

    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = window_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, "numbolo");
    wc.hCursor = LoadCursorA(instance, "bird");
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "numbolo";
    return RegisterClassA(&wc) != 0;
}

static void append_system_menu(HWND hwnd)
{
    HMENU menu = GetSystemMenu(hwnd, FALSE);

    AppendMenuA(menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(menu, MF_STRING, IDM_ABOUT, "About ...");
    AppendMenuA(menu, MF_STRING | MF_UNCHECKED, IDM_ANIMATION, "Animation");
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int)
{
    MSG msg;
    HACCEL accelerators;
    HWND hwnd;
    int left, top;

    frame_instance = instance;
    if (!previous) {
        if (!register_main_class(instance) || !register_button_classes(instance))
            return 0;
    }
    frame_window_rect(SIZE_CLAMPED, &left, &top);
    display_depth = frame_desktop_depth();

    hwnd = CreateWindowA("numbolo", "NUMBOLO", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU, left, top,
                         window_width, window_height, NULL, NULL, instance, NULL);
    main_window = hwnd;
    /* Without its sound library the window is already gone, and only the quit message is left. */
    if (hwnd) {
        append_system_menu(hwnd);
        ShowWindow(hwnd, SW_SHOWNORMAL);
        UpdateWindow(hwnd);
    }
    accelerators = LoadAcceleratorsA(instance, "#1");

    while (GetMessageA(&msg, NULL, 0, 0)) {
        if (!hwnd || !TranslateAcceleratorA(hwnd, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return (int)msg.wParam;
}
