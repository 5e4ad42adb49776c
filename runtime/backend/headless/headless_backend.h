// The headless backend: no window and no sound device; a virtual clock driven by a script.
#pragma once

#include "backend/backend.h"
#include "backend/headless/audio_file.h"
#include "backend/headless/clock.h"
#include "backend/script/step_player.h"
#include "backend/script/timeline.h"
#include <functional>
#include <memory>

namespace backend::headless {

class HeadlessBackend final : public Backend {
public:
    // `audio_out` empty: no sound is rendered and open_audio() refuses. The tick count starts at `tick0`.
    HeadlessBackend(script::Script steps, std::string audio_out, uint32_t tick0 = 0);
    // The script of BRIMBLE_SCRIPT, BRIMBLE_AUDIO_OUT and BRIMBLE_TICK0.
    static std::unique_ptr<HeadlessBackend> from_settings();

    void start(Host& host) override;
    uint32_t now() const override { return m_clock.now(); }
    uint32_t tick_count() const override { return m_tick0 + now(); }
    void wait(std::optional<uint32_t> deadline) override;
    void poll() override { }
    void block(uint32_t ms) override;
    void screen_changed(const core::Rect&) override { }
    void main_window_changed() override { }
    void set_cursor(const CursorImage*) override { }
    void set_icon(const CursorImage*) override { }
    bool open_audio(AudioSource* source, int sample_rate) override;
    AudioTiming audio_timing() const override { return AudioTiming::Clocked; }
    void lock_audio() override { }
    void unlock_audio() override { }
    [[noreturn]] void end_run(int code) override;

    // For tests: called by end_run() instead of ending the process. It must not return (it may throw).
    void set_exit_handler(std::function<void(int)> handler) { m_exit = std::move(handler); }

private:
    void advance_to(uint32_t time);
    void apply(const script::Step& step);
    void render_audio_to(uint32_t time);

    script::Timeline m_timeline;
    VirtualClock m_clock;
    uint32_t m_tick0 { 0 };
    Host* m_host { nullptr };
    script::StepPlayer m_player;
    std::string m_audio_out;
    AudioFile m_audio;
    AudioSource* m_audio_source { nullptr };
    int m_sample_rate { 44100 };
    std::function<void(int)> m_exit;
};

}
