// Helpers of the GDI tests: tiny bitmaps in memory DCs, and a backend that records screen changes.
#pragma once

#include "backend/backend.h"
#include <gtest/gtest.h>
#include <vector>
#include <windows.h>

namespace gdi_test {

// A memory DC holding a bitmap of its own, filled with one colour; both are freed with it.
class Canvas {
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255), bool monochrome = false)
    {
        dc = CreateCompatibleDC(nullptr);
        bitmap = monochrome ? CreateBitmap(width, height, 1, 1, nullptr) : CreateCompatibleBitmap(nullptr, width, height);
        old = SelectObject(dc, bitmap);
        fill_with(fill);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void fill_with(COLORREF color)
    {
        BITMAP bm;
        GetObjectA(bitmap, sizeof bm, &bm);
        for (int y = 0; y < bm.bmHeight; ++y)
            for (int x = 0; x < bm.bmWidth; ++x)
                SetPixel(dc, x, y, color);
    }
    COLORREF at(int x, int y) const { return GetPixel(dc, x, y); }

    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ old;
};

// What the screen reported as changed, for tests of screen DCs.
std::vector<core::Rect>& screen_changes();

}
