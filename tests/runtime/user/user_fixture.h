// A fake backend with a hand-moved clock and scripted input, and a window procedure that records messages.
#pragma once

#include "backend/backend.h"
#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace usertest {

class FakeBackend final : public backend::Backend {
public:
    uint32_t time { 0 };
    std::deque<backend::Event> script; // delivered one by one whenever the program waits
    std::vector<const backend::CursorImage*> cursors;
    int main_window_changes { 0 };
    void (*idle_hook)() { nullptr }; // called whenever the program waits, before the next event

    void start(backend::Host&) override { }
    uint32_t now() const override { return time; }
    void wait(std::optional<uint32_t> deadline) override;
    void poll() override { }
    void block(uint32_t ms) override { time += ms; }
    void screen_changed(const core::Rect&) override { }
    void main_window_changed() override { ++main_window_changes; }
    void set_cursor(const backend::CursorImage* c) override { cursors.push_back(c); }
    void set_icon(const backend::CursorImage*) override { }
    bool open_audio(backend::AudioSource*, int) override { return false; }
    backend::AudioTiming audio_timing() const override { return backend::AudioTiming::Clocked; }
    void lock_audio() override { }
    void unlock_audio() override { }
    [[noreturn]] void end_run(int) override { std::abort(); }
};

// Thrown by the fake when the program would wait for input that will never come.
struct Idle { };

// One message as a window procedure saw it.
struct Row {
    std::string window;
    UINT message;
    bool posted;
    WPARAM wparam;
    friend bool operator==(const Row&, const Row&) = default;
};
std::ostream& operator<<(std::ostream& os, const Row& row);

constexpr bool sent = false;
constexpr bool posted = true;

class UserTest : public ::testing::Test {
protected:
    FakeBackend* fake { nullptr };
    std::string log_path;

    void SetUp() override;
    void TearDown() override;

    // The window class "Recorder": every message it gets is recorded under the window's name.
    HWND create_recorder(const char* name, DWORD style, int x, int y, int w, int h, HWND parent = nullptr,
        int id = 0);
    void name_window(HWND hwnd, const std::string& name);
    void set_idle_hook(void (*hook)()) { fake->idle_hook = hook; }

    // Input as the backend delivers it: mouse positions in client coordinates of `relative_to`.
    void input(backend::Event e);
    void mouse(backend::Event::Kind kind, HWND relative_to, int x, int y);
    void key(int vk, int character = 0, uint8_t modifiers = 0);

    // Handles every message waiting, as a message loop would, without ever blocking.
    void pump();

    // The recorded messages of interest since the last call, and the log lines written.
    std::vector<Row> take_rows();
    std::vector<std::string> log_lines();
};

// Records of the test, readable by the window procedures of the tests.
extern std::vector<Row> recorded;
extern std::vector<UINT> ignored_messages;
// What GetActiveWindow() returned when each WM_KILLFOCUS arrived.
extern std::vector<HWND> active_at_kill_focus;
// The item actions and states of WM_DRAWITEM rows, in order.
struct Draw {
    UINT action;
    UINT state;
    friend bool operator==(const Draw&, const Draw&) = default;
};
extern std::vector<Draw> draws;
// Overrides a recorder's answer to one message.
extern UINT answer_message;
extern LRESULT answer_value;

const char* message_name(UINT message);

}
