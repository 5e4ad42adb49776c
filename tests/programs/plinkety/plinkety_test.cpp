// The piano run headless: the notes of the keys and their lengths, the lock of one note at a time,
// the staff and its play-back, the slots, the rhythm buttons, the songs, the note test, the silent
// piano and the computer's keys.
#include "golden.h"
#include "png_image.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace brimble::test;

namespace {

// The note each key plays, black keys first, and a point where the key shows.
struct Key {
    int note;
    int x, y;
};

const Key keys[18] = {
    { 1, 182, 285 }, { 3, 211, 285 }, { 6, 272, 285 }, { 8, 304, 285 }, { 10, 335, 285 }, { 13, 395, 285 },
    { 15, 426, 285 }, { 0, 161, 325 }, { 2, 194, 325 }, { 4, 227, 325 }, { 5, 259, 325 }, { 7, 288, 325 },
    { 9, 320, 325 }, { 11, 352, 325 }, { 12, 383, 325 }, { 14, 415, 325 }, { 16, 447, 325 }, { 17, 478, 325 },
};

const Key& key_of(int note)
{
    for (auto& k : keys) {
        if (k.note == note)
            return k;
    }
    ADD_FAILURE() << "no key plays " << note;
    return keys[0];
}

std::string at(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(y) + "\n";
}

std::string click_note(int note) { return "click " + at(key_of(note).x, key_of(note).y); }
std::string wait(int ms) { return "wait " + std::to_string(ms) + "\n"; }

// Rhythm buttons: 0 half, 1 quarter, 2 eighth.
enum Rhythm { Half = 0, Quarter = 1, Eighth = 2 };
std::string click_rhythm(Rhythm j) { return "click " + at(90, 345 + 40 * j); }
std::string click_song(int s) { return "click " + at(240 + 80 * s, 120); }
enum Play { PlayNotes = 0, Clear = 1, TestNotes = 2 };
std::string click_play(Play n) { return "click " + at(550, 345 + 40 * n); }

// A click on staff slot i at staff position p: (84 - y) / 5 = p.
std::string click_slot(int slot, int position)
{
    return "click " + at(76 + 27 * slot + 13, 155 + 84 - 5 * position - 2);
}

std::string hex(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%06x", value);
    return text;
}

// The two messages of a note's start and of its end, in their order.
std::vector<std::string> note_on(int n) { return { hex(0x503091 + 256 * n), hex(0x50309D + 256 * n) }; }
std::vector<std::string> note_off(int n) { return { hex(0x503081 + 256 * n), hex(0x50308D + 256 * n) }; }

using Messages = std::vector<std::pair<uint32_t, std::string>>;

// Every short message sent, with its time.
Messages midi(const RunResult& run)
{
    Messages out;
    for (auto& line : run.log) {
        std::string event = without_time(line);
        if (event.rfind("midi ", 0) == 0 && event.size() == 11)
            out.emplace_back(time_of_line(line).value_or(0), event.substr(5));
    }
    return out;
}

// A note of `ticks` 200 ms ticks starting at `start`, or a rest.
struct Sounded {
    int note;
    uint32_t start;
    int ticks;
};

Messages expected(const std::vector<Sounded>& notes)
{
    Messages out;
    for (auto& s : notes) {
        for (auto& m : note_on(s.note))
            out.emplace_back(s.start, m);
        for (auto& m : note_off(s.note))
            out.emplace_back(s.start + 200 * uint32_t(s.ticks), m);
    }
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return out;
}

RunResult run_piano(const std::string& script, uint32_t tick0 = 0, bool silent = false)
{
    RunOptions options;
    options.program = "plinkety";
    options.script = script;
    options.tick0 = tick0;
    if (silent)
        options.env.emplace_back("BRIMBLE_MIDI", "none");
    return run_program(options);
}

std::optional<Image> shot(const RunResult& run, const std::string& name)
{
    return read_png(run.path(name));
}

// The face of a button: raised, lit (the chosen rhythm) or pressed.
enum Look { Up, Lit, Down };

Look look_at(const Image& image, int x, int y)
{
    uint32_t p = image.pixel(x, y);
    int r = int(p >> 16 & 0xFF), b = int(p & 0xFF);
    if (r > 235 && b < 170)
        return Lit;
    return r < 225 ? Down : Up;
}

Look rhythm_look(const Image& image, Rhythm j) { return look_at(image, 100, 340 + 40 * j); }
Look song_look(const Image& image, int s) { return look_at(image, 255 + 80 * s, 115); }
Look play_look(const Image& image, Play n) { return look_at(image, 565, 338 + 40 * n); }

// A key shows pressed where its face is grey instead of white or black.
bool key_pressed(const Image& image, int note)
{
    uint32_t p = image.pixel(key_of(note).x, key_of(note).y);
    return p != 0xFFFFFF && p != 0x000000;
}

// The sound a run rendered: 16-bit stereo at 44100 Hz, as one channel of samples from -1 to 1.
struct Sound {
    int rate { 0 };
    std::vector<double> samples;

