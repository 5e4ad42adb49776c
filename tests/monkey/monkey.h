// The monkey: random input scripts for the programs of the suite, seeded and reproducible, run
// headless and checked against the rules of every run; a failing script is cut down to the few
// steps that still break the same rule.
#pragma once

#include "invariants.h"
#include "scenario.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brimble::monkey {

// A place of the window the monkey clicks more often than the rest: a control of the program.
struct Spot {
    int x, y;
    int weight; // relative to the program's other spots
};

// What the monkey knows of a program: one entry per program of the suite.
struct Program {
    const char* name;
    std::vector<int> menu_items;    // the items the program appends to its system menu
    std::vector<int> dialog_ids;    // controls of its dialogs besides OK (1) and Cancel (2)
    std::vector<int> dialog_closers; // controls besides OK and Cancel that close one of its boxes
    std::vector<Spot> spots;        // its controls
    int spot_share;                 // percent of clicks that go to a spot
    std::vector<Spot> drops {};     // where a drag from a spot is meant to end (the puzzle board)
    int drag_weight { 8 };          // how often a step is a drag, against 26 for a click
};

// Every program of the suite; a new program needs an entry here and nothing else.
const std::vector<Program>& programs();
const Program* find_program(const std::string& name);

struct Settings {
    int steps { 40 };            // random steps of a script, before its ending
    int timeout_seconds { 60 };  // wall time of one run
};

// The random steps of one seed, one entry a step (a drag is one step of several lines).
std::vector<std::string> generate(const Program& program, uint64_t seed, int steps);

// The tick count the run of a seed starts at (BRIMBLE_TICK0): the programs draw their chances
// from it, so each seed meets other questions, puzzles and shuffles.
uint32_t start_tick(const Program& program, uint64_t seed);

// What every script ends with: boxes answered, a long wait, then the system menu's Close, which
// the program must honour.
std::string ending(const Program& program);

std::string script_text(const std::vector<std::string>& steps, const Program& program);

struct Outcome {
    test::RunResult run;
    std::vector<test::BrokenRule> broken;
};

Outcome run_steps(const Program& program, const std::vector<std::string>& steps, uint32_t tick0,
                  const Settings& settings);

// Delta debugging over the steps: the smallest list found that still breaks `rule`.
std::vector<std::string> minimise(const Program& program, std::vector<std::string> steps, uint32_t tick0,
                                  const std::string& rule, const Settings& settings, int* runs);

// Whether the steps break the first rule of `outcome` once more.
bool breaks_again(const Program& program, const std::vector<std::string>& steps, uint32_t tick0,
                  const Outcome& outcome, const Settings& settings);
// The report of a seed that failed once and not on its second run.
std::string not_again_report(const Program& program, uint64_t seed, const Outcome& outcome);

// The report of a failing seed: what broke, and the minimised script to paste into a scenario.
std::string failure_report(const Program& program, uint64_t seed, const Outcome& outcome,
                           const std::vector<std::string>& minimal, int runs);

}
