/* Control ids, command numbers and resource numbers of the puzzles, shared with the resource scripts. */
#ifndef PUZZLES_PUZZLES_H
#define PUZZLES_PUZZLES_H

#define ID_EXIT 55
#define ID_MUSIC 56
#define ID_NEXT 57

#define CMD_ABOUT 11
#define CMD_SELECTION 15

#define BMP_BOARD 1
#define BMP_EXIT_DOWN 2
#define BMP_EXIT_UP 3
#define BMP_MUSIC_DOWN 4
#define BMP_MUSIC_OFF 5
#define BMP_MUSIC_ON 6
#define BMP_NEXT_DOWN 7
#define BMP_NEXT_UP 8

/* The selection dialog: the radio button of category c is ID_CATEGORY + c; Random stands for
   category CATEGORY_RANDOM. */
#define ID_CATEGORY 100
#define ID_RANDOM 110
#define ID_SELECTION_OK 111

#define CATEGORY_COUNT 10
#define CATEGORY_RANDOM 10

/* The celebration's faces come one a tick of this timer. */
#define TIMER_SMILE 1

#endif
