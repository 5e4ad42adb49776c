/* Numbolo's main window as the game and the buttons see it: the layout, the pictures, the voice. */
#ifndef NUMBOLO_WINDOW_H
#define NUMBOLO_WINDOW_H

#include <windows.h>

/* Layout values derived from the window size. */
struct Layout {
    int side_margin, top_offset, scene_height;
    int origin_x, origin_y; /* the animal origin */
    int button_width, button_height;
};

const struct Layout *window_layout(void);

/* The pictures taken at creation by colour depth. */
enum FramePicture {
    PICTURE_BACKGROUND,
    PICTURE_MUSIC_UP,
    PICTURE_MUSIC_DOWN,
    PICTURE_MUSIC_HI,
    PICTURE_EXIT_UP,
    PICTURE_EXIT_DOWN,
    FRAME_PICTURES
};

HBITMAP frame_picture(enum FramePicture which);
HFONT number_font(void);
void paint_background(HDC target);

/* Says one word of the voice library and returns when it has been heard. */
void say(LPCSTR name);

#endif
