// The background music of every program that has one, run headless: pauses and resumes, the
// loop at the song's end, the music control, a missing song, and the late notifications of
// stopped songs, which must never start a song more than once.
#include "invariants.h"
#include "png_image.h"
#include "scenario.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace brimble::test;

namespace {

struct Spot {
    int x, y;
};

struct MusicProgram {
    const char* name;
    const char* song;
    int about_id;
    std::optional<Spot> music;   // the middle of its music control
    std::optional<Spot> button;  // a button of its own that has nothing to do with the music
    const char* music_pictures;  // the file the control's pictures come from
};

const MusicProgram programs[] = {
    { "brimble", "brimble.mid", 120, std::nullopt, std::nullopt, nullptr },
    { "numbolo", "numbolo.mid", 11, Spot { 563, 110 }, Spot { 569, 269 }, "numbolo" }, // the Add mode
    { "puzzles", "puzzles.mid", 11, Spot { 575, 230 }, Spot { 575, 300 }, "puzzles" }, // Next
    { "daubery", "daubery.mid", 11, Spot { 120, 415 }, Spot { 316, 367 }, "Keys.dll" }, // a brush colour
    { "quibbet", "quibbet.mid", 11, Spot { 570, 63 }, std::nullopt, "pic24.dll" },
};

std::string at(Spot spot) { return std::to_string(spot.x) + " " + std::to_string(spot.y); }

std::string about(const MusicProgram& program) { return "sysmenu " + std::to_string(program.about_id) + "\n"; }

std::string song_open(const MusicProgram& program) { return std::string("mci open \"") + program.song + "\""; }

// After the script the song loops a while, then the program is closed with its system menu.
constexpr const char* ending = "wait 20000\nsysmenu 61536\n";

RunResult run(const MusicProgram& program, const std::string& script,
              std::function<void(const std::string&)> prepare = nullptr)
{
    RunOptions options;
    options.program = program.name;
    options.script = script;
    options.prepare = std::move(prepare);
    return run_program(options);
}

int find_event(const RunResult& run, const std::string& prefix, int from = 0)
{
    auto events = run.events();
    for (size_t i = size_t(from); i < events.size(); i++) {
        if (events[i].starts_with(prefix))
            return int(i);
    }
    return -1;
}

std::string broken_text(const RunResult& run, const std::string& script)
{
    InvariantOptions options;
    options.expect_quit = true;
    options.script_ms = script_duration_ms(script);
    std::string text;
    for (const std::string& rule : broken_invariants(run, options))
        text += "  " + rule + "\n";
    return text;
}

// When the song first ends by itself.
uint32_t song_length(const MusicProgram& program)
{
    RunResult looped = run(program, "wait 900000\n");
    for (const std::string& line : looped.log) {
        std::string event = without_time(line);
        if (event.starts_with("mci notify ") && event.ends_with(" successful"))
            return time_of_line(line).value_or(0);
    }
    ADD_FAILURE() << program.name << ": the song never ended\n" << looped.describe();
    return 0;
}

}

TEST(Music, NoStopFocusChangeOrLateNotificationStartsTheSongMoreThanOnce)
{
    for (const MusicProgram& program : programs) {
        uint32_t length = song_length(program);
        // Each pair of a stop and a start lands in one instant, so the aborted play's notification
        // arrives after the song was opened again, on the same device number.
        std::vector<std::string> scripts = {
            about(program) + "minimize\nrestore\ndlg 1\n",
            about(program) + "dlg 1\n" + about(program) + "dlg 1\n",
            "minimize\nrestore\nminimize\nrestore\n",
            "deactivate\nactivate\ndeactivate\nactivate\n",
            "minimize\n" + about(program) + "restore\nactivate\ndlg 1\n",
            // The song's end and a pause and resume at the same moment.
            "wait " + std::to_string(length) + "\nminimize\nrestore\n",
            "wait " + std::to_string(length) + "\ndeactivate\nactivate\n",
        };
        if (program.music) {
            // Clicks apart by more than the double-click time, each one a toggle.
            std::string click = "click " + at(*program.music) + "\nwait 600\n";
            scripts.push_back(click + click + click + click);
            scripts.push_back(click + "minimize\nrestore\n" + click + "deactivate\nactivate\n");
            scripts.push_back("wait " + std::to_string(length) + "\n" + click + click);
        }
        if (std::string(program.name) == "numbolo") {
            // The Add mode keeps the program busy, and the restore comes while its About box is up.
            scripts.push_back("click 569 269\nminimize\nsysmenu 14\nsysmenu 11\nrestore\nwait 15000\ndlg 1\n");
        }
        for (const std::string& body : scripts) {
            std::string script = body + ending;
            RunResult result = run(program, script);
            std::string broken = broken_text(result, script);
            EXPECT_TRUE(broken.empty()) << program.name << " with\n" << script << broken << result.describe();
        }
    }
}

