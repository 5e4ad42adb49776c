/* Control ids and command numbers of the piano, shared with plinkety.rc. */
#ifndef PLINKETY_PLINKETY_H
#define PLINKETY_PLINKETY_H

#define ID_EXIT 50
#define CMD_ABOUT 10

/* Key i of the keyboard has the control id ID_KEY + i. */
#define ID_KEY 300

#endif
