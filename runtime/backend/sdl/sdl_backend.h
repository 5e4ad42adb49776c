// The sdl backend: one real borderless window showing the program's main window, real time and sound.
#pragma once

#include "backend/backend.h"
#include "backend/script/step_player.h"
#include "backend/script/timeline.h"
#include "backend/sdl/view.h"
#include <SDL.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace backend::sdl {

// Whether a real display can be opened (a display is named and SDL video initialises); decides
// the backend when the settings do not.
bool display_reachable();

class SdlBackend final : public Backend {
public:
    // Opens the video subsystem and settles the screen size and the zoom; nullptr without a display.
    static std::unique_ptr<SdlBackend> create();
    ~SdlBackend() override;

    void start(Host& host) override;
    uint32_t now() const override;
    uint32_t tick_count() const override;
    void wait(std::optional<uint32_t> deadline) override;
    void poll() override;
    void block(uint32_t ms) override;
    void screen_changed(const core::Rect& dirty) override;
    void main_window_changed() override;
    void set_cursor(const CursorImage* cursor) override;
    void set_icon(const CursorImage* icon) override;
    bool open_audio(AudioSource* source, int sample_rate) override;
    AudioTiming audio_timing() const override { return AudioTiming::RealTime; }
    void lock_audio() override;
    void unlock_audio() override;
    void wake() override;
    [[noreturn]] void end_run(int code) override;

private:
    SdlBackend(core::Point desktop_origin, int scale);

    // Waits for SDL events until `deadline` (elapsed ms) or, without one, until any event; returns
    // whether input reached the host.
    bool pump(std::optional<uint32_t> deadline);
    bool handle(const SDL_Event& event);
    void present();
    void follow_main_window();
    // How the screen maps onto a window of that size; the one place of zoom and offset.
    View view(int window_width, int window_height) const;
    // The zoom of the window as it is now: the scale, or the full screen's.
    int zoom() const;
    // F11: between the window and full screen, where the display shows the main window at the
    // largest whole zoom that fits, centred on black. The programs' screen stays as it is.
    void switch_full_screen(bool on);
    // Makes the cursor anew when the zoom changed since it was made.
    void refresh_cursor();
    core::Point to_screen(int window_x, int window_y) const;
    SDL_Surface* scaled_surface(const CursorImage& image) const;
    bool apply_script_steps(bool input_only);

    std::chrono::steady_clock::time_point m_start;
    Host* m_host { nullptr };
    core::Point m_desktop_origin;
    int m_scale { 1 };
    bool m_full_screen { false };

    SDL_Window* m_window { nullptr };
    std::vector<uint32_t> m_staging; // the frame, when the window's pixels have another layout
    core::Rect m_window_rect; // the main window's outer rectangle the SDL window shows
    bool m_shown { false };
    bool m_minimized { false };
    std::string m_title;
    core::Rect m_dirty;
    bool m_present_all { true };
    uint32_t m_buttons { 0 }; // mouse buttons held, for capture

    SDL_Cursor* m_cursor { nullptr };
    CursorImage m_cursor_image;
    int m_cursor_zoom { 0 }; // the zoom the cursor was made at
    bool m_cursor_hidden { false };
    CursorImage m_icon;

    // What the device's thread pulls from; the mutex keeps the mixer's changes between two pulls.
    struct AudioLink {
        std::recursive_mutex mutex; // recursive, as the device lock of SDL it stands for
        AudioSource* source { nullptr };
    };
    void open_audio_device(int sample_rate);
    AudioLink m_audio_link;
    std::thread m_audio_opener;
    std::atomic<SDL_AudioDeviceID> m_audio { 0 };

    // BRIMBLE_SCRIPT under sdl: its steps are played in real time, for checks on a real display.
    std::unique_ptr<script::Timeline> m_timeline;
    script::StepPlayer m_player;
    uint32_t m_wake_event { 0 };
};

}
