// WAVE playback, the MIDI output and MessageBeep: their log lines, their timing and what the mixer renders.
#include "mm/wave.h"
#include "mm_fixture.h"
#include "writer.h"

using namespace mmtest;

namespace {

HWND const window = reinterpret_cast<HWND>(0x4321);

}

class Sound : public MmTest { };

TEST_F(Sound, ASynchronousWaveBlocksForItsLengthAndIsHeardAtItsLevel)
{
    auto bytes = square_wave(250, 0.5);
    ASSERT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(bytes.data()), nullptr, SND_MEMORY | SND_NODEFAULT));
    EXPECT_EQ(fake->time, 250u);
    EXPECT_EQ(fake->blocked_ms, 250u);
    fake->advance(100);
    EXPECT_NEAR(fake->peak(1, 249), 0.5f, 0.01f);
    EXPECT_LT(fake->peak(251, 350), 1e-6f);
    EXPECT_EQ(log_lines(), std::vector<std::string> { "0 wave \"memory\" sync 250" });
}

TEST_F(Sound, SentencesOfSynchronousSoundsFollowEachOther)
{
    auto quiet = square_wave(120, 0.25);
    auto loud = square_wave(80, 0.75);
    PlaySoundA(reinterpret_cast<LPCSTR>(quiet.data()), nullptr, SND_MEMORY | SND_NODEFAULT);
    PlaySoundA(reinterpret_cast<LPCSTR>(loud.data()), nullptr, SND_MEMORY | SND_NODEFAULT);
    fake->advance(50);
    EXPECT_NEAR(fake->peak(2, 118), 0.25f, 0.01f);
    EXPECT_NEAR(fake->peak(122, 198), 0.75f, 0.01f);
    EXPECT_LT(fake->peak(201, 250), 1e-6f);
    EXPECT_EQ(log_lines(), (std::vector<std::string> { "0 wave \"memory\" sync 120", "120 wave \"memory\" sync 80" }));
}

TEST_F(Sound, AnAsynchronousWaveReturnsAtOnceAndANewSoundStopsIt)
{
    auto first = square_wave(400, 0.5);
    auto second = square_wave(100, 0.25);
    ASSERT_TRUE(sndPlaySoundA(reinterpret_cast<LPCSTR>(first.data()), SND_ASYNC | SND_NODEFAULT | SND_MEMORY));
    EXPECT_EQ(fake->time, 0u);
    fake->advance(200);
    ASSERT_TRUE(sndPlaySoundA(reinterpret_cast<LPCSTR>(second.data()), SND_ASYNC | SND_NODEFAULT | SND_MEMORY));
    fake->advance(150);
    ASSERT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(first.data()), nullptr, SND_ASYNC | SND_MEMORY));
    fake->advance(50);
    ASSERT_TRUE(PlaySoundA(nullptr, nullptr, SND_PURGE));
    fake->advance(100);
    EXPECT_NEAR(fake->peak(1, 199), 0.5f, 0.01f);
    EXPECT_NEAR(fake->peak(201, 299), 0.25f, 0.01f);
    EXPECT_LT(fake->peak(301, 349), 1e-6f);
    EXPECT_NEAR(fake->peak(351, 399), 0.5f, 0.01f);
    EXPECT_LT(fake->peak(401, 500), 1e-6f) << "purged";
    EXPECT_EQ(log_lines(false), (std::vector<std::string> { "wave \"memory\" async 400", "wave \"memory\" async 100", "wave \"memory\" async 400" }));
}

TEST_F(Sound, ABrokenWaveIsRefusedSilently)
{
    auto good = square_wave(100, 0.5);
    std::vector<uint8_t> compressed = good;
    compressed[20] = 2;
    // A RIFF header whose chunks claim more than it holds.
    std::vector<uint8_t> cut = good;
    cut[40] = 0xFF, cut[41] = 0xFF, cut[42] = 0xFF, cut[43] = 0x7F;
    std::vector<uint8_t> not_riff { 'J', 'U', 'N', 'K', 0, 0, 0, 0 };
    for (const auto* bytes : { &compressed, &cut, &not_riff }) {
        EXPECT_FALSE(PlaySoundA(reinterpret_cast<LPCSTR>(bytes->data()), nullptr, SND_MEMORY | SND_NODEFAULT));
        EXPECT_FALSE(sndPlaySoundA(reinterpret_cast<LPCSTR>(bytes->data()), SND_ASYNC | SND_MEMORY | SND_NODEFAULT));
    }
    EXPECT_FALSE(PlaySoundA("missing.wav", nullptr, SND_FILENAME | SND_NODEFAULT));
    fake->advance(100);
    EXPECT_EQ(fake->time, 100u) << "nothing blocked";
    EXPECT_LT(fake->peak(0, 100), 1e-6f);
    EXPECT_TRUE(log_lines().empty());
}

TEST_F(Sound, WithoutAnAudioDeviceASynchronousSoundStillTakesItsTime)
{
    TearDown();
    set_up(false);
    auto bytes = square_wave(333, 0.5, 8000);
    ASSERT_TRUE(PlaySoundA(reinterpret_cast<LPCSTR>(bytes.data()), nullptr, SND_MEMORY | SND_NODEFAULT));
    EXPECT_EQ(fake->time, 333u);
    EXPECT_EQ(log_lines(), std::vector<std::string> { "0 wave \"memory\" sync 333" });
}

