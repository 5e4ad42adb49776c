// The choice of the backend: the one place that knows both.
#include "process/backend_choice.h"
#include "backend/headless/headless_backend.h"
#include "backend/sdl/sdl_backend.h"
#include "core/settings.h"
#include <cstdio>

namespace process {

namespace {

core::BackendKind chosen_kind()
{
    const core::Settings& s = core::settings();
    if (s.backend_given)
        return s.backend;
    return backend::sdl::display_reachable() ? core::BackendKind::Sdl : core::BackendKind::Headless;
}

}

std::unique_ptr<backend::Backend> backend_from_settings()
{
    // The defaults that follow the backend follow the one chosen, even when it cannot open.
    core::settle_backend(chosen_kind());
    if (core::settings().backend == core::BackendKind::Sdl) {
        if (auto sdl = backend::sdl::SdlBackend::create())
            return sdl;
        std::fprintf(stderr, "brimble: no display could be opened; running headless\n");
        core::mutable_settings().backend = core::BackendKind::Headless;
    }
    return backend::headless::HeadlessBackend::from_settings();
}

}