    size_t at(double ms) const { return std::min(samples.size(), size_t(ms * rate / 1000)); }

    // The level from `from` to `to` ms, in dB below full scale.
    double level(double from, double to) const
    {
        double sum = 0;
        size_t a = at(from), b = at(to);
        for (size_t i = a; i < b; i++)
            sum += samples[i] * samples[i];
        return b > a && sum > 0 ? 10 * std::log10(sum / double(b - a)) : -200;
    }

    // The note of the keyboard whose pitch the 100 ms from `from` holds most: the strength of its
    // first three harmonics under a Hann window.
    int note_at(double from) const
    {
        size_t a = at(from), b = at(from + 100);
        int best = -1;
        double strongest = 0;
        for (int note = 0; note < 18; note++) {
            double f = 440 * std::pow(2, (48 + note - 69) / 12.0);
            double strength = 0;
            for (int h = 1; h <= 3; h++) {
                double re = 0, im = 0;
                for (size_t i = a; i < b; i++) {
                    double w = 0.5 - 0.5 * std::cos(2 * M_PI * double(i - a) / double(b - a));
                    double phase = 2 * M_PI * f * h * double(i) / rate;
                    re += samples[i] * w * std::cos(phase);
                    im += samples[i] * w * std::sin(phase);
                }
                strength += std::hypot(re, im) / h;
            }
            if (strength > strongest)
                strongest = strength, best = note;
        }
        return best;
    }
};

std::optional<Sound> read_sound(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](size_t i) { return unsigned(bytes[i] | bytes[i + 1] << 8); };
    auto u32 = [&](size_t i) { return u16(i) | u16(i + 2) << 16; };
    if (bytes.size() < 12 || std::string(bytes.begin(), bytes.begin() + 4) != "RIFF")
        return std::nullopt;
    Sound sound;
    for (size_t i = 12; i + 8 <= bytes.size();) {
        std::string id(bytes.begin() + long(i), bytes.begin() + long(i) + 4);
        size_t size = u32(i + 4);
        if (id == "fmt " && i + 24 <= bytes.size()) {
            if (u16(i + 8) != 1 || u16(i + 10) != 2 || u16(i + 22) != 16)
                return std::nullopt;
            sound.rate = int(u32(i + 12));
        } else if (id == "data") {
            size_t end = std::min(bytes.size(), i + 8 + size);
            for (size_t k = i + 8; k + 4 <= end; k += 4) {
                auto left = int16_t(u16(k)), right = int16_t(u16(k + 2));
                sound.samples.push_back((left + right) / 65536.0);
            }
        }
        i += 8 + size + (size & 1);
    }
    if (sound.rate == 0)
        return std::nullopt;
    return sound;
}

RunResult run_heard(const std::string& script)
{
    RunOptions options;
    options.program = "plinkety";
    options.script = script;
    options.env.emplace_back("BRIMBLE_AUDIO_OUT", "out.wav");
    return run_program(options);
}

struct SongNote {
    int note;
    int rhythm;
};

