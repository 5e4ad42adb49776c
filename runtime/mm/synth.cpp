// FluidSynth behind a small interface: one synthesizer of 32 channels, loaded in the background.
#include "mm/synth.h"
#include "core/settings.h"
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <fluidsynth.h>
#include <malloc.h>
#include <mutex>
#include <thread>
#include <vector>

namespace mm {

namespace {

// The compact General MIDI font (6 MB of samples) first: the whole of the system's default
// font (FluidR3, about 148 MB) would be most of a program's memory.
constexpr const char* compact_font = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr const char* default_fonts[] = { compact_font, "/usr/share/sounds/sf2/default-GM.sf2" };

// The songs' levels were set with FluidR3 at a gain of 0.5; the compact font's samples are about
// 2 dB quieter, which its gain makes up.
double gain_for(const std::string& path) { return path == compact_font ? 0.63 : 0.5; }

// A font larger than this has only the samples of the presets in use loaded.
constexpr std::uintmax_t dynamic_loading_above = 32u << 20;

// A released voice falls by 96 dB over its release time, evenly in decibels. Its last stretch,
// more than 60 dB under where it sounded, is inaudible under the rest of the music, yet costs as
// much to render as the note itself: a pad's tails were about half of a song's voices. Such a
// voice is ended with a short fade once 60 dB of its release have passed.
constexpr double release_kept = 60.0 / 96.0;
constexpr float tail_fade_timecents = -7200.0f; // 16 ms
// Released voices are looked at every so many frames (23 ms), which only ever ends them later.
constexpr int tail_check_frames = 1024;
// The reverb rings on after the last voice (down 60 dB in about half a second): a synthesizer
// without voices for this long renders nothing but silence, which is written without rendering.
constexpr int ringing_frames = 44100;

void quiet_log(int, const char*, void*) { }

void error_log(int, const char* message, void*) { std::fprintf(stderr, "fluidsynth: %s\n", message); }

void route_fluid_log()
{
    fluid_set_log_function(FLUID_PANIC, error_log, nullptr);
    fluid_set_log_function(FLUID_ERR, error_log, nullptr);
    fluid_set_log_function(FLUID_WARN, quiet_log, nullptr);
    fluid_set_log_function(FLUID_INFO, quiet_log, nullptr);
    fluid_set_log_function(FLUID_DBG, quiet_log, nullptr);
}

}

struct Synth::Impl {
    std::atomic<State> state { State::Idle };
    std::mutex mutex;
    std::condition_variable loaded;
    fluid_settings_t* settings { nullptr };
    fluid_synth_t* synth { nullptr };

    // Rendered on the audio side only.
    struct Released {
        const fluid_voice_t* voice;
        unsigned id;
        uint64_t since;
        bool faded;
    };
    uint64_t frame { 0 };
    uint64_t next_tail_check { 0 };
    std::vector<Released> released;
    std::vector<Released> still_released;
    std::vector<fluid_voice_t*> voices;
    int silent_frames { 0 };

