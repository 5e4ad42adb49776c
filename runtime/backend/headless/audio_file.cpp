// The WAVE file of a headless run's sound.
#include "backend/headless/audio_file.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace backend::headless {

namespace {

constexpr int channels = 2;
constexpr int bytes_per_sample = 2;
constexpr uint32_t header_size = 44;

void put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void put32(uint8_t* p, uint32_t v)
{
    put16(p, uint16_t(v));
    put16(p + 2, uint16_t(v >> 16));
}

void header(uint8_t* h, int sample_rate, uint32_t data_bytes)
{
    std::copy_n("RIFF", 4, h);
    put32(h + 4, 36 + data_bytes);
    std::copy_n("WAVEfmt ", 8, h + 8);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, channels);
    put32(h + 24, uint32_t(sample_rate));
    put32(h + 28, uint32_t(sample_rate) * channels * bytes_per_sample);
    put16(h + 32, channels * bytes_per_sample);
    put16(h + 34, bytes_per_sample * 8);
    std::copy_n("data", 4, h + 36);
    put32(h + 40, data_bytes);
}

int16_t sample(float v)
{
    if (!(v == v))
        return 0;
    v = std::clamp(v, -1.0f, 1.0f);
    return int16_t(std::lrint(v * 32767.0f));
}

}

bool AudioFile::open(const std::string& path, int sample_rate)
{
    finish();
    m_file = std::fopen(path.c_str(), "wb");
    if (!m_file) {
        std::fprintf(stderr, "brimble: cannot write the sound output \"%s\"\n", path.c_str());
        return false;
    }
    m_frames = 0;
    m_rate = sample_rate;
    uint8_t h[header_size];
    header(h, sample_rate, 0);
    std::fwrite(h, 1, header_size, m_file);
    return true;
}

void AudioFile::write(const float* frames, int count)
{
    if (!m_file || count <= 0)
        return;
    std::vector<uint8_t> bytes(size_t(count) * channels * bytes_per_sample);
    for (size_t i = 0; i < size_t(count) * channels; ++i)
        put16(bytes.data() + i * 2, uint16_t(sample(frames[i])));
    std::fwrite(bytes.data(), 1, bytes.size(), m_file);
    m_frames += uint64_t(count);
}

void AudioFile::write_silence(uint64_t count)
{
    if (!m_file)
        return;
    std::vector<uint8_t> zeros(4096 * channels * bytes_per_sample, 0);
    while (count > 0) {
        uint64_t n = std::min<uint64_t>(count, 4096);
        std::fwrite(zeros.data(), 1, size_t(n) * channels * bytes_per_sample, m_file);
        m_frames += n;
        count -= n;
    }
}

void AudioFile::finish()
{
    if (!m_file)
        return;
    uint8_t h[header_size];
    // A WAVE file cannot describe more than 4 GiB of samples; a longer run is cut there.
    uint64_t data_bytes = std::min<uint64_t>(m_frames * channels * bytes_per_sample, 0xffffffffu - 36);
    header(h, m_rate, uint32_t(data_bytes));
    std::fseek(m_file, 0, SEEK_SET);
    std::fwrite(h, 1, header_size, m_file);
    std::fclose(m_file);
    m_file = nullptr;
}

}
