// What the system controls share: notifications, the parent's colours, the font, frames and the scroll bar.
#pragma once

#include "user/user.h"

namespace user {

LRESULT CALLBACK edit_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK list_box_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK combo_box_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The state of a control of one kind, made on first use.
template<typename State>
State& control_state(Window& w)
{
    if (!w.state)
        w.state = std::make_unique<State>();
    return static_cast<State&>(*w.state);
}

// Sends WM_COMMAND with `code` to a child control's parent (a pop-up list tells its owner).
void notify_parent(HWND control, WORD code);
// The brush the parent gives for WM_CTLCOLOR... `msg`, or the system colour `fallback`.
HBRUSH control_brush(HWND control, HDC hdc, UINT msg, int fallback);
// Fills the control's client area with that brush, in a sunken frame when `sunken`. False when the
// parent destroyed the control meanwhile: nothing more is to be drawn.
bool paint_control_background(HWND control, HDC hdc, UINT msg, int fallback, bool sunken);
// WM_SETFONT: the font the control draws with from now on, redrawn at once when `redraw`.
void set_control_font(HWND control, Window& w, WPARAM font, LPARAM redraw);
// The height of a line of text in the control's font.
int control_line_height(HWND control, const Window& w);
// A sunken frame two pixels wide, as round edit boxes and lists.
void draw_sunken_frame(HDC hdc, RECT r);
// A raised button face, pushed in when `pushed`.
void draw_raised_box(HDC hdc, RECT r, bool pushed);
// A small black triangle pointing up or down, centred in `r`.
void draw_arrow(HDC hdc, RECT r, bool up);

// A vertical scroll bar drawn inside a window's client area.
struct ScrollBar {
    RECT rect {};
    int total { 0 };    // lines in all
    int visible { 0 };  // lines that fit
    int position { 0 }; // the first line shown
};
enum class ScrollPart { None, LineUp, LineDown, PageUp, PageDown, Thumb };
constexpr int scroll_bar_width = 16;
void draw_scroll_bar(HDC hdc, const ScrollBar& bar);
ScrollPart scroll_part_at(const ScrollBar& bar, POINT p);
RECT scroll_thumb(const ScrollBar& bar);
// The first line for the thumb's top at `thumb_top` (client y).
int scroll_position_for(const ScrollBar& bar, int thumb_top);
// The new first line after `part` (or a line count) is applied, kept in range.
int scroll_clamp(const ScrollBar& bar, int position);
int scroll_by_part(const ScrollBar& bar, ScrollPart part);

}

namespace user {

// The item of a list box under client point `p`, or -1 (outside the items or on the scroll bar).
int list_box_item_at(HWND list, POINT p);
// Scrolls a list box by `lines` (negative: up), as the mouse wheel does.
void list_box_scroll(HWND list, int lines);

// The help window WinHelpA opened, while it is open, and how far its text is scrolled, in pixels.
HWND help_window();
int help_scroll_position();

}
