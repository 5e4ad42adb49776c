/* The four song buttons of class "Music": each plays a stored song note by note, showing each note
   on the staff as it begins. */
#include <stdio.h>

#include "frame.h"
#include "plinkety.h"
#include "window.h"

#define SONG_COUNT 4
#define SONG_Y 105
#define BUTTON_WIDTH 40
#define BUTTON_HEIGHT 30

struct SongNote {
    int note;
    int rhythm;
};

static const struct SongNote alphabet_song[41] = {
    { 0, 1 }, { 0, 1 }, { 7, 1 }, { 7, 1 }, { 9, 1 }, { 9, 1 }, { 7, 3 }, { 5, 1 }, { 5, 1 }, { 4, 1 }, { 4, 1 },
    { 2, 1 }, { 2, 1 }, { 0, 3 }, { 7, 1 }, { 7, 1 }, { 5, 3 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 7, 1 }, { 7, 1 },
    { 5, 1 }, { 5, 1 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 0, 1 }, { 0, 1 }, { 7, 1 }, { 7, 1 }, { 9, 1 }, { 9, 1 },
    { 7, 3 }, { 5, 1 }, { 5, 1 }, { 4, 1 }, { 4, 1 }, { 2, 1 }, { 2, 1 }, { 0, 3 },
};
static const struct SongNote birthday_song[25] = {
    { 0, 0 }, { 0, 0 }, { 2, 1 }, { 0, 1 }, { 5, 1 }, { 4, 3 }, { 0, 0 }, { 0, 0 }, { 2, 1 }, { 0, 1 }, { 7, 1 },
    { 5, 3 }, { 0, 0 }, { 0, 0 }, { 12, 1 }, { 9, 1 }, { 5, 1 }, { 4, 1 }, { 2, 3 }, { 10, 0 }, { 10, 0 }, { 9, 1 },
    { 5, 1 }, { 7, 1 }, { 5, 3 },
};
static const struct SongNote rabbit_song[23] = {
    { 12, 0 }, { 12, 0 }, { 12, 0 }, { 14, 0 }, { 16, 1 }, { 16, 1 }, { 14, 0 }, { 12, 0 }, { 14, 0 }, { 16, 0 },
    { 12, 1 }, { 7, 1 }, { 12, 0 }, { 12, 0 }, { 12, 0 }, { 14, 0 }, { 16, 1 }, { 16, 1 }, { 14, 0 }, { 12, 0 },
    { 14, 0 }, { 16, 0 }, { 12, 3 },
};
static const struct SongNote farm_song[56] = {
    { 7, 1 }, { 7, 1 }, { 7, 1 }, { 2, 1 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 11, 1 }, { 11, 1 }, { 9, 1 }, { 9, 1 },
    { 7, 3 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 2, 1 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 11, 1 }, { 11, 1 }, { 9, 1 },
    { 9, 1 }, { 7, 3 }, { 2, 0 }, { 2, 0 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 2, 0 }, { 2, 0 }, { 7, 1 }, { 7, 1 },
    { 7, 3 }, { 7, 0 }, { 7, 0 }, { 7, 0 }, { 7, 0 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 7, 1 },
    { 7, 1 }, { 7, 1 }, { 7, 1 }, { 2, 1 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 11, 1 }, { 11, 1 }, { 9, 1 }, { 9, 1 },
    { 7, 3 },
};

struct Song {
    const struct SongNote *notes;
    int length;
    int x; /* of its button */
};

#define SONG(notes, x) { notes, (int)(sizeof notes / sizeof notes[0]), x }

/* The pictures: the letters a b c d on a staff, a birthday cake, a rabbit, a farm. */
static const struct Song song_tables[SONG_COUNT] = {
    SONG(alphabet_song, 220),
    SONG(birthday_song, 300),
    SONG(rabbit_song, 380),
    SONG(farm_song, 460),
};

static HWND song_windows[SONG_COUNT];
static int selected_song = -1;
/* The slot sounding, the notes of the song finished and the end of the notes copied to the staff. */
static int song_slot;
static int song_played;
static int song_page_end;

static int song_of_window(HWND window)
{
    for (int s = 0; s < SONG_COUNT; s++) {
        if (song_windows[s] == window)
            return s;
    }
    return -1;
}

static void repaint_song_button(int s)
{
    if (s >= 0)
        InvalidateRect(song_windows[s], NULL, FALSE);
}

/* The next up to 18 notes of the song from song_page_end onto the staff from slot 0. */
static void copy_page(const struct Song *song)
{
    int start = song_page_end;
    int end = start + STAFF_LENGTH < song->length ? start + STAFF_LENGTH : song->length;
    for (int i = start; i < end; i++)
        set_slot(i - start, song->notes[i].note, song->notes[i].rhythm);
    song_page_end = end;
}

static void press_song(HWND hwnd)
{
    int s = song_of_window(hwnd);
    if (s < 0 || !key_ready())
        return;
    if (test_mode())
        end_test();
    /* The song chosen before shows itself unchosen again. */
    int previous = selected_song;
    selected_song = s;
    if (previous != s)
        repaint_song_button(previous);
    repaint_song_button(s);
    click_clear(FALSE);
    song_page_end = 0;
    copy_page(&song_tables[s]);
    song_slot = 0;
    song_played = 0;
    repaint_slot(0, TRUE);
    if (midi_ok())
        start_playing(PLAYER_SONG, hwnd, slot_note(0), slot_rhythm(0));
}

static void song_tick(HWND hwnd)
{
    int s = song_of_window(hwnd);
    if (s < 0 || !note_ended())
        return;
    const struct Song *song = &song_tables[s];
    stop_note();
    song_played++;
    song_slot++;
    if (song_slot == STAFF_LENGTH) {
        empty_staff();
        copy_page(song);
        song_slot = 0;
    }
    repaint_slot(song_slot, TRUE);
    if (song_played < song->length) {
        play_next(slot_note(song_slot), slot_rhythm(song_slot));
        return;
    }
    stop_playing(hwnd);
    selected_song = -1;
    repaint_song_button(s);
    click_clear(TRUE);
}

static void paint_song(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    int s = song_of_window(hwnd);
    if (s >= 0) {
        char name[8];
        snprintf(name, sizeof name, s == selected_song ? "m%df" : "m%d", s);
        draw_window_picture(hwnd, dc, name);
    }
    EndPaint(hwnd, &ps);
}

void create_song_buttons(HWND parent)
{
    for (int s = 0; s < SONG_COUNT; s++) {
        song_windows[s] = CreateWindowExA(0, "Music", NULL, WS_CHILD | WS_VISIBLE, song_tables[s].x, SONG_Y,
                                          BUTTON_WIDTH, BUTTON_HEIGHT, parent, (HMENU)(INT_PTR)(ID_SONG + s),
                                          frame_instance, NULL);
    }
}

LRESULT CALLBACK song_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        paint_song(hwnd);
        return 0;

    case WM_LBUTTONDOWN:
        press_song(hwnd);
        return 0;

    case WM_LBUTTONUP:
        return 0;

    case WM_TIMER:
        if (wParam == NOTE_TIMER)
            song_tick(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
