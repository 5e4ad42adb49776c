/* The counting game: modes, scenes, the animals in their slots, the questions and the judging. */
#ifndef NUMBOLO_GAME_H
#define NUMBOLO_GAME_H

#include <windows.h>

int game_mode(void);
WORD game_total(void);
/* Digits are judged only while the answer gate is open. */
BOOL game_answer_gate(void);
/* A placement is waiting on its timer (the ten wait or the fly-in): arrows and Close wait too. */
BOOL game_busy(void);
void toggle_animation(void);
BOOL animation_on(void);

void question_reset(BOOL advance);
void ask(void);
void speak(void);
void digit(WPARAM character, LPARAM source);
void ten_wait_timer(void);
void mode_change(int new_mode);
void restore(void);
void paint_scene_picture(HDC target);
/* Frees what the game holds when the window goes. */
void game_destroy(void);

/* For the fly-in: where slot s stands in the window, the first digit of "10" awaited, and the
   pictures of the placement. */
POINT slot_point(int s);
BOOL ten_wait_pending(void);
void end_ten_wait(void);
HDC placement_dc(void);
void draw_animal(HDC target, int x, int y, int picture);
/* The flying animals all stand; the sentence can be said. */
void fly_in_done(void);

#define SPRITE_SIZE 64
#define SCENE_LEFT 56
#define SCENE_TOP 45
#define STANDING 3 /* the fourth picture of a kind */
#define GONE 4     /* the fifth */

#endif
