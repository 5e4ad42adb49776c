/* The music stand: the staff of 18 note slots of class "Notes", the recording of played notes and
   the note test. */
#include <stdio.h>

#include "frame.h"
#include "plinkety.h"
#include "window.h"

#define SLOT_X 76
#define SLOT_Y 155
#define SLOT_WIDTH 27
#define SLOT_HEIGHT 85

struct Slot {
    int note; /* NO_NOTE for an empty slot */
    int rhythm;
};

/* The note a click places, by staff position: the height above the slot's bottom in steps of five
   pixels, (84 - y) / 5. The heads of the white keys' notes lie at positions 2 (C, row 72) to 12
   (F, row 22); a click below the staff places the low C, one above the high F nothing. */
static const int staff_notes[] = { 0, 0, 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17 };
#define STAFF_POSITIONS ((int)(sizeof staff_notes / sizeof staff_notes[0]))

static struct Slot staff[STAFF_LENGTH];
static HWND slot_windows[STAFF_LENGTH];
/* The slot the next recorded note fills. */
static int write_position;

/* The note test: the child plays the note shown in slot test_position. */
static BOOL testing;
static int test_position;

static int slot_of_window(HWND window)
{
    for (int slot = 0; slot < STAFF_LENGTH; slot++) {
        if (slot_windows[slot] == window)
            return slot;
    }
    return -1;
}

void set_slot(int slot, int note, int rhythm)
{
    staff[slot].note = note;
    staff[slot].rhythm = rhythm;
}

int slot_note(int slot)
{
    return staff[slot].note;
}

int slot_rhythm(int slot)
{
    return staff[slot].rhythm;
}

void repaint_slot(int slot, BOOL erase)
{
    InvalidateRect(slot_windows[slot], NULL, erase);
}

void empty_staff(void)
{
    for (int slot = 0; slot < STAFF_LENGTH; slot++) {
        set_slot(slot, NO_NOTE, 0);
        InvalidateRect(slot_windows[slot], NULL, TRUE);
        UpdateWindow(slot_windows[slot]);
    }
}

void record_note(int note)
{
    set_slot(write_position, note, current_rhythm());
    repaint_slot(write_position, TRUE);
    write_position = (write_position + 1) % STAFF_LENGTH;
}

void reset_write_position(void)
{
    write_position = 0;
}

static void slot_picture_name(char *name, size_t size, const struct Slot *slot)
{
    if (slot->note == NO_NOTE) {
        snprintf(name, size, "lines");
        return;
    }
    const char *length = slot->rhythm == RHYTHM_EIGHTH ? "eight" : slot->rhythm == RHYTHM_HALF ? "half" : "quart";
    snprintf(name, size, "%s%d", length, slot->note);
}

static void paint_slot(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    int slot = slot_of_window(hwnd);
    if (slot >= 0) {
        char name[16];
        slot_picture_name(name, sizeof name, &staff[slot]);
        draw_window_picture(hwnd, dc, name);
    }
    EndPaint(hwnd, &ps);
}

/* A click at a height places that note in the slot and plays it, if nothing sounds. */
static void press_slot(HWND hwnd, int y)
{
    int slot = slot_of_window(hwnd);
    if (slot < 0 || testing)
        return;
    int position = (84 - y) / 5;
    if (position < 0)
        position = 0;
    if (position >= STAFF_POSITIONS)
        return;
    int note = staff_notes[position];
    if (!key_ready())
        return;
    set_slot(slot, note, current_rhythm());
    repaint_slot(slot, TRUE);
    press_key_of_note(note);
}

static void release_slot(HWND hwnd)
{
    int slot = slot_of_window(hwnd);
    if (slot >= 0)
        release_key_of_note(staff[slot].note);
}

void create_staff(HWND parent)
{
    for (int slot = 0; slot < STAFF_LENGTH; slot++) {
        slot_windows[slot] = CreateWindowExA(0, "Notes", NULL, WS_CHILD | WS_VISIBLE, SLOT_X + SLOT_WIDTH * slot,
                                             SLOT_Y, SLOT_WIDTH, SLOT_HEIGHT, parent,
                                             (HMENU)(INT_PTR)(ID_SLOT + slot), frame_instance, NULL);
    }
}

BOOL test_mode(void)
{
    return testing;
}

/* Any of the 18 notes, sharps too, by the tick count. */
static void ask_note(int slot)
{
    set_slot(slot, (int)(GetTickCount() % KEY_COUNT), current_rhythm());
    repaint_slot(slot, FALSE);
}

void start_test(void)
{
    empty_staff();
    testing = TRUE;
    test_position = 0;
    ask_note(0);
}

void end_test(void)
{
    testing = FALSE;
    repaint_play_button(ID_TEST_NOTES);
}

int test_note(void)
{
    return test_position < STAFF_LENGTH ? staff[test_position].note : NO_NOTE;
}

void advance_test(void)
{
    if (test_position < STAFF_LENGTH) {
        test_position++;
        if (test_position < STAFF_LENGTH)
            ask_note(test_position);
    }
    /* With sound the play-back at the end of the last note ends the test; without, it ends here. */
    if (test_complete() && !midi_ok())
        end_test();
}

BOOL test_complete(void)
{
    return test_position == STAFF_LENGTH;
}

LRESULT CALLBACK notes_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_ERASEBKGND:
        return 0;

    case WM_PAINT:
        paint_slot(hwnd);
        return 0;

    case WM_LBUTTONDOWN:
        press_slot(hwnd, (short)HIWORD(lParam));
        return 0;

    case WM_LBUTTONUP:
        release_slot(hwnd);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}
