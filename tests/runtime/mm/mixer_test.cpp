// The mixer behind a device that pulls in real time: where changes are heard, a synchronous sound
// that a lagging device has not played out yet, and a song that waits for its sound font.
#include "mm_fixture.h"

using namespace mmtest;

namespace {

LPCSTR memory(const std::vector<uint8_t>& bytes) { return reinterpret_cast<LPCSTR>(bytes.data()); }

class Mixer : public MmTest { };

class RealTimeMixer : public MmTest {
protected:
    void SetUp() override { set_up(true, backend::AudioTiming::RealTime); }
};

}

TEST_F(Mixer, AChangeIsHeardAtTheClockOrAtTheNextPull)
{
    // The same sound, started 300 ms into the run before anything was pulled: a clocked stream
    // places it at 300 ms, a device plays it as soon as it pulls.
    struct Case {
        backend::AudioTiming timing;
        uint32_t heard_from_ms;
    } cases[] = {
        { backend::AudioTiming::Clocked, 300 },
        { backend::AudioTiming::RealTime, 0 },
    };
    for (const Case& c : cases) {
        TearDown();
        set_up(true, c.timing);
        auto bytes = square_wave(100, 0.5);
        fake->advance(300);
        ASSERT_TRUE(PlaySoundA(memory(bytes), nullptr, SND_ASYNC | SND_MEMORY | SND_NODEFAULT));
        fake->advance(300);
        if (c.timing == backend::AudioTiming::RealTime)
            fake->pull(mm::frames_for_ms(600));
        uint32_t from = c.heard_from_ms;
        const char* name = c.timing == backend::AudioTiming::RealTime ? "real time" : "clocked";
        EXPECT_LT(fake->peak(0, from), 1e-6f) << name << ": silent before";
        EXPECT_NEAR(fake->peak(from + 1, from + 99), 0.5f, 0.01f) << name;
        EXPECT_LT(fake->peak(from + 101, 600), 1e-6f) << name;
    }
}

TEST_F(RealTimeMixer, ASentenceIsNotCutWhereTheDeviceLagsBehindTheClock)
{
    // The program's clock runs through both synchronous sounds before the device pulls at all;
    // the second must follow the whole of the first, not replace it.
    auto quiet = square_wave(120, 0.25);
    auto loud = square_wave(80, 0.75);
    ASSERT_TRUE(PlaySoundA(memory(quiet), nullptr, SND_MEMORY | SND_NODEFAULT));
    ASSERT_TRUE(PlaySoundA(memory(loud), nullptr, SND_MEMORY | SND_NODEFAULT));
    EXPECT_EQ(fake->time, 200u);
    EXPECT_TRUE(fake->captured.empty()) << "nothing pulled yet";
    fake->pull(mm::frames_for_ms(300));
    EXPECT_NEAR(fake->peak(2, 118), 0.25f, 0.01f);
    EXPECT_NEAR(fake->peak(122, 198), 0.75f, 0.01f);
    EXPECT_LT(fake->peak(201, 300), 1e-6f);
}

TEST_F(RealTimeMixer, AnAsynchronousSoundStillCutsTheOneBeforeIt)
{
    // Only a finished synchronous sound is followed; a new asynchronous one stops the old at once.
    auto first = square_wave(400, 0.5);
    auto second = square_wave(100, 0.25);
    ASSERT_TRUE(PlaySoundA(memory(first), nullptr, SND_ASYNC | SND_MEMORY | SND_NODEFAULT));
    fake->pull(mm::frames_for_ms(100));
    ASSERT_TRUE(PlaySoundA(memory(second), nullptr, SND_ASYNC | SND_MEMORY | SND_NODEFAULT));
    fake->pull(mm::frames_for_ms(200));
    EXPECT_NEAR(fake->peak(1, 99), 0.5f, 0.01f);
    EXPECT_NEAR(fake->peak(101, 199), 0.25f, 0.01f);
    EXPECT_LT(fake->peak(201, 300), 1e-6f);
}

TEST_F(RealTimeMixer, ASongWaitsForItsSoundFontSoItIsHeardFromItsStart)
{
    if (!have_sound_font())
        GTEST_SKIP() << "no General MIDI sound font at " << mm::Synth::font_path() << " (package timgm6mb-soundfont)";
    // The font loads once a process; ctest runs each test in a process of its own.
    if (mm::Synth::the().state() != mm::Synth::State::Idle)
        GTEST_SKIP() << "an earlier test of this process has loaded the sound font already";
    write_file("song.mid", one_note_song());
    MCI_OPEN_PARMSA open {};
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = "song.mid";
    ASSERT_EQ(mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, DWORD_PTR(&open)), 0u);
    MCI_PLAY_PARMS play {};
    play.dwCallback = DWORD_PTR(reinterpret_cast<HWND>(0x1234));
    ASSERT_EQ(mciSendCommandA(open.wDeviceID, MCI_PLAY, MCI_NOTIFY, DWORD_PTR(&play)), 0u);
    // Opening the stream has only begun to load the font, which takes far longer than this.
    ASSERT_EQ(mm::Synth::the().state(), mm::Synth::State::Loading);
    mm::Synth::the().wait_until_loaded();
    // The 500 ms song starts at the first look after the font is there, so it has not ended at 500.
    fake->advance(500);
    EXPECT_TRUE(s_posted.empty());
    fake->advance(100);
    EXPECT_EQ(s_posted.size(), 1u);
    fake->pull(mm::frames_for_ms(300));
    EXPECT_GT(fake->peak(0, 300), 0.02f) << "the note is heard from the first pull after the start";
}
