// How soon a piano key is heard. Headless: the whole program run with a click on the low C, and the
// frames of its rendered sound from the click to the first sample that is not silent. With a
// device: the period at which the sdl sound device pulls, which a note waits for at most.
#include "suite_run.h"
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr int press_ms = 1000;

bool run_piano(const std::filesystem::path& folder)
{
    std::ofstream(folder / "script.txt") << "wait " << press_ms << "\nclick 161 325\nwait 300\n";
    setenv("BRIMBLE_BACKEND", "headless", 1);
    setenv("BRIMBLE_SCRIPT", (folder / "script.txt").c_str(), 1);
    setenv("BRIMBLE_AUDIO_OUT", (folder / "out.wav").c_str(), 1);
    unsetenv("BRIMBLE_LOG");
    return run_suite_program("plinkety");
}

// The first frame of a 16-bit stereo WAVE whose sample is not zero, or -1.
long first_sound(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (size_t i = 12; i + 8 <= bytes.size();) {
        size_t size = size_t(bytes[i + 4] | bytes[i + 5] << 8 | bytes[i + 6] << 16 | bytes[i + 7] << 24);
        if (std::string(bytes.begin() + long(i), bytes.begin() + long(i) + 4) == "data") {
            for (size_t k = i + 8; k + 4 <= bytes.size() && k < i + 8 + size; k += 4) {
                if (bytes[k] | bytes[k + 1] | bytes[k + 2] | bytes[k + 3])
                    return long((k - i - 8) / 4);
            }
            return -1;
        }
        i += 8 + size + (size & 1);
    }
    return -1;
}

void key_press_to_first_sound_headless(benchmark::State& state)
{
    auto folder = std::filesystem::temp_directory_path() / ("brimble-piano-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    long frames = -1;
    for (auto _ : state) {
        if (!run_piano(folder)) {
            state.SkipWithError("the piano did not run");
            break;
        }
        frames = first_sound(folder / "out.wav") - long(press_ms) * rate / 1000;
    }
    std::filesystem::remove_all(folder);
    state.counters["frames"] = double(frames);
    state.counters["ms"] = double(frames) * 1000.0 / rate;
}
BENCHMARK(key_press_to_first_sound_headless)->Unit(benchmark::kMillisecond)->Iterations(3);

std::atomic<int> s_pulls { 0 };

void count_pull(void*, Uint8* stream, int length)
{
    SDL_memset(stream, 0, size_t(length));
    s_pulls++;
}

// The device opened as the runtime opens it: 44100 Hz, two float channels, 512 frames a pull.
void sdl_device_pull_period(benchmark::State& state)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_AudioSpec want {}, have {};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = count_pull;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        state.SkipWithError(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device, 0);
    double period_ms = 0;
    for (auto _ : state) {
        s_pulls = 0;
        auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        double elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        period_ms = s_pulls > 0 ? elapsed / s_pulls : 0;
    }
    SDL_CloseAudioDevice(device);
    state.counters["frames_per_pull"] = have.samples;
    state.counters["pull_ms"] = period_ms;
    state.counters["buffer_ms"] = 1000.0 * have.samples / have.freq;
    state.SetLabel(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(sdl_device_pull_period)->Unit(benchmark::kMillisecond)->Iterations(2);

}

BENCHMARK_MAIN();
