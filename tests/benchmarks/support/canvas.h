// A memory DC with a bitmap of its own, white at the start, for the drawing benchmarks.
#pragma once

#include <windows.h>

struct Canvas {
    Canvas(int width, int height, bool monochrome = false)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = monochrome ? CreateBitmap(width, height, 1, 1, nullptr) : CreateCompatibleBitmap(nullptr, width, height);
        old = SelectObject(dc, bitmap);
        PatBlt(dc, 0, 0, width, height, WHITENESS);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};
