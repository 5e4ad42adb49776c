/* Pictures: a bitmap copied to a place, a masked sprite, and a set of bitmaps freed together. */
#ifndef BRIMBLE_COMMON_PICTURE_H
#define BRIMBLE_COMMON_PICTURE_H

#include <windows.h>

/* Copies the width x height area at the origin of `picture` to (x, y) of `target` with SRCCOPY.
   A missing picture (NULL) draws nothing. */
void draw_bitmap(HDC target, HBITMAP picture, int x, int y, int width, int height);

/* Loads the bitmap `name` of `module`, draws it as draw_bitmap does and deletes it again: a picture
   taken anew for each paint. A missing picture draws nothing. */
void draw_bitmap_resource(HDC target, HINSTANCE module, LPCSTR name, int x, int y, int width, int height);

/* The same with another raster operation and a source origin inside the picture. */
void draw_bitmap_part(HDC target, HBITMAP picture, int x, int y, int width, int height, int source_x,
                      int source_y, DWORD rop);

/* The source_width x source_height area at the origin of `picture` stretched to width x height at
   (x, y), with a raster operation, in the target's stretch mode. */
void draw_bitmap_stretched(HDC target, HBITMAP picture, int x, int y, int width, int height, int source_width,
                           int source_height, DWORD rop);

/* Draws into the window's own device context, as owner-drawn buttons that paint their parent do. */
void draw_bitmap_in_window(HWND window, HBITMAP picture, int x, int y, int width, int height);

/* A sprite: the mask (black where the figure is, white elsewhere) with SRCAND, then the picture
   (the figure on black) with SRCPAINT. Without either of the two nothing is drawn. */
void draw_sprite(HDC target, HBITMAP picture, HBITMAP mask, int x, int y, int width, int height);

/* A sprite whose source_width x source_height bitmaps are stretched to width x height. */
void draw_sprite_stretched(HDC target, HBITMAP picture, HBITMAP mask, int x, int y, int width, int height,
                           int source_width, int source_height);

/* Deletes every bitmap of the array that is there and clears its entry. */
void delete_bitmaps(HBITMAP bitmaps[], int count);

#endif
