/* What the parts of the piano share: the main window, the MIDI output and the window classes. */
#ifndef PLINKETY_WINDOW_H
#define PLINKETY_WINDOW_H

#include <windows.h>
#include <mmsystem.h>

extern HMIDIOUT midi_out;
extern BOOL midi_ok;

LRESULT CALLBACK main_window_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK key_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK notes_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK rhythm_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK song_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK play_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

/* The MIDI output: the mapper, opened with the main window as its callback window. */
void midi_open(HWND window);
void midi_close(void);
void note_on(int note_number);
void note_off(int note_number);

#endif
