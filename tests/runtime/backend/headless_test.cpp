// The headless backend against a fake host: the timeline of steps, input conversion, shots and sound.
#include "backend/headless/headless_backend.h"
#include "core/event_log.h"
#include "png_image.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

using namespace backend;
using namespace backend::headless;
using namespace backend::script;
using Kind = Event::Kind;

namespace {

struct RunEnded {
    int code;
};

class FakeHost final : public Host {
public:
    FakeHost()
        : m_screen(16, 12, 0x000080)
    {
    }
    const core::Surface& screen() const override { return m_screen; }
    std::optional<core::Rect> main_window_rect() const override { return window; }
    std::optional<core::Rect> main_client_rect() const override { return client; }
    bool main_window_visible() const override { return true; }
    bool main_window_minimized() const override { return false; }
    std::string main_window_title() const override { return "Fake"; }
    void input(const Event& event) override { events.push_back(event); }

    core::Surface m_screen;
    std::optional<core::Rect> window { core::Rect { 2, 1, 14, 11 } };
    std::optional<core::Rect> client { core::Rect { 3, 4, 13, 10 } };
    std::vector<Event> events;
};

class Headless : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = std::filesystem::temp_directory_path() / ("headless-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override
    {
        core::open_event_log("");
        set_current(nullptr);
        std::filesystem::remove_all(m_folder);
    }

    // The backend is made the current one, so the event log is stamped with its clock.
    HeadlessBackend& make(std::string_view script_text, std::string audio_out = {})
    {
        auto backend = std::make_unique<HeadlessBackend>(parse_script(script_text, "t.txt"), std::move(audio_out));
        backend->set_exit_handler([](int code) { throw RunEnded { code }; });
        backend->start(host);
        HeadlessBackend& b = *backend;
        set_current(std::move(backend));
        return b;
    }

    std::string path(const char* name) const { return (m_folder / name).string(); }

    // Waits as an idle program would, until the run ends; returns the exit code.
    int run_until_end(HeadlessBackend& b, std::optional<uint32_t> deadline = {})
    {
        try {
            for (int i = 0; i < 1000; ++i)
                b.wait(deadline);
        } catch (const RunEnded& end) {
            return end.code;
        }
        return -1;
    }

    FakeHost host;
    std::filesystem::path m_folder;
};

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}

TEST_F(Headless, AppliesOneStepPerIdleMoment)
{
    HeadlessBackend& b = make("click 1 2\nkey a\nshot x.png\nkey b\n");
    b.wait({});
    ASSERT_EQ(host.events.size(), 3u); // move, down, up
    EXPECT_EQ(host.events[0].kind, Kind::MouseMove);
    EXPECT_EQ(host.events[0].pos, (core::Point { 4, 6 }));
    EXPECT_EQ(host.events[1].kind, Kind::MouseDown);
    EXPECT_EQ(host.events[2].kind, Kind::MouseUp);
    b.wait({});
    ASSERT_EQ(host.events.size(), 5u);
    EXPECT_EQ(host.events[3].kind, Kind::KeyDown);
    EXPECT_EQ(host.events[3].character, 'a');
    EXPECT_EQ(host.events[4].kind, Kind::KeyUp);
    EXPECT_EQ(host.events[4].character, 0);
    EXPECT_EQ(b.now(), 0u);
}

TEST_F(Headless, WaitingMovesTheClockToTheNextStepOrTheDeadline)
{
    HeadlessBackend& b = make("wait 500\nclick 0 0\nwait 100\nend\n");
    b.wait(200u); // a timer due before the step
    EXPECT_EQ(b.now(), 200u);
    EXPECT_TRUE(host.events.empty());
    b.wait(500u); // due exactly at the step: the step comes too
    EXPECT_EQ(b.now(), 500u);
    EXPECT_EQ(host.events.size(), 3u);
    b.wait(100u); // a deadline already passed does not hold the clock back, nor move it
    EXPECT_EQ(b.now(), 500u);
    EXPECT_EQ(run_until_end(b), 0);
    EXPECT_EQ(b.now(), 600u);
}

TEST_F(Headless, TheTickCountStartsAtTick0AndWrapsAsA32BitCount)
{
    auto b = std::make_unique<HeadlessBackend>(parse_script("wait 1000\nkey a\n", "t.txt"), "", 4294967000u);
    EXPECT_EQ(b->tick_count(), 4294967000u);
    b->wait(500u);
    EXPECT_EQ(b->now(), 500u);
    EXPECT_EQ(b->tick_count(), 204u);
}

