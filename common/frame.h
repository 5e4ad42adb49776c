/* The frame shared by the five activities: start-up values, WAVE playback, the way back to the launcher. */
#ifndef BRIMBLE_COMMON_FRAME_H
#define BRIMBLE_COMMON_FRAME_H

#include <windows.h>

/* Filled in by each activity. */
struct ActivityFrame {
    LPCSTR song;           /* the background song, or NULL (the piano has none) */
    void (*stop_music)(void); /* music_stop, or NULL in the piano, which is built without the music */
    BOOL exit_by_close;    /* Exit closes by sending WM_CLOSE instead of DestroyWindow */
    BOOL wave_async;       /* play_wave returns at once instead of when the sound ends */
    LPCSTR about_caption;
    LPCSTR about_first_line;
};
extern const struct ActivityFrame activity_frame;

/* Frame state of the activity. */
extern HINSTANCE frame_instance;
extern int display_depth;
extern int window_width;
extern int window_height;
extern HWND main_window;

#define SIZE_CLAMPED 0
#define SIZE_FIXED 1

/* Reads the screen size and sets window_width/height and the centred origin by the size rule. */
void frame_window_rect(int size_rule, int *left, int *top);
/* BITSPIXEL of the desktop window's device context. */
int frame_desktop_depth(void);
/* A display deeper than 8 bits takes the 24-bit pictures. */
BOOL frame_true_colour(void);

/* Takes `count` bitmaps by name or number: on a true-colour display from the deep-colour library
   `library` (loaded for this and freed again), else from the program file. When the library cannot
   be loaded every picture is NULL. */
void load_pictures_by_depth(LPCSTR library, const LPCSTR names[], HBITMAP pictures[], int count);

/* Plays one WAVE resource of a module, in the activity's mode. */
void play_wave(HMODULE module, LPCSTR name);
/* The Exit control: stop the song, start the launcher, close the window. */
void leave_to_launcher(void);
/* The About box of the system menu. */
void frame_show_about(HWND window);
/* The About box with more lines after the notice. */
void frame_show_about_with(HWND window, LPCSTR more);

#endif
