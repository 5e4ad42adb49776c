/* The key panel: keys of class "Keys" that pick tools and colours, leave the activity and switch the music. */
#include <stdio.h>

#include "daubery.h"
#include "frame.h"
#include "music.h"
#include "picture.h"
#include "window.h"

#define LARGE_KEY_COUNT 4
#define LARGE_KEY_SIZE 40
#define COLOUR_KEY_WIDTH 16
#define COLOUR_KEY_HEIGHT 36

static int selected_key = -1;

static int key_index(HWND key)
{
    return (int)GetWindowLongA(key, GWL_ID) - ID_KEY;
}

HWND create_key(HWND parent, int index)
{
    /* Only the four large keys exist so far; they sit in one row. */
    if (index < 0 || index >= LARGE_KEY_COUNT)
        return NULL;
    return CreateWindowExA(0, "Keys", "", WS_CHILD | WS_VISIBLE, 35 + 65 * index, large_key_row, LARGE_KEY_SIZE,
                           LARGE_KEY_SIZE, parent, (HMENU)(INT_PTR)(ID_KEY + index), frame_instance, NULL);
}

/* "k" + index, with "f" for the pressed look; the music key reads "k1h" while the music is not off. */
static void key_picture_name(int index, BOOL pressed, char *name, size_t size)
{
    const char *ending = "";
    if (pressed)
        ending = "f";
    else if (index == KEY_MUSIC && music_state != MUSIC_OFF)
        ending = "h";
    snprintf(name, size, "k%d%s", index, ending);
}

static void draw_key_into(HDC dc, int index, BOOL pressed)
{
    char name[16];
    key_picture_name(index, pressed, name, sizeof name);

    /* On a true-colour display the large keys take their pictures from the 24-bit library, opened only for this. */
    HMODULE library = NULL;
    HMODULE source = keys_library;
    if (index < LARGE_KEY_COUNT && frame_true_colour()) {
        library = LoadLibraryA("DB24.DLL");
        source = library;
    }
    HBITMAP picture = source ? LoadBitmapA(source, name) : NULL;
    if (library)
        FreeLibrary(library);
    if (!picture)
        return;

    int width = index < LARGE_KEY_COUNT ? LARGE_KEY_SIZE : COLOUR_KEY_WIDTH;
    int height = index < LARGE_KEY_COUNT ? LARGE_KEY_SIZE : COLOUR_KEY_HEIGHT;
    draw_bitmap(dc, picture, 0, 0, width, height);
    DeleteObject(picture);
}

static void draw_key(HWND key, BOOL pressed)
{
    HDC dc = GetDC(key);
    draw_key_into(dc, key_index(key), pressed);
    ReleaseDC(key, dc);
}

static void do_key_action(int index)
{
    switch (index) {
    case KEY_EXIT:
        leave_to_launcher();
        break;
    case KEY_MUSIC:
        music_toggle(main_window, SONG);
        break;
    }
}

static void press_key(HWND key)
{
    int index = key_index(key);
    if (index >= 3 && selected_key != -1) {
        HWND previous = GetDlgItem(main_window, ID_KEY + selected_key);
        if (previous)
            draw_key(previous, FALSE);
    }
    draw_key(key, TRUE);
    do_key_action(index);
    selected_key = index;
}

static void release_key(HWND key)
{
    int index = key_index(key);
    if (index == KEY_MUSIC)
        draw_key(key, FALSE);
    selected_key = index;
}

static void paint_key(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    draw_key_into(dc, key_index(hwnd), FALSE);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        press_key(hwnd);
        return 0;

    case WM_LBUTTONUP:
        release_key(hwnd);
        return 0;

    case WM_PAINT:
        paint_key(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