TEST_F(Headless, InputDuringABlockQueuesAtItsMomentsUpToAShot)
{
    HeadlessBackend& b = make("key a\nwait 100\nkey b\nwait 100\nkey c\nshot s.png\nkey d\nwait 500\nkey e\n");
    b.wait({});
    host.events.clear();
    b.block(250); // a synchronous sound from 0 to 250
    EXPECT_EQ(b.now(), 250u);
    ASSERT_EQ(host.events.size(), 4u);
    EXPECT_EQ(host.events[0].character, 'b');
    EXPECT_EQ(host.events[0].time, 100u);
    EXPECT_EQ(host.events[2].character, 'c');
    EXPECT_EQ(host.events[2].time, 200u);
    // The shot waits for the next idle moment, and the key after it for the one after.
    host.events.clear();
    b.block(1000);
    EXPECT_TRUE(host.events.empty());
    EXPECT_EQ(b.now(), 1250u);
    b.wait({});
    EXPECT_TRUE(std::filesystem::exists("s.png"));
    std::filesystem::remove("s.png");
    EXPECT_TRUE(host.events.empty());
    b.wait({});
    ASSERT_EQ(host.events.size(), 2u);
    EXPECT_EQ(host.events[0].character, 'd');
    EXPECT_EQ(host.events[0].time, 1250u);
}

TEST_F(Headless, TheEndIsLoggedAndEndsWithCodeZero)
{
    core::open_event_log(path("events.log"));
    HeadlessBackend& b = make("wait 40\nkey a\nwait 60\n");
    EXPECT_EQ(run_until_end(b), 0);
    EXPECT_EQ(read_file(path("events.log")), "100 end\n");

    host.events.clear();
    HeadlessBackend& explicit_end = make("end\nkey a\n");
    EXPECT_EQ(run_until_end(explicit_end), 0);
    EXPECT_TRUE(host.events.empty());
}

TEST_F(Headless, WithoutAScriptTheRunEndsAtTheFirstIdleMoment)
{
    HeadlessBackend& b = make("");
    EXPECT_EQ(run_until_end(b, 1000u), 0);
    EXPECT_EQ(b.now(), 0u);
}

TEST_F(Headless, MouseStepsFollowTheClientArea)
{
    HeadlessBackend& b = make("down 5 5\nup -10 30\nmove -10 30\ndblclick 0 0\n");
    b.wait({});
    host.client = core::Rect { 100, 200, 110, 210 }; // the window moved
    b.wait({});
    b.wait({}); // the mouse is already there: nothing moves
    b.wait({});
    std::vector<std::pair<Kind, core::Point>> expected {
        { Kind::MouseMove, { 8, 9 } },
        { Kind::MouseDown, { 8, 9 } },
        { Kind::MouseMove, { 90, 230 } },
        { Kind::MouseUp, { 90, 230 } },
        { Kind::MouseMove, { 100, 200 } },
        { Kind::MouseDown, { 100, 200 } },
        { Kind::MouseUp, { 100, 200 } },
        { Kind::MouseDown, { 100, 200 } },
        { Kind::MouseUp, { 100, 200 } },
    };
    ASSERT_EQ(host.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.events[i].kind, expected[i].first) << i;
        EXPECT_EQ(host.events[i].pos, expected[i].second) << i;
    }
}

TEST_F(Headless, TypeAndWindowStepsBecomeEvents)
{
    HeadlessBackend& b = make("type Hi 2\nsysmenu 7\nminimize\nrestore\ndeactivate\nactivate\ndlg 1\n"
                              "openfile c:/x.bmp\nopenfile cancel\nprintdlg ok\n");
    for (int i = 0; i < 10; ++i)
        b.wait({});
    ASSERT_EQ(host.events.size(), 8u + 9u);
    std::string typed;
    for (int i = 0; i < 8; i += 2) {
        EXPECT_EQ(host.events[i].kind, Kind::KeyDown);
        typed += char(host.events[i].character);
    }
    EXPECT_EQ(typed, "Hi 2");
    EXPECT_EQ(host.events[0].modifiers, ModShift);
    EXPECT_EQ(host.events[2].modifiers, 0);
    Kind kinds[] = { Kind::SysMenu, Kind::Minimize, Kind::Restore, Kind::Deactivate, Kind::Activate, Kind::DialogClick,
        Kind::OpenFileAnswer, Kind::OpenFileAnswer, Kind::PrintAnswer };
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(host.events[8 + i].kind, kinds[i]) << i;
    EXPECT_EQ(host.events[8].id, 7);
    EXPECT_EQ(host.events[13].id, 1);
    EXPECT_EQ(host.events[14].text, "c:/x.bmp");
    EXPECT_TRUE(host.events[15].cancel);
    EXPECT_TRUE(host.events[16].ok);
}

