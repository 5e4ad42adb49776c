// The runtime's clock: virtual under the headless backend, real under sdl.
#pragma once

#include <cstdint>

namespace core {

// Milliseconds since the program started.
uint32_t elapsed_ms();

// What GetTickCount returns.
uint32_t tick_count();

}
