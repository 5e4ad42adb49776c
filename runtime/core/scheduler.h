// Timed callbacks of the runtime (the end of a song, of an asynchronous sound), run on the
// program's thread by the message loop when their time has come.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace core {

using ScheduleId = uint64_t;

ScheduleId schedule_at(uint32_t elapsed_ms, std::function<void()> callback);
void cancel_scheduled(ScheduleId id);
std::optional<uint32_t> next_scheduled();
// Runs every callback due at `now`, in time order; returns whether any ran.
bool run_scheduled(uint32_t now);

}