// The four songs, note/rhythm.
const std::vector<std::vector<SongNote>> songs = {
    { { 0, 1 }, { 0, 1 }, { 7, 1 }, { 7, 1 }, { 9, 1 }, { 9, 1 }, { 7, 3 }, { 5, 1 }, { 5, 1 }, { 4, 1 }, { 4, 1 },
      { 2, 1 }, { 2, 1 }, { 0, 3 }, { 7, 1 }, { 7, 1 }, { 5, 3 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 7, 1 }, { 7, 1 },
      { 5, 1 }, { 5, 1 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 0, 1 }, { 0, 1 }, { 7, 1 }, { 7, 1 }, { 9, 1 }, { 9, 1 },
      { 7, 3 }, { 5, 1 }, { 5, 1 }, { 4, 1 }, { 4, 1 }, { 2, 1 }, { 2, 1 }, { 0, 3 } },
    { { 0, 0 }, { 0, 0 }, { 2, 1 }, { 0, 1 }, { 5, 1 }, { 4, 3 }, { 0, 0 }, { 0, 0 }, { 2, 1 }, { 0, 1 }, { 7, 1 },
      { 5, 3 }, { 0, 0 }, { 0, 0 }, { 12, 1 }, { 9, 1 }, { 5, 1 }, { 4, 1 }, { 2, 3 }, { 10, 0 }, { 10, 0 },
      { 9, 1 }, { 5, 1 }, { 7, 1 }, { 5, 3 } },
    { { 12, 0 }, { 12, 0 }, { 12, 0 }, { 14, 0 }, { 16, 1 }, { 16, 1 }, { 14, 0 }, { 12, 0 }, { 14, 0 }, { 16, 0 },
      { 12, 1 }, { 7, 1 }, { 12, 0 }, { 12, 0 }, { 12, 0 }, { 14, 0 }, { 16, 1 }, { 16, 1 }, { 14, 0 }, { 12, 0 },
      { 14, 0 }, { 16, 0 }, { 12, 3 } },
    { { 7, 1 }, { 7, 1 }, { 7, 1 }, { 2, 1 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 11, 1 }, { 11, 1 }, { 9, 1 }, { 9, 1 },
      { 7, 3 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 2, 1 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 11, 1 }, { 11, 1 }, { 9, 1 },
      { 9, 1 }, { 7, 3 }, { 2, 0 }, { 2, 0 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 2, 0 }, { 2, 0 }, { 7, 1 }, { 7, 1 },
      { 7, 3 }, { 7, 0 }, { 7, 0 }, { 7, 0 }, { 7, 0 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 7, 1 }, { 7, 1 },
      { 7, 1 }, { 7, 1 }, { 7, 1 }, { 2, 1 }, { 4, 1 }, { 4, 1 }, { 2, 3 }, { 11, 1 }, { 11, 1 }, { 9, 1 }, { 9, 1 },
      { 7, 3 } },
};

// The notes of a staff played back from `start`: each slot for its ticks, an empty one a rest of one.
std::vector<Sounded> played_back(uint32_t start, const std::vector<SongNote>& staff)
{
    std::vector<Sounded> out;
    uint32_t t = start;
    for (size_t slot = 0; slot < 18; slot++) {
        if (slot < staff.size()) {
            out.push_back({ staff[slot].note, t, staff[slot].rhythm + 1 });
            t += 200 * uint32_t(staff[slot].rhythm + 1);
        } else {
            t += 200;
        }
    }
    return out;
}

}

TEST(PianoKeys, EachKeySoundsItsNoteOnChannelsOneAndThirteenForAQuarter)
{
    std::string script;
    for (auto& k : keys)
        script += "click " + at(k.x, k.y) + wait(500);
    RunResult run = run_piano(script);
    std::vector<Sounded> notes;
    for (size_t i = 0; i < 18; i++)
        notes.push_back({ keys[i].note, uint32_t(500 * i), 2 });
    EXPECT_TRUE(run.has_event("midi open -> ok")) << run.describe();
    EXPECT_EQ(midi(run), expected(notes)) << run.describe();
}

TEST(PianoKeys, TheRhythmButtonsSetTheLengthOfTheNextNotes)
{
    struct Case {
        Rhythm button;
        int ticks;
    };
    for (auto c : { Case { Half, 4 }, Case { Quarter, 2 }, Case { Eighth, 1 } }) {
        RunResult run = run_piano(click_rhythm(c.button) + click_note(7) + wait(1000));
        EXPECT_EQ(midi(run), expected({ { 7, 0, c.ticks } })) << run.describe();
    }
}

