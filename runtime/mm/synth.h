// The General MIDI synthesizer shared by songs and the MIDI output, and its sound font loading.
#pragma once

#include <cstdint>
#include <string>

namespace mm {

class Synth {
public:
    enum class State : uint8_t {
        Idle,
        Loading,
        Ready,
        Failed,
    };

    static Synth& the();

    // The sound font named by the settings, or the system's default General MIDI font.
    static std::string font_path();

    // Starts loading the sound font in the background; later calls do nothing.
    void start_loading();
    State state() const;
    // Blocks until the loading that was started has ended; returns whether the synthesizer plays.
    bool wait_until_loaded();
    bool ready() const { return state() == State::Ready; }

    // These run on the audio side only, and do nothing until the font is loaded.
    void send(uint8_t status, uint8_t data1, uint8_t data2, int channel_base);
    void all_notes_off(int first_channel, int count);
    // Sets the channels back to piano, no bend and default controllers.
    void reset_channels(int first_channel, int count);
    // Silences everything at once and forgets every channel's state, effects included.
    void reset_all();
    // Writes `count` interleaved stereo frames.
    void write(float* frames, int count);

private:
    Synth() = default;
    struct Impl;
    Impl* m_impl { nullptr };
};

}
