/* What the parts of the piano ask of each other: the sound, the keyboard, the staff and its buttons. */
#ifndef PLINKETY_WINDOW_H
#define PLINKETY_WINDOW_H

#include <windows.h>
#include <mmsystem.h>

#define KEY_COUNT 18
#define STAFF_LENGTH 18
#define NO_NOTE (-1)

/* The note tick: timer 1 of the window that plays, every 200 ms. A note of rhythm r lasts r + 1 ticks. */
#define NOTE_TIMER 1
#define NOTE_TICK_MS 200

/* Rhythm values: the number of ticks a note is held after its first. */
#define RHYTHM_EIGHTH 0
#define RHYTHM_QUARTER 1
#define RHYTHM_HALF 3

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK notes_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK rhythm_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK song_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK play_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The MIDI output (midi.cpp): the mapper, opened with the main window as its callback window. */
void midi_open(HWND window);
void midi_close(void);
BOOL midi_ok(void);

/* The one note that may sound at a time (midi.cpp): a key's, the staff's play-back or a song's. */
enum Player { PLAYER_NONE, PLAYER_KEY, PLAYER_STAFF, PLAYER_SONG };
/* No note sounds: a new one may start. */
BOOL key_ready(void);
/* A song plays. */
BOOL song_busy(void);
/* `player` takes the lock: the note tick starts on `window` and `note` (or a rest, NO_NOTE) sounds
   for `rhythm` + 1 ticks. */
void start_playing(enum Player player, HWND window, int note, int rhythm);
/* At a tick: FALSE while the note is still held, TRUE when it has run its length. */
BOOL note_ended(void);
/* The next note of a play-back or a song; the note sounding before is stopped first. */
void play_next(int note, int rhythm);
/* Stops the note that sounds, whatever changed since it began. */
void stop_note(void);
/* The sound is over: the tick on `window` stops, the note stops and the lock is free again. */
void stop_playing(HWND window);

/* The keyboard (keyboard.cpp). */
void create_keys(HWND parent);
/* A staff slot plays its note on the key of that note, without writing it again. */
void press_key_of_note(int note);
void release_key_of_note(int note);
/* The mouse capture of the key and rhythm presses. */
void capture_mouse(HWND window);
void release_mouse(void);
/* A key of the computer keyboard acts as a click on its piano key; TRUE when the message was one. */
BOOL play_typed_key(const MSG *msg);
/* The map of the computer keyboard, for the About box. */
LPCSTR typed_key_help(void);

/* The staff and the note test (staff.cpp). */
void create_staff(HWND parent);
void empty_staff(void);
/* A played note written at the write position, which moves on. */
void record_note(int note);
void reset_write_position(void);
void set_slot(int slot, int note, int rhythm);
int slot_note(int slot);
int slot_rhythm(int slot);
void repaint_slot(int slot, BOOL erase);
BOOL test_mode(void);
void start_test(void);
/* Turns the test off and shows Test Notes raised again. */
void end_test(void);
/* The note the child is asked for. */
int test_note(void);
/* A right key: the test moves to its next slot. */
void advance_test(void);
/* All 18 notes were found. */
BOOL test_complete(void);

/* The rhythm buttons (rhythm.cpp). */
void create_rhythm_buttons(HWND parent);
int current_rhythm(void);

/* The song buttons (songs.cpp). */
void create_song_buttons(HWND parent);

/* The play buttons (play.cpp). */
void create_play_buttons(HWND parent);
void repaint_play_button(int id);
/* A press on Play Notes, posted: the end of the test plays the 18 notes back. */
void post_play_notes_press(void);
/* A press and release of Clear, sent or posted. */
void click_clear(BOOL post);

/* Draws a picture of the program's resources over the whole of a child window. */
void draw_window_picture(HWND window, HDC dc, LPCSTR name);
void show_window_picture(HWND window, LPCSTR name);

#endif
