// The parent's settings file as the programs meet it: music at start, printing allowed, the
// volume and the folder of saved pages, a wrong value and a missing file.
#include "png_image.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

using namespace brimble::test;

namespace {

namespace fs = std::filesystem;

// A run of `program` with `settings` as its parent's settings file (none: no file at all).
RunOptions with_settings(const std::string& program, const std::optional<std::string>& settings,
    const std::string& script = "")
{
    RunOptions options;
    options.program = program;
    options.script = script;
    if (settings) {
        options.files.emplace_back("brimble.conf", *settings);
        options.env.emplace_back("BRIMBLE_CONF", "brimble.conf");
    }
    return options;
}

std::optional<Image> shot(const RunResult& run, const std::string& name = "shot.png")
{
    return read_png(run.path(name));
}

struct MusicToggle {
    const char* program;
    const char* song;
    int x, y; // the music control, in client coordinates
};

const MusicToggle music_toggles[] = {
    { "numbolo", "numbolo.mid", 563, 110 },
    { "puzzles", "puzzles.mid", 575, 230 },
    { "daubery", "daubery.mid", 120, 415 },
    { "quibbet", "quibbet.mid", 570, 63 },
};

std::string click(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

}

TEST(ParentSettings, MusicOffLeavesEverySongOffUntilItsControlTurnsItOn)
{
    // The launcher has no control: its song simply does not start.
    RunResult launcher = run_program(with_settings("brimble", "music = off\n"));
    EXPECT_EQ(launcher.exit_code, 0) << launcher.describe();
    EXPECT_TRUE(launcher.events_starting("mci").empty()) << launcher.describe();
    EXPECT_EQ(launcher.stderr_text, "");

    for (const MusicToggle& t : music_toggles) {
        SCOPED_TRACE(t.program);
        // The control shows what a child who turned the music off sees, and a click starts the song.
        RunResult off = run_program(with_settings(t.program, "music = off\n",
            "shot shot.png\n" + click(t.x, t.y) + "wait 600\n"));
        RunResult turned_off = run_program(with_settings(t.program, std::nullopt,
            click(t.x, t.y) + "wait 600\nmove 5 5\nshot shot.png\n"));
        EXPECT_EQ(off.exit_code, 0) << off.describe();
        std::vector<std::string> opens = off.events_starting("mci open");
        ASSERT_EQ(opens.size(), 1u) << off.describe();
        EXPECT_EQ(opens[0], std::string("mci open \"") + t.song + "\" -> 1");
        EXPECT_LT(*off.time_of("mci open"), 1u) << "the song started before its control was clicked";
        auto off_look = shot(off), turned_off_look = shot(turned_off);
        ASSERT_TRUE(off_look && turned_off_look);
        EXPECT_TRUE(*off_look == *turned_off_look) << "the music control starts with another picture";

        // music = on is what a program does anyway.
        RunResult on = run_program(with_settings(t.program, "music = on\n"));
        RunResult plain = run_program(with_settings(t.program, std::nullopt));
        EXPECT_EQ(on.events(), plain.events());
    }
}

TEST(ParentSettings, PrintingAllowedChecksPrintFromTheStart)
{
    const std::string print = click(120, 365) + "wait 600\n";
    const std::string message = "msgbox \"Print\" \"Please go to System menu to enable printing capability.\" 0";
    // The print button prints at once; the system menu's Print then turns printing off, and the
    // button shows its message (at 3600 ms, the second click).
    RunResult run = run_program(with_settings("daubery", "printing = yes\n",
        "printdlg ok\n" + print + "wait 3000\nsysmenu 2\n" + print + "dlg 1\n"));
    EXPECT_EQ(run.exit_code, 0) << run.describe();
    EXPECT_EQ(run.events_starting("print start"), std::vector<std::string> { "print start \"Print Daubery\"" })
        << run.describe();
    EXPECT_EQ(run.events_starting("msgbox \"Print\" \"Please"), std::vector<std::string> { message }) << run.describe();
    auto shown = run.time_of("msgbox \"Print\" \"Please");
    ASSERT_TRUE(shown);
    EXPECT_GE(*shown, 3600u) << run.describe();

    // The menu shows Print checked, as after a parent checked it by hand.
    RunResult allowed = run_program(with_settings("daubery", "printing = yes\n", "key space alt\nshotscreen menu.png\n"));
    RunResult by_hand = run_program(with_settings("daubery", std::nullopt, "sysmenu 2\nkey space alt\nshotscreen menu.png\n"));
    RunResult not_allowed = run_program(with_settings("daubery", "printing = no\n", "key space alt\nshotscreen menu.png\n"));
    auto allowed_menu = shot(allowed, "menu.png"), by_hand_menu = shot(by_hand, "menu.png");
    auto not_allowed_menu = shot(not_allowed, "menu.png");
    ASSERT_TRUE(allowed_menu && by_hand_menu && not_allowed_menu);
    EXPECT_TRUE(*allowed_menu == *by_hand_menu);
    EXPECT_FALSE(*allowed_menu == *not_allowed_menu) << "the menu shows no Print checked";
    RunResult plain = run_program(with_settings("daubery", std::nullopt, print + "dlg 1\n"));
    EXPECT_EQ(plain.events_starting("msgbox \"Print\""), std::vector<std::string> { message });
}

namespace {

// The samples of a 16-bit stereo WAVE file the headless backend rendered, left and right alike.
std::vector<int16_t> samples_of(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    for (size_t i = 12; i + 8 <= bytes.size();) {
        auto u32 = [&](size_t at) {
            return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8 | uint32_t(uint8_t(bytes[at + 2])) << 16
                | uint32_t(uint8_t(bytes[at + 3])) << 24;
        };
        std::string id(bytes.begin() + long(i), bytes.begin() + long(i) + 4);
        size_t size = u32(i + 4);
        if (id == "data") {
            for (size_t k = i + 8; k + 2 <= std::min(bytes.size(), i + 8 + size); k += 2)
                samples.push_back(int16_t(uint16_t(uint8_t(bytes[k]) | uint8_t(bytes[k + 1]) << 8)));
        }
        i += 8 + size + (size & 1);
    }
    return samples;
}

std::vector<int16_t> launcher_sound(const std::optional<std::string>& settings)
{
    RunOptions options = with_settings("brimble", settings, "wait 3000\n");
    options.env.emplace_back("BRIMBLE_AUDIO_OUT", "out.wav");
    RunResult run = run_program(options);
    EXPECT_EQ(run.exit_code, 0) << run.describe();
    return samples_of(run.path("out.wav"));
}

}

TEST(ParentSettings, VolumeScalesEverythingPlayedOnTheDesktopsCurve)
{
    std::vector<int16_t> full = launcher_sound(std::nullopt);
    ASSERT_GT(full.size(), 44100u * 2);
    double loudest = 0;
    for (int16_t s : full)
        loudest = std::max(loudest, std::abs(double(s)));
    ASSERT_GT(loudest, 1000) << "the song is silent";

    struct Case {
        const char* line;
        double gain; // the cube of the fraction
    } cases[] = { { "volume = 100\n", 1.0 }, { "volume = 50\n", 0.125 }, { "volume = 80%\n", 0.512 }, { "volume = 0\n", 0.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<int16_t> heard = launcher_sound(c.line);
        ASSERT_EQ(heard.size(), full.size());
        double worst = 0;
        for (size_t i = 0; i < full.size(); ++i)
            worst = std::max(worst, std::abs(double(heard[i]) - double(full[i]) * c.gain));
        // Each sample is the full one scaled, give or take the rounding to 16 bits.
        EXPECT_LE(worst, 1.0);
    }
}

TEST(ParentSettings, PagesGoToTheFolderTheSettingsName)
{
    // The run's own folder is the suite's; the pages folder is made on the first save.
    // The black crayon draws a line, and the Exit key saves the page.
    const std::string draw = "down 200 60\nmove 220 62\nup 240 64\nclick 55 415\n";
    RunOptions options = with_settings("daubery", std::nullopt, draw);
    options.prepare = [](const std::string& folder) {
        std::ofstream(folder + "/brimble.conf") << "pages = " << folder << "/kid's pages/\n";
    };
    options.env.emplace_back("BRIMBLE_CONF", "brimble.conf");
    RunResult run = run_program(options);
    EXPECT_EQ(run.exit_code, 0) << run.describe();
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_TRUE(fs::is_regular_file(run.path("kid's pages/s0.bmp"))) << run.describe();
    EXPECT_FALSE(fs::exists(run.path("s0.bmp")));

    // The saved page is the one the next run shows.
    RunOptions again = with_settings("daubery", std::nullopt, "shot shot.png\n");
    std::string first_folder = run.path();
    again.prepare = [first_folder](const std::string& folder) {
        std::ofstream(folder + "/brimble.conf") << "pages = " << first_folder << "/kid's pages\n";
    };
    again.env.emplace_back("BRIMBLE_CONF", "brimble.conf");
    RunResult next = run_program(again);
    RunResult fresh = run_program(with_settings("daubery", std::nullopt, "shot shot.png\n"));
    auto kept = shot(next), blank = shot(fresh);
    ASSERT_TRUE(kept && blank);
    EXPECT_FALSE(*kept == *blank) << "the page saved in the pages folder was not read back";
}

TEST(ParentSettings, AWrongValueIsNamedAndTheRestStillHolds)
{
    RunResult run = run_program(with_settings("brimble", "volume = loud\nmusic = off\nzoom = 0\n"));
    EXPECT_EQ(run.exit_code, 0) << run.describe();
    EXPECT_EQ(run.stderr_text,
        "brimble: brimble.conf:1: volume = \"loud\" is not a volume from 0 to 100; ignored\n"
        "brimble: brimble.conf:3: zoom = \"0\" is not auto or a zoom from 1 to 16; ignored\n");
    EXPECT_TRUE(run.events_starting("mci").empty()) << "music = off after the wrong line was not read";
}

TEST(ParentSettings, AMissingFileChangesNothing)
{
    RunOptions missing = with_settings("brimble", std::nullopt, "click 250 200\n");
    missing.env.emplace_back("BRIMBLE_CONF", "no-such-folder/brimble.conf:brimble-too.conf");
    RunResult run = run_program(missing);
    RunResult plain = run_program(with_settings("brimble", std::nullopt, "click 250 200\n"));
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(run.events(), plain.events());
    EXPECT_TRUE(run.has_event("mci open \"brimble.mid\" -> 1"));
}
