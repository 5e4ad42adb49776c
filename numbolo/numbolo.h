/* Numbolo: control ids, commands, timers and string ids shared by the code and numbolo.rc. */
#ifndef NUMBOLO_NUMBOLO_H
#define NUMBOLO_NUMBOLO_H

/* Commands of the main window: the two arrow-key accelerators, the question and its sentence. */
#define CMD_PREVIOUS_MODE 120
#define CMD_NEXT_MODE 121
#define CMD_ASK 122
#define CMD_SPEAK 123

/* Controls. A mode button is ID_MODE_BASE + mode, a number button ID_NUMBER_BASE + digit - 1. */
#define ID_MODE_BASE 130
#define ID_NUMBER_BASE 131
#define ID_TEN 140
#define ID_EXIT 135
#define ID_MUSIC 136

/* System-menu items. */
#define IDM_ABOUT 11
#define IDM_ANIMATION 14

#define TIMER_FLY_IN 132
#define TIMER_TEN_WAIT 134

/* The lParam of a digit or press that comes from the program itself rather than the child. */
#define FROM_BUTTON 121

/* String ids: scene picture names 20 + scene; per animal kind k, pictures 24 + 10k .. 28 + 10k
   and masks 29 + 10k .. 33 + 10k. */
#define IDS_SCENE 20
#define IDS_PICTURE 24
#define IDS_MASK 29

#define ID_ACCELERATORS 1

#ifndef RC_INVOKED

#include <windows.h>

#define MODE_NUMBERS 0
#define MODE_COUNT 1
#define MODE_ADD 2
#define MODE_SUBTRACT 3

/* window.cpp: the window's handles and layout. */
extern HMODULE numres;
extern HFONT button_font;
extern int side_margin, top_offset, scene_height;
extern int origin_x, origin_y;
extern int button_width, button_height;
extern HBITMAP music_up, music_down, music_hi, music_current;
extern HBITMAP exit_up, exit_down;

void paint_background(HDC target);

/* game.cpp */
extern int mode;
extern WORD total, part;
extern BOOL answer_gate;
extern BOOL busy;
extern BOOL animation;
extern HBITMAP scene_picture;
extern HWND highlighted;

void question_reset(BOOL advance);
void ask(void);
void speak(void);
void digit(WPARAM character, LPARAM source);
void ten_wait_timer(void);
void fly_in_tick(void);
void mode_change(int new_mode);
void restore(void);
void paint_scene_picture(HDC target);

/* buttons.cpp */
extern HWND number_buttons[10];
extern HWND mode_buttons[4];
extern HWND selected_mode_button;

BOOL register_button_classes(HINSTANCE instance);
void create_buttons(HWND parent);
void draw_exit_or_music(const DRAWITEMSTRUCT *item);
void repaint_now(HWND window);

#endif

#endif
