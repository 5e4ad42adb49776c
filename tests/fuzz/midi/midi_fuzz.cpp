// libFuzzer target: the standard MIDI file reader and the song the sequencer makes of it.
#include "mm/midi_file.h"
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto file = mm::parse_midi_file(std::span(data, size));
    if (file) {
        // What the sequencer relies on: events in time order, none after the song's end.
        uint64_t last = 0;
        for (const auto& e : file->events) {
            if (e.time_us < last || e.time_us > file->length_us || e.status < 0x80 || e.status >= 0xF0)
                __builtin_trap();
            last = e.time_us;
        }
    }
    return 0;
}
