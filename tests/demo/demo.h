/* Control and command ids of the demo, shared by demo.cpp and demo.rc. */
#ifndef BRIMBLE_DEMO_H
#define BRIMBLE_DEMO_H

#define ID_PRESS 101
#define ID_ABOUT 200
#define ID_TIMER 1

#endif
