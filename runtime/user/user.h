// What the areas of USER offer each other: queue, focus, painting, non-client, input, controls, menus.
#pragma once

#include "backend/backend.h"
#include "core/region.h"
#include "user/window.h"
#include <optional>
#include <span>
#include <string>
#include <windows.h>

namespace user {

// window.cpp
HWND create_window(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
    int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param, bool internal);
void bring_to_top(HWND hwnd);

// message_queue.cpp
void post(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void queue_input(const backend::Event& event);
bool peek(MSG* msg, HWND filter, UINT first, UINT last, UINT flags);
void purge_window_messages(HWND hwnd);
void reset_queue();
// Pumps messages until `done` holds or WM_QUIT arrives (the quit is posted again); for modal loops.
// Dialog messages go through IsDialogMessageA of `dialog` when it is given.
void modal_loop(HWND dialog, bool (*done)(HWND));

// timer.cpp
std::optional<MSG> due_timer(HWND filter, bool remove);
std::optional<uint32_t> next_timer_due();
void kill_window_timers(HWND hwnd);
void reset_timers();

// focus.cpp
void set_active(HWND hwnd, bool by_click);
void activate_other_than(HWND leaving);
void app_deactivate();
void app_activate();
void release_capture_in(HWND hwnd);
void forget_focus_in(HWND hwnd);
void reset_focus();

// paint.cpp
void invalidate(HWND hwnd, const core::Region& client_area, bool erase, bool children);
void invalidate_all(HWND hwnd, bool erase, bool frame);
void expose(const core::Region& screen_area, HWND except);
void erase_now(HWND hwnd, bool children = false);
void update_now(HWND hwnd, bool children);
HWND window_needing_paint(HWND filter);
void paint_desktop(const core::Region& area);

// show.cpp
// Minimises a top-level window, as the system menu's Minimize does.
void minimize(HWND hwnd);

// nonclient.cpp
void paint_nonclient(HWND hwnd);
LRESULT hit_test(HWND hwnd, core::Point screen);
core::Rect system_menu_box(const Window& w); // window coordinates

// input.cpp
// Turns one input event into the message it gives (with the sends that go before it);
// nullopt when it gives none. With `dry_run` nothing is changed and nothing is sent.
std::optional<MSG> translate_input(const backend::Event& event, bool dry_run);
bool is_window_input(const backend::Event& event);
void handle_host_event(const backend::Event& event);
void reset_input();
core::Point cursor_position();

// cursor.cpp
void apply_cursor(HCURSOR cursor);
HCURSOR arrow_cursor();
const backend::CursorImage* cursor_image(HCURSOR cursor);
void reset_cursors();

// menu.cpp
void track_system_menu(HWND hwnd, bool by_keyboard);
void reset_menus();
void destroy_menu(HMENU menu);

// button.cpp, static.cpp, dialog.cpp
LRESULT CALLBACK button_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK static_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
LRESULT CALLBACK menu_window_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
void check_radio_in_group(HWND button);
HWND next_in_group(HWND dialog, HWND control, bool previous);
HWND next_tab_stop(HWND dialog, HWND control, bool previous);
HWND first_tab_stop(HWND dialog);
// A radio button that is not checked stands for the checked one of its group, if there is one.
HWND checked_radio_for(HWND control);
HWND create_dialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
// The same from the bytes of a dialog template; nullptr when they do not hold a whole one.
HWND create_dialog_from_bytes(HINSTANCE instance, std::span<const uint8_t> bytes, HWND owner, DLGPROC proc, LPARAM param);
// A hidden dialog window with a modal frame round a client area of that size, centred over `owner` (the
// screen when there is none or it is minimised) and kept on the screen, and run by `proc`; for the boxes
// and dialogs the runtime lays out itself. nullptr when it could not be made.
HWND create_modal_frame(const char* caption, int client_width, int client_height, HWND owner, DLGPROC proc);
// Logs `end_kind RESULT` (unless null) when the box has ended, before the owner gets the activation back.
INT_PTR run_modal(HWND dialog, HWND owner, const char* end_kind);
int dialog_base_x();
int dialog_base_y();
HFONT system_font();
// The font a control draws with: the one WM_SETFONT gave it, else the system font.
HFONT control_font(const Window& w);

// host.cpp
void notify_main_window_changed();
std::string text_of_name(LPCSTR name); // a resource or class name for the log: "NAME" or "12"

void reset_for_tests();

}
