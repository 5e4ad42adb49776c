/* The keyboard: eighteen keys of class "Keys" that sound their notes, played with the mouse or the
   keys of the computer. */
#include <stdio.h>

#include "frame.h"
#include "plinkety.h"
#include "window.h"

/* The parameter of a press sent by a staff slot: x = 123 lies outside every key. */
#define PRESS_FROM_SLOT 123

struct PianoKey {
    int note;
    int x, y, width, height;
};

/* The black keys first, so that they lie above the white ones and take the clicks where they overlap. */
static const struct PianoKey piano_keys[KEY_COUNT] = {
    { 1, 170, 270, 24, 34 },  { 3, 200, 270, 23, 34 },  { 6, 263, 270, 19, 34 },  { 8, 295, 270, 18, 34 },
    { 10, 326, 270, 18, 34 }, { 13, 385, 270, 21, 34 }, { 15, 415, 270, 22, 34 }, { 0, 143, 269, 37, 72 },
    { 2, 174, 268, 34, 72 },  { 4, 207, 268, 39, 71 },  { 5, 239, 269, 33, 71 },  { 7, 271, 269, 33, 71 },
    { 9, 303, 269, 33, 71 },  { 11, 335, 269, 33, 71 }, { 12, 362, 269, 37, 71 }, { 14, 396, 269, 35, 71 },
    { 16, 428, 269, 35, 71 }, { 17, 449, 270, 45, 71 },
};

/* The computer's keys that play: the row from A the white keys from the lower C, the row above the
   black keys between them, as on a piano. */
struct TypedKey {
    WPARAM virtual_key;
    int key;
};

static const struct TypedKey typed_keys[] = {
    { 'A', 7 },  { 'S', 8 },  { 'D', 9 },  { 'F', 10 }, { 'G', 11 }, { 'H', 12 },
    { 'J', 13 }, { 'K', 14 }, { 'L', 15 }, { VK_OEM_1, 16 }, { VK_OEM_7, 17 },
    { 'W', 0 },  { 'E', 1 },  { 'T', 2 },  { 'Y', 3 },  { 'U', 4 },  { 'O', 5 },  { 'P', 6 },
};
#define TYPED_KEY_COUNT (sizeof typed_keys / sizeof typed_keys[0])

static const char typed_help[] = "\n\n    The computer's keys play too:"
                                 "\n    A S D F G H J K L ; ' the white keys from C,"
                                 "\n    W E T Y U O P the black keys.";

static HWND key_windows[KEY_COUNT];
/* The mouse button is still held on the key pressed last. */
static BOOL key_down;
static HWND last_key;
/* The mouse was captured by a key or a rhythm button press. */
static BOOL mouse_captured;

static int key_of_window(HWND window)
{
    for (int key = 0; key < KEY_COUNT; key++) {
        if (key_windows[key] == window)
            return key;
    }
    return -1;
}

static int key_of_note(int note)
{
    for (int key = 0; key < KEY_COUNT; key++) {
        if (piano_keys[key].note == note)
            return key;
    }
    return -1;
}

static void key_picture_name(char *name, size_t size, int key, BOOL pressed)
{
    snprintf(name, size, pressed ? "K%dD" : "K%d", key);
}

static void show_key(int key, BOOL pressed)
{
    char name[8];
    key_picture_name(name, sizeof name, key, pressed);
    show_window_picture(key_windows[key], name);
}

void capture_mouse(HWND window)
{
    SetCapture(window);
    mouse_captured = TRUE;
}

void release_mouse(void)
{
    if (!mouse_captured)
        return;
    mouse_captured = FALSE;
    ReleaseCapture();
}

static void press_key(HWND hwnd, LPARAM where)
{
    int key = key_of_window(hwnd);
    if (key < 0 || !key_ready())
        return;
    capture_mouse(hwnd);
    int note = piano_keys[key].note;
    if (test_mode() && note != test_note()) {
        MessageBeep(MB_ICONASTERISK);
        return;
    }
    last_key = hwnd;
    key_down = TRUE;
    show_key(key, TRUE);
    if (test_mode())
        advance_test();
    else if (where != PRESS_FROM_SLOT)
        record_note(note);
    if (midi_ok())
        start_playing(PLAYER_KEY, hwnd, note, current_rhythm());
}

/* The note has run its length: the key comes up even while the button is held. */
static void key_tick(HWND hwnd)
{
    if (!note_ended())
        return;
    if (key_down)
        PostMessageA(hwnd, WM_LBUTTONUP, 0, 0);
    stop_playing(hwnd);
    if (test_mode() && test_complete())
        post_play_notes_press();
}

static void release_key(HWND hwnd)
{
    int key = key_of_window(hwnd);
    release_mouse();
    if (key >= 0)
        show_key(key, FALSE);
    if (hwnd == last_key)
        key_down = FALSE;
}

static void paint_key(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    int key = key_of_window(hwnd);
    if (key >= 0) {
        char name[8];
        key_picture_name(name, sizeof name, key, FALSE);
        draw_window_picture(hwnd, dc, name);
    }
    EndPaint(hwnd, &ps);
}

void create_keys(HWND parent)
{
    for (int key = 0; key < KEY_COUNT; key++) {
        const struct PianoKey *k = &piano_keys[key];
        key_windows[key] = CreateWindowExA(0, "Keys", NULL, WS_CHILD | WS_VISIBLE, k->x, k->y, k->width, k->height,
                                           parent, (HMENU)(INT_PTR)(ID_KEY + key), frame_instance, NULL);
    }
}

void press_key_of_note(int note)
{
    int key = key_of_note(note);
    if (key >= 0)
        SendMessageA(key_windows[key], WM_LBUTTONDOWN, MK_LBUTTON, PRESS_FROM_SLOT);
}

void release_key_of_note(int note)
{
    int key = key_of_note(note);
    if (key >= 0)
        show_key(key, FALSE);
    key_down = FALSE;
}

/* A typed key is a click on its piano key: pressed when it goes down (not again while it repeats),
   let go when it comes up. While the mouse holds a button no click could start, so none does; a key
   comes up only while its press still holds the mouse, as the button would. */
BOOL play_typed_key(const MSG *msg)
{
    if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP)
        return FALSE;
    int key = -1;
    for (size_t i = 0; i < TYPED_KEY_COUNT; i++) {
        if (typed_keys[i].virtual_key == msg->wParam)
            key = typed_keys[i].key;
    }
    if (key < 0)
        return FALSE;
    HWND window = key_windows[key];
    if (msg->message == WM_KEYDOWN) {
        BOOL repeated = (msg->lParam & 0x40000000) != 0;
        if (!repeated && GetCapture() == NULL)
            SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    } else if (GetCapture() == window) {
        SendMessageA(window, WM_LBUTTONUP, 0, 0);
    }
    return TRUE;
}

LPCSTR typed_key_help(void)
{
    return typed_help;
}

LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_ERASEBKGND:
        return 0;

    case WM_PAINT:
        paint_key(hwnd);
        return 0;

    case WM_LBUTTONDOWN:
        press_key(hwnd, lParam);
        return 0;

    case WM_LBUTTONUP:
        release_key(hwnd);
        return 0;

    case WM_TIMER:
        if (wParam == NOTE_TIMER)
            key_tick(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
