/* Numbolo's buttons: the ten number buttons, the four mode buttons, and the Exit and Music pictures. */
#include <windows.h>

#include "buttons.h"
#include "frame.h"
#include "game.h"
#include "music.h"
#include "numbolo.h"
#include "picture.h"
#include "window.h"

static HWND number_buttons[10];
static HWND mode_buttons[MODES];
static HWND selected_mode_button;
/* The number button lit by the last press or typed digit. */
static HWND highlighted;
static HBITMAP music_current;

static const char *const mode_captions[4] = {"n", "c", "a", "s"};

void repaint_now(HWND window)
{
    if (!window)
        return;
    InvalidateRect(window, NULL, TRUE);
    UpdateWindow(window);
}

static void paint_number_button(HWND hwnd)
{
    PAINTSTRUCT ps;
    char caption[3];
    const struct Layout *layout = window_layout();
    int b = window_height / 250;
    int width = 0;
    int id = GetDlgCtrlID(hwnd);

    HDC hdc = BeginPaint(hwnd, &ps);
    GetWindowTextA(hwnd, caption, sizeof caption);
    HBRUSH olive = CreateSolidBrush(RGB(128, 128, 0));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    BOOL lit = hwnd == highlighted;
    SetBkColor(hdc, lit ? RGB(255, 255, 0) : RGB(128, 128, 0));
    HBRUSH old_brush = (HBRUSH)SelectObject(hdc, lit ? yellow : olive);
    Rectangle(hdc, b, b, layout->button_width - b, layout->button_height - b);

    HFONT old_font = (HFONT)SelectObject(hdc, number_font());
    SetTextColor(hdc, RGB(0, 0, 128));
    int characters = id < ID_TEN ? 1 : 2;
    for (int i = 0; i < characters && caption[i]; i++) {
        int w = 0;
        GetCharWidthA(hdc, (BYTE)caption[i], (BYTE)caption[i], &w);
        width += w;
    }
    TextOutA(hdc, (layout->button_width - width) / 2, (layout->button_height + 2) / 6, caption, lstrlenA(caption));
    SelectObject(hdc, old_font);

    SelectObject(hdc, old_brush);
    DeleteObject(olive);
    DeleteObject(yellow);
    EndPaint(hwnd, &ps);
}

static void post_digit(char character)
{
    PostMessageA(main_window, WM_CHAR, (WPARAM)(BYTE)character, FROM_BUTTON);
}

static void press_number_button(HWND hwnd, LPARAM lParam)
{
    int id = GetDlgCtrlID(hwnd);
    HWND previous;

    if (!game_answer_gate() && lParam != FROM_BUTTON)
        return;
    previous = highlighted;
    highlighted = hwnd;
    if (previous != hwnd)
        repaint_now(previous);
    repaint_now(hwnd);
    if (lParam == FROM_BUTTON)
        return;
    int mode = game_mode();
    if (id != ID_TEN) {
        post_digit((char)('1' + id - ID_NUMBER_BASE));
    } else if (mode == MODE_NUMBERS || ((mode == MODE_COUNT || mode == MODE_ADD) && game_total() == 10)) {
        post_digit('1');
        post_digit('0');
    } else {
        post_digit('0');
    }
}