TEST(PianoKeys, APressWhileANoteSoundsIsIgnoredAndNotWritten)
{
    // The E 100 ms into the C is lost; E after the C's end sounds and is written next to it.
    RunResult run = run_piano(click_note(0) + wait(100) + click_note(4) + wait(310) + click_note(5) + wait(1000) +
                              click_play(PlayNotes) + wait(5000));
    EXPECT_EQ(midi(run), expected({ { 0, 0, 2 }, { 5, 410, 2 }, { 0, 1410, 2 }, { 5, 1810, 2 } })) << run.describe();
}

TEST(PianoKeys, AHeldKeyIsReleasedAtTheNoteEndAndAnEarlyReleaseShowsAtOnce)
{
    RunResult run = run_piano("down " + at(key_of(0).x, key_of(0).y) + wait(300) + "shot held.png\n" + wait(200) +
                              "shot ended.png\n" + "up " + at(key_of(0).x, key_of(0).y) + wait(100) +
                              "down " + at(key_of(13).x, key_of(13).y) + wait(100) + "shot down.png\n" +
                              "up " + at(key_of(13).x, key_of(13).y) + "shot early.png\n" + wait(500));
    auto held = shot(run, "held.png"), ended = shot(run, "ended.png"), down = shot(run, "down.png"),
         early = shot(run, "early.png");
    ASSERT_TRUE(held && ended && down && early) << run.describe();
    EXPECT_TRUE(key_pressed(*held, 0));
    EXPECT_FALSE(key_pressed(*ended, 0)) << "released by the program while the button is held";
    EXPECT_TRUE(key_pressed(*down, 13));
    EXPECT_FALSE(key_pressed(*early, 13)) << "drawn raised as soon as it is let go";
    EXPECT_EQ(midi(run), expected({ { 0, 0, 2 }, { 13, 600, 2 } })) << "the note sounds on after an early release";
}

TEST(PianoStaff, NineteenNotesFillTheStaffAndTheLastOverwritesTheFirst)
{
    std::string script = click_rhythm(Eighth);
    for (int n = 0; n < 18; n++)
        script += click_note(n) + wait(250);
    script += click_note(9) + wait(250) + click_play(PlayNotes) + wait(4000);
    RunResult run = run_piano(script);
    std::vector<SongNote> staff { { 9, 0 } };
    for (int n = 1; n < 18; n++)
        staff.push_back({ n, 0 });
    Messages all = midi(run);
    Messages playing(all.begin() + 4 * 19, all.end());
    EXPECT_EQ(playing, expected(played_back(19 * 250, staff))) << run.describe();
}

TEST(PianoStaff, PlayNotesPlaysTheStaffWithItsRhythmsAndRestsThenFreesTheKeys)
{
    // A quarter C, an eighth E and a half G, then fifteen rests of a tick: 1400 + 3000 ms.
    std::string script = click_note(0) + wait(500) + click_rhythm(Eighth) + click_note(4) + wait(300) +
                         click_rhythm(Half) + click_note(7) + wait(900) + click_play(PlayNotes) + wait(4390) +
                         click_note(2) + wait(20) + click_note(2) + wait(1000);
    RunResult run = run_piano(script);
    uint32_t play = 1700;
    auto notes = played_back(play, { { 0, 1 }, { 4, 0 }, { 7, 3 } });
    std::vector<Sounded> all { { 0, 0, 2 }, { 4, 500, 1 }, { 7, 800, 4 } };
    all.insert(all.end(), notes.begin(), notes.end());
    all.push_back({ 2, play + 4410, 4 });
    EXPECT_EQ(midi(run), expected(all)) << run.describe();
}

TEST(PianoStaff, PlayNotesOnAnEmptyStaffIsSilentForEighteenTicks)
{
    RunResult run = run_piano(click_play(PlayNotes) + wait(100) + "shot playing.png\n" + wait(3490) +
                              click_note(0) + wait(20) + click_note(0) + wait(10) + "shot after.png\n" + wait(500));
    EXPECT_EQ(midi(run), expected({ { 0, 3610, 2 } })) << run.describe();
    auto playing = shot(run, "playing.png"), after = shot(run, "after.png");
    ASSERT_TRUE(playing && after);
    EXPECT_EQ(play_look(*playing, PlayNotes), Down);
    EXPECT_EQ(play_look(*after, PlayNotes), Up);
}

