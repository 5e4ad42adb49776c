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

#define MODE_NUMBERS 0
#define MODE_COUNT 1
#define MODE_ADD 2
#define MODE_SUBTRACT 3
#define MODES 4 /* how many modes there are */

#endif

#endif