static LRESULT CALLBACK number_button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_number_button(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 0;
    case WM_LBUTTONDOWN:
        press_number_button(hwnd, lParam);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static void paint_mode_button(HWND hwnd)
{
    PAINTSTRUCT ps;
    char caption[2];

    HDC hdc = BeginPaint(hwnd, &ps);
    GetWindowTextA(hwnd, caption, sizeof caption);
    HBITMAP picture = LoadBitmapA(frame_instance, caption);
    if (!picture)
        picture = LoadBitmapA(frame_instance, "n");
    draw_bitmap(hdc, picture, 0, 0, 60, 40);
    if (GetDlgCtrlID(hwnd) - ID_MODE_BASE == game_mode()) {
        selected_mode_button = hwnd;
        HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
        HBRUSH old_brush = (HBRUSH)SelectObject(hdc, yellow);
        ExtFloodFill(hdc, 2, 2, RGB(192, 192, 192), FLOODFILLSURFACE);
        SelectObject(hdc, old_brush);
        DeleteObject(yellow);
    }
    DeleteObject(picture);
    EndPaint(hwnd, &ps);
}

static void press_mode_button(HWND hwnd)
{
    HWND previous = selected_mode_button;

    mode_change(GetDlgCtrlID(hwnd) - ID_MODE_BASE);
    if (previous != hwnd)
        repaint_now(previous);
    repaint_now(hwnd);
}

void press_mode(int m)
{
    SendMessageA(mode_buttons[m], WM_LBUTTONDOWN, 0, 0);
}

void light_number_button(int digit)
{
    HWND button = number_buttons[digit == 0 ? 9 : digit - 1];

    if (button)
        SendMessageA(button, WM_LBUTTONDOWN, 0, FROM_BUTTON);
}

void highlight_off(void)
{
    HWND previous = highlighted;

    highlighted = NULL;
    repaint_now(previous);
}

static LRESULT CALLBACK mode_button_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_mode_button(hwnd);
        return 0;
    case WM_ERASEBKGND:
        return 0;
    case WM_LBUTTONDOWN:
        press_mode_button(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

BOOL register_button_classes(HINSTANCE instance)
{
    WNDCLASSA wc = {};

    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = number_button_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorA(instance, "bird");
    wc.hbrBackground = (HBRUSH)GetStockObject(GRAY_BRUSH);
    wc.lpszClassName = "c_button";
    if (!RegisterClassA(&wc))
        return FALSE;
    wc.lpfnWndProc = mode_button_proc;
    wc.lpszClassName = "selbut";
    return RegisterClassA(&wc) != 0;
}

static HWND create_button(HWND parent, LPCSTR class_name, LPCSTR caption, DWORD style, int id, int x, int y, int w,
                          int h)
{
    HWND button = CreateWindowA(class_name, caption, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                (HMENU)(INT_PTR)id, frame_instance, NULL);
    ShowWindow(button, SW_SHOWNORMAL);
    UpdateWindow(button);
    return button;
}

void create_buttons(HWND parent)
{
    static const char *const digits[9] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    int button_width = window_layout()->button_width, button_height = window_layout()->button_height;
    int i;

    /* The music is on when the window opens, unless the parent turned it off. */
    music_current = frame_picture(music_on_at_start() ? PICTURE_MUSIC_HI : PICTURE_MUSIC_UP);
    for (i = 0; i < 9; i++)
        number_buttons[i] = create_button(parent, "c_button", digits[i], 0, ID_NUMBER_BASE + i,
                                          57 + i * (button_width / 3 * 4), 372, button_width, button_height);
    number_buttons[9] = create_button(parent, "c_button", "10", 0, ID_TEN, 57 + button_width / 3 * 36, 372,
                                      button_width + 1, button_height);
    for (i = 0; i < MODES; i++)
        mode_buttons[i] = create_button(parent, "selbut", mode_captions[i], 0, ID_MODE_BASE + i, 535, 145 + 50 * i,
                                        60, 40);
    create_button(parent, "button", "Exit", BS_OWNERDRAW, ID_EXIT, 543, 40, 40, 40);
    create_button(parent, "button", "Music", BS_OWNERDRAW, ID_MUSIC, 543, 90, 40, 40);
}

void draw_exit_or_music(const DRAWITEMSTRUCT *item)
{
    if (item->CtlID == ID_MUSIC) {
        music_current = music_button_picture(item, music_current, frame_picture(PICTURE_MUSIC_DOWN),
                                             frame_picture(PICTURE_MUSIC_UP), frame_picture(PICTURE_MUSIC_HI));
        draw_bitmap_in_window(main_window, music_current, 543, 90, 40, 40);
    } else {
        draw_bitmap_in_window(main_window, frame_picture(item->itemAction == ODA_SELECT ? PICTURE_EXIT_DOWN : PICTURE_EXIT_UP),
                              543, 40, 40, 40);
    }
}