TEST(PianoStaff, ASlotClickPlacesTheNoteOfItsHeightAndPlaysItWithoutMovingTheRecording)
{
    // Staff positions 0 to 16 from the slot's bottom: below the staff the low C, the heads of the
    // white keys' notes from position 2 to 12, nothing above.
    const int staff_notes[17] = { 0, 0, 0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, -1, -1, -1, -1 };
    for (int p = 0; p < 17; p++) {
        RunResult run = run_piano(click_slot(3, p) + wait(500) + click_note(1) + wait(500) + click_play(PlayNotes) +
                                  wait(4000));
        std::vector<Sounded> all;
        if (staff_notes[p] >= 0)
            all.push_back({ staff_notes[p], 0, 2 });
        all.push_back({ 1, 500, 2 });
        // Slot 0 holds the C sharp, slot 3 the placed note.
        all.push_back({ 1, 1000, 2 });
        if (staff_notes[p] >= 0)
            all.push_back({ staff_notes[p], 1000 + 400 + 400, 2 });
        EXPECT_EQ(midi(run), expected(all)) << "position " << p << "\n" << run.describe();
    }
}

TEST(PianoStaff, ASlotClickWhileANoteSoundsChangesNothing)
{
    RunResult run = run_piano(click_note(0) + wait(100) + click_slot(2, 7) + wait(400) + click_play(PlayNotes) +
                              wait(4000));
    EXPECT_EQ(midi(run), expected({ { 0, 0, 2 }, { 0, 500, 2 } })) << run.describe();
}

TEST(PianoStaff, ClearEmptiesTheStaffAndTheSoundingNoteIsStillStopped)
{
    // Clear in the middle of Play Notes: the C that sounds is stopped, the rest is silence.
    RunResult run = run_piano(click_note(0) + wait(500) + click_note(2) + wait(500) + click_play(PlayNotes) +
                              wait(100) + click_play(Clear) + wait(4000) + click_note(4) + wait(500) +
                              click_play(PlayNotes) + wait(4000));
    EXPECT_EQ(midi(run), expected({ { 0, 0, 2 }, { 2, 500, 2 }, { 0, 1000, 2 }, { 4, 5100, 2 }, { 4, 5600, 2 } }))
        << run.describe();
}

TEST(PianoRhythm, TheHighlightMovesAtTheReleaseAndStaysOnAChosenButton)
{
    std::string down_half = "down " + at(90, 345);
    RunResult run = run_piano("shot start.png\n" + down_half + "shot pressed.png\nup " + at(90, 345) +
                              "shot released.png\n" + click_rhythm(Half) + "shot again.png\n");
    auto start = shot(run, "start.png"), pressed = shot(run, "pressed.png"), released = shot(run, "released.png"),
         again = shot(run, "again.png");
    ASSERT_TRUE(start && pressed && released && again) << run.describe();
    using Looks = std::vector<Look>;
    auto looks = [](const Image& i) {
        return Looks { rhythm_look(i, Half), rhythm_look(i, Quarter), rhythm_look(i, Eighth) };
    };
    EXPECT_EQ(looks(*start), (Looks { Up, Lit, Up }));
    EXPECT_EQ(looks(*pressed), (Looks { Down, Lit, Up }));
    EXPECT_EQ(looks(*released), (Looks { Lit, Up, Up }));
    EXPECT_EQ(looks(*again), (Looks { Lit, Up, Up }));
}

TEST(PianoSongs, EachSongPlaysItsTableNoteByNoteAndClearsTheStaffAtItsEnd)
{
    for (int s = 0; s < 4; s++) {
        uint32_t length = 0;
        for (auto& n : songs[size_t(s)])
            length += 200 * uint32_t(n.rhythm + 1);
        RunResult run = run_piano(click_song(s) + wait(100) + "shot playing.png\n" + wait(int(length)) +
                                  "shot over.png\n");
        std::vector<Sounded> notes;
        uint32_t t = 0;
        for (auto& n : songs[size_t(s)]) {
            notes.push_back({ n.note, t, n.rhythm + 1 });
            t += 200 * uint32_t(n.rhythm + 1);
        }
        EXPECT_EQ(midi(run), expected(notes)) << "song " << s << "\n" << run.describe();
        auto playing = shot(run, "playing.png"), over = shot(run, "over.png");
        ASSERT_TRUE(playing && over);
        EXPECT_EQ(song_look(*playing, s), Down);
        EXPECT_EQ(song_look(*over, s), Up);
        EXPECT_TRUE(matches_golden(run.path("over.png"), "plinkety/start-32.png")) << "the staff emptied at the end";
    }
}

