// The order in which script steps meet the program: one step per idle moment, input queued while busy.
#pragma once

#include "backend/script/script.h"
#include <optional>

namespace backend::script {

class Timeline {
public:
    // A script that does not end with `end` gets one at its last script time.
    explicit Timeline(Script script);

    struct WaitResult {
        uint32_t clock { 0 };        // where the clock stands afterwards
        const Step* step { nullptr }; // the step to apply now, or none: the deadline came first
    };
    // The program is idle at `now` and wants to wake at `deadline` at the latest.
    WaitResult on_wait(uint32_t now, std::optional<uint32_t> deadline);

    // The program is busy until `until`: the next input step due by then, taken off the timeline.
    // A step that is no input (a shot, the end) stops the queue: it waits for the next idle moment.
    const Step* next_during_block(uint32_t until);

    // The next step without taking it, and taking it: for a backend whose clock runs by itself.
    const Step* peek() const { return finished() ? nullptr : &m_steps[m_next]; }
    void pop()
    {
        if (!finished())
            ++m_next;
    }

    bool finished() const { return m_next >= m_steps.size(); }
    const std::vector<Step>& steps() const { return m_steps; }

private:
    std::vector<Step> m_steps;
    size_t m_next { 0 };
};

}
