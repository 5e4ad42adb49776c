// The sound area's costs: CPU of a playing song, MIDI output latency, MCI open to first note, and
// decoding a spoken word.
#include "backend/backend.h"
#include "core/settings.h"
#include "mm/mci_sequencer.h"
#include "mm/mixer.h"
#include "mm/synth.h"
#include "mm/wave.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>
#include <windows.h>
#include <mmsystem.h>

namespace {

// A backend that pulls only when the benchmark renders, as a real device would from its thread.
class PullBackend final : public backend::Backend {
public:
    backend::AudioSource* source { nullptr };
    uint32_t time { 0 };
    void start(backend::Host&) override { }
    uint32_t now() const override { return time; }
    void wait(std::optional<uint32_t>) override { }
    void poll() override { }
    void block(uint32_t ms) override { time += ms; }
    void screen_changed(const core::Rect&) override { }
    void main_window_changed() override { }
    void set_cursor(const backend::CursorImage*) override { }
    void set_icon(const backend::CursorImage*) override { }
    bool open_audio(backend::AudioSource* s, int) override
    {
        source = s;
        return true;
    }
    // Pulled as a device pulls, so changes take effect at the next pull.
    backend::AudioTiming audio_timing() const override { return backend::AudioTiming::RealTime; }
    void lock_audio() override { }
    void unlock_audio() override { }
    [[noreturn]] void end_run(int) override { std::abort(); }
};

PullBackend* s_backend = nullptr;
bool s_font = false;

void put(std::vector<uint8_t>& v, std::initializer_list<uint8_t> bytes) { v.insert(v.end(), bytes); }

// Eight bars of four-voice chords with a bass and drums at 120 beats a minute: a busy
// children's song.
std::vector<uint8_t> busy_song()
{
    std::vector<uint8_t> track;
    put(track, { 0x00, 0xC0, 0x00, 0x00, 0xC1, 33, 0x00, 0xC2, 48 });
    const uint8_t chords[4][3] = { { 60, 64, 67 }, { 57, 60, 64 }, { 53, 57, 60 }, { 55, 59, 62 } };
    for (int beat = 0; beat < 64; ++beat) {
        const auto& c = chords[(beat / 4) % 4];
        put(track, { 0x00, 0x90, c[0], 80, 0x00, 0x90, c[1], 80, 0x00, 0x90, c[2], 80 });
        put(track, { 0x00, 0x91, uint8_t(c[0] - 24), 90, 0x00, 0x92, uint8_t(c[2] + 12), 60 });
        put(track, { 0x00, 0x99, uint8_t(beat % 2 ? 38 : 36), 100, 0x00, 0x99, 42, 70 });
        put(track, { 0x60, 0x80, c[0], 0, 0x00, 0x80, c[1], 0, 0x00, 0x80, c[2], 0, 0x00, 0x81, uint8_t(c[0] - 24), 0 });
        put(track, { 0x00, 0x82, uint8_t(c[2] + 12), 0 });
    }
    put(track, { 0x00, 0xFF, 0x2F, 0x00 });
    std::vector<uint8_t> file { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k' };
    uint32_t n = uint32_t(track.size());
    put(file, { uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n) });
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

std::filesystem::path song_path() { return std::filesystem::temp_directory_path() / "brimble-bench-song.mid"; }

void set_up()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto backend = std::make_unique<PullBackend>();
    s_backend = backend.get();
    backend::set_current(std::move(backend));
    auto bytes = busy_song();
    std::ofstream(song_path(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    auto start = std::chrono::steady_clock::now();
    mm::Mixer::the().ensure_open();
    s_font = mm::Synth::the().wait_until_loaded();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "sound font %s in %.3f s\n", s_font ? "loaded" : "NOT loaded", seconds);
}

// Renders until a sample is heard; returns the frames rendered, or -1.
long frames_to_sound(int block, int limit)
{
    std::vector<float> buffer(size_t(block) * 2);
    for (long done = 0; done < limit; done += block) {
        s_backend->source->render(buffer.data(), block);
        for (int i = 0; i < block; ++i) {
            if (std::fabs(buffer[size_t(2 * i)]) > 1e-4f)
                return done + i;
        }
    }
    return -1;
}

void song_cpu(benchmark::State& state)
{
    set_up();
    if (!s_font) {
        state.SkipWithError("no sound font");
        return;
    }
    uint32_t length_ms = 0;
    std::ifstream in(song_path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    std::shared_ptr<const mm::Song> song = mm::song_from_midi_file(bytes, &length_ms);
    const int block = int(state.range(0));
    std::vector<float> buffer(size_t(block) * 2);
    uint64_t frames = 0;
    mm::Mixer::the().start_song(song, 0, song->length_frames);
    for (auto _ : state) {
        s_backend->source->render(buffer.data(), block);
        frames += uint64_t(block);
        if (frames % song->length_frames < uint64_t(block))
            mm::Mixer::the().start_song(song, 0, song->length_frames);
        benchmark::DoNotOptimize(buffer.data());
    }
    mm::Mixer::the().stop_song();
    state.counters["audio_s"] = double(frames) / mm::sample_rate;
    state.counters["audio_s_per_s"] = benchmark::Counter(double(frames) / mm::sample_rate, benchmark::Counter::kIsRate);
}
BENCHMARK(song_cpu)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void midi_out_latency(benchmark::State& state)
{
    set_up();
    if (!s_font) {
        state.SkipWithError("no sound font");
        return;
    }
    HMIDIOUT out = nullptr;
    midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL);
    const int block = int(state.range(0));
    long frames = 0;
    for (auto _ : state) {
        midiOutShortMsg(out, 0x503091);
        frames = frames_to_sound(block, mm::sample_rate);
        state.PauseTiming();
        midiOutReset(out);
        std::vector<float> tail(size_t(mm::sample_rate) * 2);
        s_backend->source->render(tail.data(), mm::sample_rate);
        state.ResumeTiming();
    }
    midiOutClose(out);
    state.counters["frames"] = double(frames);
    state.counters["ms"] = double(frames) * 1000.0 / mm::sample_rate;
}
BENCHMARK(midi_out_latency)->Arg(64)->Arg(512)->Unit(benchmark::kMicrosecond);

void mci_open_to_first_note(benchmark::State& state)
{
    set_up();
    if (!s_font) {
        state.SkipWithError("no sound font");
        return;
    }
    core::mutable_settings().suite_dir = song_path().parent_path().string();
    std::string name = song_path().string();
    long frames = 0;
    for (auto _ : state) {
        MCI_OPEN_PARMSA open {};
        open.lpstrDeviceType = "sequencer";
        open.lpstrElementName = name.c_str();
        mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, DWORD_PTR(&open));
        MCI_PLAY_PARMS play {};
        mciSendCommandA(open.wDeviceID, MCI_PLAY, 0, DWORD_PTR(&play));
        frames = frames_to_sound(64, mm::sample_rate);
        state.PauseTiming();
        mciSendCommandA(open.wDeviceID, MCI_CLOSE, 0, 0);
        std::vector<float> tail(size_t(mm::sample_rate) * 2);
        s_backend->source->render(tail.data(), mm::sample_rate);
        state.ResumeTiming();
    }
    state.counters["frames_rendered"] = double(frames);
}
BENCHMARK(mci_open_to_first_note)->Unit(benchmark::kMicrosecond);

// Decoding one second of a mono 16-bit word at a rate (Arg): at the mixer's 44100 Hz it is a
// copy; at 22050 or 16000 Hz it is converted by the band-limited resampler, once per sound.
void decode_word(benchmark::State& state)
{
    auto rate = uint32_t(state.range(0));
    std::vector<uint8_t> file { 'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0,
                                1, 0, 1, 0 };
    auto put32 = [&](uint32_t v) { put(file, { uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24) }); };
    put32(rate);
    put32(rate * 2);
    put(file, { 2, 0, 16, 0, 'd', 'a', 't', 'a' });
    put32(rate * 2);
    for (uint32_t i = 0; i < rate; ++i) {
        auto v = int16_t(12000 * std::sin(2 * M_PI * 440.0 * i / rate));
        put(file, { uint8_t(v), uint8_t(uint16_t(v) >> 8) });
    }
    uint32_t riff = uint32_t(file.size() - 8);
    for (int k = 0; k < 4; ++k)
        file[size_t(4 + k)] = uint8_t(riff >> (8 * k));
    auto wave = mm::parse_wave(file);
    if (!wave) {
        state.SkipWithError("the test word does not parse");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(mm::decode_wave(*wave));
}
BENCHMARK(decode_word)->Arg(44100)->Arg(22050)->Arg(16000)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
