// Settings from the environment: the values, the defaults, and what a malformed value gets.
#include "core/settings.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace core;

namespace {

const char* const all_variables[] = { "BRIMBLE_BACKEND", "BRIMBLE_SCREEN", "BRIMBLE_SCALE", "BRIMBLE_SCRIPT",
    "BRIMBLE_LOG", "BRIMBLE_TICK0", "BRIMBLE_DIR", "BRIMBLE_EXEC", "BRIMBLE_AUDIO_OUT", "BRIMBLE_SOUNDFONT",
    "BRIMBLE_SHOW", "BRIMBLE_MIDI", "BRIMBLE_FAULT", "BRIMBLE_FULLSCREEN", "DISPLAY", "WAYLAND_DISPLAY",
    "XDG_DATA_HOME" };

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : all_variables)
            unsetenv(name);
        // The machine's own settings files stay out of these tests.
        setenv("BRIMBLE_CONF", "none", 1);
    }
    void TearDown() override
    {
        SetUp();
        unsetenv("BRIMBLE_CONF");
    }

    // Reads the settings and what they said on stderr.
    std::string init(const char* argv0 = "/opt/suite/daubery")
    {
        ::testing::internal::CaptureStderr();
        init_settings(argv0);
        return ::testing::internal::GetCapturedStderr();
    }
};

}

TEST_F(SettingsTest, DefaultsWithoutADisplay)
{
    EXPECT_EQ(init(), "");
    const Settings& s = settings();
    EXPECT_EQ(s.backend, BackendKind::Headless);
    EXPECT_EQ(s.screen_width, 640);
    EXPECT_EQ(s.screen_height, 480);
    EXPECT_EQ(s.screen_bits, 32);
    EXPECT_FALSE(s.screen_given);
    EXPECT_EQ(s.scale, 0);
    EXPECT_EQ(s.tick0, 0u);
    EXPECT_EQ(s.exec, ExecMode::Log);
    EXPECT_EQ(s.show_command, 1);
    EXPECT_EQ(s.program_name, "daubery");
    EXPECT_TRUE(s.script_path.empty());
    EXPECT_TRUE(s.log_path.empty());
    EXPECT_TRUE(s.midi_device);
    // The folder of the running program: this test's own.
    EXPECT_FALSE(s.suite_dir.empty());
    EXPECT_EQ(s.suite_dir.front(), '/');
    EXPECT_NE(s.suite_dir.back(), '/');
}

TEST_F(SettingsTest, ValuesAreRead)
{
    setenv("BRIMBLE_BACKEND", "headless", 1);
    setenv("BRIMBLE_SCREEN", "800x600x8", 1);
    setenv("BRIMBLE_SCALE", "3", 1);
    setenv("BRIMBLE_SCRIPT", "s.txt", 1);
    setenv("BRIMBLE_LOG", "/tmp/l.log", 1);
    setenv("BRIMBLE_TICK0", "4294967295", 1);
    setenv("BRIMBLE_DIR", "/srv/suite//", 1);
    setenv("BRIMBLE_EXEC", "run", 1);
    setenv("BRIMBLE_AUDIO_OUT", "o.wav", 1);
    setenv("BRIMBLE_SOUNDFONT", "/usr/share/sounds/sf2/x.sf2", 1);
    setenv("BRIMBLE_SHOW", "5", 1);
    setenv("BRIMBLE_MIDI", "none", 1);
    EXPECT_EQ(init("brimble.exe"), "");
    const Settings& s = settings();
    EXPECT_EQ(s.screen_width, 800);
    EXPECT_EQ(s.screen_height, 600);
    EXPECT_EQ(s.screen_bits, 8);
    EXPECT_TRUE(s.screen_given);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.script_path, "s.txt");
    EXPECT_EQ(s.log_path, "/tmp/l.log");
    EXPECT_EQ(s.tick0, 4294967295u);
    EXPECT_EQ(s.suite_dir, "/srv/suite");
    EXPECT_EQ(s.exec, ExecMode::Run);
    EXPECT_EQ(s.audio_out, "o.wav");
    EXPECT_EQ(s.soundfont, "/usr/share/sounds/sf2/x.sf2");
    EXPECT_EQ(s.show_command, 5);
    EXPECT_FALSE(s.midi_device);
    EXPECT_EQ(s.program_name, "brimble");
}