TEST(Music, TheSongLoopsAtItsEndAndEveryPauseResumesItFromTheBeginning)
{
    for (const MusicProgram& program : programs) {
        RunResult looped = run(program, "wait 900000\n");
        auto successful = looped.events_starting("mci notify 1 successful");
        EXPECT_GE(successful.size(), 1u) << program.name << "\n" << looped.describe();
        EXPECT_EQ(looped.events_starting(song_open(program)).size(), successful.size() + 1) << looped.describe();

        // Whatever paused the song, its resume opens it anew and plays it from its start.
        const std::pair<const char*, std::string> pauses[] = {
            { "minimize", "minimize\nwait 100\nrestore\n" },
            { "About box", about(program) + "wait 100\ndlg 1\n" },
            { "another program", "deactivate\nwait 100\nactivate\n" },
        };
        for (const auto& [what, script] : pauses) {
            RunResult paused = run(program, script);
            int stop = find_event(paused, "mci stop 1 -> ok");
            ASSERT_GE(stop, 0) << program.name << ": " << what << " pauses\n" << paused.describe();
            EXPECT_EQ(paused.time_of("mci stop 1 -> ok"), 0u) << what << paused.describe();
            int reopened = find_event(paused, song_open(program), stop);
            ASSERT_GE(reopened, 0) << program.name << ": " << what << " resumes\n" << paused.describe();
            EXPECT_EQ(paused.events()[size_t(reopened) + 2], "mci play 1 -> ok") << paused.describe();
            EXPECT_EQ(paused.events_starting(song_open(program)).size(), 2u) << what << paused.describe();
        }
    }
}

TEST(Music, ButtonsOfTheWindowDoNotInterruptTheSong)
{
    for (const MusicProgram& program : programs) {
        if (!program.button)
            continue;
        std::string click = "click " + at(*program.button) + "\n";
        RunResult result = run(program, click + "wait 500\n" + click);
        EXPECT_TRUE(result.events_starting("mci stop").empty()) << program.name << "\n" << result.describe();
        EXPECT_EQ(result.events_starting("mci open").size(), 1u) << program.name << "\n" << result.describe();
    }
}

TEST(Music, OffStaysOffThroughPausesTheSongsEndAndBoxesUntilTheControlTurnsItOn)
{
    for (const MusicProgram& program : programs) {
        if (!program.music)
            continue;
        std::string click = "click " + at(*program.music) + "\n";
        RunResult result = run(program, click + "minimize\nrestore\ndeactivate\nactivate\n" + about(program) +
                                            "dlg 1\nwait 900000\n" + click);
        std::vector<uint32_t> opened;
        for (const std::string& line : result.log) {
            if (without_time(line).starts_with(song_open(program)))
                opened.push_back(time_of_line(line).value_or(0));
        }
        // Opened at the start, and again only by the control's second click, the script's last step.
        ASSERT_EQ(opened.size(), 2u) << program.name << "\n" << result.describe();
        EXPECT_GE(opened[1], 900000u) << result.describe();
    }
}

TEST(Music, WithoutItsSongEveryProgramRunsSilentlyAndTheControlStillSwitches)
{
    for (const MusicProgram& program : programs) {
        std::string script = "shot on.png\nminimize\nrestore\nwait 900000\n";
        if (program.music)
            script += "click " + at(*program.music) + "\nshot off.png\nwait 600\nclick " + at(*program.music) +
                      "\nshot again.png\n";
        script += ending;
        RunResult result = run(program, script, [&](const std::string& folder) {
            std::filesystem::remove(std::filesystem::path(folder) / program.song);
        });
        EXPECT_TRUE(result.has_event(song_open(program) + " -> error 275")) << program.name << result.describe();
        EXPECT_TRUE(result.events_starting("mci play").empty()) << result.describe();
        EXPECT_TRUE(result.has_event("quit 0")) << result.describe();
        std::string broken = broken_text(result, script);
        EXPECT_TRUE(broken.empty()) << program.name << "\n" << broken << result.describe();
        if (!program.music || !std::filesystem::exists(std::filesystem::path(suite_dir()) / program.music_pictures))
            continue;
        auto shot = [&](const char* name) {
            auto image = read_png(result.path(name));
            EXPECT_TRUE(image) << name << "\n" << result.describe();
            return image ? image->cropped(program.music->x - 20, program.music->y - 20, 40, 40) : Image {};
        };
        Image on = shot("on.png");
        EXPECT_NE(on, shot("off.png")) << program.name << ": the control shows the music off";
        EXPECT_EQ(on, shot("again.png")) << program.name << ": and on again";
    }
}
