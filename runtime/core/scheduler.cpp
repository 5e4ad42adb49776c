// Timed callbacks, kept in time order; ties run in the order they were scheduled.
#include "core/scheduler.h"
#include <map>
#include <mutex>
#include <utility>

namespace core {

namespace {

struct Scheduler {
    std::mutex mutex;
    std::map<std::pair<uint32_t, ScheduleId>, std::function<void()>> entries;
    std::map<ScheduleId, uint32_t> time_of;
    ScheduleId last_id { 0 };
};

Scheduler& scheduler()
{
    static Scheduler s;
    return s;
}

}

ScheduleId schedule_at(uint32_t elapsed_ms, std::function<void()> callback)
{
    Scheduler& s = scheduler();
    std::lock_guard lock(s.mutex);
    ScheduleId id = ++s.last_id;
    s.entries.emplace(std::pair { elapsed_ms, id }, std::move(callback));
    s.time_of.emplace(id, elapsed_ms);
    return id;
}

void cancel_scheduled(ScheduleId id)
{
    Scheduler& s = scheduler();
    std::lock_guard lock(s.mutex);
    auto it = s.time_of.find(id);
    if (it == s.time_of.end())
        return;
    s.entries.erase({ it->second, id });
    s.time_of.erase(it);
}

std::optional<uint32_t> next_scheduled()
{
    Scheduler& s = scheduler();
    std::lock_guard lock(s.mutex);
    if (s.entries.empty())
        return std::nullopt;
    return s.entries.begin()->first.first;
}

bool run_scheduled(uint32_t now)
{
    Scheduler& s = scheduler();
    ScheduleId newest;
    {
        std::lock_guard lock(s.mutex);
        newest = s.last_id;
    }
    bool ran = false;
    // A callback may schedule or cancel others; one scheduled during this run waits for the next
    // run, so a callback that schedules itself for "now" cannot keep the loop from returning.
    for (;;) {
        std::function<void()> callback;
        {
            std::lock_guard lock(s.mutex);
            auto it = s.entries.begin();
            while (it != s.entries.end() && it->first.first <= now && it->first.second > newest)
                ++it;
            if (it == s.entries.end() || it->first.first > now)
                break;
            callback = std::move(it->second);
            s.time_of.erase(it->first.second);
            s.entries.erase(it);
        }
        callback();
        ran = true;
    }
    return ran;
}

}