TEST(PianoSongs, WhileASongPlaysTheKeysSlotsSongsAndPlayButtonsAreIgnored)
{
    uint32_t length = 0;
    for (auto& n : songs[2])
        length += 200 * uint32_t(n.rhythm + 1);
    RunResult run = run_piano(click_song(2) + wait(300) + click_play(Clear) + click_play(TestNotes) +
                              click_play(PlayNotes) + click_note(0) + click_slot(5, 6) + click_song(0) +
                              "shot during.png\n" + wait(int(length)));
    std::vector<Sounded> notes;
    uint32_t t = 0;
    for (auto& n : songs[2]) {
        notes.push_back({ n.note, t, n.rhythm + 1 });
        t += 200 * uint32_t(n.rhythm + 1);
    }
    EXPECT_EQ(midi(run), expected(notes)) << run.describe();
    auto during = shot(run, "during.png");
    ASSERT_TRUE(during);
    EXPECT_EQ(play_look(*during, TestNotes), Up);
    EXPECT_EQ(song_look(*during, 0), Up);
    EXPECT_EQ(song_look(*during, 2), Down);
}

TEST(PianoSongs, WhileANoteSoundsClearAndTestNotesWorkButSongsAndPlayNotesDoNot)
{
    const uint32_t tick0 = 9;
    RunResult run = run_piano(click_note(0) + wait(100) + click_song(1) + click_play(PlayNotes) +
                                  click_play(TestNotes) + "shot test.png\n" + wait(1000),
                              tick0);
    EXPECT_EQ(midi(run), expected({ { 0, 0, 2 } })) << run.describe();
    auto test = shot(run, "test.png");
    ASSERT_TRUE(test);
    EXPECT_EQ(play_look(*test, TestNotes), Down);
    EXPECT_EQ(song_look(*test, 1), Up);
}

TEST(PianoSongs, TheFarmSongTurnsThreePagesAndTheLastHoldsTwoNotes)
{
    // Page ends of song 3: after 18, 36 and 54 notes.
    auto time_of_note = [](size_t index) {
        uint32_t t = 0;
        for (size_t i = 0; i < index; i++)
            t += 200 * uint32_t(songs[3][i].rhythm + 1);
        return t;
    };
    struct Moment {
        size_t note;
        const char* name;
    };
    const Moment moments[] = { { 0, "farm-first" }, { 17, "farm-page1-full" }, { 18, "farm-page2-first" },
                               { 55, "farm-last-page" } };
    std::string script = click_song(3);
    uint32_t now = 0;
    for (auto& m : moments) {
        uint32_t t = time_of_note(m.note) + 100;
        script += wait(int(t - now)) + "shot " + m.name + ".png\n";
        now = t;
    }
    RunResult run = run_piano(script);
    for (auto& m : moments) {
        auto image = shot(run, std::string(m.name) + ".png");
        ASSERT_TRUE(image) << run.describe();
        std::string staff = run.path(std::string(m.name) + "-staff.png");
        ASSERT_TRUE(write_png(staff, image->cropped(76, 155, 486, 85)));
        EXPECT_TRUE(matches_golden(staff, "plinkety/" + std::string(m.name) + ".png")) << m.name;
    }
}

TEST(PianoTest, RightKeysAdvanceWrongOnesBeepAndEighteenArePlayedBack)
{
    // The notes asked are the tick count modulo 18: at Test Notes, then at each right key.
    const uint32_t tick0 = 1000003;
    std::string script = click_play(TestNotes);
    std::vector<int> asked { int(tick0 % 18) };
    std::vector<Sounded> sounded;
    uint32_t t = 0;
    for (int i = 0; i < 18; i++) {
        // A wrong key once the last note has ended, then the right one.
        script += wait(500) + click_note((asked.back() + 5) % 18) + wait(100) + click_note(asked.back());
        t += 600;
        sounded.push_back({ asked.back(), t, 2 });
        asked.push_back(int((tick0 + t) % 18));
    }
    script += wait(400 + 18 * 400 + 500) + "shot done.png\n";
    RunResult run = run_piano(script, tick0);
    std::vector<SongNote> staff;
    for (int i = 0; i < 18; i++)
        staff.push_back({ asked[size_t(i)], 1 });
    auto back = played_back(t + 400, staff);
    sounded.insert(sounded.end(), back.begin(), back.end());
    EXPECT_EQ(midi(run), expected(sounded)) << run.describe();
    EXPECT_EQ(run.events_starting("beep").size(), 18u) << run.describe();
    auto done = shot(run, "done.png");
    ASSERT_TRUE(done);
    EXPECT_EQ(play_look(*done, TestNotes), Up) << "the play-back ended the test";
}

