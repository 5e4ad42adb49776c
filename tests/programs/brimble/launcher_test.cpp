// The launcher run headless: its window, its toys and light switch, and its looping music.
#include "png_image.h"
#include "scenario.h"

#include <gtest/gtest.h>

using namespace brimble::test;

namespace {

RunResult run_launcher(const std::string& script, const std::string& screen = "640x480x32")
{
    RunOptions options;
    options.program = "brimble";
    options.script = script;
    options.screen = screen;
    return run_program(options);
}

// The mci lines of the run, in order, without their time stamps.
std::vector<std::string> mci(const RunResult& run)
{
    return run.events_starting("mci ");
}

// The index of the first event at or after `from` that starts with `prefix`, or -1.
int find_event(const RunResult& run, const std::string& prefix, int from = 0)
{
    auto events = run.events();
    for (size_t i = size_t(from); i < events.size(); i++) {
        if (events[i].starts_with(prefix))
            return int(i);
    }
    return -1;
}

bool is_yellow(uint32_t pixel)
{
    return pixel == 0xFFFF00;
}

struct Toy {
    const char* program;
    int x, y;
};

// The toys in the room, each a 150 x 100 button at its place.
const Toy toys[] = {
    { "quibbet.exe", 0, 330 },  { "numbolo.exe", 215, 160 }, { "puzzles.exe", 160, 350 },
    { "daubery.exe", 485, 190 }, { "plinkety.exe", 390, 295 },
};

}

TEST(Launcher, WindowIsCentredWithTruncatingDivisionAndNeverClamped)
{
    struct Case {
        const char* screen;
        const char* window;
    };
    const Case cases[] = {
        { "640x480x32", "window \"WOWINST\" \"BRIMBLE\" 0 0 640 480" },
        { "800x600x32", "window \"WOWINST\" \"BRIMBLE\" 80 60 640 480" },
        { "801x601x32", "window \"WOWINST\" \"BRIMBLE\" 80 60 640 480" },
        { "600x400x32", "window \"WOWINST\" \"BRIMBLE\" -20 -40 640 480" },
        { "639x479x32", "window \"WOWINST\" \"BRIMBLE\" 0 0 640 480" },
    };
    for (const Case& c : cases) {
        RunResult run = run_launcher("", c.screen);
        EXPECT_TRUE(run.has_event(c.window)) << c.screen << "\n" << run.describe();
    }
}

TEST(Launcher, StartsItsSongAtCreation)
{
    RunResult run = run_launcher("");
    auto lines = mci(run);
    ASSERT_GE(lines.size(), 3u) << run.describe();
    EXPECT_TRUE(lines[0].starts_with("mci open \"brimble.mid\" -> ")) << run.describe();
    EXPECT_TRUE(lines[1].starts_with("mci status ")) << run.describe();
    EXPECT_TRUE(lines[2].starts_with("mci play ")) << run.describe();
    EXPECT_FALSE(run.has_event("quit 0")) << "the launcher ended by itself\n" << run.describe();
}

TEST(Launcher, EachToyStopsTheSongStartsItsActivityAndEndsTheLauncher)
{
    for (const Toy& toy : toys) {
        RunResult run = run_launcher("click " + std::to_string(toy.x + 75) + " " + std::to_string(toy.y + 50) + "\n");
        std::string exec = std::string("exec \"") + toy.program + "\" 5";
        int stop = find_event(run, "mci stop ");
        int started = find_event(run, exec);
        ASSERT_GE(started, 0) << toy.program << "\n" << run.describe();
        EXPECT_GE(stop, 0) << run.describe();
        EXPECT_LT(stop, started) << "the song must stop before the activity starts\n" << run.describe();
        EXPECT_EQ(run.events_starting("exec ").size(), 1u) << run.describe();
        EXPECT_GE(find_event(run, "quit 0", started), 0) << run.describe();
        // Once an activity is chosen the song is never opened again, not even by the late notification.
        EXPECT_LT(find_event(run, "mci open ", started), 0) << run.describe();
    }
}

TEST(Launcher, LightSwitchAndCloseEndTheSuiteWithoutStartingAnything)
{
    const char* scripts[] = {
        "click 517 75\n",
        "sysmenu 61536\n",
        "key f4 alt\n",
    };
    for (const char* script : scripts) {
        RunResult run = run_launcher(script);
        EXPECT_TRUE(run.has_event("quit 0")) << script << run.describe();
        EXPECT_TRUE(run.events_starting("exec ").empty()) << script << run.describe();
        EXPECT_GE(find_event(run, "mci stop "), 0) << script << run.describe();
    }
}

