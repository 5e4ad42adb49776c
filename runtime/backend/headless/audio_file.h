// The sound output of a headless run: 16-bit PCM stereo WAVE, written as the virtual clock moves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace backend::headless {

class AudioFile {
public:
    AudioFile() = default;
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;
    ~AudioFile() { finish(); }

    // Creates the file with a header whose lengths finish() fills in.
    bool open(const std::string& path, int sample_rate);
    bool is_open() const { return m_file != nullptr; }
    // Interleaved stereo float frames, clipped to [-1, 1].
    void write(const float* frames, int count);
    void write_silence(uint64_t count);
    void finish();
    uint64_t frames_written() const { return m_frames; }

private:
    FILE* m_file { nullptr };
    uint64_t m_frames { 0 };
    int m_rate { 44100 };
};

}
