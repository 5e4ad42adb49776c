/* Control ids and command numbers of the piano, shared with plinkety.rc. */
#ifndef PLINKETY_PLINKETY_H
#define PLINKETY_PLINKETY_H

#define ID_EXIT 50
#define CMD_ABOUT 10

/* Key i of the keyboard, staff slot i and rhythm button i all have the id base + i; they are told
   apart by their windows, never looked up by id. */
#define ID_KEY 300
#define ID_SLOT 300
#define ID_RHYTHM 300
/* Song button s. */
#define ID_SONG 600
/* The play buttons. */
#define ID_PLAY_NOTES 700
#define ID_CLEAR 701
#define ID_TEST_NOTES 702

#endif
