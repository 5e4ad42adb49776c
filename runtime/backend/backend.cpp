// The backend of this process: the one the entry point installed, or a test's.
#include "backend/backend.h"
#include <cstdio>
#include <cstdlib>

namespace backend {

namespace {

std::unique_ptr<Backend>& slot()
{
    static std::unique_ptr<Backend> backend;
    return backend;
}

}

Backend& current()
{
    auto& backend = slot();
    if (!backend) {
        std::fprintf(stderr, "brimble: the runtime was used before a backend was installed\n");
        std::abort();
    }
    return *backend;
}

void set_current(std::unique_ptr<Backend> backend)
{
    core::set_clock(backend.get());
    slot() = std::move(backend);
}

}
