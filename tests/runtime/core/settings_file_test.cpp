// The parent's settings file: its lines, its keys and values, what a wrong line gets, and which
// files are read.
#include "core/settings_file.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace core;

namespace {

struct Read {
    ParentSettings settings;
    std::string said;
};

Read read_text(const std::string& text, const std::string& home = "/home/kid")
{
    Read result;
    ::testing::internal::CaptureStderr();
    read_settings_text(text, "brimble.conf", home, result.settings);
    result.said = ::testing::internal::GetCapturedStderr();
    return result;
}

}

TEST(SettingsFileTest, EveryKeyIsRead)
{
    Read r = read_text("# a parent's file\n"
                       "fullscreen = yes\n"
                       "  ZOOM=3  \r\n"
                       "\n"
                       "; an old habit\n"
                       "music = off\n"
                       "volume = 40%\n"
                       "printing = on\n"
                       "pages = \"~/My Pictures/\"\n");
    EXPECT_EQ(r.said, "");
    EXPECT_EQ(r.settings.fullscreen, true);
    EXPECT_EQ(r.settings.zoom, 3);
    EXPECT_EQ(r.settings.music, false);
    EXPECT_EQ(r.settings.volume, 40);
    EXPECT_EQ(r.settings.printing, true);
    EXPECT_EQ(r.settings.pages, "/home/kid/My Pictures");
}

TEST(SettingsFileTest, ValuesOfEachKind)
{
    struct Case {
        const char* line;
        ParentSettings expected;
    } cases[] = {
        { "fullscreen = No", { .fullscreen = false } },
        { "fullscreen = TRUE", { .fullscreen = true } },
        { "fullscreen = 1", { .fullscreen = true } },
        { "zoom = auto", { .zoom = 0 } },
        { "zoom = 16", { .zoom = 16 } },
        { "music = 0", { .music = false } },
        { "volume = 0", { .volume = 0 } },
        { "volume = 100", { .volume = 100 } },
        { "printing = no", { .printing = false } },
        { "pages = /srv/pages//", { .pages = "/srv/pages" } },
        { "pages = ~", { .pages = "/home/kid" } },
        { "pages = /", { .pages = "/" } },
    };
    for (const Case& c : cases) {
        Read r = read_text(c.line);
        EXPECT_EQ(r.said, "") << c.line;
        EXPECT_EQ(r.settings.fullscreen, c.expected.fullscreen) << c.line;
        EXPECT_EQ(r.settings.zoom, c.expected.zoom) << c.line;
        EXPECT_EQ(r.settings.music, c.expected.music) << c.line;
        EXPECT_EQ(r.settings.volume, c.expected.volume) << c.line;
        EXPECT_EQ(r.settings.printing, c.expected.printing) << c.line;
        EXPECT_EQ(r.settings.pages, c.expected.pages) << c.line;
    }
}

TEST(SettingsFileTest, AWrongLineIsNamedAndLeftOut)
{
    struct Case {
        const char* line;
        const char* named; // what the warning must say
    } cases[] = {
        { "fullscreen = sometimes", "fullscreen = \"sometimes\" is not yes or no" },
        { "fullscreen =", "fullscreen = \"\" is not yes or no" },
        { "zoom = 0", "zoom = \"0\" is not auto or a zoom from 1 to 16" },
        { "zoom = 17", "is not auto or a zoom" },
        { "zoom = 2.5", "is not auto or a zoom" },
        { "music = loud", "music = \"loud\" is not on or off" },
        { "volume = 101", "volume = \"101\" is not a volume from 0 to 100" },
        { "volume = -5", "is not a volume" },
        { "volume = 50 # quieter", "is not a volume" },
        { "printing = please", "is not yes or no" },
        { "pages = Pictures/kid", "pages = \"Pictures/kid\" is not a folder starting with / or ~/" },
        { "pages = ~kid/pages", "is not a folder" },
        { "colour = blue", "\"colour\" is no setting of Brimble" },
        { "[brimble]", "\"[brimble]\" is not a setting (key = value)" },
        { "fullscreen", "is not a setting" },
    };
    for (const Case& c : cases) {
        // The good line after the bad one is still read.
        Read r = read_text(std::string("volume = 30\n") + c.line + "\nprinting = yes\n");
        EXPECT_TRUE(r.said.starts_with("brimble: brimble.conf:2: ")) << c.line << ": " << r.said;
        EXPECT_NE(r.said.find(c.named), std::string::npos) << c.line << ": " << r.said;
        EXPECT_TRUE(r.said.ends_with("; ignored\n")) << r.said;
        EXPECT_EQ(std::count(r.said.begin(), r.said.end(), '\n'), 1) << r.said;
        EXPECT_EQ(r.settings.printing, true) << c.line;
        ParentSettings& s = r.settings;
        EXPECT_FALSE(s.fullscreen || s.zoom || s.music || s.pages) << c.line;
        EXPECT_EQ(s.volume, 30) << c.line;
    }
    // The home folder must be known for "~".
    Read no_home = read_text("pages = ~/pages", "");
    EXPECT_NE(no_home.said.find("is not a folder"), std::string::npos) << no_home.said;
    EXPECT_FALSE(no_home.settings.pages);
}

