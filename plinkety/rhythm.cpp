/* The three rhythm buttons of class "Rhythm": half, quarter and eighth notes. */
#include <stdio.h>

#include "frame.h"
#include "plinkety.h"
#include "window.h"

#define RHYTHM_COUNT 3
#define RHYTHM_X 70
#define RHYTHM_Y 330
#define RHYTHM_STEP 40
#define BUTTON_WIDTH 40
#define BUTTON_HEIGHT 30

/* Button j gives this rhythm to the notes played after it; its picture is "b" + j. */
static const int rhythm_values[RHYTHM_COUNT] = { RHYTHM_HALF, RHYTHM_QUARTER, RHYTHM_EIGHTH };

static HWND rhythm_windows[RHYTHM_COUNT];
static int rhythm = RHYTHM_QUARTER;
static int selected_rhythm = 1;
/* The button last painted highlighted. */
static HWND highlighted;

static int button_of_window(HWND window)
{
    for (int j = 0; j < RHYTHM_COUNT; j++) {
        if (rhythm_windows[j] == window)
            return j;
    }
    return -1;
}

int current_rhythm(void)
{
    return rhythm;
}

static void choose(int j)
{
    selected_rhythm = j;
    rhythm = rhythm_values[j];
}

static void press_rhythm(HWND hwnd)
{
    int j = button_of_window(hwnd);
    if (j < 0)
        return;
    capture_mouse(hwnd);
    choose(j);
    char name[8];
    snprintf(name, sizeof name, "b%df", j);
    show_window_picture(hwnd, name);
}

/* The highlight moves at the release. */
static void release_rhythm(HWND hwnd)
{
    int j = button_of_window(hwnd);
    if (j < 0)
        return;
    release_mouse();
    choose(j);
    if (highlighted)
        InvalidateRect(highlighted, NULL, FALSE);
    InvalidateRect(hwnd, NULL, FALSE);
}

static void paint_rhythm(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    int j = button_of_window(hwnd);
    if (j >= 0) {
        char name[8];
        snprintf(name, sizeof name, j == selected_rhythm ? "b%dh" : "b%d", j);
        if (j == selected_rhythm)
            highlighted = hwnd;
        draw_window_picture(hwnd, dc, name);
    }
    EndPaint(hwnd, &ps);
}

void create_rhythm_buttons(HWND parent)
{
    for (int j = 0; j < RHYTHM_COUNT; j++) {
        rhythm_windows[j] = CreateWindowExA(0, "Rhythm", NULL, WS_CHILD | WS_VISIBLE, RHYTHM_X,
                                            RHYTHM_Y + RHYTHM_STEP * j, BUTTON_WIDTH, BUTTON_HEIGHT, parent,
                                            (HMENU)(INT_PTR)(ID_RHYTHM + j), frame_instance, NULL);
    }
}

LRESULT CALLBACK rhythm_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_rhythm(hwnd);
        return 0;

    case WM_LBUTTONDOWN:
        press_rhythm(hwnd);
        return 0;

    case WM_LBUTTONUP:
        release_rhythm(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