TEST(PianoTest, ClearAndASongEndTheTest)
{
    const uint32_t tick0 = 7; // asks for the G
    RunResult run = run_piano(click_play(TestNotes) + "shot testing.png\n" + click_play(Clear) + "shot cleared.png\n" +
                                  click_note(9) + wait(500) + click_play(TestNotes) + click_song(0) + wait(100) +
                                  "shot song.png\n",
                              tick0);
    auto testing = shot(run, "testing.png"), cleared = shot(run, "cleared.png"), song = shot(run, "song.png");
    ASSERT_TRUE(testing && cleared && song) << run.describe();
    EXPECT_EQ(play_look(*testing, TestNotes), Down);
    EXPECT_EQ(play_look(*cleared, TestNotes), Up);
    EXPECT_EQ(play_look(*song, TestNotes), Up);
    EXPECT_TRUE(run.events_starting("beep").empty()) << "the A after Clear is no answer";
    Messages all = midi(run);
    ASSERT_GE(all.size(), 4u) << run.describe();
    EXPECT_EQ(Messages(all.begin(), all.begin() + 4), expected({ { 9, 0, 2 } }));
}

TEST(PianoSilent, WithoutMidiEveryPressIsTakenAtOnceWrittenAndNothingSounds)
{
    std::string script = click_note(0) + wait(50) + click_note(4) + wait(50) + "shot written.png\n" +
                         click_play(PlayNotes) + wait(100) + "shot play.png\n" + click_song(2) + wait(3000) +
                         "shot song.png\n";
    RunResult run = run_piano(script, 0, true);
    EXPECT_TRUE(run.has_event("midi open -> error 2")) << run.describe();
    EXPECT_TRUE(midi(run).empty()) << run.describe();
    EXPECT_FALSE(run.has_event("midi reset"));
    auto written = shot(run, "written.png"), play = shot(run, "play.png"), song = shot(run, "song.png");
    ASSERT_TRUE(written && play && song) << run.describe();
    std::string staff = run.path("written-staff.png");
    ASSERT_TRUE(write_png(staff, written->cropped(76, 155, 486, 85)));
    EXPECT_TRUE(matches_golden(staff, "plinkety/silent-two-notes.png"));
    EXPECT_EQ(play_look(*play, PlayNotes), Up) << "Play Notes does nothing without sound";
    // The song shows itself chosen and its first note, and goes no further.
    EXPECT_EQ(song_look(*song, 2), Down);
    std::string first = run.path("song-staff.png");
    ASSERT_TRUE(write_png(first, song->cropped(76, 155, 486, 85)));
    EXPECT_TRUE(matches_golden(first, "plinkety/silent-song.png"));
}

TEST(PianoSilent, TheTestEndsAfterEighteenRightKeys)
{
    const uint32_t tick0 = 40;
    std::string script = click_play(TestNotes);
    int asked = int(tick0 % 18);
    uint32_t t = 0;
    for (int i = 0; i < 18; i++) {
        script += wait(10) + click_note(asked);
        t += 10;
        asked = int((tick0 + t) % 18);
    }
    // Any key now plays freely and is written, where it used to be compared past the staff.
    script += wait(10) + click_note((asked + 1) % 18) + wait(10) + click_note((asked + 2) % 18) + "shot done.png\n";
    RunResult run = run_piano(script, tick0, true);
    EXPECT_TRUE(run.events_starting("beep").empty()) << run.describe();
    auto done = shot(run, "done.png");
    ASSERT_TRUE(done);
    EXPECT_EQ(play_look(*done, TestNotes), Up);
}

