// The WAVE reader: the RIFF chunks, the PCM format, and the conversion to the mixer's format.
#include "mm/wave.h"
#include <cstring>
#include <samplerate.h>
#include <vector>

namespace mm {

namespace {

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

constexpr uint16_t format_pcm = 1;
constexpr uint16_t format_extensible = 0xFFFE;

float sample_at(const Wave& wave, uint64_t frame, int channel)
{
    int c = wave.channels == 1 ? 0 : channel;
    size_t bytes = size_t(wave.bits / 8);
    const uint8_t* p = wave.data.data() + (frame * size_t(wave.channels) + size_t(c)) * bytes;
    if (wave.bits == 8)
        return (float(p[0]) - 128.0f) / 128.0f;
    return float(int16_t(le16(p))) / 32768.0f;
}

}

std::optional<size_t> riff_size(const void* data)
{
    if (!data)
        return std::nullopt;
    const auto* p = static_cast<const uint8_t*>(data);
    if (std::memcmp(p, "RIFF", 4) != 0)
        return std::nullopt;
    return size_t(le32(p + 4)) + 8;
}

std::optional<Wave> parse_wave(std::span<const uint8_t> bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    // The chunks end where the RIFF chunk says, or earlier if the data stops before.
    size_t end = std::min(bytes.size(), size_t(le32(bytes.data() + 4)) + 8);
    std::optional<Wave> format;
    std::optional<std::span<const uint8_t>> data;
    size_t at = 12;
    while (at + 8 <= end && !(format && data)) {
        const uint8_t* header = bytes.data() + at;
        size_t size = le32(header + 4);
        at += 8;
        if (size > end - at)
            return std::nullopt; // a chunk cut off
        const uint8_t* body = bytes.data() + at;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            if (size < 16)
                return std::nullopt;
            uint16_t tag = le16(body);
            if (tag == format_extensible && size >= 40)
                tag = le16(body + 24); // the sub-format's first two bytes name the coding
            if (tag != format_pcm)
                return std::nullopt;
            Wave w;
            w.channels = le16(body + 2);
            w.rate = le32(body + 4);
            w.bits = le16(body + 14);
            uint16_t block_align = le16(body + 12);
            if ((w.channels != 1 && w.channels != 2) || (w.bits != 8 && w.bits != 16) || w.rate < 1000 || w.rate > 192000
                || block_align != w.channels * w.bits / 8)
                return std::nullopt;
            format = w;
        } else if (std::memcmp(header, "data", 4) == 0) {
            data = std::span(body, size);
        }
        at += size + (size & 1);
    }
    if (!format || !data)
        return std::nullopt;
    size_t frame_bytes = size_t(format->channels * format->bits / 8);
    format->data = data->first(data->size() / frame_bytes * frame_bytes);
    return format;
}

std::shared_ptr<Sound> decode_wave(const Wave& wave)
{
    auto sound = std::make_shared<Sound>();
    uint64_t in_frames = wave.data.size() / size_t(wave.channels * wave.bits / 8);
    if (in_frames == 0)
        return sound;
    std::vector<float> stereo(in_frames * 2);
    for (uint64_t i = 0; i < in_frames; ++i)
        for (int c = 0; c < 2; ++c)
            stereo[2 * i + uint64_t(c)] = sample_at(wave, i, c);
    if (wave.rate == uint32_t(sample_rate)) {
        sound->samples = std::move(stereo);
        return sound;
    }
    // A band-limited conversion: linear interpolation would leave images of the sound above the
    // source's Nyquist frequency, which a voice at 22 kHz turns into an audible sizzle.
    double ratio = double(sample_rate) / double(wave.rate);
    uint64_t out_frames = (in_frames * uint64_t(sample_rate) + wave.rate - 1) / wave.rate;
    sound->samples.assign(out_frames * 2, 0.0f);
    SRC_DATA job {};
    job.data_in = stereo.data();
    job.input_frames = long(in_frames);
    job.data_out = sound->samples.data();
    job.output_frames = long(out_frames);
    job.src_ratio = ratio;
    if (src_simple(&job, SRC_SINC_MEDIUM_QUALITY, 2) != 0)
        return std::make_shared<Sound>();
    sound->samples.resize(size_t(job.output_frames_gen) * 2);
    return sound;
}

}
