// Start of a suite program to its first frame: a headless run without a script ends at the first
// idle moment, which comes right after the window has been created, shown and painted.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool run_headless(const std::string& program)
{
    std::string path = std::string(BRIMBLE_SUITE_DIR) + "/" + program;
    setenv("BRIMBLE_BACKEND", "headless", 1);
    unsetenv("BRIMBLE_SCRIPT");
    unsetenv("BRIMBLE_LOG");
    char* argv[] = { const_cast<char*>(path.c_str()), nullptr };
    pid_t pid;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void start_to_first_frame(benchmark::State& state, const char* program)
{
    if (access((std::string(BRIMBLE_SUITE_DIR) + "/" + program).c_str(), X_OK) != 0) {
        state.SkipWithError("the program is not built");
        return;
    }
    for (auto _ : state) {
        if (!run_headless(program)) {
            state.SkipWithError("the program did not end cleanly");
            return;
        }
    }
}

}

BENCHMARK_CAPTURE(start_to_first_frame, brimble, "brimble")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(start_to_first_frame, numbolo, "numbolo")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(start_to_first_frame, puzzles, "puzzles")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(start_to_first_frame, daubery, "daubery")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(start_to_first_frame, quibbet, "quibbet")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(start_to_first_frame, plinkety, "plinkety")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
