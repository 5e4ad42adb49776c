/* Control ids, command numbers and resource numbers of the colouring book, shared with daubery.rc. */
#ifndef DAUBERY_DAUBERY_H
#define DAUBERY_DAUBERY_H

#define CMD_AUTO_SAVE 1
#define CMD_PRINT 2
#define CMD_ABOUT 11

/* Key i of the key panel has the control id ID_KEY + i. */
#define ID_KEY 100
#define KEY_EXIT 0
#define KEY_MUSIC 1

#define BMP_BACKGROUND 50

#endif
