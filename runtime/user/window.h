// The window object, the window tree and its geometry.
#pragma once

#include "core/geometry.h"
#include "core/handles.h"
#include "core/region.h"
#include "user/class.h"
#include <memory>
#include <string>
#include <vector>
#include <windows.h>

namespace user {

// What a dialog keeps beside its window.
struct DialogData {
    DLGPROC proc { nullptr };
    LONG_PTR msg_result { 0 };
    LONG_PTR user { 0 };
    bool ended { false };
    INT_PTR result { 0 };
    HWND saved_focus { nullptr };
    HFONT font { nullptr };
    // Looked at whenever the modal loop checks whether the dialog has ended: lets an answer from
    // outside (the harness's open-file and print answers) end it.
    void (*answer)(HWND dialog) { nullptr };
};

// What the system button and static controls keep.
struct ControlData {
    bool pushed { false };
    bool focused { false };
    bool captured { false };
    UINT check { BST_UNCHECKED };
    HFONT font { nullptr };
};

// What the edit, list box and combo box controls keep; freed with their window.
struct ControlState {
    virtual ~ControlState() = default;
};

struct Window : core::Object {
    static constexpr core::ObjectKind object_kind = core::ObjectKind::Window;
    Window()
        : core::Object(object_kind)
    {
    }

    HWND hwnd() const { return static_cast<HWND>(handle()); }

    WindowClass* window_class { nullptr };
    std::string class_name;
    WNDPROC proc { nullptr };
    std::string text;
    DWORD style { 0 };
    DWORD ex_style { 0 };
    HWND parent { nullptr }; // child windows only
    HWND owner { nullptr };  // top-level windows only
    std::vector<HWND> children; // front is the top of the z-order
    HINSTANCE instance { nullptr };
    UINT_PTR id { 0 };
    LONG_PTR user_data { 0 };
    std::vector<uint8_t> extra;

    // Outer rectangle relative to the parent's client area (screen coordinates for top-level
    // windows), and the client rectangle relative to the outer rectangle's top-left corner.
    core::Rect rect;
    core::Rect client;

    // Invalid parts in client coordinates, and what must be done before the next paint.
    core::Region update;
    bool erase_pending { false };
    bool frame_pending { false };
    bool frame_active { false }; // the caption is drawn in the active colours
    bool internal_paint { false };
    bool destroying { false };
    bool is_desktop { false };
    HMENU system_menu { nullptr };

    DialogData* dialog { nullptr };
    ControlData control;
    std::unique_ptr<ControlState> state;
    ~Window() override { delete dialog; }
};

Window* window_of(HWND hwnd);
inline Window* window_of(const void* h) { return window_of(static_cast<HWND>(const_cast<void*>(h))); }

// The top-level windows, front is the top of the z-order.
std::vector<HWND>& top_level_windows();
HWND desktop_window();
HWND main_window();

bool is_child_window(const Window& w);
HWND root_of(HWND hwnd);
bool is_descendant(HWND ancestor, HWND hwnd); // hwnd is ancestor or lies below it
bool is_really_visible(HWND hwnd);            // it and its ancestors are visible, not minimised
bool is_really_enabled(HWND hwnd);

// Screen positions of the outer and the client rectangle.
core::Rect window_screen_rect(const Window& w);
core::Rect client_screen_rect(const Window& w);
core::Point client_origin(const Window& w);

// The frame a style gives: insets of the client area inside the outer rectangle.
struct FrameInsets {
    int left { 0 };
    int top { 0 };
    int right { 0 };
    int bottom { 0 };
    int caption { 0 };
    int border { 0 };
};
FrameInsets frame_insets(DWORD style, DWORD ex_style);

// Visible region (screen coordinates) of the client area or the whole window.
core::Region visible_region(HWND hwnd, bool client_only);

// Window messages through the current window procedure.
LRESULT send(HWND hwnd, UINT msg, WPARAM wparam = 0, LPARAM lparam = 0);

void destroy_window(HWND hwnd);

// All live windows, for tests and clean-up.
std::vector<HWND> all_windows();
void reset_windows();

}