TEST_F(Sound, MidiOutputOpensLogsAndNotifies)
{
    HMIDIOUT out = nullptr;
    EXPECT_EQ(midiOutGetNumDevs(), 1u);
    EXPECT_EQ(midiOutOpen(&out, 5, 0, 0, 0), MMSYSERR_BADDEVICEID);
    ASSERT_EQ(midiOutOpen(&out, MIDI_MAPPER, DWORD_PTR(window), 0, CALLBACK_WINDOW), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(out, 0x503091), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(out, 0x50309D + 256 * 4), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutReset(out), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutClose(out), MMSYSERR_NOERROR);
    EXPECT_EQ(midiOutShortMsg(out, 0x503081), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(midiOutClose(out), MMSYSERR_INVALHANDLE);
    EXPECT_EQ(s_posted, (std::vector<Posted> { { window, MM_MOM_OPEN, WPARAM(out), 0 }, { window, MM_MOM_CLOSE, WPARAM(out), 0 } }));
    EXPECT_EQ(log_lines(false), (std::vector<std::string> { "midi open -> error 2", "midi open -> ok", "midi 503091", "midi 50349d",
                                    "midi reset", "midi close" }));
}

TEST_F(Sound, WithoutAMidiDeviceEvenTheMapperFailsToOpen)
{
    core::mutable_settings().midi_device = false;
    HMIDIOUT out = reinterpret_cast<HMIDIOUT>(0x1234);
    EXPECT_EQ(midiOutGetNumDevs(), 0u);
    EXPECT_EQ(midiOutOpen(&out, MIDI_MAPPER, DWORD_PTR(window), 0, CALLBACK_WINDOW), MMSYSERR_BADDEVICEID);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(midiOutShortMsg(out, 0x503091), MMSYSERR_INVALHANDLE);
    core::mutable_settings().midi_device = true;
    EXPECT_TRUE(s_posted.empty());
    EXPECT_EQ(log_lines(false), std::vector<std::string> { "midi open -> error 2" });
}

TEST_F(Sound, ANoteSoundsFromItsNoteOnToItsNoteOff)
{
    if (!have_sound_font())
        GTEST_SKIP() << "no General MIDI sound font at " << mm::Synth::font_path() << " (package timgm6mb-soundfont)";
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    fake->advance(100);
    // The piano's quarter note: 400 ms on channel index 1.
    midiOutShortMsg(out, 0x503091);
    fake->advance(400);
    midiOutShortMsg(out, 0x503081);
    fake->advance(1500);
    EXPECT_LT(fake->peak(0, 100), 1e-6f) << "silent before the note";
    EXPECT_GT(fake->peak(100, 103), 0.0f) << "the note starts on its frame";
    EXPECT_GT(fake->peak(400, 500), 0.005f) << "and holds to its note off, a piano note fading";
    EXPECT_LT(fake->peak(1500, 2000), 1e-3f) << "then dies away";
    midiOutClose(out);
}

TEST_F(Sound, MidiResetEndsEveryNote)
{
    if (!have_sound_font())
        GTEST_SKIP() << "no General MIDI sound font at " << mm::Synth::font_path() << " (package timgm6mb-soundfont)";
    HMIDIOUT out = nullptr;
    ASSERT_EQ(midiOutOpen(&out, MIDI_MAPPER, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
    // An organ holds its notes for as long as they are on.
    midiOutShortMsg(out, 0x0013C1);
    midiOutShortMsg(out, 0x503091);
    midiOutShortMsg(out, 0x50409D);
    fake->advance(300);
    midiOutReset(out);
    fake->advance(1500);
    EXPECT_GT(fake->peak(100, 300), 0.02f);
    EXPECT_LT(fake->peak(1300, 1800), 1e-3f);
    midiOutClose(out);
}

TEST_F(Sound, MessageBeepIsLoggedAndHeard)
{
    EXPECT_TRUE(MessageBeep(0));
    fake->advance(1000);
    EXPECT_TRUE(MessageBeep(MB_ICONASTERISK));
    fake->advance(1000);
    EXPECT_TRUE(MessageBeep(0xFFFFFFFF));
    EXPECT_GT(fake->peak(0, 200), 0.1f);
    EXPECT_LT(fake->peak(600, 1000), 1e-6f) << "a beep is short";
    EXPECT_GT(fake->peak(1000, 1200), 0.1f);
    EXPECT_EQ(log_lines(), (std::vector<std::string> { "0 beep 0", "1000 beep 40", "2000 beep ffffffff" }));
}

TEST_F(Sound, AWaveResourceIsReadOnlyAsFarAsTheResourceReaches)
{
    // A library whose WAVE resource was cut short while its RIFF header still claims the whole
    // sound, with another resource right behind it: memory play must stop at the resource's end
    // instead of taking the neighbour's bytes for the rest of the sound.
    auto whole = square_wave(200, 0.5);
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 1600);
    std::vector<rc::Resource> resources {
        { rc::ResourceId::of("WAVE"), rc::ResourceId::of("cut"), cut, {} },
        { rc::ResourceId::of("WAVE"), rc::ResourceId::of("next"), square_wave(200, 0.25), {} },
    };
    write_file("cut.dll", rc::container(resources, true));
    HMODULE library = LoadLibraryA("cut.dll");
    ASSERT_NE(library, nullptr);
    HRSRC found = FindResourceA(library, "cut", "WAVE");
    ASSERT_NE(found, nullptr);
    const void* data = LockResource(LoadResource(library, found));
    EXPECT_FALSE(PlaySoundA(static_cast<LPCSTR>(data), nullptr, SND_MEMORY | SND_NODEFAULT));
    EXPECT_EQ(log_lines(), std::vector<std::string> { "0 library load \"cut.dll\" -> ok" }) << "no sound plays";
    FreeLibrary(library);
}
