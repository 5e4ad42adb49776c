// WinExec: the log line, the result codes, and a real start that no shell interprets.
#include "kernel_fixture.h"
#include "core/event_log.h"
#include "core/settings.h"
#include <chrono>
#include <sys/stat.h>
#include <thread>
#include <windows.h>

using namespace kernel_test;

namespace {

class ExecTest : public KernelTest {
protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        m_log = in_suite("events.log");
        core::open_event_log(m_log);
    }
    void TearDown() override
    {
        core::open_event_log("");
        KernelTest::TearDown();
    }
    void program(const std::string& name, const std::string& text = "#!/bin/sh\n", mode_t mode = 0755)
    {
        write_text(in_suite(name), text);
        ::chmod(in_suite(name).c_str(), mode);
    }
    std::string log_text() const
    {
        auto bytes = read_file(m_log);
        return std::string(bytes.begin(), bytes.end());
    }

private:
    std::string m_log;
};

TEST_F(ExecTest, LogModeChecksTheProgramAndLogsEveryCall)
{
    program("numbolo");
    program("notes.txt", "text", 0644);
    program("plain", "#!/bin/sh\n", 0644);
    struct Case {
        const char* command;
        UINT result;
    };
    const Case cases[] = {
        { "numbolo.exe", 33 },
        { "NUMBOLO.EXE", 33 },
        { "numbolo", 33 },
        { "missing.exe", ERROR_FILE_NOT_FOUND },
        { "plain.exe", ERROR_FILE_NOT_FOUND },   // not a program
        { "./numbolo.exe", ERROR_FILE_NOT_FOUND },
        { "C:\\suite\\numbolo.exe", ERROR_FILE_NOT_FOUND },
        { "numbolo.exe /x", ERROR_FILE_NOT_FOUND },
        { "numbolo.com", ERROR_FILE_NOT_FOUND },
        { "notes.txt", ERROR_FILE_NOT_FOUND },
        { "\"numbolo.exe\"", ERROR_FILE_NOT_FOUND },
        { "", ERROR_FILE_NOT_FOUND },
    };
    std::string expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(WinExec(c.command, SW_SHOW), c.result);
        expected += "0 exec " + core::quoted(c.command) + " 5\n";
    }
    EXPECT_EQ(WinExec(nullptr, 1), UINT(ERROR_FILE_NOT_FOUND));
    expected += "0 exec \"\" 1\n";
    EXPECT_EQ(log_text(), expected);
}

TEST_F(ExecTest, RunModeStartsTheFileItselfWithTheShowCode)
{
    core::mutable_settings().exec = core::ExecMode::Run;
    // The name holds a shell's command separator; started without a shell it is just a name.
    std::string out = in_suite("started.txt");
    program("odd;name", "#!/bin/sh\necho \"$BRIMBLE_SHOW\" > '" + out + "'\n");
    EXPECT_EQ(WinExec("odd;name.exe", SW_SHOW), 33u);
    std::string seen;
    for (int i = 0; i < 200 && seen.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto bytes = read_file(out);
        seen.assign(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(seen, "5\n");
    EXPECT_EQ(WinExec("absent.exe", SW_SHOW), UINT(ERROR_FILE_NOT_FOUND));
}

TEST_F(ExecTest, TheStartedProgramKeepsTheSuiteSettingsButNotTheScriptOrTheLog)
{
    core::mutable_settings().exec = core::ExecMode::Run;
    // The starter shows full screen now, whatever its own start said.
    core::mutable_settings().fullscreen = true;
    const std::pair<const char*, const char*> settings[] = {
        { "BRIMBLE_SCRIPT", "parent-script.txt" },
        { "BRIMBLE_LOG", "parent.log" },
        { "BRIMBLE_DIR", "/the/suite" },
        { "BRIMBLE_SCREEN", "800x600x8" },
        { "BRIMBLE_BACKEND", "headless" },
        { "BRIMBLE_MIDI", "none" },
        { "BRIMBLE_SOUNDFONT", "/fonts/gm.sf2" },
        { "BRIMBLE_FULLSCREEN", "0" },
    };
    for (auto& [name, value] : settings)
        ::setenv(name, value, 1);
    std::string out = in_suite("seen.txt");
    std::string text = "#!/bin/sh\n";
    for (auto& [name, value] : settings)
        text += std::string("echo \"") + name + "=${" + name + "-unset}\" >> '" + out + ".part'\n";
    text += "mv '" + out + ".part' '" + out + "'\n";
    program("child", text);
    EXPECT_EQ(WinExec("child.exe", SW_SHOW), 33u);
    for (auto& [name, value] : settings)
        ::unsetenv(name);
    std::string seen;
    for (int i = 0; i < 200 && seen.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto bytes = read_file(out);
        seen.assign(bytes.begin(), bytes.end());
    }
    EXPECT_EQ(seen, "BRIMBLE_SCRIPT=unset\nBRIMBLE_LOG=unset\nBRIMBLE_DIR=/the/suite\nBRIMBLE_SCREEN=800x600x8\n"
                    "BRIMBLE_BACKEND=headless\nBRIMBLE_MIDI=none\nBRIMBLE_SOUNDFONT=/fonts/gm.sf2\nBRIMBLE_FULLSCREEN=1\n");
    core::mutable_settings().fullscreen = false;
}

}
