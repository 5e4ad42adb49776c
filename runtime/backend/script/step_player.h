// Script steps turned into input events for the host, and the pictures of shot steps.
#pragma once

#include "backend/backend.h"
#include "backend/script/script.h"
#include <optional>

namespace backend::script {

class StepPlayer {
public:
    // Applies a step at `time` (elapsed ms). An end step is not applied here: the caller ends the run.
    void apply(Host* host, const Step& step, uint32_t time);

private:
    void mouse_to(Host* host, core::Point client, uint32_t time);
    void mouse_button(Host* host, Event::Kind kind, core::Point client, uint32_t time);
    void key(Host* host, int vk, int character, uint8_t modifiers, uint32_t time);
    void shot(Host* host, const Step& step, bool whole_screen);

    std::optional<core::Point> m_mouse; // the last screen position sent
};

}
