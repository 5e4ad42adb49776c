// Runs a program of the suite headless with a script, in a fresh folder, and reads its event log.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brimble::test {

struct RunOptions {
    std::string program;                 // a program of the suite folder: "brimble", "daubery"
    std::string script;                  // the script text; empty: the program starts, idles and the run ends
    std::string screen { "640x480x32" }; // BRIMBLE_SCREEN
    uint32_t tick0 { 0 };                // BRIMBLE_TICK0
    std::vector<std::pair<std::string, std::string>> env;   // more variables (BRIMBLE_AUDIO_OUT=out.wav ...)
    std::vector<std::pair<std::string, std::string>> files; // files (name, contents) to put in the run folder first
    std::function<void(const std::string& folder)> prepare; // changes the filled run folder before the start
    int timeout_seconds { 120 };         // a run still going then is killed and reported as exit code -1
    uint64_t max_log_bytes { 64u << 20 }; // a run whose log grows past this is killed the same way
    // Run as a user without privileges (nobody), so that file permissions hold as they do for
    // a person; the run folder is handed to that user. Needs root or that user already.
    bool unprivileged { false };
};

class RunFolder;

struct RunResult {
    int exit_code { -1 };
    std::vector<std::string> log; // the event log, one line each, as written
    std::string stderr_text;
    std::string kill_reason; // why the run was killed (exit code -1), also noted at the end of stderr_text
    std::shared_ptr<RunFolder> folder;

    // The folder of the run (the suite folder the program saw, and its current directory).
    std::string path(std::string_view name = {}) const;
    // The log lines without their time stamps: "window \"WOWINST\" \"BRIMBLE\" 0 0 640 480".
    std::vector<std::string> events() const;
    // The events that start with `prefix` ("mci play", "exec"), in order.
    std::vector<std::string> events_starting(std::string_view prefix) const;
    bool has_event(std::string_view event) const;
    // The time stamp of the first line whose event starts with `prefix`.
    std::optional<uint32_t> time_of(std::string_view prefix) const;
    // Everything, for failure messages (of a very long log its first and last lines).
    std::string describe() const;
};

// Runs the program headless. The run folder holds links to the suite's files (copies of the
// files a program may write), the script as "script.txt" and the log as "events.log". A script
// with a line the runtime cannot play fails the current test.
RunResult run_program(const RunOptions& options);

// Why runs with RunOptions::unprivileged cannot be made here, or "" when they can: as a user who
// is not root already, or as root that may change to nobody and whose nobody can reach the suite
// (a build below a folder closed to others cannot be run by anybody else).
std::string why_not_unprivileged();

// "1234 mci play 1 -> ok" -> "mci play 1 -> ok"; a line without a time stays as it is.
std::string without_time(std::string_view line);
std::optional<uint32_t> time_of_line(std::string_view line);

// The suite folder: BRIMBLE_SUITE_DIR from the environment, else the build's.
std::string suite_dir();

// Removes the run folders when their results go, unless BRIMBLE_KEEP_RUNS=1 is set.
class RunFolder {
public:
    explicit RunFolder(std::string path);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}