TEST(Launcher, PressAndDragOffAToyLeavesTheFrameOnAndStartsNothing)
{
    RunResult run = run_launcher("down 290 210\nmove 10 10\nshot dragged.png\nup 10 10\nshot released.png\n");
    EXPECT_TRUE(run.events_starting("exec ").empty()) << run.describe();
    EXPECT_FALSE(run.has_event("quit 0")) << run.describe();
    for (const char* name : { "dragged.png", "released.png" }) {
        auto shot = read_png(run.path(name));
        ASSERT_TRUE(shot) << name << "\n" << run.describe();
        // The numbolo toy at (215, 160), 150 x 100: a 2-pixel yellow frame inside its rectangle.
        EXPECT_TRUE(is_yellow(shot->pixel(215, 210))) << name;
        EXPECT_TRUE(is_yellow(shot->pixel(216, 210))) << name;
        EXPECT_TRUE(is_yellow(shot->pixel(290, 160))) << name;
        EXPECT_TRUE(is_yellow(shot->pixel(364, 210))) << name;
        EXPECT_TRUE(is_yellow(shot->pixel(290, 259))) << name;
        EXPECT_FALSE(is_yellow(shot->pixel(217, 210)) && is_yellow(shot->pixel(290, 162))) << name;
    }
}

TEST(Launcher, PressedLightSwitchStaysPressedOffItAndARepaintRestoresIt)
{
    RunResult run = run_launcher("shot before.png\ndown 517 75\nmove 300 10\nshot dragged.png\nup 300 10\n"
                                 "minimize\nrestore\nshot repainted.png\n");
    EXPECT_TRUE(run.events_starting("exec ").empty()) << run.describe();
    EXPECT_FALSE(run.has_event("quit 0")) << run.describe();
    auto before = read_png(run.path("before.png"));
    auto dragged = read_png(run.path("dragged.png"));
    auto repainted = read_png(run.path("repainted.png"));
    ASSERT_TRUE(before && dragged && repainted) << run.describe();
    Image switch_before = before->cropped(493, 44, 49, 63);
    EXPECT_NE(dragged->cropped(493, 44, 49, 63), switch_before) << "the switch should look pressed";
    EXPECT_EQ(dragged->cropped(0, 0, 490, 455), before->cropped(0, 0, 490, 455)) << "the room must stay intact";
    EXPECT_EQ(*repainted, *before);
}

TEST(Launcher, AboutBoxPausesTheSongAndClosingItRestartsIt)
{
    RunResult run = run_launcher("sysmenu 120\ndlg 1\n");
    int box = find_event(run, "msgbox \"About Brimble\" \"    Brimble Version 4.0\\n\\n\\n    ");
    ASSERT_GE(box, 0) << run.describe();
    EXPECT_GE(find_event(run, "msgbox \"About Brimble\""), 0);
    int stop = find_event(run, "mci stop ");
    int closed = find_event(run, "mci close ");
    EXPECT_GE(stop, 0) << run.describe();
    EXPECT_LT(stop, closed) << run.describe();
    int ended = find_event(run, "msgbox-end", box);
    ASSERT_GE(ended, 0) << run.describe();
    EXPECT_GE(find_event(run, "mci open \"brimble.mid\"", ended), 0) << "the song should restart\n" << run.describe();
    auto events = run.events();
    EXPECT_TRUE(events[size_t(box)].ends_with(" 0")) << "MB_OK: " << events[size_t(box)];
}

TEST(Launcher, MinimiseStopsTheSongAndRestoreStartsItAgain)
{
    RunResult run = run_launcher("minimize\nwait 100\nrestore\n");
    auto opens = run.events_starting("mci open \"brimble.mid\"");
    EXPECT_EQ(opens.size(), 2u) << run.describe();
    int stop = find_event(run, "mci stop ");
    ASSERT_GE(stop, 0) << run.describe();
    EXPECT_GE(find_event(run, "mci open ", stop), 0) << run.describe();
}

TEST(Launcher, TheEndOfTheSongStartsItAgain)
{
    // Longer than any song of the suite, so the song ends and loops at least once.
    RunResult run = run_launcher("wait 900000\n");
    int notified = find_event(run, "mci notify ");
    ASSERT_GE(notified, 0) << run.describe();
    EXPECT_TRUE(run.events()[size_t(notified)].ends_with(" successful")) << run.describe();
    int closed = find_event(run, "mci close ", notified);
    int reopened = find_event(run, "mci open \"brimble.mid\"", notified);
    EXPECT_GE(closed, 0) << run.describe();
    EXPECT_GT(reopened, closed) << run.describe();
}

TEST(Launcher, TrueColourPicturesFromSixteenBitsOn)
{
    // Bitmaps 1 and 2 are the same room in 16 colours and in 24 bits: a 16-bit screen shows
    // the 24-bit one, which is much closer to what a 32-bit screen shows than the 16-colour one.
    auto shot_at = [](const char* screen) {
        RunResult run = run_launcher("shot room.png\n", screen);
        auto shot = read_png(run.path("room.png"));
        EXPECT_TRUE(shot) << run.describe();
        return shot.value_or(Image {});
    };
    Image deep = shot_at("640x480x32");
    Image high = shot_at("640x480x16");
    Image palette = shot_at("640x480x8");
    ASSERT_EQ(deep.pixels.size(), high.pixels.size());
    ASSERT_EQ(deep.pixels.size(), palette.pixels.size());
    auto distance = [](const Image& a, const Image& b) {
        uint64_t sum = 0;
        for (size_t i = 0; i < a.pixels.size(); i++) {
            for (int shift : { 0, 8, 16 }) {
                int d = int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF);
                sum += uint64_t(d < 0 ? -d : d);
            }
        }
        return sum;
    };
    EXPECT_LT(distance(deep, high), distance(deep, palette));
}
