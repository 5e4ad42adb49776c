// USER's side of the backend interface: the screen, the main window and the input queue.
#pragma once

#include "backend/backend.h"

namespace user {

// The host the backend is started with; created on first use.
backend::Host& host();

}
