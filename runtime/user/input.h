// Answers the backend gives to the common dialogs (open file, print), kept apart from the input queue.
#pragma once

#include "backend/backend.h"
#include <optional>

namespace user {

void keep_answer(const backend::Event& event);
// The oldest answer of this kind, if one has come.
std::optional<backend::Event> take_answer(backend::Event::Kind kind);

}
