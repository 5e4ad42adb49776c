// The generated sounds of MessageBeep.
#pragma once

#include <cstdint>

namespace mm {

// Starts the beep of a MessageBeep type in the background (0 for the default beep).
void play_beep(uint32_t type);

}
