// The MCI sequencer as the programs drive it: command sequences, their log lines and notifications.
#include "mm_fixture.h"

using namespace mmtest;

namespace {

HWND const window = reinterpret_cast<HWND>(0x1234);

MCIERROR open_song(const char* element, MCIDEVICEID* id, const char* type = "sequencer")
{
    MCI_OPEN_PARMSA p {};
    p.lpstrDeviceType = type;
    p.lpstrElementName = element;
    MCIERROR error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, DWORD_PTR(&p));
    if (id)
        *id = p.wDeviceID;
    return error;
}

MCIERROR play(MCIDEVICEID id, DWORD flags = MCI_NOTIFY, DWORD from = 0, DWORD to = 0)
{
    MCI_PLAY_PARMS p {};
    p.dwCallback = DWORD_PTR(window);
    p.dwFrom = from;
    p.dwTo = to;
    return mciSendCommandA(id, MCI_PLAY, flags, DWORD_PTR(&p));
}

MCIERROR status(MCIDEVICEID id, DWORD item, DWORD_PTR* value)
{
    MCI_STATUS_PARMS p {};
    p.dwItem = item;
    MCIERROR error = mciSendCommandA(id, MCI_STATUS, MCI_STATUS_ITEM, DWORD_PTR(&p));
    *value = p.dwReturn;
    return error;
}

Posted notify(WPARAM code, MCIDEVICEID id) { return { window, MM_MCINOTIFY, code, LPARAM(id) }; }

class MciSequencer : public MmTest {
protected:
    void SetUp() override
    {
        MmTest::SetUp();
        write_file("song.mid", one_note_song());
        write_file("junk.mid", { 'n', 'o', 't', ' ', 'm', 'i', 'd', 'i' });
    }
};

}

TEST_F(MciSequencer, TheSongOfAProgramLoopsByItsNotification)
{
    // music_start, then at the end of the song the handler closes and starts again.
    MCIDEVICEID id = 0;
    DWORD_PTR port = 99;
    ASSERT_EQ(open_song("song.mid", &id), 0u);
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(status(id, MCI_SEQ_STATUS_PORT, &port), 0u);
    EXPECT_EQ(port, 0u);
    EXPECT_EQ(play(id), 0u);
    fake->advance(499);
    EXPECT_TRUE(s_posted.empty()) << "the song lasts 500 ms";
    fake->advance(1);
    EXPECT_EQ(s_posted, std::vector { notify(MCI_NOTIFY_SUCCESSFUL, 1) });
    EXPECT_EQ(mciSendCommandA(id, MCI_CLOSE, 0, 0), 0u);
    ASSERT_EQ(open_song("song.mid", &id), 0u);
    EXPECT_EQ(id, 1u) << "the lowest free identifier is given again";
    EXPECT_EQ(play(id), 0u);
    EXPECT_EQ(log_lines(), (std::vector<std::string> {
                               "0 mci open \"song.mid\" -> 1",
                               "0 mci status 1 port -> 0",
                               "0 mci play 1 -> ok",
                               "500 mci notify 1 successful",
                               "500 mci close 1 -> ok",
                               "500 mci open \"song.mid\" -> 1",
                               "500 mci play 1 -> ok",
                           }));
}

TEST_F(MciSequencer, StopAbortsAndANewPlaySupersedes)
{
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_song("song.mid", &id), 0u);
    ASSERT_EQ(play(id), 0u);
    fake->advance(100);
    ASSERT_EQ(play(id, MCI_NOTIFY | MCI_FROM, 0), 0u);
    fake->advance(100);
    ASSERT_EQ(mciSendCommandA(id, MCI_STOP, 0, 0), 0u);
    ASSERT_EQ(mciSendCommandA(id, MCI_CLOSE, 0, 0), 0u);
    EXPECT_TRUE(s_posted.size() == 1) << "the abort is told once the program is back in its loop";
    fake->advance(1000);
    EXPECT_EQ(s_posted, (std::vector { notify(MCI_NOTIFY_SUPERSEDED, 1), notify(MCI_NOTIFY_ABORTED, 1) }));
    EXPECT_EQ(log_lines(), (std::vector<std::string> {
                               "0 mci open \"song.mid\" -> 1",
                               "0 mci play 1 -> ok",
                               "100 mci play 1 -> ok",
                               "100 mci notify 1 superseded",
                               "200 mci stop 1 -> ok",
                               "200 mci close 1 -> ok",
                               "200 mci notify 1 aborted",
                           }));
}

