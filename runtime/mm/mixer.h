// The mixer: songs, sounds, notes and beeps mixed into the stereo stream the backend pulls.
#pragma once

#include "backend/backend.h"
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace mm {

constexpr int sample_rate = 44100;

uint64_t frames_for_ms(uint64_t ms);

// A sound ready to play: interleaved stereo float frames at the mixer's rate.
struct Sound {
    std::vector<float> samples;
    uint64_t frame_count() const { return samples.size() / 2; }
};

// One channel event of a song, at a frame counted from the song's start.
struct SongEvent {
    uint64_t frame { 0 };
    uint8_t status { 0 };
    uint8_t data1 { 0 };
    uint8_t data2 { 0 };
};

struct Song {
    std::vector<SongEvent> events;
    uint64_t length_frames { 0 };
};

enum class Voice : uint8_t {
    Wave,
    Beep,
};

// The song plays on synthesizer channels 0-15, the MIDI output on 16-31, so that stopping one
// never silences the other.
constexpr int midi_out_channel_base = 16;

class Mixer final : public backend::AudioSource {
public:
    static Mixer& the();

    // Opens the backend's audio stream on first use; false when nothing will be heard.
    bool ensure_open();
    bool is_open() const { return m_open; }
    // How the open stream meets the clock, as the backend pulls it.
    backend::AudioTiming timing() const { return m_timing; }

    // Every change takes effect at the frame that matches the clock (a clocked stream) or at the
    // device's next pull (a real-time one).
    // With `follow`, a sound still sounding on the voice ends first: the device may not yet have
    // played the tail of a synchronous sound whose time is over.
    void play(Voice, std::shared_ptr<const Sound>, bool follow = false);
    void stop(Voice);
    void start_song(std::shared_ptr<const Song>, uint64_t from_frame, uint64_t to_frame);
    void stop_song();
    // A packed short message for the MIDI output's channels.
    void midi_out(uint32_t message);
    void midi_out_reset();

    void render(float* frames, int count) override;

    // Frames rendered since the stream was opened.
    uint64_t rendered_frames() const { return m_frame; }

    // For tests: forget the stream and all state, as in a new process.
    void reset_for_testing();

private:
    enum class CommandKind : uint8_t {
        Play,
        Stop,
        StartSong,
        StopSong,
        MidiOut,
        MidiOutReset,
    };
    struct Command {
        uint64_t frame { 0 };
        CommandKind kind { CommandKind::Play };
        Voice voice { Voice::Wave };
        const void* payload { nullptr };
        uint64_t from { 0 };
        uint64_t to { 0 };
        uint32_t message { 0 };
        bool follow { false };
    };
    struct VoiceState {
        const Sound* sound { nullptr };
        uint64_t position { 0 };
        const Sound* next { nullptr };
    };
    struct SongState {
        const Song* song { nullptr };
        size_t next_event { 0 };
        uint64_t position { 0 };
        uint64_t end { 0 };
    };

    uint64_t command_frame() const;
    void push(Command);
    void retain(std::shared_ptr<const void>);
    void apply(const Command&);
    void render_span(float* frames, int count);
    void render_synth(float* frames, int count);
    void dispatch_song_events(uint64_t until);
    void silence_song_channels();
    bool references(const void*) const;

    bool m_open { false };
    bool m_tried { false };
    backend::AudioTiming m_timing { backend::AudioTiming::Clocked };
    uint64_t m_frame { 0 };
    float m_gain { 1.0f }; // the parent's volume, set when the stream opens

    static constexpr size_t queue_capacity = 4096;
    std::array<Command, queue_capacity> m_queue {};
    size_t m_queue_head { 0 };
    size_t m_queue_size { 0 };

    std::array<VoiceState, 2> m_voices {};
    SongState m_song;
    // Keeps what the render side points at alive; trimmed on the program's thread only.
    std::vector<std::shared_ptr<const void>> m_retained;
};

}
