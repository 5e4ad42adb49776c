// Each button of each program clicked once while its song plays: exactly the mci lines that follow
// the click. A button that has nothing to do with the music must leave the song alone, which is
// what the music handlers' focus rule is for: a click that moves the focus to a button of the
// program's own window keeps the window active, so the song plays on.
#include "scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace brimble::test;
using Lines = std::vector<std::string>;

namespace {

// The click comes at this time, long after the start, so every line from then on is its own.
constexpr uint32_t click_time = 1000;

struct ButtonCase {
    const char* program;
    bool has_song;
    const char* button;
    int x, y;
    Lines mci; // the mci lines from the click on, until a second has passed or the program ended
};

// The song of every program is device 1. Stopping it posts an "aborted" notification, which the
// handler leaves alone: only the song's end or failure loops it. A toy of the launcher turns the
// music off before it leaves; the switch and an activity's Exit leave it on, so the window's
// destruction stops the song once more, which fails harmlessly.
const Lines song_stopped = { "mci stop 1 -> ok", "mci close 1 -> ok", "mci notify 1 aborted" };
const Lines toy_left = song_stopped;
const Lines stopped_twice = { "mci stop 1 -> ok", "mci close 1 -> ok", "mci stop 1 -> error 257",
                              "mci close 1 -> error 257", "mci notify 1 aborted" };
// The colouring book holds the keyboard focus in its main window, which loses it to the
// destruction as well.
const Lines stopped_three_times = { "mci stop 1 -> ok", "mci close 1 -> ok", "mci stop 1 -> error 257",
                                    "mci close 1 -> error 257", "mci stop 1 -> error 257",
                                    "mci close 1 -> error 257", "mci notify 1 aborted" };
const Lines untouched = {};

std::vector<ButtonCase> cases()
{
    std::vector<ButtonCase> rows = {
        { "brimble", true, "Quibbet toy", 75, 380, toy_left },
        { "brimble", true, "Numbolo toy", 290, 210, toy_left },
        { "brimble", true, "Puzzles toy", 235, 400, toy_left },
        { "brimble", true, "Daubery toy", 560, 240, toy_left },
        { "brimble", true, "Plinkety toy", 465, 345, toy_left },
        { "brimble", true, "light switch", 517, 75, stopped_twice },
        { "numbolo", true, "Exit", 563, 60, stopped_twice },
        { "numbolo", true, "Music", 563, 110, song_stopped },
        { "puzzles", true, "Exit", 575, 160, stopped_twice },
        { "puzzles", true, "Music", 575, 230, song_stopped },
        { "puzzles", true, "Next", 575, 300, untouched },
        { "daubery", true, "Exit key", 55, 415, stopped_three_times },
        { "daubery", true, "Music key", 120, 415, song_stopped },
        { "quibbet", true, "Exit", 72, 63, stopped_twice },
        { "quibbet", true, "Music", 570, 63, song_stopped },
        { "plinkety", false, "Exit", 97, 120, untouched },
    };
    const char* modes[] = { "Numbers", "Count", "Add", "Subtract" };
    for (int mode = 0; mode < 4; mode++)
        rows.push_back({ "numbolo", true, modes[mode], 565, 165 + 50 * mode, untouched });
    static const char* numbers[] = { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" };
    for (int n = 1; n <= 10; n++)
        rows.push_back({ "numbolo", true, numbers[n - 1], n == 10 ? 546 : 77 + 52 * (n - 1), 392, untouched });
    return rows;
}

Lines mci_after_click(const RunResult& run)
{
    Lines lines;
    for (const std::string& line : run.log) {
        std::string event = without_time(line);
        uint32_t time = time_of_line(line).value_or(0);
        if (time >= click_time && time < click_time + 1000 && event.starts_with("mci "))
            lines.push_back(event);
    }
    return lines;
}

}

TEST(ButtonMusic, EachClickGivesExactlyItsMciLines)
{
    for (const ButtonCase& row : cases()) {
        RunOptions options;
        options.program = row.program;
        options.script = "wait " + std::to_string(click_time) + "\nclick " + std::to_string(row.x) + " " +
                         std::to_string(row.y) + "\nwait 999\n";
        RunResult run = run_program(options);
        ASSERT_EQ(run.has_event("mci play 1 -> ok"), row.has_song) << row.program << "\n" << run.describe();
        EXPECT_EQ(mci_after_click(run), row.mci) << row.program << " " << row.button << "\n" << run.describe();
    }
}