TEST_F(MciSequencer, CloseWhilePlayingAbortsAndAPlayWithoutNotifyAbortsTheWaitingOne)
{
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_song("song.mid", &id), 0u);
    ASSERT_EQ(play(id), 0u);
    ASSERT_EQ(play(id, 0), 0u);
    fake->advance(10);
    ASSERT_EQ(play(id), 0u);
    ASSERT_EQ(mciSendCommandA(id, MCI_CLOSE, 0, 0), 0u);
    fake->advance(1000);
    EXPECT_EQ(s_posted, (std::vector { notify(MCI_NOTIFY_ABORTED, 1), notify(MCI_NOTIFY_ABORTED, 1) }));
}

TEST_F(MciSequencer, RefusesWithTheErrorsOfTheSystem)
{
    struct Case {
        const char* element;
        const char* type;
        MCIERROR error;
    };
    const Case cases[] = {
        { "missing.mid", "sequencer", MCIERR_FILE_NOT_FOUND },
        { "junk.mid", "sequencer", MCIERR_INVALID_FILE },
        { "song.mid", "waveaudio", MCIERR_CANNOT_LOAD_DRIVER },
        { "song.mid", "gramophone", MCIERR_INVALID_DEVICE_NAME },
        { "/no/such/folder/song.mid", "sequencer", MCIERR_FILE_NOT_FOUND },
    };
    for (const Case& c : cases)
        EXPECT_EQ(open_song(c.element, nullptr, c.type), c.error) << c.element << " as " << c.type;

    MCIDEVICEID id = 0;
    ASSERT_EQ(open_song("SONG.MID", &id, "Sequencer"), 0u) << "names and types are matched without regard to case";
    EXPECT_EQ(open_song("song.mid", nullptr), MCIERR_DEVICE_OPEN) << "one song at a time";
    DWORD_PTR value = 0;
    EXPECT_EQ(status(id, 0x999, &value), MCIERR_UNSUPPORTED_FUNCTION);
    EXPECT_EQ(mciSendCommandA(id, MCI_STATUS, 0, 0), MCIERR_NULL_PARAMETER_BLOCK);
    EXPECT_EQ(play(id, MCI_NOTIFY | MCI_FROM, 600), MCIERR_OUTOFRANGE);
    EXPECT_EQ(play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, 300, 100), MCIERR_OUTOFRANGE);
    EXPECT_EQ(mciSendCommandA(id, MCI_CLOSE, 0, 0), 0u);
    // A closed device, and one never opened, are refused for every command.
    for (MCIDEVICEID stale : { id, MCIDEVICEID(0), MCIDEVICEID(7) }) {
        EXPECT_EQ(status(stale, MCI_SEQ_STATUS_PORT, &value), MCIERR_INVALID_DEVICE_ID);
        EXPECT_EQ(play(stale), MCIERR_INVALID_DEVICE_ID);
        EXPECT_EQ(mciSendCommandA(stale, MCI_STOP, 0, 0), MCIERR_INVALID_DEVICE_ID);
        EXPECT_EQ(mciSendCommandA(stale, MCI_CLOSE, 0, 0), MCIERR_INVALID_DEVICE_ID);
    }
    fake->advance(1000);
    EXPECT_TRUE(s_posted.empty());
    auto lines = log_lines(false);
    EXPECT_EQ(lines[0], "mci open \"missing.mid\" -> error 275");
    EXPECT_EQ(lines[1], "mci open \"junk.mid\" -> error 296");
    EXPECT_EQ(lines.back(), "mci close 7 -> error 257");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "mci status 1 port -> error 257"), lines.end());
}

