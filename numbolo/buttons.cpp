/* Numbolo's buttons: the ten number buttons, the four mode buttons, and the Exit and Music pictures. */
#include <windows.h>
#include "frame.h"
#include "music.h"
#include "numbolo.h"
#include "picture.h"

HWND number_buttons[10];
HWND mode_buttons[4];
HWND selected_mode_button;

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
    Rectangle(hdc, b, b, button_width - b, button_height - b);

    HFONT old_font = (HFONT)SelectObject(hdc, button_font);
    SetTextColor(hdc, RGB(0, 0, 128));
    int characters = id < ID_TEN ? 1 : 2;
    for (int i = 0; i < characters && caption[i]; i++) {
        int w = 0;
        GetCharWidthA(hdc, (BYTE)caption[i], (BYTE)caption[i], &w);
        width += w;
    }
    TextOutA(hdc, (button_width - width) / 2, (button_height + 2) / 6, caption, lstrlenA(caption));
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

    if (!answer_gate && lParam != FROM_BUTTON)
        return;
    previous = highlighted;
    highlighted = hwnd;
    if (previous != hwnd)
        repaint_now(previous);
    repaint_now(hwnd);
    if (lParam == FROM_BUTTON)
        return;
    if (id != ID_TEN) {
        post_digit((char)(id - 82));
    } else if (mode == MODE_NUMBERS || ((mode == MODE_COUNT || mode == MODE_ADD) && total == 10)) {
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
    if (GetDlgCtrlID(hwnd) - ID_MODE_BASE == mode) {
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
    int new_mode = GetDlgCtrlID(hwnd) - ID_MODE_BASE;

    mode = new_mode;
    if (previous != hwnd)
        repaint_now(previous);
    repaint_now(hwnd);
    mode_change(new_mode);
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
    int i;

    for (i = 0; i < 9; i++)
        number_buttons[i] = create_button(parent, "c_button", digits[i], 0, ID_NUMBER_BASE + i,
                                          57 + i * (button_width / 3 * 4), 372, button_width, button_height);
    number_buttons[9] = create_button(parent, "c_button", "10", 0, ID_TEN, 57 + button_width / 3 * 36, 372,
                                      button_width + 1, button_height);
    for (i = 0; i < 4; i++)
        mode_buttons[i] = create_button(parent, "selbut", mode_captions[i], 0, ID_MODE_BASE + i, 535, 145 + 50 * i,
                                        60, 40);
    create_button(parent, "button", "Exit", BS_OWNERDRAW, ID_EXIT, 543, 40, 40, 40);
    create_button(parent, "button", "Music", BS_OWNERDRAW, ID_MUSIC, 543, 90, 40, 40);
}

void draw_exit_or_music(const DRAWITEMSTRUCT *item)
{
    if (item->CtlID == ID_MUSIC) {
        music_current = music_button_picture(item, music_current, music_down, music_up, music_hi);
        draw_bitmap_in_window(main_window, music_current, 543, 90, 40, 40);
    } else {
        draw_bitmap_in_window(main_window, item->itemAction == ODA_SELECT ? exit_down : exit_up, 543, 40, 40, 40);
    }
}
