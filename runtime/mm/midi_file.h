// Standard MIDI files (formats 0 and 1): read into one list of channel events in real time.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mm {

struct MidiEvent {
    uint64_t time_us { 0 };
    uint8_t status { 0 };
    uint8_t data1 { 0 };
    uint8_t data2 { 0 };
};

struct MidiFile {
    int format { 0 };
    int tracks { 0 };
    // Channel messages of every track, merged in time order; meta and system exclusive events are left out.
    std::vector<MidiEvent> events;
    // The time of the last event of any track, its end-of-track included.
    uint64_t length_us { 0 };
};

// Refuses (nullopt) anything that is not a well-formed standard MIDI file of format 0 or 1.
std::optional<MidiFile> parse_midi_file(std::span<const uint8_t> bytes);

}
