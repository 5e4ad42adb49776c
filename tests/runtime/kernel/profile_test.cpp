// The profile functions: a table of initialisation texts and lookups, lists, buffers and writing.
#include "kernel_fixture.h"
#include "core/settings.h"
#include <windows.h>

using namespace kernel_test;

namespace {

class ProfileTest : public KernelTest { };

const char* sample = "; a comment\r\n"
                     "[LIBRARIES]\r\n"
                     "NUMLIB=2\r\n"
                     "LIB0 = abmp.dll  \r\n"
                     "lib1=\"  fbmp.dll \"\r\n"
                     "EMPTY=\r\n"
                     "HEX=0x1F\r\n"
                     "BIG=256\r\n"
                     "NEG=-3\r\n"
                     "TAIL=55zz\r\n"
                     "WORD=abc\r\n"
                     "\r\n"
                     "  [ Other ]\r\n"
                     "LIB0=other.dll\r\n";

TEST_F(ProfileTest, StringLookups)
{
    write_text(in_suite("quibbet.ini"), sample);
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        { "LIBRARIES", "LIB0", "abmp.dll" },
        { "libraries", "lib0", "abmp.dll" },
        { "LIBRARIES", "LIB1", "  fbmp.dll " }, // quotes keep the blanks inside
        { "LIBRARIES", "EMPTY", "" },
        { "LIBRARIES", "LIB9", "dflt" },
        { "Other", "LIB0", "other.dll" },
        { "NoSection", "LIB0", "dflt" },
        { "LIBRARIES", "; a comment", "dflt" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        char buffer[32] = "garbage";
        DWORD n = GetPrivateProfileStringA(c.section, c.key, "dflt", buffer, sizeof buffer, "quibbet.INI");
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_EQ(n, std::string(c.expected).size());
    }
}

TEST_F(ProfileTest, IntegerLookups)
{
    write_text(in_suite("quibbet.ini"), sample);
    std::string full = in_suite("quibbet.INI"); // a full path: found without regard to case too
    struct Case {
        const char* key;
        UINT expected;
    };
    const Case cases[] = {
        { "NUMLIB", 2 }, { "HEX", 0x1F }, { "BIG", 256 }, { "NEG", UINT(-3) }, { "TAIL", 55 },
        { "WORD", 0 }, { "EMPTY", 7 }, { "MISSING", 7 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(GetPrivateProfileIntA("LIBRARIES", c.key, 7, full.c_str()), c.expected);
    }
    EXPECT_EQ(GetPrivateProfileIntA("LIBRARIES", "NUMLIB", 9, "absent.ini"), 9u);
}

TEST_F(ProfileTest, BuffersAreAlwaysTerminated)
{
    write_text(in_suite("t.ini"), sample);
    char buffer[6];
    EXPECT_EQ(GetPrivateProfileStringA("Other", "LIB0", "", buffer, sizeof buffer, "t.ini"), 5u);
    EXPECT_EQ(std::string(buffer), "other");
    EXPECT_EQ(GetPrivateProfileStringA("Other", "none", "toolongdefault", buffer, sizeof buffer, "t.ini"), 5u);
    EXPECT_EQ(std::string(buffer), "toolo");
    EXPECT_EQ(GetPrivateProfileStringA("Other", "none", "pad   ", buffer, sizeof buffer, "t.ini"), 3u);
    EXPECT_EQ(std::string(buffer), "pad");
    EXPECT_EQ(GetPrivateProfileStringA("Other", "LIB0", "", buffer, 0, "t.ini"), 0u);
}

TEST_F(ProfileTest, ListsOfSectionsAndKeys)
{
    write_text(in_suite("t.ini"), sample);
    char buffer[64];
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buffer, sizeof buffer, "t.ini");
    // Each name is terminated, and an empty name ends the list.
    EXPECT_EQ(std::string(buffer, n + 1), std::string("LIBRARIES\0Other\0\0", 17));
    n = GetPrivateProfileStringA("other", nullptr, "", buffer, sizeof buffer, "t.ini");
    EXPECT_EQ(std::string(buffer, n + 1), std::string("LIB0\0\0", 6));
    char small[8];
    n = GetPrivateProfileStringA(nullptr, nullptr, "", small, sizeof small, "t.ini");
    EXPECT_EQ(n, 6u);
    EXPECT_EQ(small[6], '\0');
    EXPECT_EQ(small[7], '\0');
}

TEST_F(ProfileTest, WritingKeepsTheRestOfTheFile)
{
    EXPECT_TRUE(WritePrivateProfileStringA("LIBRARIES", "NUMLIB", "1", "new.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("libraries", "LIB0", "abmp.dll", "new.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Other", "X", "y", "new.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("LIBRARIES", "numlib", "3", "new.ini"));
    auto bytes = read_file(in_suite("new.ini"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[LIBRARIES]\r\nnumlib=3\r\nLIB0=abmp.dll\r\n[Other]\r\nX=y\r\n");
    EXPECT_TRUE(WritePrivateProfileStringA("LIBRARIES", "LIB0", nullptr, "new.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Other", nullptr, nullptr, "new.ini"));
    bytes = read_file(in_suite("new.ini"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "[LIBRARIES]\r\nnumlib=3\r\n");
}

TEST_F(ProfileTest, WinIniOfTheSuiteGivesTheDefaultPrinter)
{
    write_text(in_suite("win.ini"), "[windows]\ndevice=Brimble Printer,brimble,LPT1:\n");
    char buffer[80];
    EXPECT_EQ(GetProfileStringA("windows", "device", "", buffer, sizeof buffer), 29u);
    EXPECT_EQ(std::string(buffer), "Brimble Printer,brimble,LPT1:");
    EXPECT_EQ(GetProfileIntA("windows", "none", 4), 4u);
}

TEST_F(ProfileTest, TheBrimbleSectionOfWinIniIsTheParentsSettings)
{
    // What a win.ini of the suite says there does not count; a switch the settings leave alone
    // has no key, so the program's own default holds.
    write_text(in_suite("win.ini"), "[Brimble]\nMusic=1\nPrint=1\n[windows]\ndevice=P,d,LPT1:\n");
    EXPECT_EQ(GetProfileIntA("Brimble", "Music", 7), 7u);
    EXPECT_EQ(GetProfileIntA("brimble", "print", 7), 7u);

    auto& s = core::mutable_settings();
    s.music_at_start = false;
    s.printing_allowed = true;
    EXPECT_EQ(GetProfileIntA("Brimble", "Music", 1), 0u);
    EXPECT_EQ(GetProfileIntA("Brimble", "Print", 0), 1u);
    EXPECT_EQ(GetPrivateProfileIntA("BRIMBLE", "MUSIC", 1, "WIN.INI"), 0u);
    // Other sections and other files are read as they are.
    char buffer[80];
    GetProfileStringA("windows", "device", "", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), "P,d,LPT1:");
    write_text(in_suite("other.ini"), "[Brimble]\nMusic=1\n");
    EXPECT_EQ(GetPrivateProfileIntA("Brimble", "Music", 5, "other.ini"), 1u);
    DWORD n = GetProfileStringA("Brimble", nullptr, "", buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n + 1), std::string("Music\0Print\0\0", 13));
}

}
