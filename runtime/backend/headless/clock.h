// The virtual clock of a headless run: it moves only when the program waits or is blocked.
#pragma once

#include <algorithm>
#include <cstdint>

namespace backend::headless {

class VirtualClock {
public:
    uint32_t now() const { return m_now; }
    // The clock never runs backwards.
    void advance_to(uint32_t time) { m_now = std::max(m_now, time); }

private:
    uint32_t m_now { 0 };
};

}
