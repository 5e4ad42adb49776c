// The rules of every run, checked on its event log.
#include "invariants.h"

#include <algorithm>
#include <set>
#include <sstream>

namespace brimble::test {

namespace {

// "mci open \"x.mid\" -> 3": the device, or -1 for a failed open.
int opened_device(const std::string& event)
{
    size_t arrow = event.rfind(" -> ");
    if (arrow == std::string::npos)
        return -1;
    std::string result = event.substr(arrow + 4);
    if (result.empty() || result.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(result);
}

// "mci close 3 -> ok": 3.
int device_field(const std::string& event, size_t at)
{
    size_t end = event.find(' ', at);
    std::string field = event.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos)
        return -1;
    return std::stoi(field);
}

std::string line_ref(size_t index, const std::string& line)
{
    return "line " + std::to_string(index + 1) + " \"" + line + "\"";
}

}

uint32_t script_duration_ms(const std::string& script)
{
    std::istringstream in(script);
    uint64_t total = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string step;
        uint64_t ms = 0;
        if (words >> step && step == "wait" && words >> ms)
            total += ms;
    }
    return uint32_t(std::min<uint64_t>(total, UINT32_MAX));
}

std::vector<BrokenRule> broken_rules(const RunResult& run, const InvariantOptions& options)
{
    std::vector<BrokenRule> broken;
    auto add = [&](const char* rule, std::string text) { broken.push_back({ rule, std::move(text) }); };
    std::string errors = run.stderr_text;
    if (run.exit_code == -1) {
        add("killed", "the run did not end by itself: " + run.kill_reason);
        errors.resize(errors.size() - std::min(errors.size(), run.kill_reason.size() + 3));
    } else if (run.exit_code != 0) {
        add("exit-code", "the program ended with exit code " + std::to_string(run.exit_code));
    }
    if (!errors.empty())
        add("stderr", "the program wrote to standard error: " + errors.substr(0, 2000));
    if (run.log.empty() || !without_time(run.log.front()).starts_with("start ")) {
        add("no-start", "the log does not begin with start");
        return broken;
    }

    uint32_t last_time = 0;
    std::set<int> open_songs;
    bool midi_open = false;
    bool quit_seen = false;
    bool song_started = false;   // a song was opened before
    bool may_start_again = true; // the song ended, failed or was stopped since
    for (size_t i = 0; i < run.log.size(); i++) {
        const std::string& line = run.log[i];
        std::optional<uint32_t> time = time_of_line(line);
        if (!time) {
            add("no-time", line_ref(i, line) + " has no time");
            continue;
        }
        if (*time < last_time)
            add("time-back", line_ref(i, line) + ": time went back from " + std::to_string(last_time));
        last_time = *time;
        std::string event = without_time(line);
        if (quit_seen) {
            add("after-quit", line_ref(i, line) + " was logged after quit");
            break;
        }
        if (event.starts_with("mci open ")) {
            int device = opened_device(event);
            if (event.ends_with("-> error 265"))
                add("two-songs", line_ref(i, line) + ": a song was opened while another was open");
            if (device < 0)
                continue;
            if (!open_songs.empty())
                add("two-songs", line_ref(i, line) + ": two songs open at once");
            if (song_started && !may_start_again)
                add("restart", line_ref(i, line) + ": the song started again without its end, a failure or a stop before");
            open_songs.insert(device);
            song_started = true;
            may_start_again = false;
        } else if (event.starts_with("mci close ") && event.ends_with("-> ok")) {
            open_songs.erase(device_field(event, 10));
        } else if (event.starts_with("mci stop ")) {
            may_start_again = true;
        } else if (event.starts_with("mci notify ")) {
            if (event.ends_with(" successful") || event.ends_with(" failure"))
                may_start_again = true;
        } else if ((event.starts_with("mci status ") || event.starts_with("mci play ")) && event.find("-> error") != std::string::npos) {
            // A start that failed half-way closes its device; the next try is a start of its own.
            may_start_again = true;
        } else if (event == "midi open -> ok") {
            if (midi_open)
                add("midi-twice", line_ref(i, line) + ": the MIDI output was opened twice");
            midi_open = true;
        } else if (event == "midi close") {
            midi_open = false;
        } else if (event.starts_with("quit")) {
            quit_seen = true;
            for (int device : open_songs)
                add("open-at-quit", "song device " + std::to_string(device) + " still open at quit");
            if (midi_open)
                add("open-at-quit", "the MIDI output still open at quit");
        }
    }
    // A rule broken in a loop is told a few times, not once per line of a huge log.
    constexpr size_t told = 12;
    if (broken.size() > told) {
        size_t more = broken.size() - told;
        broken.resize(told);
        add("more", "... and " + std::to_string(more) + " more");
    }
    if (options.expect_quit && !quit_seen)
        add("no-quit", "no quit after the Close that ends the script");
    if (last_time > uint64_t(options.script_ms) + options.slack_ms)
        add("too-long", "the log goes on to " + std::to_string(last_time) + " ms, past the script's " +
                            std::to_string(options.script_ms) + " ms and its slack of " + std::to_string(options.slack_ms));
    return broken;
}

std::vector<std::string> broken_invariants(const RunResult& run, const InvariantOptions& options)
{
    std::vector<std::string> texts;
    for (const BrokenRule& broken : broken_rules(run, options))
        texts.push_back(broken.text);
    return texts;
}

}
