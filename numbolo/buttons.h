/* Numbolo's buttons: the ten number buttons, the four mode buttons, and the Exit and Music pictures. */
#ifndef NUMBOLO_BUTTONS_H
#define NUMBOLO_BUTTONS_H

#include <windows.h>

BOOL register_button_classes(HINSTANCE instance);
void create_buttons(HWND parent);
void draw_exit_or_music(const DRAWITEMSTRUCT *item);
/* The mode button of mode m, pressed as by the child (the arrow keys use it). */
void press_mode(int m);
/* Lights the number button of a typed digit as its press would, without sending anything. */
void light_number_button(int digit);
/* Puts out the lit number button. */
void highlight_off(void);
/* Invalidates a window and paints it at once. */
void repaint_now(HWND window);

#endif
