// A fake backend with a hand-moved clock and an audio capture, and small MIDI and WAVE makers.
#pragma once

#include "backend/backend.h"
#include "core/clock.h"
#include "core/event_log.h"
#include "core/scheduler.h"
#include "core/settings.h"
#include "mm/mixer.h"
#include "mm/notify.h"
#include "mm/synth.h"
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>
#include <mmsystem.h>

namespace mmtest {

class FakeBackend final : public backend::Backend {
public:
    bool audio_device { true };
    // Clocked: the capture follows the clock, as a headless run's file does. RealTime: it is
    // pulled only by pull(), as a device pulls, whatever the clock says.
    backend::AudioTiming timing { backend::AudioTiming::Clocked };
    backend::AudioSource* source { nullptr };
    std::vector<float> captured; // interleaved stereo, from frame 0 of the clock
    uint32_t time { 0 };
    uint32_t blocked_ms { 0 };

    void start(backend::Host&) override { }
    uint32_t now() const override { return time; }
    void wait(std::optional<uint32_t>) override { }
    void poll() override { }
    void block(uint32_t ms) override
    {
        blocked_ms += ms;
        advance(ms);
    }
    void screen_changed(const core::Rect&) override { }
    void main_window_changed() override { }
    void set_cursor(const backend::CursorImage*) override { }
    void set_icon(const backend::CursorImage*) override { }
    bool open_audio(backend::AudioSource* s, int) override
    {
        if (!audio_device)
            return false;
        source = s;
        // A clocked capture starts at frame 0 of the clock, a device at its first pull.
        uint64_t before = timing == backend::AudioTiming::Clocked ? mm::frames_for_ms(time) : 0;
        captured.assign(size_t(before) * 2, 0.0f);
        return true;
    }
    backend::AudioTiming audio_timing() const override { return timing; }
    void lock_audio() override { }
    void unlock_audio() override { }
    [[noreturn]] void end_run(int) override { std::abort(); }

    // Lets `ms` pass: renders the sound of that time (when the capture follows the clock) and
    // runs what the scheduler has due.
    void advance(uint32_t ms)
    {
        uint32_t target = time + ms;
        for (;;) {
            auto next = core::next_scheduled();
            uint32_t step = next && *next <= target ? std::max(*next, time) : target;
            render_to(step);
            time = step;
            if (!core::run_scheduled(time) && step == target)
                break;
        }
    }

    void render_to(uint32_t t)
    {
        if (!source || timing == backend::AudioTiming::RealTime)
            return;
        uint64_t target = mm::frames_for_ms(t);
        while (captured.size() / 2 < target) {
            int count = int(std::min<uint64_t>(target - captured.size() / 2, 512));
            size_t at = captured.size();
            captured.resize(at + size_t(count) * 2);
            source->render(captured.data() + at, count);
        }
    }

    // A device's pull of `frames` frames, appended to the capture.
    void pull(uint64_t frames)
    {
        if (!source)
            return;
        size_t at = captured.size();
        captured.resize(at + size_t(frames) * 2);
        source->render(captured.data() + at, int(frames));
    }

    // The loudest sample between two moments.
    float peak(uint32_t from_ms, uint32_t to_ms) const
    {
        float best = 0;
        size_t end = std::min(captured.size(), size_t(mm::frames_for_ms(to_ms)) * 2);
        for (size_t i = size_t(mm::frames_for_ms(from_ms)) * 2; i < end; ++i)
            best = std::max(best, std::fabs(captured[i]));
        return best;
    }
};

struct Posted {
    HWND window;
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    bool operator==(const Posted&) const = default;
};

inline std::vector<Posted> s_posted;

inline BOOL capture_post(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    s_posted.push_back({ window, message, wparam, lparam });
    return TRUE;
}

// Each test starts with a new clock, a new mixer stream, an empty log and no posted messages.
class MmTest : public ::testing::Test {
protected:
    FakeBackend* fake { nullptr };
    std::filesystem::path dir;
    std::filesystem::path log_path;

    void SetUp() override { set_up(true); }

