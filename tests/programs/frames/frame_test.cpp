// The frame of the activities run headless: placement, system menu, About box, Exit and Close,
// the colour test, the background music and the music buttons.
#include "png_image.h"
#include "scenario.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string_view>

using namespace brimble::test;

namespace {

struct Activity {
    const char* program;
    const char* window; // the start of its window line: class and title
    bool clamped;
    const char* song;   // nullptr: no background music
    int exit_x, exit_y; // the middle of its Exit control
    int about_id;
    const char* about;  // the start of its About line
    const char* library24; // the library of its 24-bit pictures, if it has one
};

const Activity activities[] = {
    { "puzzles", "window \"puzzles\" \"TOTTLE PUZZLES\"", true, "puzzles.mid", 575, 160, 11,
      "msgbox \"About Tottle Puzzles\" \" Tottle Puzzles Version 2.0\\n\\n\\n    ", "puzz24.dll" },
    { "daubery", "window \"color\" \"DAUBERY\"", true, "daubery.mid", 55, 415, 11,
      "msgbox \"About Daubery\" \"Daubery Version 2.0\\n\\n\\n    ", "DB24.DLL" },
    { "quibbet", "window \"quibbet\" \"QUIBBET\"", false, "quibbet.mid", 72, 63, 11,
      "msgbox \"About Quibbet\" \"  Quibbet Version 2.0\\n\\n\\n    ", "pic24.dll" },
    { "plinkety", "window \"piano\" \"PLINKETY\"", true, nullptr, 97, 120, 10,
      "msgbox \"About Plinkety\" \"   Plinkety Version 2.0\\n\\n\\n    ", nullptr },
};

RunResult run_activity(const Activity& activity, const std::string& script, const std::string& screen = "640x480x32",
                       std::vector<std::pair<std::string, std::string>> files = {},
                       std::vector<std::pair<std::string, std::string>> env = {})
{
    RunOptions options;
    options.program = activity.program;
    options.script = script;
    options.screen = screen;
    options.files = std::move(files);
    options.env = std::move(env);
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

std::string click(int x, int y)
{
    return "click " + std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string song_open(const Activity& activity)
{
    return std::string("mci open \"") + activity.song + "\"";
}

}

TEST(Frame, WindowPlacementFollowsTheSizeRule)
{
    struct Case {
        const char* screen;
        const char* clamped;
        const char* fixed;
    };
    const Case cases[] = {
        { "640x480x32", " 0 0 640 480", " 0 0 640 480" },
        { "800x600x32", " 80 60 640 480", " 80 60 640 480" },
        { "801x601x32", " 80 60 640 480", " 80 60 640 480" },
        { "600x400x32", " 0 0 600 400", " -20 -40 640 480" },
        { "639x479x32", " 0 0 639 479", " 0 0 640 480" },
    };
    for (const Activity& activity : activities) {
        for (const Case& c : cases) {
            RunResult run = run_activity(activity, "", c.screen);
            std::string line = std::string(activity.window) + (activity.clamped ? c.clamped : c.fixed);
            EXPECT_TRUE(run.has_event(line)) << line << " on " << c.screen << "\n" << run.describe();
        }
    }
}

TEST(Frame, ExitStopsTheSongStartsTheLauncherAndCloses)
{
    for (const Activity& activity : activities) {
        RunResult run = run_activity(activity, click(activity.exit_x, activity.exit_y));
        int exec = find_event(run, "exec \"brimble.exe\" 5");
        ASSERT_GE(exec, 0) << activity.program << "\n" << run.describe();
        EXPECT_EQ(run.events_starting("exec ").size(), 1u) << run.describe();
        EXPECT_GE(find_event(run, "quit 0", exec), 0) << run.describe();
        if (activity.song) {
            int stop = find_event(run, "mci stop ");
            EXPECT_GE(stop, 0) << run.describe();
            EXPECT_LT(stop, exec) << "the song stops before the launcher starts\n" << run.describe();
        }
    }
}

TEST(Frame, CloseEndsTheActivityWithoutStartingTheLauncher)
{
    for (const Activity& activity : activities) {
        for (const char* script : { "sysmenu 61536\n", "key f4 alt\n" }) {
            RunResult run = run_activity(activity, script);
            EXPECT_TRUE(run.has_event("quit 0")) << activity.program << " " << script << run.describe();
            EXPECT_TRUE(run.events_starting("exec ").empty()) << activity.program << " " << script << run.describe();
        }
    }
}

TEST(Frame, ExitClosesEvenWhenTheLauncherIsMissing)
{
    for (const Activity& activity : activities) {
        // The launcher's program file is there but cannot be started.
        RunResult run = run_activity(activity, click(activity.exit_x, activity.exit_y), "640x480x32",
                                     { { "brimble", "" }, { "brimble.exe", "" } }, { { "BRIMBLE_EXEC", "run" } });
        EXPECT_TRUE(run.has_event("exec \"brimble.exe\" 5")) << activity.program << "\n" << run.describe();
        EXPECT_TRUE(run.has_event("quit 0")) << activity.program << "\n" << run.describe();
        EXPECT_EQ(run.exit_code, 0) << run.describe();
    }
}

TEST(Frame, AboutBoxIsOwnedByTheWindowAndPausesTheSong)
{
    for (const Activity& activity : activities) {
        RunResult run = run_activity(activity, "sysmenu " + std::to_string(activity.about_id) + "\ndlg 1\n");
        int box = find_event(run, activity.about);
        ASSERT_GE(box, 0) << activity.program << "\n" << run.describe();
        EXPECT_TRUE(run.events()[size_t(box)].ends_with("\" 0")) << "MB_OK\n" << run.describe();
        int ended = find_event(run, "msgbox-end", box);
        ASSERT_GE(ended, 0) << run.describe();
        if (!activity.song)
            continue;
        int stop = find_event(run, "mci stop ", box);
        EXPECT_GE(stop, 0) << "the box pauses the song\n" << run.describe();
        EXPECT_LT(stop, ended) << run.describe();
        EXPECT_GE(find_event(run, song_open(activity), ended), 0) << "closing restarts it\n" << run.describe();
    }
}

TEST(Frame, SongLoopsAndRestartsAfterMinimising)
{
    for (const Activity& activity : activities) {
        if (!activity.song) {
            RunResult run = run_activity(activity, "minimize\nrestore\nwait 900000\n");
            EXPECT_TRUE(run.events_starting("mci ").empty()) << "the piano plays no song\n" << run.describe();
            continue;
        }
        RunResult run = run_activity(activity, "minimize\nwait 50\nrestore\nwait 900000\n");
        auto opens = run.events_starting(song_open(activity));
        // Creation, the restore, and at least one loop at the end of the song.
        EXPECT_GE(opens.size(), 3u) << activity.program << "\n" << run.describe();
        int stop = find_event(run, "mci stop ");
        ASSERT_GE(stop, 0) << run.describe();
        int notified = find_event(run, "mci notify ", stop + 1);
        EXPECT_GE(find_event(run, song_open(activity), stop), 0) << run.describe();
        EXPECT_GE(notified, 0) << run.describe();
    }
}

TEST(Frame, PianoOpensTheMidiOutputAtCreationAndResetsAndClosesItAtTheEnd)
{
    RunResult run = run_activity(activities[3], "sysmenu 61536\n");
    int opened = find_event(run, "midi open -> ");
    ASSERT_GE(opened, 0) << run.describe();
    if (run.has_event("midi open -> ok")) {
        int reset = find_event(run, "midi reset", opened);
        int closed = find_event(run, "midi close", opened);
        EXPECT_GE(reset, 0) << run.describe();
        EXPECT_GT(closed, reset) << run.describe();
        EXPECT_LT(closed, find_event(run, "quit 0")) << run.describe();
    } else {
        EXPECT_LT(find_event(run, "midi close"), 0) << "a device that did not open is not closed\n" << run.describe();
    }
}

namespace {

struct MusicButton {
    const char* program;
    int x, y;              // the middle of the music control
    const char* library;   // the library its pictures come from; nullptr: the program itself
};

const MusicButton music_buttons[] = {
    { "puzzles", 575, 230, nullptr },
    { "daubery", 120, 415, "Keys.dll" },
    { "quibbet", 570, 63, "pic24.dll" },
};

// Whether the build declares `name` as a library of the suite (not whether its file is there:
// a declared library that is missing must fail the check that needs it).
bool declared_library(std::string_view name)
{
    std::string_view declared = BRIMBLE_SUITE_LIBRARIES;
    while (!declared.empty()) {
        size_t comma = declared.find(',');
        if (declared.substr(0, comma) == name)
            return true;
        declared.remove_prefix(comma == std::string_view::npos ? declared.size() : comma + 1);
    }
    return false;
}

const Activity& activity_named(const char* program)
{
    for (const Activity& activity : activities) {
        if (std::string(activity.program) == program)
            return activity;
    }
    return activities[0];
}

Image shot_part(const RunResult& run, const char* name, int x, int y)
{
    auto shot = read_png(run.path(name));
    EXPECT_TRUE(shot) << name << "\n" << run.describe();
    return shot ? shot->cropped(x - 20, y - 20, 40, 40) : Image {};
}

}

TEST(Frame, MusicControlTurnsTheSongOffAndOnAndShowsIt)
{
    for (const MusicButton& button : music_buttons) {
        const Activity& activity = activity_named(button.program);
        std::string at = std::to_string(button.x) + " " + std::to_string(button.y);
        RunResult run = run_activity(activity, "shot on.png\nclick " + at + "\nshot off.png\nminimize\nrestore\n"
                                               "wait 900000\nclick " + at + "\nshot again.png\n");
        int first_stop = find_event(run, "mci stop ");
        ASSERT_GE(first_stop, 0) << button.program << "\n" << run.describe();
        // Off: neither the restore nor the end of the song brings it back; only the second click does.
        int reopened = find_event(run, song_open(activity), first_stop);
        ASSERT_GE(reopened, 0) << run.describe();
        EXPECT_EQ(run.events_starting(song_open(activity)).size(), 2u) << run.describe();

        if (button.library && !declared_library(button.library)) {
            // Not built yet: without its pictures the control cannot show the state.
            std::printf("not checked: the look of %s's music control, %s is no library of the build yet\n",
                        button.program, button.library);
            continue;
        }
        Image on = shot_part(run, "on.png", button.x, button.y);
        Image off = shot_part(run, "off.png", button.x, button.y);
        Image again = shot_part(run, "again.png", button.x, button.y);
        EXPECT_NE(on, off) << button.program << ": the control shows the music off";
        EXPECT_EQ(on, again) << button.program << ": and on again";
    }
}

TEST(Frame, OnlyTheClickNotificationOfAMusicButtonActs)
{
    // The second press of a double click notifies BN_DOUBLECLICKED, which must not toggle back.
    for (const MusicButton& button : { music_buttons[0], music_buttons[2] }) {
        const Activity& activity = activity_named(button.program);
        RunResult run = run_activity(activity, "dblclick " + std::to_string(button.x) + " " + std::to_string(button.y) +
                                                   "\n");
        EXPECT_EQ(run.events_starting(song_open(activity)).size(), 1u) << button.program << "\n" << run.describe();
        EXPECT_GE(find_event(run, "mci stop "), 0) << run.describe();
    }
}

TEST(Frame, SixteenBitScreenTakesTheTrueColourLibrary)
{
    // A broken 24-bit library changes the look on a 16-bit screen, and not on an 8-bit one.
    for (const Activity& activity : activities) {
        if (!activity.library24)
            continue;
        for (const char* screen : { "640x480x16", "640x480x8" }) {
            RunResult good = run_activity(activity, "shot a.png\n", screen);
            RunResult broken = run_activity(activity, "shot a.png\n", screen, { { activity.library24, "broken" } });
            auto a = read_png(good.path("a.png"));
            auto b = read_png(broken.path("a.png"));
            ASSERT_TRUE(a && b) << activity.program << "\n" << good.describe() << broken.describe();
            EXPECT_FALSE(broken.has_event("quit 0")) << "a broken library is silent\n" << broken.describe();
            if (std::string(screen) == "640x480x16")
                EXPECT_NE(*a, *b) << activity.program << " should take " << activity.library24 << " at 16 bits";
            else
                EXPECT_EQ(*a, *b) << activity.program << " should not take " << activity.library24 << " at 8 bits";
        }
    }
}
