/* Control ids, command numbers and resource numbers of the launcher, shared with brimble.rc. */
#ifndef BRIMBLE_BRIMBLE_H
#define BRIMBLE_BRIMBLE_H

#define ID_EXIT 100
#define ID_QUIBBET 101
#define ID_NUMBOLO 102
#define ID_PUZZLES 103
#define ID_COLOR 104
#define ID_PIANO 105

#define CMD_ABOUT 120

#define BMP_ROOM_16 1
#define BMP_ROOM_24 2
#define BMP_SWITCH_OFF_16 3
#define BMP_SWITCH_OFF_24 4

#endif
