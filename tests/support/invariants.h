// Rules every run of a program must keep, whatever its input: read from its event log, its exit
// and its standard error.
#pragma once

#include "scenario.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brimble::test {

struct InvariantOptions {
    // The script ends with a Close that the program must honour, so the run ends in `quit`.
    bool expect_quit { false };
    // The virtual time the script lasts; the log may go past it by `slack_ms` only (a
    // synchronous sound or a busy program delays the steps behind it).
    uint32_t script_ms { 0 };
    uint32_t slack_ms { 120000 };
};

// A rule a run broke: its short name ("two-songs", "killed", ...) and what happened.
struct BrokenRule {
    std::string rule;
    std::string text;
};

// The rules the run broke, in the order met; empty when it kept them all:
// it ended by itself with exit code 0 and wrote nothing to standard error; time never went
// backwards and nothing was logged after `quit`; never two songs were open at once, each new
// start of the song followed the song's end, its failure or a stop; no song and no MIDI output
// was left open at `quit`; the log ended within the bound of the script's time.
std::vector<BrokenRule> broken_rules(const RunResult& run, const InvariantOptions& options);
// The same, one sentence each.
std::vector<std::string> broken_invariants(const RunResult& run, const InvariantOptions& options);

// The virtual time a script lasts: the sum of its waits.
uint32_t script_duration_ms(const std::string& script);

}
