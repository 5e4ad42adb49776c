/* The fly-in: placed animals set off from one point of the scene and fly to their slots. */
#ifndef NUMBOLO_FLY_IN_H
#define NUMBOLO_FLY_IN_H

#include <windows.h>

BOOL fly_in_running(void);
/* Slots first .. end-1 take off; a fly-in already under way takes them along. */
void fly_in_start(int first, int end);
void fly_in_tick(void);
/* Stops every flight and forgets the animals still waiting to fly. */
void fly_in_cancel(void);

#endif
