// The shared music module on the runtime's sequencer: which notifications loop the song, and
// that a late one of a stopped play never starts the song again.
#include "mm_fixture.h"
#include "music.h"

using namespace mmtest;

namespace {

HWND const window = reinterpret_cast<HWND>(0x4321);
const char* const song = "song.mid";

class MusicModule : public MmTest {
protected:
    void SetUp() override
    {
        MmTest::SetUp();
        write_file(song, one_note_song());
        music_state = MUSIC_PLAYING;
        music_device = 0;
    }

    // Hands the window every notification posted so far, as its message loop would, and the
    // ones those handlers cause in turn, up to `limit` of them.
    int deliver_notifications(int limit = 50)
    {
        int delivered = 0;
        core::run_scheduled(fake->time);
        while (!s_posted.empty() && delivered < limit) {
            Posted message = s_posted.front();
            s_posted.erase(s_posted.begin());
            if (message.message == MM_MCINOTIFY) {
                music_on_notify(message.window, message.wparam, song);
                ++delivered;
            }
            core::run_scheduled(fake->time);
        }
        return delivered;
    }

    int opens() const
    {
        int count = 0;
        for (const std::string& line : log_lines(false))
            count += line.starts_with("mci open ");
        return count;
    }
};

}

TEST_F(MusicModule, OnlyTheSongsEndOrFailureLoopsIt)
{
    struct Case {
        WPARAM code;
        BYTE state;
        int restarts;
    };
    const Case cases[] = {
        { MCI_NOTIFY_SUCCESSFUL, MUSIC_PLAYING, 1 },
        { MCI_NOTIFY_FAILURE, MUSIC_PLAYING, 1 },
        { MCI_NOTIFY_ABORTED, MUSIC_PLAYING, 0 },
        { MCI_NOTIFY_SUPERSEDED, MUSIC_PLAYING, 0 },
        { MCI_NOTIFY_SUCCESSFUL, MUSIC_PAUSED, 0 },
        { MCI_NOTIFY_SUCCESSFUL, MUSIC_OFF, 0 },
        { MCI_NOTIFY_FAILURE, MUSIC_OFF, 0 },
        { MCI_NOTIFY_ABORTED, MUSIC_PAUSED, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " state " << int(c.state));
        music_state = MUSIC_PLAYING;
        ASSERT_EQ(music_start(window, song), 0u);
        core::run_scheduled(fake->time);
        s_posted.clear();
        music_state = c.state;
        int before = opens();
        music_on_notify(window, c.code, song);
        EXPECT_EQ(opens() - before, c.restarts);
        // Whatever happened, the song is open at most once and no notification keeps it going.
        deliver_notifications();
        EXPECT_EQ(opens() - before, c.restarts);
        music_state = MUSIC_PLAYING;
        music_stop();
        deliver_notifications();
    }
}

TEST_F(MusicModule, ALateAbortAfterARestartLeavesTheNewSongPlaying)
{
    // A pause and a resume in one go, before the loop hands over the aborted play's notification:
    // the new song has the same device number as the stopped one.
    ASSERT_EQ(music_start(window, song), 0u);
    music_stop();
    music_state = MUSIC_PAUSED;
    music_start(window, song);
    music_state = MUSIC_PLAYING;
    EXPECT_EQ(deliver_notifications(), 1);
    EXPECT_EQ(opens(), 2);
    MCI_STATUS_PARMS status {};
    status.dwItem = MCI_STATUS_MODE;
    ASSERT_EQ(mciSendCommandA(music_device, MCI_STATUS, MCI_STATUS_ITEM, DWORD_PTR(&status)), 0u);
    EXPECT_EQ(status.dwReturn, DWORD_PTR(MCI_MODE_PLAY));
    // And at its end it loops, once.
    fake->advance(500);
    EXPECT_EQ(deliver_notifications(), 1);
    EXPECT_EQ(opens(), 3);
}