TEST(PianoTypedKeys, TheComputersKeysPlayTheKeysOfTheMapAndAreRecorded)
{
    // Typed keys and the notes they play: the row from A the white keys from C, the row above the black keys.
    const std::pair<const char*, int> map[] = {
        { "a", 0 }, { "w", 1 }, { "s", 2 }, { "e", 3 }, { "d", 4 }, { "f", 5 }, { "t", 6 }, { "g", 7 }, { "y", 8 },
        { "h", 9 }, { "u", 10 }, { "j", 11 }, { "k", 12 }, { "o", 13 }, { "l", 14 }, { "p", 15 }, { ";", 16 },
        { "'", 17 },
    };
    std::string script = click_rhythm(Eighth);
    std::vector<Sounded> notes;
    std::vector<SongNote> staff;
    uint32_t t = 0;
    for (auto& [typed, note] : map) {
        script += std::string("type ") + typed + "\n" + wait(250);
        notes.push_back({ note, t, 1 });
        staff.push_back({ note, 0 });
        t += 250;
    }
    // Keys outside the map play nothing; a typed key during a note is ignored like a click.
    script += "type zxcvbnm,.r\n" + wait(300) + "type d\n" + wait(50) + "type s\n" + wait(500) +
              click_play(PlayNotes) + wait(4000);
    RunResult run = run_piano(script);
    notes.push_back({ 4, t + 300, 1 });
    // The nineteenth note went over the first.
    staff[0].note = 4;
    auto back = played_back(t + 850, staff);
    notes.insert(notes.end(), back.begin(), back.end());
    EXPECT_EQ(midi(run), expected(notes)) << run.describe();
}

TEST(PianoTypedKeys, TheAboutBoxShowsTheMap)
{
    RunResult run = run_piano("sysmenu 10\ndlg 1\n");
    bool shown = false;
    for (auto& event : run.events_starting("msgbox \"About Plinkety\""))
        shown = shown || event.find("A S D F G H J K L ; '") != std::string::npos;
    EXPECT_TRUE(shown) << run.describe();
}

TEST(PianoLook, TheStartAndAPressedKeyOnBothScreens)
{
    for (const char* screen : { "640x480x32", "640x480x8" }) {
        RunOptions options;
        options.program = "plinkety";
        options.screen = screen;
        options.script = "shot start.png\ndown " + at(key_of(6).x, key_of(6).y) + "shot key.png\n";
        RunResult run = run_program(options);
        std::string depth = std::string(screen).substr(8);
        EXPECT_TRUE(matches_golden(run.path("start.png"), "plinkety/start-" + depth + ".png")) << screen;
        EXPECT_TRUE(matches_golden(run.path("key.png"), "plinkety/f-sharp-" + depth + ".png")) << screen;
    }
}

TEST(PianoSound, AQuarterNoteSoundsAtOnceForFourHundredMillisecondsAndThenDies)
{
    RunResult run = run_heard(wait(1000) + click_note(0) + wait(2500));
    auto sound = read_sound(run.path("out.wav"));
    ASSERT_TRUE(sound) << run.describe();
    EXPECT_LT(sound->level(0, 1000), -150) << "silence before the press";
    EXPECT_GT(sound->level(1000, 1010), -60) << "heard within 10 ms of the press";
    EXPECT_GT(sound->level(1300, 1400), -40) << "held to the note's end";
    EXPECT_LT(sound->level(1500, 1600), sound->level(1300, 1400) - 12) << "dies after the note-off";
    EXPECT_LT(sound->level(2400, 3000), -90);
    EXPECT_EQ(sound->note_at(1050), 0) << "the low C";
}

TEST(PianoSound, ASongIsHeardNoteByNoteInItsRhythm)
{
    for (int s : { 1, 2 }) {
        uint32_t length = 0;
        for (auto& n : songs[size_t(s)])
            length += 200 * uint32_t(n.rhythm + 1);
        RunResult run = run_heard(click_song(s) + wait(int(length) + 500));
        auto sound = read_sound(run.path("out.wav"));
        ASSERT_TRUE(sound) << run.describe();
        std::vector<int> heard, written;
        double t = 0;
        for (auto& n : songs[size_t(s)]) {
            heard.push_back(sound->note_at(t + 40));
            written.push_back(n.note);
            t += 200 * (n.rhythm + 1);
        }
        EXPECT_EQ(heard, written) << "song " << s;
    }
}
