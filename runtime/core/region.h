// A region as a list of disjoint rectangles: visible regions of windows, clipping of device contexts.
#pragma once

#include "core/geometry.h"
#include <vector>

namespace core {

class Region {
public:
    Region() = default;
    explicit Region(const Rect& r)
    {
        if (!r.is_empty())
            m_rects.push_back(r);
    }

    const std::vector<Rect>& rects() const { return m_rects; }
    bool is_empty() const { return m_rects.empty(); }
    Rect bounds() const
    {
        Rect b;
        for (auto& r : m_rects)
            b = b.united(r);
        return b;
    }
    bool contains(Point p) const
    {
        for (auto& r : m_rects)
            if (r.contains(p))
                return true;
        return false;
    }

    void add(const Rect& r)
    {
        subtract(r);
        if (!r.is_empty())
            m_rects.push_back(r);
    }

    void subtract(const Rect& cut)
    {
        if (cut.is_empty())
            return;
        std::vector<Rect> out;
        out.reserve(m_rects.size() + 4);
        for (auto& r : m_rects) {
            Rect i = r.intersected(cut);
            if (i.is_empty()) {
                out.push_back(r);
                continue;
            }
            // Up to four pieces of r survive around the cut: above, below, left and right of it.
            if (r.top < i.top)
                out.push_back({ r.left, r.top, r.right, i.top });
            if (i.bottom < r.bottom)
                out.push_back({ r.left, i.bottom, r.right, r.bottom });
            if (r.left < i.left)
                out.push_back({ r.left, i.top, i.left, i.bottom });
            if (i.right < r.right)
                out.push_back({ i.right, i.top, r.right, i.bottom });
        }
        m_rects = std::move(out);
    }

    void intersect(const Rect& clip)
    {
        std::vector<Rect> out;
        for (auto& r : m_rects) {
            Rect i = r.intersected(clip);
            if (!i.is_empty())
                out.push_back(i);
        }
        m_rects = std::move(out);
    }

    void intersect(const Region& other)
    {
        std::vector<Rect> out;
        for (auto& a : m_rects)
            for (auto& b : other.m_rects) {
                Rect i = a.intersected(b);
                if (!i.is_empty())
                    out.push_back(i);
            }
        m_rects = std::move(out);
    }

    void translate(int dx, int dy)
    {
        for (auto& r : m_rects)
            r = r.translated(dx, dy);
    }

private:
    std::vector<Rect> m_rects;
};

}
