// FluidSynth behind a small interface: one synthesizer of 32 channels, loaded in the background.
#include "mm/synth.h"
#include "core/settings.h"
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <fluidsynth.h>
#include <malloc.h>
#include <mutex>
#include <thread>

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
};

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
    if (ready())
        fluid_synth_system_reset(m_impl->synth);
}

void Synth::write(float* frames, int count)
{
    if (!ready()) {
        std::memset(frames, 0, sizeof(float) * 2 * size_t(count));
        return;
    }
    fluid_synth_write_float(m_impl->synth, count, frames, 0, 2, frames, 1, 2);
}

}
