/* Control ids, command numbers and resource numbers of the puzzles, shared with puzzles.rc. */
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

#endif
