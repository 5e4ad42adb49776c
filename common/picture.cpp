/* Pictures: a bitmap copied to a place, a masked sprite, and a set of bitmaps freed together. */
#include "picture.h"

void draw_bitmap_part(HDC target, HBITMAP picture, int x, int y, int width, int height, int source_x,
                      int source_y, DWORD rop)
{
    if (!picture)
        return;
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(target, x, y, width, height, memory, source_x, source_y, rop);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void draw_bitmap(HDC target, HBITMAP picture, int x, int y, int width, int height)
{
    draw_bitmap_part(target, picture, x, y, width, height, 0, 0, SRCCOPY);
}

void draw_bitmap_resource(HDC target, HINSTANCE module, LPCSTR name, int x, int y, int width, int height)
{
    HBITMAP picture = LoadBitmapA(module, name);
    if (!picture)
        return;
    draw_bitmap(target, picture, x, y, width, height);
    DeleteObject(picture);
}

void draw_bitmap_stretched(HDC target, HBITMAP picture, int x, int y, int width, int height, int source_width,
                           int source_height, DWORD rop)
{
    if (!picture)
        return;
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(memory, picture);
    StretchBlt(target, x, y, width, height, memory, 0, 0, source_width, source_height, rop);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void draw_bitmap_in_window(HWND window, HBITMAP picture, int x, int y, int width, int height)
{
    if (!picture)
        return;
    HDC dc = GetDC(window);
    draw_bitmap(dc, picture, x, y, width, height);
    ReleaseDC(window, dc);
}

void draw_sprite(HDC target, HBITMAP picture, HBITMAP mask, int x, int y, int width, int height)
{
    if (!picture || !mask)
        return;
    draw_bitmap_part(target, mask, x, y, width, height, 0, 0, SRCAND);
    draw_bitmap_part(target, picture, x, y, width, height, 0, 0, SRCPAINT);
}

void draw_sprite_stretched(HDC target, HBITMAP picture, HBITMAP mask, int x, int y, int width, int height,
                           int source_width, int source_height)
{
    if (!picture || !mask)
        return;
    HDC memory = CreateCompatibleDC(target);
    HGDIOBJ old = SelectObject(memory, mask);
    StretchBlt(target, x, y, width, height, memory, 0, 0, source_width, source_height, SRCAND);
    SelectObject(memory, picture);
    StretchBlt(target, x, y, width, height, memory, 0, 0, source_width, source_height, SRCPAINT);
    SelectObject(memory, old);
    DeleteDC(memory);
}

void delete_bitmaps(HBITMAP bitmaps[], int count)
{
    for (int i = 0; i < count; i++) {
        if (bitmaps[i])
            DeleteObject(bitmaps[i]);
        bitmaps[i] = NULL;
    }
}
