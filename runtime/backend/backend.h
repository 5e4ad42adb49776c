// The one interface between the runtime and the machine it runs on: a real SDL window, or the
// headless harness with its virtual clock and script. Nothing else in the runtime knows which runs.
#pragma once

#include "core/clock.h"
#include "core/geometry.h"
#include "core/surface.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace backend {

enum Modifier : uint8_t {
    ModShift = 1,
    ModCtrl = 2,
    ModAlt = 4,
};

// What reaches the program from outside. Mouse positions are screen coordinates.
struct Event {
    enum class Kind {
        MouseMove,
        MouseDown,   // left button
        MouseUp,
        RightDown,
        RightUp,
        KeyDown,     // vk, character (0 when the key gives none), modifiers
        KeyUp,
        SysMenu,     // id: an item of the main window's system menu was picked
        Minimize,
        Restore,
        Deactivate,  // another program took the activation
        Activate,
        Close,       // the window manager's close button of the main window
        DialogClick, // id: a control of the topmost dialog or message box
        OpenFileAnswer, // text: the path, or empty with cancel set
        PrintAnswer,    // ok
        Wheel,          // id: the distance turned, WHEEL_DELTA a notch, away from the user positive
    };
    Kind kind { Kind::MouseMove };
    core::Point pos;
    int vk { 0 };
    int character { 0 };
    int repeat_count { 1 }; // key-downs: the autorepeats this one stands for
    uint8_t modifiers { 0 };
    int id { 0 };
    std::string text;
    bool cancel { false };
    bool ok { false };
    uint32_t time { 0 }; // elapsed ms at which it happened
};

// A cursor picture: pixels 0xAARRGGBB with alpha, and its hot spot.
struct CursorImage {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> argb;
    core::Point hotspot;
};

// Mixed sound, pulled by the backend: interleaved stereo float frames at the given rate.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void render(float* frames, int count) = 0;
};

// What the runtime offers the backend: the screen it draws into, the main window and the input sink.
class Host {
public:
    virtual ~Host() = default;
    virtual const core::Surface& screen() const = 0;
    // The program's main window (its first top-level window), in screen coordinates.
    virtual std::optional<core::Rect> main_window_rect() const = 0;
    virtual std::optional<core::Rect> main_client_rect() const = 0;
    virtual bool main_window_visible() const = 0;
    virtual bool main_window_minimized() const = 0;
    virtual std::string main_window_title() const = 0;
    // An event from outside; queued in the program's input queue.
    virtual void input(const Event& event) = 0;
};

// How the sound the backend pulls meets the clock.
enum class AudioTiming {
    // A device pulls the sound as it plays it, a little behind the clock: a change is heard at
    // its next pull, and nothing waits for the device.
    RealTime,
    // The sound is rendered as the clock moves (into a file, in a test): a change is heard on the
    // frame of its moment, and a render waits for what it needs, so every run sounds the same.
    Clocked,
};

// The backend is the run's clock: now() in milliseconds since start, and the tick count.
class Backend : public core::Clock {
public:
    virtual void start(Host& host) = 0;

    // Without a clock of the machine behind it, the ticks count from the start of the run.
    uint32_t tick_count() const override { return now(); }

    // The program is idle: blocks until input has been delivered to the host or `deadline`
    // (elapsed ms) is reached; no deadline waits for input alone. Headless: applies the next
    // script step, moving the virtual clock; at the end of the script it ends the run.
    virtual void wait(std::optional<uint32_t> deadline) = 0;

    // Delivers input that is already waiting, without blocking.
    virtual void poll() = 0;

    // The program is busy for `ms` (a synchronous sound, Sleep): lets the time pass; input that
    // arrives meanwhile is delivered to the host in order, as it would queue up.
    virtual void block(uint32_t ms) = 0;

    // The screen surface changed inside `dirty`, or the main window moved, showed or hid.
    virtual void screen_changed(const core::Rect& dirty) = 0;
    virtual void main_window_changed() = 0;

    virtual void set_cursor(const CursorImage* cursor) = 0;
    virtual void set_icon(const CursorImage* icon) = 0;

    // Starts pulling sound from `source` (once, when the first sound is made). Returns false
    // without an audio device (sdl) or when nothing is to be rendered (headless without an output file).
    virtual bool open_audio(AudioSource* source, int sample_rate) = 0;
    virtual AudioTiming audio_timing() const = 0;
    // The mixer's state may only change between two pulls.
    virtual void lock_audio() = 0;
    virtual void unlock_audio() = 0;

    // Makes a wait() in progress return; may be called from any thread (the sound thread).
    virtual void wake() { }

    // Ends the run: flushes what must be kept (the rendered sound) and exits with `code`.
    [[noreturn]] virtual void end_run(int code) = 0;
};

// The backend of this process. The entry point installs the one the settings choose before the
// program starts; a test installs its own. It is an error to ask before one is installed.
Backend& current();
// Installs `backend` as the backend and the clock of the run (nullptr: none).
void set_current(std::unique_ptr<Backend> backend);

}
