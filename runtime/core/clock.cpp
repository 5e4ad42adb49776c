// The runtime's clock: the backend's elapsed time, and the tick count GetTickCount reports.
#include "core/clock.h"
#include "backend/backend.h"
#include "core/settings.h"
#include <ctime>

namespace core {

uint32_t elapsed_ms() { return backend::current().now(); }

uint32_t tick_count()
{
    if (settings().backend == BackendKind::Headless)
        return settings().tick0 + elapsed_ms();
    // A real tick counts from the machine's start, as it does on Windows, and wraps after 49.7 days.
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return uint32_t(uint64_t(now.tv_sec) * 1000 + uint64_t(now.tv_nsec) / 1000000);
}

}
