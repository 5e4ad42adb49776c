// Drawing helpers of USER on top of GDI: filled and framed rectangles, focus rectangles, text in a rectangle.
#include "user/user.h"
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A brush argument may also be a system colour index plus one.
HBRUSH real_brush(HBRUSH brush)
{
    auto value = reinterpret_cast<uintptr_t>(brush);
    if (value > 0 && value <= COLOR_BTNHIGHLIGHT + 5)
        return GetSysColorBrush(int(value - 1));
    return brush;
}

void brush_blt(HDC hdc, int x, int y, int w, int h, HBRUSH brush, DWORD rop)
{
    HGDIOBJ old = SelectObject(hdc, brush);
    PatBlt(hdc, x, y, w, h, rop);
    SelectObject(hdc, old);
}

std::string without_prefixes(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            if (i + 1 < text.size() && text[i + 1] == '&')
                out += '&', ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string expand_tabs(const std::string& line)
{
    std::string out;
    for (char c : line) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

int text_width(HDC hdc, const std::string& s)
{
    SIZE size {};
    if (s.empty() || !GetTextExtentPoint32A(hdc, s.c_str(), int(s.size()), &size))
        return 0;
    return size.cx;
}

// Breaks one paragraph at spaces so that each line fits `width`; a word wider than that stands alone.
// The spaces that start the paragraph are kept (an indented first line); a break swallows one space.
void wrap(HDC hdc, const std::string& paragraph, int width, std::vector<std::string>& lines)
{
    size_t i = std::min(paragraph.find_first_not_of(' '), paragraph.size());
    std::string line = paragraph.substr(0, i);
    bool has_word = false;
    while (i < paragraph.size()) {
        size_t end = paragraph.find(' ', i);
        if (end == std::string::npos)
            end = paragraph.size();
        std::string word = paragraph.substr(i, end - i);
        std::string candidate = has_word ? line + " " + word : line + word;
        if (has_word && text_width(hdc, candidate) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        has_word = true;
        i = end + 1;
    }
    lines.push_back(line);
}

}

int WINAPI FillRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect)
        return 0;
    brush_blt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, real_brush(brush), PATCOPY);
    return 1;
}

int WINAPI FrameRect(HDC hdc, const RECT* rect, HBRUSH brush)
{
    if (!rect || IsRectEmpty(rect))
        return 0;
    brush = real_brush(brush);
    int w = rect->right - rect->left;
    int h = rect->bottom - rect->top;
    brush_blt(hdc, rect->left, rect->top, w, 1, brush, PATCOPY);
    brush_blt(hdc, rect->left, rect->bottom - 1, w, 1, brush, PATCOPY);
    brush_blt(hdc, rect->left, rect->top, 1, h, brush, PATCOPY);
    brush_blt(hdc, rect->right - 1, rect->top, 1, h, brush, PATCOPY);
    return 1;
}

BOOL WINAPI InvertRect(HDC hdc, const RECT* rect)
{
    if (!rect)
        return FALSE;
    return PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

BOOL WINAPI DrawFocusRect(HDC hdc, const RECT* rect)
{
    if (!rect || IsRectEmpty(rect))
        return FALSE;
    // A dotted rectangle drawn by inverting every other pixel, so that drawing it twice removes it.
    auto invert = [&](int x, int y) {
        COLORREF c = GetPixel(hdc, x, y);
        if (c != CLR_INVALID)
            SetPixel(hdc, x, y, c ^ 0x00FFFFFF);
    };
    for (int x = rect->left; x < rect->right; x += 2) {
        invert(x, rect->top);
        invert(x, rect->bottom - 1);
    }
    for (int y = rect->top + 2; y < rect->bottom - 1; y += 2) {
        invert(rect->left, y);
        invert(rect->right - 1, y);
    }
    return TRUE;
}

int WINAPI DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    if (!text || !rect)
        return 0;
    std::string_view raw(text, count < 0 ? std::strlen(text) : size_t(count));
    std::string s = (format & DT_NOPREFIX) ? std::string(raw) : without_prefixes(raw);
    TEXTMETRICA tm {};
    GetTextMetricsA(hdc, &tm);
    int line_height = std::max<int>(tm.tmHeight, 1);
    int width = rect->right - rect->left;

    std::vector<std::string> lines;
    if (format & DT_SINGLELINE) {
        std::string one;
        for (char c : s)
            if (c != '\r' && c != '\n')
                one += c;
        lines.push_back(one);
    } else {
        size_t start = 0;
        while (true) {
            size_t nl = s.find('\n', start);
            std::string para = s.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!para.empty() && para.back() == '\r')
                para.pop_back();
            if (format & DT_EXPANDTABS)
                para = expand_tabs(para);
            if (format & DT_WORDBREAK)
                wrap(hdc, para, width, lines);
            else
                lines.push_back(para);
            if (nl == std::string::npos)
                break;
            start = nl + 1;
        }
    }
    int total = line_height * int(lines.size());
    if (format & DT_CALCRECT) {
        int widest = 0;
        for (auto& l : lines)
            widest = std::max(widest, text_width(hdc, l));
        // The rectangle narrows or widens to the widest line, wrapped or not.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = rect->top + (rect->bottom - rect->top - line_height) / 2;
        else if (format & DT_BOTTOM)
            y = rect->bottom - line_height;
    }
    int saved = 0;
    if (!(format & DT_NOCLIP)) {
        saved = SaveDC(hdc);
        IntersectClipRect(hdc, rect->left, rect->top, rect->right, rect->bottom);
    }
    UINT old_align = SetTextAlign(hdc, TA_LEFT | TA_TOP);
    for (auto& l : lines) {
        int lw = text_width(hdc, l);
        int x = rect->left;
        if (format & DT_CENTER)
            x = rect->left + (width - lw) / 2;
        else if (format & DT_RIGHT)
            x = rect->right - lw;
        if (!l.empty())
            TextOutA(hdc, x, y, l.c_str(), int(l.size()));
        y += line_height;
    }
    SetTextAlign(hdc, old_align);
    if (saved)
        RestoreDC(hdc, saved);
    return total;
}

BOOL WINAPI DrawIcon(HDC hdc, int x, int y, HICON icon)
{
    const backend::CursorImage* image = user::cursor_image(icon);
    if (!image)
        return FALSE;
    for (int row = 0; row < image->height; ++row)
        for (int col = 0; col < image->width; ++col) {
            uint32_t p = image->argb[size_t(row * image->width + col)];
            if ((p >> 24) >= 0x80)
                SetPixel(hdc, x + col, y + row, RGB((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff));
        }
    return TRUE;
}
