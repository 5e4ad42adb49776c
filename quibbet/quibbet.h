/* Control ids, command numbers and resource numbers of the alphabet book, shared with quibbet.rc. */
#ifndef QUIBBET_QUIBBET_H
#define QUIBBET_QUIBBET_H

#define ID_ACCELERATORS 1

#define ID_MUSIC 46
#define ID_EXIT 47

#define CMD_ABOUT 11
#define CMD_LEFT 80
#define CMD_RIGHT 81

/* Letter buttons A to Z have the control ids ID_LETTER to ID_LETTER + 25. */
#define ID_LETTER 100
#define LETTER_COUNT 26
/* Category button at position p of the bar has the control id ID_CATEGORY + p. */
#define ID_CATEGORY 90

/* Strings of a word library: the words of A to Z are STR_WORD to STR_WORD + 25. */
#define STR_WORD 20

/* Bitmaps of the art libraries pic4.dll and pic24.dll. */
#define BMP_BACKGROUND 101
#define BMP_LETTER_UP 103
#define BMP_LETTER_DOWN 104
#define BMP_MUSIC_OFF 105
#define BMP_MUSIC_DOWN 106
#define BMP_MUSIC_ON 108
#define BMP_EXIT_DOWN 119
#define BMP_EXIT_UP 120

#endif
