// The order in which script steps meet the program.
#include "backend/script/timeline.h"
#include <algorithm>

namespace backend::script {

Timeline::Timeline(Script script)
    : m_steps(std::move(script.steps))
{
    if (m_steps.empty() || m_steps.back().kind != StepKind::End) {
        Step end;
        end.kind = StepKind::End;
        end.time = script.end_time;
        m_steps.push_back(end);
    }
}

Timeline::WaitResult Timeline::on_wait(uint32_t now, std::optional<uint32_t> deadline)
{
    if (finished())
        return { now, nullptr };
    const Step& step = m_steps[m_next];
    if (step.time > now) {
        if (deadline && *deadline < step.time)
            return { std::max(now, *deadline), nullptr };
        now = step.time;
    }
    ++m_next;
    return { now, &step };
}

const Step* Timeline::next_during_block(uint32_t until)
{
    if (finished())
        return nullptr;
    const Step& step = m_steps[m_next];
    if (!is_input(step.kind) || step.time > until)
        return nullptr;
    ++m_next;
    return &step;
}

}
