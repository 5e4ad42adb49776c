// The runtime's clock: the time of the run, as the backend that runs it tells it.
#pragma once

#include <cstdint>

namespace core {

// What tells the time. The backend of the run is the clock and installs itself: virtual time
// under the headless backend, the machine's time under sdl.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the program started.
    virtual uint32_t now() const = 0;
    // What GetTickCount returns.
    virtual uint32_t tick_count() const = 0;
};

// Installs the clock of the run; without one the time stands at 0.
void set_clock(const Clock* clock);

// Milliseconds since the program started.
uint32_t elapsed_ms();

// What GetTickCount returns.
uint32_t tick_count();

}