TEST_F(SettingsTest, MalformedValuesAreNamedAndGetTheDefault)
{
    struct Case {
        const char* name;
        const char* value;
    } cases[] = {
        { "BRIMBLE_BACKEND", "x11" },
        { "BRIMBLE_SCREEN", "640x480" },
        { "BRIMBLE_SCREEN", "640x480x12" },
        { "BRIMBLE_SCREEN", "0x480x32" },
        { "BRIMBLE_SCREEN", "640 x480x32" },
        { "BRIMBLE_SCREEN", "99999x480x32" },
        { "BRIMBLE_SCALE", "0" },
        { "BRIMBLE_SCALE", "2.5" },
        { "BRIMBLE_TICK0", "-1" },
        { "BRIMBLE_TICK0", "4294967296" },
        { "BRIMBLE_TICK0", "12ab" },
        { "BRIMBLE_EXEC", "maybe" },
        { "BRIMBLE_SHOW", "hidden" },
        { "BRIMBLE_MIDI", "off" },
        { "BRIMBLE_FULLSCREEN", "yes" },
        { "BRIMBLE_FAULT", "kill-at-change:0" },
        { "BRIMBLE_FAULT", "disk-full-after:-1" },
        { "BRIMBLE_FAULT", "disk-full" },
    };
    for (auto& c : cases) {
        SetUp();
        setenv(c.name, c.value, 1);
        std::string said = init();
        EXPECT_NE(said.find(c.name), std::string::npos) << c.name << "=" << c.value << ": " << said;
        EXPECT_NE(said.find("default"), std::string::npos) << said;
        const Settings& s = settings();
        EXPECT_EQ(s.backend, BackendKind::Headless);
        EXPECT_EQ(s.screen_width, 640);
        EXPECT_EQ(s.screen_bits, 32);
        EXPECT_FALSE(s.screen_given);
        EXPECT_EQ(s.scale, 0);
        EXPECT_EQ(s.tick0, 0u);
        EXPECT_EQ(s.exec, ExecMode::Log);
        EXPECT_EQ(s.show_command, 1);
        EXPECT_EQ(s.fault_kill_at_change, 0);
        EXPECT_EQ(s.fault_disk_full_after, -1);
        EXPECT_FALSE(s.fullscreen);
    }
}

TEST_F(SettingsTest, DataFolderIsTheGivenFolderElseTheUsersDataFolder)
{
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    struct Case {
        const char* dir;
        const char* xdg;
        const char* home;
        const char* data_dir;
    } cases[] = {
        { "/srv/suite", "/x/data", "/home/kid", "/srv/suite" },
        { nullptr, "/x/data/", "/home/kid", "/x/data/brimble" },
        { nullptr, "relative/data", "/home/kid", "/home/kid/.local/share/brimble" },
        { nullptr, nullptr, "/home/kid/", "/home/kid/.local/share/brimble" },
    };
    for (auto& c : cases) {
        SetUp();
        if (c.dir)
            setenv("BRIMBLE_DIR", c.dir, 1);
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        setenv("HOME", c.home, 1);
        EXPECT_EQ(init(), "");
        EXPECT_EQ(settings().data_dir, c.data_dir) << (c.xdg ? c.xdg : "(no XDG_DATA_HOME)");
    }
    setenv("HOME", home.c_str(), 1);
}

