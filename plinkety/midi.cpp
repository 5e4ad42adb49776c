/* The piano's MIDI output, where every note sounds on two channels at once, and the one note that
   may sound at a time. */
#include "window.h"

#define MIDI_KEY_BASE 48
#define VELOCITY 80

static HMIDIOUT midi_out;
static BOOL midi_opened;

/* Who plays now; PLAYER_NONE, when nothing does, is what key_ready() answers TRUE to. */
static enum Player player = PLAYER_NONE;
/* The note that sounds, so that it is always stopped, even when its slot was emptied meanwhile. */
static int sounding_note = NO_NOTE;
/* Further ticks the note is held. */
static int hold_ticks;

void midi_open(HWND window)
{
    midi_opened = midiOutOpen(&midi_out, MIDI_MAPPER, (DWORD_PTR)window, 0, CALLBACK_WINDOW) == MMSYSERR_NOERROR;
}

void midi_close(void)
{
    if (!midi_opened)
        return;
    midiOutReset(midi_out);
    midiOutClose(midi_out);
    midi_opened = FALSE;
}

BOOL midi_ok(void)
{
    return midi_opened;
}

static void send_note(BYTE status, int note)
{
    midiOutShortMsg(midi_out, (DWORD)status | (DWORD)(MIDI_KEY_BASE + note) << 8 | (DWORD)VELOCITY << 16);
}

/* Note on, channel index 1, then channel index 13. */
static void note_on(int note)
{
    send_note(0x91, note);
    send_note(0x9D, note);
}

static void note_off(int note)
{
    send_note(0x81, note);
    send_note(0x8D, note);
}

BOOL key_ready(void)
{
    return player == PLAYER_NONE;
}

BOOL song_busy(void)
{
    return player == PLAYER_SONG;
}

void play_next(int note, int rhythm)
{
    stop_note();
    hold_ticks = rhythm;
    if (note != NO_NOTE) {
        note_on(note);
        sounding_note = note;
    }
}

void start_playing(enum Player who, HWND window, int note, int rhythm)
{
    SetTimer(window, NOTE_TIMER, NOTE_TICK_MS, NULL);
    play_next(note, rhythm);
    player = who;
}

BOOL note_ended(void)
{
    if (hold_ticks > 0) {
        hold_ticks--;
        return FALSE;
    }
    return TRUE;
}

void stop_note(void)
{
    if (sounding_note == NO_NOTE)
        return;
    note_off(sounding_note);
    sounding_note = NO_NOTE;
}

void stop_playing(HWND window)
{
    KillTimer(window, NOTE_TIMER);
    stop_note();
    player = PLAYER_NONE;
}
