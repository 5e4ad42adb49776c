/* Background music: one song per program, looped through the MCI sequencer. */
#ifndef BRIMBLE_COMMON_MUSIC_H
#define BRIMBLE_COMMON_MUSIC_H

#include <windows.h>
#include <mmsystem.h>

#define MUSIC_OFF 0
#define MUSIC_PLAYING 1
#define MUSIC_PAUSED 2

extern BYTE music_state;
extern MCIDEVICEID music_device;

/* Opens and plays the song with `window` as the notification target; returns the MCI error of
   the step that failed, or 0. */
DWORD music_start(HWND window, LPCSTR file_name);
/* WM_CREATE: sets music_state and starts the song, unless the parent's settings turn the music off
   at start (the user's profile, [Brimble] Music=0); music_state is then MUSIC_OFF. */
void music_begin(HWND window, LPCSTR file_name);
/* Whether the music is on when the window opens, for the first picture of a music toggle. */
BOOL music_on_at_start(void);
/* Stops and closes the device when music_state is not MUSIC_OFF; never changes music_state. */
void music_stop(void);

/* The five handlers of the main window, each returning 0. */
LRESULT music_on_size(HWND window, WPARAM size_type, LPCSTR file_name);
LRESULT music_on_kill_focus(HWND window);
LRESULT music_on_set_focus(HWND window, LPCSTR file_name);
/* MM_MCINOTIFY: `code` is its wParam; the song is closed and started again at its end or failure. */
LRESULT music_on_notify(HWND window, WPARAM code, LPCSTR file_name);
void music_on_destroy(void);
/* The music control: off when on, on when off. */
void music_toggle(HWND window, LPCSTR file_name);

/* The picture rule of a music toggle button: returns the picture to show for this draw, given
   the one shown so far. */
HBITMAP music_button_picture(const DRAWITEMSTRUCT *item, HBITMAP current, HBITMAP pressed, HBITMAP off,
                             HBITMAP on);

#endif
