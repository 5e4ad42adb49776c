// The suite's programs under the sdl backend, as whole processes: from the start to the first
// frame presented in the window (a script whose only step ends the run at the first idle moment,
// which comes right after that frame), and resident memory, threads and CPU after 10 s with the
// song playing. Needs a display: run under xvfb-run where there is none.
#include "suite_run.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool usable(benchmark::State& state, const char* program)
{
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return false;
    }
    if (!suite_program_built(program)) {
        state.SkipWithError("the program is not built");
        return false;
    }
    return true;
}

void start_to_first_frame(benchmark::State& state, const char* program)
{
    if (!usable(state, program))
        return;
    char script[] = "/tmp/brimble-first-frame-XXXXXX";
    int fd = mkstemp(script);
    if (fd < 0 || write(fd, "end\n", 4) != 4) {
        state.SkipWithError("cannot write the script");
        return;
    }
    close(fd);
    setenv("BRIMBLE_BACKEND", "sdl", 1);
    setenv("BRIMBLE_SCRIPT", script, 1);
    unsetenv("BRIMBLE_LOG");
    for (auto _ : state) {
        if (!run_suite_program(program)) {
            state.SkipWithError("the program did not end cleanly");
            break;
        }
    }
    unsetenv("BRIMBLE_SCRIPT");
    unlink(script);
}

// A field of /proc/PID/status, in its own unit (kB for memory).
long status_field(pid_t pid, const std::string& name)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name + ":", 0) == 0)
            return std::atol(line.c_str() + name.size() + 1);
    return -1;
}

// User and system CPU time of a process, in clock ticks.
long cpu_ticks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14)
            utime = std::atol(field.c_str());
        if (i == 15) {
            stime = std::atol(field.c_str());
            break;
        }
    }
    return utime + stime;
}

void resident_after_10_s(benchmark::State& state, const char* program)
{
    if (!usable(state, program))
        return;
    setenv("BRIMBLE_BACKEND", "sdl", 1);
    unsetenv("BRIMBLE_SCRIPT");
    unsetenv("BRIMBLE_LOG");
    // Without a sound device SDL's dummy driver still pulls the sound, so the song is synthesised.
    setenv("SDL_AUDIODRIVER", std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "dummy", 1);
    for (auto _ : state) {
        pid_t pid = start_suite_program(program);
        if (!pid) {
            state.SkipWithError("the program did not start");
            break;
        }
        std::this_thread::sleep_for(std::chrono::seconds(5));
        long ticks0 = cpu_ticks(pid);
        std::this_thread::sleep_for(std::chrono::seconds(5));
        long ticks1 = cpu_ticks(pid);
        state.counters["resident_MB"] = double(status_field(pid, "VmRSS")) / 1024;
        state.counters["threads"] = double(status_field(pid, "Threads"));
        state.counters["cpu_percent"] = double(ticks1 - ticks0) / double(sysconf(_SC_CLK_TCK)) / 5 * 100;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

}

#define BRIMBLE_PROGRAMS(X) X(brimble) X(numbolo) X(puzzles) X(daubery) X(quibbet) X(plinkety)
#define FIRST_FRAME(p) BENCHMARK_CAPTURE(start_to_first_frame, p, #p)->Unit(benchmark::kMillisecond);
#define RESIDENT(p) BENCHMARK_CAPTURE(resident_after_10_s, p, #p)->Iterations(1)->Unit(benchmark::kSecond);
BRIMBLE_PROGRAMS(FIRST_FRAME)
BRIMBLE_PROGRAMS(RESIDENT)

BENCHMARK_MAIN();
