// The scheduler: callbacks in time order, cancelling, and callbacks that schedule more.
#include "core/scheduler.h"
#include <gtest/gtest.h>
#include <string>

using namespace core;

namespace {

// Empties the scheduler between tests.
void drain()
{
    while (auto next = next_scheduled())
        run_scheduled(*next);
}

}

TEST(Scheduler, RunsWhatIsDueInTimeOrderWithTiesInScheduleOrder)
{
    drain();
    std::string order;
    schedule_at(300, [&] { order += "c"; });
    schedule_at(100, [&] { order += "a"; });
    schedule_at(100, [&] { order += "b"; });
    schedule_at(900, [&] { order += "z"; });
    EXPECT_EQ(next_scheduled(), 100u);
    EXPECT_FALSE(run_scheduled(99));
    EXPECT_TRUE(run_scheduled(300));
    EXPECT_EQ(order, "abc");
    EXPECT_EQ(next_scheduled(), 900u);
    drain();
    EXPECT_EQ(next_scheduled(), std::nullopt);
}

TEST(Scheduler, CancelledCallbacksNeverRun)
{
    drain();
    bool ran = false;
    ScheduleId id = schedule_at(50, [&] { ran = true; });
    cancel_scheduled(id);
    cancel_scheduled(id);     // twice is harmless
    cancel_scheduled(123456); // so is an id never given
    EXPECT_FALSE(run_scheduled(1000));
    EXPECT_FALSE(ran);
}

TEST(Scheduler, ACallbackMayScheduleAndCancelOthers)
{
    drain();
    std::string order;
    ScheduleId later = 0;
    schedule_at(10, [&] {
        order += "a";
        cancel_scheduled(later);
        // Due at once, but it waits for the next run, so a callback cannot hold the loop.
        schedule_at(10, [&] { order += "n"; });
    });
    later = schedule_at(20, [&] { order += "x"; });
    EXPECT_TRUE(run_scheduled(20));
    EXPECT_EQ(order, "a");
    EXPECT_TRUE(run_scheduled(20));
    EXPECT_EQ(order, "an");
    EXPECT_EQ(next_scheduled(), std::nullopt);
}
