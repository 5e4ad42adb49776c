// The monkey in the test command: a fixed set of seeds for every program of its table. A failing
// seed is minimised and its script printed, ready to become a scenario.
#include "monkey.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace brimble;
using namespace brimble::monkey;

namespace {

constexpr uint64_t ci_seeds = 120;
constexpr int ci_steps = 60;

class Monkey : public testing::TestWithParam<std::string> { };

std::vector<std::string> all_programs()
{
    std::vector<std::string> out;
    for (const Program& program : programs())
        out.push_back(program.name);
    return out;
}

}

TEST_P(Monkey, FixedSeedsKeepEveryRule)
{
    const Program& program = *find_program(GetParam());
    if (!std::filesystem::exists(std::filesystem::path(test::suite_dir()) / program.name))
        GTEST_SKIP() << program.name << " is not built";
    Settings settings;
    settings.steps = ci_steps;
    // Under the sanitizers a program runs several times slower.
    settings.timeout_seconds = 120;
    for (uint64_t seed = 1; seed <= ci_seeds; seed++) {
        auto steps = generate(program, seed, settings.steps);
        uint32_t tick0 = start_tick(program, seed);
        Outcome outcome = run_steps(program, steps, tick0, settings);
        if (outcome.broken.empty())
            continue;
        if (!breaks_again(program, steps, tick0, outcome, settings)) {
            ADD_FAILURE() << not_again_report(program, seed, outcome);
            continue;
        }
        int runs = 0;
        auto minimal = minimise(program, steps, tick0, outcome.broken.front().rule, settings, &runs);
        ADD_FAILURE() << failure_report(program, seed, outcome, minimal, runs);
    }
}

INSTANTIATE_TEST_SUITE_P(Suite, Monkey, testing::ValuesIn(all_programs()),
                         [](const testing::TestParamInfo<std::string>& program) { return program.param; });
