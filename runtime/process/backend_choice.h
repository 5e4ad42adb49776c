// Which backend a process runs on, from its settings.
#pragma once

#include "backend/backend.h"
#include <memory>

namespace process {

// sdl when BRIMBLE_BACKEND asks for it or, without the setting, when a display is reachable;
// headless otherwise, and when sdl cannot open. Settles the settings that follow the backend.
std::unique_ptr<backend::Backend> backend_from_settings();

}