TEST_F(MciSequencer, ReportsLengthPositionAndMode)
{
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_song("song.mid", &id), 0u);
    DWORD_PTR value = 0;
    EXPECT_EQ(status(id, MCI_STATUS_LENGTH, &value), 0u);
    EXPECT_EQ(value, 500u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE, &value), 0u);
    EXPECT_EQ(value, DWORD_PTR(MCI_MODE_STOP));
    ASSERT_EQ(play(id, MCI_NOTIFY | MCI_FROM, 100), 0u);
    fake->advance(150);
    EXPECT_EQ(status(id, MCI_STATUS_POSITION, &value), 0u);
    EXPECT_EQ(value, 250u);
    EXPECT_EQ(status(id, MCI_STATUS_MODE, &value), 0u);
    EXPECT_EQ(value, DWORD_PTR(MCI_MODE_PLAY));
    fake->advance(250);
    EXPECT_EQ(s_posted, std::vector { notify(MCI_NOTIFY_SUCCESSFUL, 1) }) << "a play from 100 ms ends 400 ms later";
    EXPECT_EQ(status(id, MCI_STATUS_POSITION, &value), 0u);
    EXPECT_EQ(value, 500u);
}

TEST_F(MciSequencer, WithoutAnAudioDeviceSongsStillEndByTheClock)
{
    TearDown();
    set_up(false);
    write_file("song.mid", one_note_song());
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_song("song.mid", &id), 0u);
    ASSERT_EQ(play(id), 0u);
    fake->advance(500);
    EXPECT_EQ(s_posted, std::vector { notify(MCI_NOTIFY_SUCCESSFUL, 1) });
    EXPECT_EQ(fake->source, nullptr);
}

TEST_F(MciSequencer, ASongWithASoundFontIsHeardForItsLength)
{
    if (!have_sound_font())
        GTEST_SKIP() << "no General MIDI sound font at " << mm::Synth::font_path() << " (package timgm6mb-soundfont)";
    MCIDEVICEID id = 0;
    fake->advance(100);
    ASSERT_EQ(open_song("song.mid", &id), 0u);
    ASSERT_EQ(play(id), 0u);
    fake->advance(1500);
    EXPECT_LT(fake->peak(0, 100), 1e-6f) << "silence before the song";
    EXPECT_GT(fake->peak(110, 500), 0.02f) << "the note sounds";
    EXPECT_LT(fake->peak(1300, 1600), 1e-3f) << "and has died away a second after its end";
    EXPECT_EQ(s_posted, std::vector { notify(MCI_NOTIFY_SUCCESSFUL, 1) });
}

TEST_F(MciSequencer, StopSilencesTheSong)
{
    if (!have_sound_font())
        GTEST_SKIP() << "no General MIDI sound font at " << mm::Synth::font_path() << " (package timgm6mb-soundfont)";
    // A long organ note (program 19), stopped after 200 ms.
    write_file("long.mid", midi_file(0, 96, { { 0x00, 0xC0, 19, 0x00, 0x90, 60, 100, 0x83, 0x00, 0x80, 60, 0 } }));
    MCIDEVICEID id = 0;
    ASSERT_EQ(open_song("long.mid", &id), 0u);
    ASSERT_EQ(play(id), 0u);
    fake->advance(200);
    mciSendCommandA(id, MCI_STOP, 0, 0);
    fake->advance(1500);
    float playing = fake->peak(50, 200);
    EXPECT_GT(playing, 0.02f);
    EXPECT_LT(fake->peak(1200, 1700), playing * 0.03f) << "only the fading room is left a second later";
}
