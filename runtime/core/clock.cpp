// The runtime's clock, read through the clock the backend installed.
#include "core/clock.h"
#include <atomic>

namespace core {

namespace {

// Installed once a backend is made; atomic so that a reader on another thread never sees half a change.
std::atomic<const Clock*> s_clock { nullptr };

}

void set_clock(const Clock* clock) { s_clock.store(clock); }

uint32_t elapsed_ms()
{
    const Clock* clock = s_clock.load();
    return clock ? clock->now() : 0;
}

uint32_t tick_count()
{
    const Clock* clock = s_clock.load();
    return clock ? clock->tick_count() : 0;
}

}
