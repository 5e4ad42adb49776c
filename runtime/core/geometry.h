// Points, sizes and rectangles of the runtime's own code, and conversions at the Win32 boundary.
#pragma once

#include <algorithm>
#include <windef.h>

namespace core {

struct Point {
    int x { 0 };
    int y { 0 };
    friend bool operator==(Point, Point) = default;
};

struct Rect {
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };

    static Rect from_size(int x, int y, int width, int height) { return { x, y, x + width, y + height }; }
    static Rect from_win32(const RECT& r) { return { r.left, r.top, r.right, r.bottom }; }
    RECT to_win32() const { return { left, top, right, bottom }; }

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool is_empty() const { return right <= left || bottom <= top; }
    bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    Rect translated(int dx, int dy) const { return { left + dx, top + dy, right + dx, bottom + dy }; }
    Rect intersected(const Rect& o) const
    {
        Rect r { std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom) };
        return r.is_empty() ? Rect {} : r;
    }
    Rect united(const Rect& o) const
    {
        if (is_empty())
            return o;
        if (o.is_empty())
            return *this;
        return { std::min(left, o.left), std::min(top, o.top), std::max(right, o.right), std::max(bottom, o.bottom) };
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}
