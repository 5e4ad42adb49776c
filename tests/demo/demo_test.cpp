// The demo program run whole: headless under a script, and in a real window under Xvfb with the
// same steps, where the window must show exactly the pixels of the headless pictures.
#include "png_image.h"
#include "scenario.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace brimble::test;

namespace {

// One note of middle C, a quarter long: a format 0 file of one track.
std::string small_song()
{
    const unsigned char bytes[] = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
        'M', 'T', 'r', 'k', 0, 0, 0, 12,
        0x00, 0x90, 60, 80,
        0x60, 0x80, 60, 0,
        0x00, 0xff, 0x2f, 0x00,
    };
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Client coordinates of a point on the owner-drawn button.
constexpr int button_x = 30;
constexpr int button_y = 370;

const std::string pressed_steps = "down " + std::to_string(button_x) + " " + std::to_string(button_y) + "\nwait 1000\n";

uint32_t teal = 0x008080;
uint32_t yellow = 0xffff00;
uint32_t navy = 0x000080;
uint32_t grey = 0xc0c0c0;

bool have(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

}

TEST(Demo, AScriptLineTheRuntimeCannotPlayFailsTheRunAndTheTest)
{
    RunOptions options;
    options.program = "demo";
    options.script = "wait 100\nclik 30 370\nwait 100\n";
    RunResult run;
    EXPECT_NONFATAL_FAILURE(run = run_program(options), "script.txt:2: unknown step \"clik\"");
    EXPECT_EQ(run.exit_code, 2) << run.describe();
    EXPECT_TRUE(run.log.empty()) << "the program never started\n" << run.describe();
}

TEST(Demo, RunsHeadlessUnderAScript)
{
    RunOptions options;
    options.program = "demo";
    options.files = { { "demo.mid", small_song() } };
    options.script = "wait 1000\nshot idle.png\nsysmenu 200\ndlg 1\n" + pressed_steps + "shot pressed.png\n"
        + "up " + std::to_string(button_x) + " " + std::to_string(button_y) + "\nwait 100\n";
    RunResult run = run_program(options);
    ASSERT_EQ(run.exit_code, 0) << run.describe();
    ASSERT_FALSE(run.log.empty());
    EXPECT_EQ(run.log.front(), "0 start demo screen=640x480x32");
    EXPECT_EQ(run.log.back(), "2100 end");
    EXPECT_EQ(run.events_starting("window \"DemoWindow\" \"Demo\"").size(), 1u) << run.describe();
    EXPECT_EQ(run.events_starting("msgbox \"About Demo\"").size(), 1u) << run.describe();
    EXPECT_TRUE(run.has_event("msgbox-end 1")) << run.describe();
    EXPECT_FALSE(run.events_starting("mci open \"demo.mid\"").empty()) << run.describe();

    auto idle = read_png(run.path("idle.png"));
    ASSERT_TRUE(idle) << run.describe();
    EXPECT_EQ(idle->pixel(10, 10), teal);
    EXPECT_EQ(idle->pixel(120, 100), yellow); // inside the rectangle
    EXPECT_EQ(idle->pixel(580, 60), yellow);  // the mark of the timer
    EXPECT_EQ(idle->pixel(button_x, button_y), grey);
    auto pressed = read_png(run.path("pressed.png"));
    ASSERT_TRUE(pressed);
    EXPECT_EQ(pressed->pixel(button_x, button_y), navy);
}

TEST(Demo, ARealWindowShowsTheSamePixels)
{
    if (!have("xvfb-run") || !have("import"))
        GTEST_SKIP() << "skipped: no Xvfb (xvfb-run and ImageMagick's import are needed)";

    RunOptions options;
    options.program = "demo";
    options.files = { { "demo.mid", small_song() } };
    options.script = pressed_steps + "shot client.png\nshotscreen screen.png\n";
    RunResult headless = run_program(options);
    ASSERT_EQ(headless.exit_code, 0) << headless.describe();
    auto client = read_png(headless.path("client.png"));
    auto screen = read_png(headless.path("screen.png"));
    ASSERT_TRUE(client && screen) << headless.describe();

    // The same steps in real time; the picture is taken from the X server once the frame is shown.
    std::string folder = headless.path();
    {
        std::ofstream script(folder + "/sdl-script.txt");
        script << pressed_steps << "shotscreen ready.png\nwait 20000\n";
    }
    std::string command = "cd '" + folder + "' && xvfb-run -a -s '-screen 0 640x480x24' sh -c '"
        + "BRIMBLE_BACKEND=sdl BRIMBLE_SCALE=1 BRIMBLE_CONF=none BRIMBLE_SCRIPT=sdl-script.txt BRIMBLE_DIR=. BRIMBLE_LOG=sdl.log "
        + "SDL_AUDIODRIVER=dummy ./demo 2>sdl-stderr.txt & pid=$!; "
        + "for i in $(seq 200); do [ -f ready.png ] && break; sleep 0.1; done; sleep 0.5; "
        + "import -window root xvfb.png; kill $pid; wait $pid' >xvfb-out.txt 2>&1";
    std::system(command.c_str());
    auto shown = read_png(folder + "/xvfb.png");
    ASSERT_TRUE(shown) << "no picture from Xvfb; see " << folder;
    ASSERT_TRUE(std::filesystem::exists(folder + "/ready.png"));
    ASSERT_EQ(shown->width, screen->width);
    ASSERT_EQ(shown->height, screen->height);

    // The window fills the screen, so the whole pictures match, and the client area lies where
    // the headless run's client picture is found in its screen picture.
    EXPECT_TRUE(*shown == *screen) << "the Xvfb window differs from the headless screen";
    bool found = false;
    for (int y = 0; y < 64 && !found; ++y)
        for (int x = 0; x < 16 && !found; ++x)
            found = screen->cropped(x, y, client->width, client->height) == *client
                && shown->cropped(x, y, client->width, client->height) == *client;
    EXPECT_TRUE(found) << "the client area of the Xvfb window differs from the headless shot";
}
