// The WAVE reader: good and broken headers, the length rule and the conversion to the mixer's format.
#include "mm/wave.h"
#include <algorithm>
#include <cmath>
#include "mm_fixture.h"

using namespace mmtest;

namespace {

std::vector<uint8_t> with_u16(std::vector<uint8_t> v, size_t at, uint16_t x)
{
    v[at] = uint8_t(x);
    v[at + 1] = uint8_t(x >> 8);
    return v;
}

std::vector<uint8_t> with_u32(std::vector<uint8_t> v, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; ++i)
        v[at + size_t(i)] = uint8_t(x >> (8 * i));
    return v;
}

// Offsets in the 44-byte header of wave_file().
constexpr size_t riff_size_at = 4, channels_at = 22, rate_at = 24, align_at = 32, bits_at = 34, data_size_at = 40;

}

TEST(WaveReader, AcceptsTheUsualPcmFormats)
{
    struct Case {
        int channels;
        uint32_t rate;
        int bits;
        size_t data_bytes;
        uint32_t length_ms;
    };
    const Case cases[] = {
        { 1, 8000, 8, 8000, 1000 },
        { 1, 11025, 8, 5512, 499 }, // 499.95 ms, truncated
        { 2, 22050, 16, 88200, 1000 },
        { 1, 44100, 16, 882, 10 },
        { 2, 48000, 8, 960, 10 },
        { 1, 22050, 16, 0, 0 },
    };
    for (const Case& c : cases) {
        auto bytes = wave_file(c.channels, c.rate, c.bits, std::vector<uint8_t>(c.data_bytes, 0x80));
        auto wave = mm::parse_wave(bytes);
        ASSERT_TRUE(wave) << c.channels << " channels, " << c.rate << " Hz, " << c.bits << " bits";
        EXPECT_EQ(wave->channels, c.channels);
        EXPECT_EQ(wave->rate, c.rate);
        EXPECT_EQ(wave->bits, c.bits);
        EXPECT_EQ(wave->length_ms(), c.length_ms) << c.rate << " Hz";
    }
}

TEST(WaveReader, SkipsOtherChunksAndDropsAPartialFrame)
{
    auto bytes = wave_file(2, 22050, 16, std::vector<uint8_t>(4 * 100 + 3, 0));
    // A "LIST" chunk of odd size (padded) between "fmt " and "data".
    std::vector<uint8_t> list { 'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0 };
    bytes.insert(bytes.begin() + 36, list.begin(), list.end());
    bytes = with_u32(bytes, riff_size_at, uint32_t(bytes.size() - 8));
    auto wave = mm::parse_wave(bytes);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->data.size(), 400u);
}

TEST(WaveReader, RefusesBrokenHeaders)
{
    auto good = square_wave(100, 0.5);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        { "empty", {} },
        { "only the RIFF header", std::vector<uint8_t>(good.begin(), good.begin() + 12) },
        { "not RIFF", with_u32(good, 0, 0x46464952 + 1) },
        { "not WAVE", with_u32(good, 8, 0x12345678) },
        { "no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 36) },
        { "data cut short", std::vector<uint8_t>(good.begin(), good.end() - 10) },
        { "data claims more than the file", with_u32(good, data_size_at, 0xFFFFFFF0) },
        { "fmt too short", with_u32(good, 16, 8) },
        { "compressed coding", with_u16(good, 20, 2) },
        { "three channels", with_u16(good, channels_at, 3) },
        { "no channels", with_u16(good, channels_at, 0) },
        { "24 bits", with_u16(good, bits_at, 24) },
        { "rate 0", with_u32(good, rate_at, 0) },
        { "wrong block align", with_u16(good, align_at, 4) },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(mm::parse_wave(c.bytes)) << c.what;
    // A RIFF size larger than the data ends the chunks with the data: the sound is still whole.
    EXPECT_TRUE(mm::parse_wave(with_u32(good, riff_size_at, 0x7FFFFFFF)));
}

TEST(WaveReader, DecodesToStereoAtTheMixerRate)
{
    // 8-bit mono at 11025 Hz: 0x80 is silence, 0xC0 half level. Away from the two ends, where
    // a band-limited resampler rings, the level stays half.
    std::vector<uint8_t> data(1103, 0xC0);
    auto bytes = wave_file(1, 11025, 8, data);
    auto wave = mm::parse_wave(bytes);
    ASSERT_TRUE(wave);
    auto sound = mm::decode_wave(*wave);
    EXPECT_NEAR(double(sound->frame_count()), 1103.0 * 4, 4);
    for (size_t i = 2 * 400; i + 2 * 400 < sound->samples.size(); ++i)
        ASSERT_NEAR(sound->samples[i], 0.5f, 1e-3) << "sample " << i;

    // At the mixer's own rate the samples are taken as they are, left and right apart.
    std::vector<uint8_t> frames { 0x00, 0x40, 0x00, 0xC0, 0x00, 0x20, 0x00, 0x10 };
    auto same = mm::decode_wave(*mm::parse_wave(wave_file(2, 44100, 16, frames)));
    EXPECT_EQ(same->samples, (std::vector<float> { 0.5f, -0.5f, 0.25f, 0.125f }));
}

namespace {

// The level of frequency `hz` in the left channel of a sound at the mixer's rate (Goertzel),
// as the amplitude of a sine.
double level_at(const mm::Sound& sound, double hz, size_t from, size_t count)
{
    double k = 2 * std::cos(2 * M_PI * hz / mm::sample_rate), s1 = 0, s2 = 0;
    for (size_t i = from; i < from + count; ++i) {
        double s0 = sound.samples[2 * i] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / double(count);
}

}

TEST(WaveReader, ResamplesWithoutImagesAboveTheSourceBand)
{
    // A 5 kHz tone at 22050 Hz. Converted to 44.1 kHz it must keep its level and leave nothing
    // at its image of 17050 Hz; linear interpolation leaves the image at about -23 dB.
    const double rate = 22050, tone = 5000, amplitude = 0.5;
    std::vector<uint8_t> data;
    for (int i = 0; i < 22050; ++i) {
        auto v = int16_t(std::lround(amplitude * 32767 * std::sin(2 * M_PI * tone * i / rate)));
        data.push_back(uint8_t(v));
        data.push_back(uint8_t(uint16_t(v) >> 8));
    }
    auto sound = mm::decode_wave(*mm::parse_wave(wave_file(1, 22050, 16, data)));
    ASSERT_NEAR(double(sound->frame_count()), 44100, 2);
    // 1000 whole periods of 44.1 Hz resolution, from the middle of the sound.
    double at_tone = level_at(*sound, tone, 10000, 20000);
    double at_image = level_at(*sound, rate - tone, 10000, 20000);
    EXPECT_NEAR(at_tone, amplitude, 0.01);
    EXPECT_LT(20 * std::log10(at_image / at_tone), -90.0);
}

TEST(WaveReader, ReplaysHostileCases)
{
    // Every prefix of a valid file is refused without reading past its end, and a format chunk
    // that claims the whole address space ends the chunks.
    auto good = square_wave(5, 0.5);
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8_t> prefix(good.begin(), good.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(mm::parse_wave(prefix)) << n << " bytes";
    }
    EXPECT_FALSE(mm::parse_wave(with_u32(good, 16, 0xFFFFFFFF)));
    EXPECT_FALSE(mm::parse_wave(with_u32(with_u32(good, 16, 0xFFFFFFF8), riff_size_at, 0xFFFFFFFF)));
}
