/* Numbolo's main window: start-up, layout, pictures, paint and the map of its messages. */
#include <windows.h>
#include <mmsystem.h>

#include "buttons.h"
#include "fly_in.h"
#include "frame.h"
#include "game.h"
#include "music.h"
#include "numbolo.h"
#include "picture.h"
#include "window.h"

const struct ActivityFrame activity_frame = {
    "numbolo.mid",
    music_stop,
    FALSE,
    FALSE,
    "About Numbolo",
    "    Numbolo Version 2.0",
};

static HMODULE numres; /* the voice */
static HFONT button_font;
static HBITMAP pictures[FRAME_PICTURES];
static struct Layout layout;
static int font_height, font_width;

const struct Layout *window_layout(void)
{
    return &layout;
}

HBITMAP frame_picture(enum FramePicture which)
{
    return pictures[which];
}

HFONT number_font(void)
{
    return button_font;
}

void say(LPCSTR name)
{
    play_wave(numres, name);
}

static void compute_layout(int w, int h)
{
    layout.side_margin = (w - 540) / 2;
    layout.top_offset = h <= 400 ? 10 : (h / 12 * 11 - 300) / 2;
    layout.scene_height = h <= 400 ? 280 : 300;
    layout.origin_x = layout.side_margin / 2 + 20;
    layout.origin_y = layout.top_offset / 2 + 10;
    layout.button_width = (w - layout.side_margin) / 15 + 1;
    layout.button_height = h / 12;
    font_height = (layout.button_height * 2 + 4) / 3;
    font_width = layout.button_width / 12 * 5;
}

/* A missing colour library leaves every picture empty; the game runs on without them. */
static void load_pictures(void)
{
    static const LPCSTR names[FRAME_PICTURES] = { "numbolo", "musicup", "musicdown", "musichi", "exitup", "exitdown" };

    load_pictures_by_depth("numclr.DLL", names, pictures, FRAME_PICTURES);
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
    music_begin(hwnd, activity_frame.song);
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
    button_font = NULL;
    game_destroy();
    delete_bitmaps(pictures, FRAME_PICTURES);
    PostQuitMessage(0);
}

void paint_background(HDC target)
{
    draw_bitmap(target, pictures[PICTURE_BACKGROUND], 0, 0, 640, 450);
}

static void on_paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    paint_background(hdc);
    paint_scene_picture(hdc);
    EndPaint(hwnd, &ps);
}

static void on_command(HWND hwnd, WPARAM wParam)
{
    /* Accelerators come with 1 in the high word; every other command is the whole wParam. */
    if (LOWORD(wParam) == CMD_PREVIOUS_MODE) {
        if (game_mode() != MODE_NUMBERS && !game_busy())
            press_mode(game_mode() - 1);
        return;
    }
    if (LOWORD(wParam) == CMD_NEXT_MODE) {
        if (game_mode() != MODE_SUBTRACT && !game_busy())
            press_mode(game_mode() + 1);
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

static void flip_animation(HWND hwnd)
{
    toggle_animation();
    CheckMenuItem(GetSystemMenu(hwnd, FALSE), IDM_ANIMATION,
                  MF_BYCOMMAND | (animation_on() ? MF_CHECKED : MF_UNCHECKED));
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
        if (game_busy())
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
            flip_animation(hwnd);
            return 0;
        }
        break;
    case MM_MCINOTIFY:
        return music_on_notify(hwnd, wParam, activity_frame.song);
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
