/* Control ids, command numbers and resource numbers of the colouring book, shared with its resource scripts. */
#ifndef DAUBERY_DAUBERY_H
#define DAUBERY_DAUBERY_H

/* The entries the colouring book adds to its system menu. */
#define CMD_AUTO_SAVE 1
#define CMD_PRINT 2
#define CMD_ABOUT 11

/* Commands of the page window: WM_COMMAND with the command in wParam. */
#define PAGE_SAVE 10
#define PAGE_RESTART 11
#define PAGE_LOAD 12

/* Key i of the key panel has the control id ID_KEY + i: the four large keys, then a brush key
   and a crayon key for each of the twelve colours. */
#define ID_KEY 100
#define KEY_EXIT 0
#define KEY_MUSIC 1
#define KEY_HELP 2
#define KEY_ERASER 3
#define KEY_FIRST_BRUSH 4
#define KEY_FIRST_CRAYON 16
#define KEY_COUNT 28
#define COLOUR_COUNT 12

/* The picture buttons below the page. */
#define ID_NEXT_PAGE 150
#define ID_PRINT_PAGE 151
#define ID_START_OVER 152
#define ID_OWN_PICTURE 153
#define PICTURE_BUTTON_COUNT 4

#define BMP_BACKGROUND 50

/* The progress dialog "PRTDLG" while a page is printed: its two lines of text. */
#define ID_PRINT_TITLE 100
#define ID_PRINT_STATUS 101

#endif
