// The backend of this process, chosen by the settings on first use.
#include "backend/backend.h"
#include "backend/headless/headless_backend.h"
#include "backend/sdl/sdl_backend.h"
#include "core/settings.h"
#include <cstdio>

namespace backend {

namespace {

std::unique_ptr<Backend>& slot()
{
    static std::unique_ptr<Backend> backend;
    return backend;
}

std::unique_ptr<Backend> from_settings()
{
    if (core::settings().backend == core::BackendKind::Sdl) {
        if (auto sdl = sdl::SdlBackend::create())
            return sdl;
        std::fprintf(stderr, "brimble: no display could be opened; running headless\n");
        core::mutable_settings().backend = core::BackendKind::Headless;
    }
    return headless::HeadlessBackend::from_settings();
}

}

Backend& current()
{
    auto& backend = slot();
    if (!backend)
        backend = from_settings();
    return *backend;
}

void set_current(std::unique_ptr<Backend> backend) { slot() = std::move(backend); }

}
