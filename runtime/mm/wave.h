// RIFF WAVE files of PCM sound: read, checked and converted for the mixer.
#pragma once

#include "mm/mixer.h"
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace mm {

struct Wave {
    int channels { 0 };
    uint32_t rate { 0 };
    int bits { 0 };
    std::span<const uint8_t> data; // whole frames only
    uint32_t byte_rate() const { return rate * uint32_t(channels) * uint32_t(bits / 8); }
    // Whole milliseconds, truncated.
    uint32_t length_ms() const { return uint32_t(uint64_t(data.size()) * 1000 / byte_rate()); }
};

// Refuses (nullopt) anything but a complete PCM WAVE of 8 or 16 bits, mono or stereo.
std::optional<Wave> parse_wave(std::span<const uint8_t> bytes);

// The size a RIFF file in memory says it has (its header plus the RIFF chunk), or nullopt
// when `data` does not start like one.
std::optional<size_t> riff_size(const void* data);

// Stereo float at the mixer's rate; another rate is converted here, when the sound is decoded,
// with a band-limited resampler, so the mixer's render thread never resamples.
std::shared_ptr<Sound> decode_wave(const Wave&);

}
