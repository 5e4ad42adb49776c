// Start of a suite program to its first frame: a headless run without a script ends at the first
// idle moment, which comes right after the window has been created, shown and painted.
#include "suite_run.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {

bool run_headless(const std::string& program)
{
    setenv("BRIMBLE_BACKEND", "headless", 1);
    unsetenv("BRIMBLE_SCRIPT");
    unsetenv("BRIMBLE_LOG");
    return run_suite_program(program);
}

void start_to_first_frame(benchmark::State& state, const char* program)
{
    if (!suite_program_built(program)) {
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
