/* The three play buttons of class "Play": Play Notes plays the staff back, Clear empties it and Test
   Notes starts the note test. */
#include "frame.h"
#include "plinkety.h"
#include "window.h"

#define PLAY_COUNT 3
#define PLAY_X 530
#define PLAY_Y 330
#define PLAY_STEP 40
#define BUTTON_WIDTH 40
#define BUTTON_HEIGHT 30

static HWND play_windows[PLAY_COUNT];
/* A play button is held down. */
static BOOL play_pressed;
/* The slot sounding during Play Notes. */
static int play_position;

static HWND play_window(int id)
{
    return play_windows[id - ID_PLAY_NOTES];
}

static int play_id(HWND window)
{
    for (int i = 0; i < PLAY_COUNT; i++) {
        if (play_windows[i] == window)
            return ID_PLAY_NOTES + i;
    }
    return 0;
}

void repaint_play_button(int id)
{
    InvalidateRect(play_window(id), NULL, FALSE);
}

void post_play_notes_press(void)
{
    PostMessageA(play_window(ID_PLAY_NOTES), WM_LBUTTONDOWN, MK_LBUTTON, 0);
}

void click_clear(BOOL post)
{
    HWND clear = play_window(ID_CLEAR);
    if (post) {
        PostMessageA(clear, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        PostMessageA(clear, WM_LBUTTONUP, 0, 0);
    } else {
        SendMessageA(clear, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(clear, WM_LBUTTONUP, 0, 0);
    }
}

static void play_notes(HWND hwnd)
{
    if (!midi_ok())
        return;
    if (test_mode())
        end_test();
    play_position = 0;
    start_playing(PLAYER_STAFF, hwnd, slot_note(0), slot_rhythm(0));
}

static void press_play(HWND hwnd)
{
    int id = play_id(hwnd);
    if (!id || song_busy())
        return;
    if (id == ID_PLAY_NOTES && !key_ready())
        return;
    static const LPCSTR pressed[PLAY_COUNT] = { "p0f", "p1f", "p2f" };
    show_window_picture(hwnd, pressed[id - ID_PLAY_NOTES]);
    play_pressed = TRUE;
    switch (id) {
    case ID_TEST_NOTES:
        start_test();
        break;
    case ID_CLEAR:
        SetCapture(hwnd);
        empty_staff();
        reset_write_position();
        if (test_mode())
            end_test();
        break;
    case ID_PLAY_NOTES:
        play_notes(hwnd);
        break;
    }
}

/* Every button shows its state again, so that Play Notes without sound does not stay pressed. */
static void release_play(HWND hwnd)
{
    int id = play_id(hwnd);
    if (!id)
        return;
    if (id == ID_CLEAR)
        ReleaseCapture();
    repaint_play_button(id);
    play_pressed = FALSE;
}

/* All 18 slots, empty ones as rests of one tick. */
static void play_tick(HWND hwnd)
{
    if (!note_ended())
        return;
    stop_note();
    play_position++;
    if (play_position == STAFF_LENGTH) {
        stop_playing(hwnd);
        repaint_play_button(ID_PLAY_NOTES);
        return;
    }
    play_next(slot_note(play_position), slot_rhythm(play_position));
}

static void paint_play(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    switch (play_id(hwnd)) {
    case ID_PLAY_NOTES:
        draw_window_picture(hwnd, dc, key_ready() ? "p0" : "p0f");
        break;
    case ID_CLEAR:
        draw_window_picture(hwnd, dc, "p1");
        break;
    case ID_TEST_NOTES:
        draw_window_picture(hwnd, dc, test_mode() ? "p2f" : "p2");
        break;
    }
    EndPaint(hwnd, &ps);
}

void create_play_buttons(HWND parent)
{
    for (int i = 0; i < PLAY_COUNT; i++) {
        play_windows[i] = CreateWindowExA(0, "Play", NULL, WS_CHILD | WS_VISIBLE, PLAY_X, PLAY_Y + PLAY_STEP * i,
                                          BUTTON_WIDTH, BUTTON_HEIGHT, parent, (HMENU)(INT_PTR)(ID_PLAY_NOTES + i),
                                          frame_instance, NULL);
    }
}

LRESULT CALLBACK play_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_play(hwnd);
        return 0;

    case WM_LBUTTONDOWN:
        press_play(hwnd);
        return 0;

    case WM_LBUTTONUP:
        release_play(hwnd);
        return 0;

    case WM_KILLFOCUS:
        if (play_pressed)
            PostMessageA(hwnd, WM_LBUTTONUP, 0, 0);
        return 0;

    case WM_TIMER:
        if (wParam == NOTE_TIMER && play_id(hwnd) == ID_PLAY_NOTES)
            play_tick(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
