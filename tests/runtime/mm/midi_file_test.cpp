// The MIDI file reader: formats 0 and 1, running status, the tempo map, skipped events and refusals.
#include "mm/midi_file.h"
#include "mm_fixture.h"

using namespace mmtest;

namespace {

struct Expected {
    uint64_t time_us;
    uint8_t status, data1, data2;
};

void expect_events(const mm::MidiFile& file, const std::vector<Expected>& expected)
{
    ASSERT_EQ(file.events.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& e = file.events[i];
        EXPECT_EQ(e.time_us, expected[i].time_us) << "event " << i;
        EXPECT_EQ(e.status, expected[i].status) << "event " << i;
        EXPECT_EQ(e.data1, expected[i].data1) << "event " << i;
        EXPECT_EQ(e.data2, expected[i].data2) << "event " << i;
    }
}

}

TEST(MidiFile, ReadsFormatZeroWithRunningStatus)
{
    // Note on, then two running-status events (a note on and a note on of velocity 0), a program change.
    auto bytes = midi_file(0, 96, { { 0x00, 0x90, 60, 100, 0x30, 64, 90, 0x30, 60, 0, 0x00, 0xC1, 5 } });
    auto file = mm::parse_midi_file(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->format, 0);
    expect_events(*file, { { 0, 0x90, 60, 100 }, { 250000, 0x90, 64, 90 }, { 500000, 0x90, 60, 0 }, { 500000, 0xC1, 5, 0 } });
    EXPECT_EQ(file->length_us, 500000u);
}

TEST(MidiFile, MergesTracksUnderTheTempoMap)
{
    // Track 0: tempo 1 s a quarter from the start, 0.25 s a quarter after two quarters.
    std::vector<uint8_t> tempo { 0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x81, 0x40, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90 };
    // Track 1: a note every quarter for four quarters, a long delta of two bytes (0x81 0x40 = 192).
    std::vector<uint8_t> notes { 0x00, 0x91, 60, 80, 0x60, 62, 80, 0x60, 64, 80, 0x60, 65, 80 };
    auto file = mm::parse_midi_file(midi_file(1, 96, { tempo, notes }));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->tracks, 2);
    expect_events(*file, { { 0, 0x91, 60, 80 }, { 1000000, 0x91, 62, 80 }, { 2000000, 0x91, 64, 80 }, { 2250000, 0x91, 65, 80 } });
    EXPECT_EQ(file->length_us, 2250000u);
}

TEST(MidiFile, SkipsMetaAndSystemExclusiveEvents)
{
    // A text meta event, a sysex, an escaped sysex, then a note: running status does not
    // survive them, so the note carries its status again.
    std::vector<uint8_t> body { 0x00, 0xFF, 0x01, 0x03, 'a', 'b', 'c', 0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x00, 0xF7, 0x01, 0x00,
        0x00, 0x92, 67, 70 };
    auto file = mm::parse_midi_file(midi_file(0, 96, { body }));
    ASSERT_TRUE(file);
    expect_events(*file, { { 0, 0x92, 67, 70 } });
}

TEST(MidiFile, ReadsSmpteDivisionAndSkipsUnknownChunks)
{
    // 25 frames a second, 40 ticks a frame: a millisecond a tick.
    auto bytes = midi_file(0, 0xE728, { { 0x83, 0x60, 0x90, 60, 100 } });
    std::vector<uint8_t> junk { 'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2 };
    bytes.insert(bytes.begin() + 14, junk.begin(), junk.end());
    auto file = mm::parse_midi_file(bytes);
    ASSERT_TRUE(file);
    expect_events(*file, { { 480000, 0x90, 60, 100 } });
}

TEST(MidiFile, RefusesWhatIsNoStandardMidiFile)
{
    auto good = one_note_song();
    auto changed = [&](size_t at, uint8_t value) {
        auto v = good;
        v[at] = value;
        return v;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases = {
        { "empty", {} },
        { "text", { 'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd' } },
        { "header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 10) },
        { "format 2", changed(9, 2) },
        { "no tracks", changed(11, 0) },
        { "format 0 with two tracks", changed(11, 2) },
        { "division 0", [&] { auto v = changed(12, 0); v[13] = 0; return v; }() },
        { "track cut short", std::vector<uint8_t>(good.begin(), good.end() - 3) },
        { "track longer than the file", changed(21, 0xFF) },
        { "running status without a status", midi_file(0, 96, { { 0x00, 60, 100 } }) },
        { "data byte with the top bit", midi_file(0, 96, { { 0x00, 0x90, 0xBC, 100 } }) },
        { "system common in a file", midi_file(0, 96, { { 0x00, 0xF2, 0x00, 0x00 } }) },
        { "delta of five bytes", midi_file(0, 96, { { 0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100 } }) },
        { "meta longer than the track", midi_file(0, 96, { { 0x00, 0xFF, 0x01, 0x7F, 'a' } }) },
        // Ten deltas of the largest size at the slowest tempo: years of song.
        { "absurdly long", midi_file(0, 1, { { 0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 100 } }) },
    };
    for (const Case& c : cases)
        EXPECT_FALSE(mm::parse_midi_file(c.bytes)) << c.what;
}

TEST(MidiFile, ReplaysHostileCases)
{
    // Inputs that once upset readers of this format: every prefix of a valid file, and a file of
    // the largest counts and lengths.
    auto good = midi_file(1, 96, { { 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20 }, { 0x00, 0x90, 60, 100, 0x60, 60, 0 } });
    for (size_t n = 0; n < good.size(); ++n)
        (void)mm::parse_midi_file(std::span(good.data(), n));
    std::vector<uint8_t> huge { 'M', 'T', 'h', 'd', 0xFF, 0xFF, 0xFF, 0xFF, 0, 1, 0xFF, 0xFF, 0x7F, 0xFF };
    EXPECT_FALSE(mm::parse_midi_file(huge));
    std::vector<uint8_t> many_tracks { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0xFF, 0xFF, 0, 96, 'M', 'T', 'r', 'k', 0xFF, 0xFF, 0xFF, 0xFF };
    EXPECT_FALSE(mm::parse_midi_file(many_tracks));
}