TEST(SettingsFileTest, ALaterLineOrFileWins)
{
    Read r = read_text("volume = 10\nvolume = 20\n");
    EXPECT_EQ(r.settings.volume, 20);
    // A wrong value keeps what an earlier line set.
    r = read_text("zoom = 2\nzoom = huge\n");
    EXPECT_EQ(r.settings.zoom, 2);
}

class SettingsFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "BRIMBLE_CONF", "XDG_CONFIG_HOME", "HOME" }) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        char pattern[] = "/tmp/settings-file-XXXXXX";
        m_folder = mkdtemp(pattern);
    }
    void TearDown() override
    {
        for (auto& [name, value] : m_saved) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
        std::filesystem::remove_all(m_folder);
    }
    std::string write(const std::string& name, const std::string& text)
    {
        std::string path = m_folder + "/" + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
        return path;
    }
    Read read_files()
    {
        Read result;
        ::testing::internal::CaptureStderr();
        result.settings = read_settings_files();
        result.said = ::testing::internal::GetCapturedStderr();
        return result;
    }

    std::string m_folder;
    std::vector<std::pair<const char*, std::optional<std::string>>> m_saved;
};

TEST_F(SettingsFilesTest, TheSystemFileThenTheUsersFile)
{
    struct Case {
        const char* xdg;
        const char* home;
        std::vector<std::string> paths;
    } cases[] = {
        { "/cfg", "/home/kid", { "/etc/brimble.conf", "/cfg/brimble/brimble.conf" } },
        { "/cfg//", nullptr, { "/etc/brimble.conf", "/cfg/brimble/brimble.conf" } },
        { nullptr, "/home/kid", { "/etc/brimble.conf", "/home/kid/.config/brimble/brimble.conf" } },
        // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules say.
        { "cfg", "/home/kid", { "/etc/brimble.conf", "/home/kid/.config/brimble/brimble.conf" } },
        { nullptr, nullptr, { "/etc/brimble.conf" } },
    };
    for (const Case& c : cases) {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("HOME");
        if (c.xdg)
            setenv("XDG_CONFIG_HOME", c.xdg, 1);
        if (c.home)
            setenv("HOME", c.home, 1);
        EXPECT_EQ(settings_file_paths(), c.paths) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    setenv("BRIMBLE_CONF", "/a.conf::/b.conf", 1);
    EXPECT_EQ(settings_file_paths(), (std::vector<std::string> { "/a.conf", "/b.conf" }));
    setenv("BRIMBLE_CONF", "none", 1);
    EXPECT_TRUE(settings_file_paths().empty());
}

TEST_F(SettingsFilesTest, FilesAreReadInOrderAndAMissingOneIsNoError)
{
    std::string system = write("etc/brimble.conf", "music = off\nvolume = 50\n");
    std::string user = write("config/brimble/brimble.conf", "volume = 70\npages = ~/pages\n");
    setenv("HOME", "/home/kid", 1);
    setenv("BRIMBLE_CONF", (system + ":" + m_folder + "/missing.conf:" + user).c_str(), 1);
    Read r = read_files();
    EXPECT_EQ(r.said, "");
    EXPECT_EQ(r.settings.music, false);
    EXPECT_EQ(r.settings.volume, 70);
    EXPECT_EQ(r.settings.pages, "/home/kid/pages");

    // A wrong line names its file.
    write("config/brimble/brimble.conf", "volume = 70\nzoom = big\n");
    r = read_files();
    EXPECT_NE(r.said.find(user + ":2: zoom"), std::string::npos) << r.said;
    EXPECT_EQ(r.settings.volume, 70);
}

TEST_F(SettingsFilesTest, AFileThatCannotBeReadIsNamed)
{
    std::string folder = m_folder + "/a-folder.conf";
    std::filesystem::create_directories(folder);
    std::string good = write("good.conf", "music = off\n");
    setenv("BRIMBLE_CONF", (folder + ":" + good).c_str(), 1);
    Read r = read_files();
    EXPECT_NE(r.said.find(folder + " cannot be read; its settings are ignored"), std::string::npos) << r.said;
    EXPECT_EQ(r.settings.music, false);
}
