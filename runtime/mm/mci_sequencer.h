// The MCI "sequencer" device: MIDI songs opened from files and played through the mixer.
#pragma once

#include "mm/mixer.h"
#include <cstdint>
#include <memory>
#include <span>

namespace mm {

// A song for the mixer from the bytes of a standard MIDI file; nullptr when they are none.
std::shared_ptr<Song> song_from_midi_file(std::span<const uint8_t> bytes, uint32_t* length_ms);

}