    void end_inaudible_tails();
    void forget_voices();
};

void Synth::Impl::end_inaudible_tails()
{
    // The list is valid until the synthesizer is next called, which happens on this side only.
    std::fill(voices.begin(), voices.end(), nullptr);
    fluid_synth_get_voicelist(synth, voices.data(), int(voices.size()) - 1, -1);
    still_released.clear();
    for (fluid_voice_t* voice : voices) {
        if (!voice)
            break;
        if (fluid_voice_is_on(voice) || fluid_voice_is_sustained(voice) || fluid_voice_is_sostenuto(voice))
            continue;
        // A voice is known by its place and the id of its note: a new note in the same place has another.
        unsigned id = fluid_voice_get_id(voice);
        Released entry { voice, id, frame, false };
        auto known = std::find_if(released.begin(), released.end(),
            [&](const Released& r) { return r.voice == voice && r.id == id; });
        if (known != released.end())
            entry = *known;
        if (!entry.faded) {
            double release_s = std::exp2(std::clamp(fluid_voice_gen_get(voice, GEN_VOLENVRELEASE), -12000.0f, 8000.0f) / 1200.0);
            if (double(frame - entry.since) >= release_kept * release_s * 44100.0) {
                fluid_voice_gen_set(voice, GEN_VOLENVRELEASE, tail_fade_timecents);
                fluid_voice_update_param(voice, GEN_VOLENVRELEASE);
                entry.faded = true;
            }
        }
        still_released.push_back(entry);
    }
    released.swap(still_released);
}

void Synth::Impl::forget_voices()
{
    released.clear();
    silent_frames = 0;
}

Synth& Synth::the()
{
    // Never destroyed: the audio thread may still pull while the process exits.
    static Synth* synth = [] {
        auto* s = new Synth;
        s->m_impl = new Impl;
        return s;
    }();
    return *synth;
}

std::string Synth::font_path()
{
    const std::string& configured = core::settings().soundfont;
    if (!configured.empty())
        return configured;
    std::error_code error;
    for (const char* font : default_fonts)
        if (std::filesystem::exists(font, error))
            return font;
    return default_fonts[std::size(default_fonts) - 1];
}

Synth::State Synth::state() const { return m_impl->state.load(std::memory_order_acquire); }

void Synth::start_loading()
{
    State expected = State::Idle;
    if (!m_impl->state.compare_exchange_strong(expected, State::Loading))
        return;
    std::string path = font_path();
    std::thread([impl = m_impl, path] {
        route_fluid_log();
        fluid_settings_t* settings = new_fluid_settings();
        fluid_synth_t* synth = nullptr;
        if (settings) {
            fluid_settings_setnum(settings, "synth.sample-rate", 44100.0);
            fluid_settings_setint(settings, "synth.midi-channels", 32);
            fluid_settings_setint(settings, "synth.audio-channels", 1);
            fluid_settings_setint(settings, "synth.lock-memory", 0);
            // The suite's songs reach 71 sounding voices with the compact font; each voice costs
            // memory whether it sounds or not, so not the 256 of FluidSynth's default.
            fluid_settings_setint(settings, "synth.polyphony", 96);
            // Neither the songs nor the piano send anything to the chorus (the same sound comes
            // out with it off), which would otherwise be rendered all the time.
            fluid_settings_setint(settings, "synth.chorus.active", 0);
            std::error_code error;
            auto size = std::filesystem::file_size(path, error);
            fluid_settings_setint(settings, "synth.dynamic-sample-loading", !error && size > dynamic_loading_above);
            fluid_settings_setnum(settings, "synth.gain", gain_for(path));
            synth = new_fluid_synth(settings);
        }
        if (synth && fluid_is_soundfont(path.c_str()) && fluid_synth_sfload(synth, path.c_str(), 1) != FLUID_FAILED) {
            // Linear interpolation of the samples: the compact font keeps more voices sounding
            // than FluidR3 did, and this takes about a sixth off the cost of each.
            fluid_synth_set_interp_method(synth, -1, FLUID_INTERP_LINEAR);
            std::lock_guard lock(impl->mutex);
            impl->settings = settings;
            impl->synth = synth;
            impl->voices.assign(size_t(fluid_synth_get_polyphony(synth)) + 1, nullptr);
            impl->state.store(State::Ready, std::memory_order_release);
        } else {
            std::fprintf(stderr, "brimble: cannot load the sound font \"%s\"; songs and notes stay silent\n", path.c_str());
            if (synth)
                delete_fluid_synth(synth);
            if (settings)
                delete_fluid_settings(settings);
            std::lock_guard lock(impl->mutex);
            impl->state.store(State::Failed, std::memory_order_release);
        }
        // Reading the font leaves freed scratch memory in this thread's heap; it goes back to the system.
        malloc_trim(0);
        impl->loaded.notify_all();
    }).detach();
}

bool Synth::wait_until_loaded()
{
    std::unique_lock lock(m_impl->mutex);
    m_impl->loaded.wait(lock, [this] { return state() != State::Loading; });
    return state() == State::Ready;
}

void Synth::send(uint8_t status, uint8_t data1, uint8_t data2, int channel_base)
{
    if (!ready())
        return;
    fluid_synth_t* s = m_impl->synth;
    int channel = channel_base + (status & 0x0F);
    switch (status & 0xF0) {
    case 0x80:
        fluid_synth_noteoff(s, channel, data1);
        break;
    case 0x90:
        if (data2 == 0)
            fluid_synth_noteoff(s, channel, data1);
        else
            fluid_synth_noteon(s, channel, data1, data2);
        break;
    case 0xA0:
        fluid_synth_key_pressure(s, channel, data1, data2);
        break;
    case 0xB0:
        fluid_synth_cc(s, channel, data1, data2);
        break;
    case 0xC0:
        fluid_synth_program_change(s, channel, data1);
        break;
    case 0xD0:
        fluid_synth_channel_pressure(s, channel, data1);
        break;
    case 0xE0:
        fluid_synth_pitch_bend(s, channel, data1 | (data2 << 7));
        break;
    default:
        break;
    }
}

void Synth::all_notes_off(int first_channel, int count)
{
    if (!ready())
        return;
    for (int channel = first_channel; channel < first_channel + count; ++channel)
        fluid_synth_all_notes_off(m_impl->synth, channel);
}

void Synth::reset_channels(int first_channel, int count)
{
    if (!ready())
        return;
    fluid_synth_t* s = m_impl->synth;
    for (int channel = first_channel; channel < first_channel + count; ++channel) {
        fluid_synth_all_sounds_off(s, channel);
        fluid_synth_cc(s, channel, 121, 0); // reset all controllers
        fluid_synth_cc(s, channel, 0, 0);   // bank 0
        fluid_synth_pitch_bend(s, channel, 8192);
        fluid_synth_program_change(s, channel, 0);
    }
}

void Synth::reset_all()
{
    if (!ready())
        return;
    fluid_synth_system_reset(m_impl->synth);
    m_impl->forget_voices();
}

void Synth::write(float* frames, int count)
{
    if (!ready()) {
        std::memset(frames, 0, sizeof(float) * 2 * size_t(count));
        return;
    }
    Impl& impl = *m_impl;
    if (fluid_synth_get_active_voice_count(impl.synth) > 0)
        impl.silent_frames = 0;
    else if (impl.silent_frames >= ringing_frames) {
        // A note starting is sent before this call, so it is never held back by this.
        std::memset(frames, 0, sizeof(float) * 2 * size_t(count));
        impl.frame += uint64_t(count);
        return;
    } else
        impl.silent_frames += count;
    fluid_synth_write_float(impl.synth, count, frames, 0, 2, frames, 1, 2);
    impl.frame += uint64_t(count);
    if (impl.frame >= impl.next_tail_check) {
        impl.next_tail_check = impl.frame + tail_check_frames;
        impl.end_inaudible_tails();
    }
}

}