TEST_F(Headless, ShotsWriteTheClientAreaAndTheScreen)
{
    host.m_screen.set_pixel(3, 4, 0xff0000);   // the client area's first pixel
    host.m_screen.set_pixel(12, 9, 0x00ff00);  // its last
    host.client = core::Rect { 3, 4, 13, 10 };
    HeadlessBackend& b = make("shot " + path("client.png") + "\nshotscreen " + path("screen.png") + "\n");
    b.wait({});
    b.wait({});
    auto client = brimble::test::read_png(path("client.png"));
    ASSERT_TRUE(client);
    EXPECT_EQ(client->width, 10);
    EXPECT_EQ(client->height, 6);
    EXPECT_EQ(client->pixel(0, 0), 0xff0000u);
    EXPECT_EQ(client->pixel(9, 5), 0x00ff00u);
    EXPECT_EQ(client->pixel(1, 0), 0x000080u);
    auto screen = brimble::test::read_png(path("screen.png"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->width, 16);
    EXPECT_EQ(screen->height, 12);
    EXPECT_EQ(screen->pixel(3, 4), 0xff0000u);
}

TEST_F(Headless, AShotReachingOffTheScreenIsBlackThere)
{
    host.client = core::Rect { 10, 8, 20, 14 };
    HeadlessBackend& b = make("shot " + path("edge.png") + "\n");
    b.wait({});
    auto shot = brimble::test::read_png(path("edge.png"));
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 10);
    EXPECT_EQ(shot->pixel(0, 0), 0x000080u);
    EXPECT_EQ(shot->pixel(6, 0), 0u);
    EXPECT_EQ(shot->pixel(0, 4), 0u);
}

namespace {

// A source that counts the frames it was asked for and gives a constant level.
struct ConstantSource final : AudioSource {
    void render(float* frames, int count) override
    {
        for (int i = 0; i < count * 2; ++i)
            frames[i] = 0.5f;
        pulled += count;
    }
    long pulled { 0 };
};

uint32_t le32(const std::string& s, size_t at)
{
    return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8 | uint32_t(uint8_t(s[at + 2])) << 16
        | uint32_t(uint8_t(s[at + 3])) << 24;
}

}

TEST_F(Headless, SoundIsRenderedInVirtualTime)
{
    ConstantSource source;
    HeadlessBackend& b = make("wait 1000\nend\n", path("out.wav"));
    b.wait(100u);
    ASSERT_TRUE(b.open_audio(&source, 44100));
    b.block(250);
    EXPECT_EQ(source.pulled, 44100 * 250 / 1000);
    EXPECT_EQ(run_until_end(b), 0);
    EXPECT_EQ(source.pulled, 44100 * 900 / 1000);
    std::string wav = read_file(path("out.wav"));
    ASSERT_GE(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le32(wav, 24), 44100u);
    uint32_t data = le32(wav, 40);
    EXPECT_EQ(data, 44100u * 4); // one second of 16-bit stereo, silent before the sound opened
    EXPECT_EQ(wav.size(), 44u + data);
    EXPECT_EQ(le32(wav, 4), 36u + data);
    EXPECT_EQ(le32(wav, 44), 0u);
    int16_t last = int16_t(uint8_t(wav[wav.size() - 2]) | uint8_t(wav[wav.size() - 1]) << 8);
    EXPECT_EQ(last, int16_t(std::lrint(0.5 * 32767)));
}

TEST_F(Headless, ARunWithoutSoundStillWritesAValidEmptyFile)
{
    HeadlessBackend& b = make("end\n", path("quiet.wav"));
    EXPECT_EQ(run_until_end(b), 0);
    std::string wav = read_file(path("quiet.wav"));
    ASSERT_EQ(wav.size(), 44u);
    EXPECT_EQ(le32(wav, 40), 0u);
    EXPECT_EQ(le32(wav, 4), 36u);
}

TEST_F(Headless, NoSoundOutputMeansNoAudio)
{
    ConstantSource source;
    HeadlessBackend& b = make("");
    EXPECT_FALSE(b.open_audio(&source, 44100));
}
