/* The piano's MIDI output: every note sounds on two channels at once. */
#include "window.h"

#define MIDI_KEY_BASE 48
#define VELOCITY 80

HMIDIOUT midi_out;
BOOL midi_ok;

void midi_open(HWND window)
{
    midi_ok = midiOutOpen(&midi_out, MIDI_MAPPER, (DWORD_PTR)window, 0, CALLBACK_WINDOW) == MMSYSERR_NOERROR;
}

void midi_close(void)
{
    if (!midi_ok)
        return;
    midiOutReset(midi_out);
    midiOutClose(midi_out);
    midi_ok = FALSE;
}

static void send_note(BYTE status, int note_number)
{
    midiOutShortMsg(midi_out, (DWORD)status | (DWORD)(MIDI_KEY_BASE + note_number) << 8 | (DWORD)VELOCITY << 16);
}

void note_on(int note_number)
{
    send_note(0x91, note_number);
    send_note(0x9D, note_number);
}

void note_off(int note_number)
{
    send_note(0x81, note_number);
    send_note(0x8D, note_number);
}
