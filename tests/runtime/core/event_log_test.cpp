// The event log: line format, quoting, appending, and the clock that stamps it.
#include "backend/backend.h"
#include "core/clock.h"
#include "core/event_log.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace core;

namespace {

// A backend whose clock the test sets.
class ClockOnly final : public backend::Backend {
public:
    explicit ClockOnly(uint32_t* now)
        : m_now(now)
    {
    }
    void start(backend::Host&) override { }
    uint32_t now() const override { return *m_now; }
    void wait(std::optional<uint32_t>) override { }
    void poll() override { }
    void block(uint32_t ms) override { *m_now += ms; }
    void screen_changed(const core::Rect&) override { }
    void main_window_changed() override { }
    void set_cursor(const backend::CursorImage*) override { }
    void set_icon(const backend::CursorImage*) override { }
    bool open_audio(backend::AudioSource*, int) override { return false; }
    backend::AudioTiming audio_timing() const override { return backend::AudioTiming::Clocked; }
    void lock_audio() override { }
    void unlock_audio() override { }
    [[noreturn]] void end_run(int) override { std::abort(); }

private:
    uint32_t* m_now;
};

class EventLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_path = std::filesystem::temp_directory_path() / ("event-log-" + std::to_string(getpid()) + ".log");
        std::filesystem::remove(m_path);
        backend::set_current(std::make_unique<ClockOnly>(&m_now));
    }
    void TearDown() override
    {
        open_event_log("");
        backend::set_current(nullptr);
        std::filesystem::remove(m_path);
    }
    std::string contents() const
    {
        std::ifstream in(m_path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    uint32_t m_now { 0 };
    std::filesystem::path m_path;
};

}

TEST(Quoted, EscapesQuotesBackslashesAndControlBytes)
{
    struct Case {
        const char* text;
        const char* quoted;
    } cases[] = {
        { "", "\"\"" },
        { "BRIMBLE", "\"BRIMBLE\"" },
        { "say \"hi\"", "\"say \\\"hi\\\"\"" },
        { "c:\\suite\\a.mid", "\"c:\\\\suite\\\\a.mid\"" },
        { "two\nlines", "\"two\\nlines\"" },
        { "tab\there", "\"tab\\there\"" },
        { "dos\r\n", "\"dos\\r\\n\"" },
        { "\x01\x1b[2J\x1f", "\"\\x01\\x1B[2J\\x1F\"" },
        { "high \xe9 and \x7f stay", "\"high \xe9 and \x7f stay\"" },
    };
    for (auto& c : cases)
        EXPECT_EQ(quoted(c.text), c.quoted) << c.text;
    // A nul inside the text is a byte of it too.
    EXPECT_EQ(quoted(std::string_view("a\0b", 3)), "\"a\\x00b\"");
}

TEST_F(EventLog, LinesAreStampedWithTheClockAndAppended)
{
    {
        std::ofstream earlier(m_path);
        earlier << "0 start earlier screen=640x480x32\n";
    }
    open_event_log(m_path.string());
    EXPECT_TRUE(event_log_open());
    log_event("start", "demo screen=640x480x32");
    m_now = 1250;
    log_event("beep", "40");
    log_event("end");
    // Lines are flushed as they are written, so they are there before the log is closed.
    EXPECT_EQ(contents(), "0 start earlier screen=640x480x32\n0 start demo screen=640x480x32\n1250 beep 40\n1250 end\n");
}

TEST_F(EventLog, WithoutALogNothingIsWritten)
{
    open_event_log("");
    EXPECT_FALSE(event_log_open());
    log_event("beep", "0");
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(EventLog, AnUnwritableLogIsReportedAndTheRunGoesOn)
{
    ::testing::internal::CaptureStderr();
    open_event_log("/nonexistent-folder/x.log");
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("/nonexistent-folder/x.log"), std::string::npos);
    EXPECT_FALSE(event_log_open());
    log_event("beep", "0");
}

TEST_F(EventLog, TheClockIsTheInstalledBackends)
{
    m_now = 500;
    EXPECT_EQ(elapsed_ms(), 500u);
    EXPECT_EQ(tick_count(), 500u);
    // Without a backend the time stands at 0 instead of reaching a backend that is gone.
    backend::set_current(nullptr);
    EXPECT_EQ(elapsed_ms(), 0u);
    EXPECT_EQ(tick_count(), 0u);
}