TEST_F(SettingsTest, FaultsAreRead)
{
    setenv("BRIMBLE_FAULT", "kill-at-change:3", 1);
    EXPECT_EQ(init(), "");
    EXPECT_EQ(settings().fault_kill_at_change, 3);
    EXPECT_EQ(settings().fault_disk_full_after, -1);
    setenv("BRIMBLE_FAULT", "disk-full-after:0", 1);
    EXPECT_EQ(init(), "");
    EXPECT_EQ(settings().fault_kill_at_change, 0);
    EXPECT_EQ(settings().fault_disk_full_after, 0);
}

TEST_F(SettingsTest, ExecFollowsTheBackendUnlessGiven)
{
    // The backend is given, or settled when it is chosen (sdl where a display is reachable).
    struct Case {
        const char* backend; // BRIMBLE_BACKEND, or nullptr
        const char* exec;    // BRIMBLE_EXEC, or nullptr
        BackendKind settled; // what the choice of the backend settles without BRIMBLE_BACKEND
        ExecMode expected;
    } cases[] = {
        { "sdl", nullptr, BackendKind::Sdl, ExecMode::Run },
        { "headless", nullptr, BackendKind::Headless, ExecMode::Log },
        { "sdl", "log", BackendKind::Sdl, ExecMode::Log },
        { nullptr, nullptr, BackendKind::Sdl, ExecMode::Run },
        { nullptr, nullptr, BackendKind::Headless, ExecMode::Log },
        { nullptr, "run", BackendKind::Headless, ExecMode::Run },
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.backend)
            setenv("BRIMBLE_BACKEND", c.backend, 1);
        if (c.exec)
            setenv("BRIMBLE_EXEC", c.exec, 1);
        init();
        EXPECT_EQ(settings().backend_given, c.backend != nullptr);
        if (!c.backend)
            settle_backend(c.settled);
        EXPECT_EQ(settings().backend, c.settled) << (c.backend ? c.backend : "-") << " " << (c.exec ? c.exec : "-");
        EXPECT_EQ(settings().exec, c.expected) << (c.backend ? c.backend : "-") << " " << (c.exec ? c.exec : "-");
    }
}

TEST_F(SettingsTest, TheParentsFileSetsWhatTheEnvironmentLeavesOpen)
{
    std::string file = std::filesystem::temp_directory_path() / ("brimble-settings-" + std::to_string(getpid()) + ".conf");
    std::ofstream(file) << "fullscreen = yes\nzoom = 3\nmusic = off\nvolume = 25\nprinting = yes\npages = /srv/pages\n";
    setenv("BRIMBLE_CONF", file.c_str(), 1);
    EXPECT_EQ(init(), "");
    const Settings& s = settings();
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.music_at_start, false);
    EXPECT_EQ(s.volume, 25);
    EXPECT_EQ(s.printing_allowed, true);
    EXPECT_EQ(s.data_dir, "/srv/pages");

    // A run's own variables win over the file; the pages folder wins over BRIMBLE_DIR's data
    // folder but not over its suite folder.
    setenv("BRIMBLE_FULLSCREEN", "0", 1);
    setenv("BRIMBLE_SCALE", "1", 1);
    setenv("BRIMBLE_DIR", "/srv/suite", 1);
    EXPECT_EQ(init(), "");
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.scale, 1);
    EXPECT_EQ(s.suite_dir, "/srv/suite");
    EXPECT_EQ(s.data_dir, "/srv/pages");

    // Without the file every setting has its default, and the switches of the programs are unset.
    setenv("BRIMBLE_CONF", (file + ".missing").c_str(), 1);
    unsetenv("BRIMBLE_FULLSCREEN");
    unsetenv("BRIMBLE_SCALE");
    EXPECT_EQ(init(), "");
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.scale, 0);
    EXPECT_EQ(s.volume, 100);
    EXPECT_FALSE(s.music_at_start);
    EXPECT_FALSE(s.printing_allowed);
    EXPECT_EQ(s.data_dir, "/srv/suite");
    std::filesystem::remove(file);
}