    void set_up(bool audio_device, backend::AudioTiming timing = backend::AudioTiming::Clocked)
    {
        auto backend = std::make_unique<FakeBackend>();
        backend->audio_device = audio_device;
        backend->timing = timing;
        fake = backend.get();
        backend::set_current(std::move(backend));
        core::Settings& s = core::mutable_settings();
        dir = std::filesystem::temp_directory_path() / ("brimble-mm-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        s.suite_dir = dir.string();
        log_path = dir / "events.log";
        std::filesystem::remove(log_path);
        core::open_event_log(log_path.string());
        mm::Mixer::the().reset_for_testing();
        s_posted.clear();
        mm::set_message_poster(capture_post);
    }

    void TearDown() override
    {
        mciSendCommandA(0xFFFF, MCI_CLOSE, 0, 0);
        core::run_scheduled(UINT32_MAX);
        mm::set_message_poster(nullptr);
        core::open_event_log("");
        mm::Mixer::the().reset_for_testing();
        backend::set_current(nullptr);
    }

    // The log's lines, without their time stamps when `times` is false.
    std::vector<std::string> log_lines(bool times = true) const
    {
        std::vector<std::string> lines;
        std::ifstream in(log_path);
        for (std::string line; std::getline(in, line);)
            lines.push_back(times ? line : line.substr(line.find(' ') + 1));
        return lines;
    }

    void write_file(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    static bool have_sound_font() { return std::filesystem::exists(mm::Synth::font_path()); }
};

inline void put16(std::vector<uint8_t>& v, uint32_t x)
{
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
}

inline void put32(std::vector<uint8_t>& v, uint32_t x)
{
    put16(v, x >> 16);
    put16(v, x & 0xFFFF);
}

// A standard MIDI file from track bodies (events without the end-of-track, which is added).
inline std::vector<uint8_t> midi_file(int format, int division, const std::vector<std::vector<uint8_t>>& tracks)
{
    std::vector<uint8_t> v { 'M', 'T', 'h', 'd' };
    put32(v, 6);
    put16(v, uint32_t(format));
    put16(v, uint32_t(tracks.size()));
    put16(v, uint32_t(division));
    for (const auto& body : tracks) {
        v.insert(v.end(), { 'M', 'T', 'r', 'k' });
        put32(v, uint32_t(body.size() + 4));
        v.insert(v.end(), body.begin(), body.end());
        v.insert(v.end(), { 0x00, 0xFF, 0x2F, 0x00 });
    }
    return v;
}

// One quarter note of middle C at 96 ticks a quarter and the default tempo: 500 ms.
inline std::vector<uint8_t> one_note_song()
{
    return midi_file(0, 96, { { 0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0 } });
}

// A little-endian RIFF WAVE of PCM; `data` is the raw sample bytes.
inline std::vector<uint8_t> wave_file(int channels, uint32_t rate, int bits, const std::vector<uint8_t>& data)
{
    auto le = [](std::vector<uint8_t>& v, uint32_t x, int n) {
        for (int i = 0; i < n; ++i)
            v.push_back(uint8_t(x >> (8 * i)));
    };
    std::vector<uint8_t> v { 'R', 'I', 'F', 'F' };
    le(v, uint32_t(36 + data.size() + (data.size() & 1)), 4);
    v.insert(v.end(), { 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ' });
    le(v, 16, 4);
    le(v, 1, 2);
    le(v, uint32_t(channels), 2);
    le(v, rate, 4);
    le(v, rate * uint32_t(channels * bits / 8), 4);
    le(v, uint32_t(channels * bits / 8), 2);
    le(v, uint32_t(bits), 2);
    v.insert(v.end(), { 'd', 'a', 't', 'a' });
    le(v, uint32_t(data.size()), 4);
    v.insert(v.end(), data.begin(), data.end());
    if (data.size() & 1)
        v.push_back(0);
    return v;
}

// `ms` of a 16-bit mono square wave of the given level (0..1); `ms` times the rate is whole frames.
// By default at the mixer's rate, so that it is played sample for sample and its level is exact
// (a band-limited conversion of another rate rings at each edge of the square).
inline std::vector<uint8_t> square_wave(uint32_t ms, double level, uint32_t rate = 44100)
{
    std::vector<uint8_t> data;
    uint32_t frames = rate * ms / 1000;
    auto amplitude = int16_t(level * 32767);
    for (uint32_t i = 0; i < frames; ++i) {
        int16_t value = (i / 50) % 2 ? amplitude : int16_t(-amplitude);
        data.push_back(uint8_t(value & 0xFF));
        data.push_back(uint8_t((value >> 8) & 0xFF));
    }
    return wave_file(1, rate, 16, data);
}

}
