// Opening the printing libraries on demand: all of their functions resolved, or the reason why not.
#include "print/libraries.h"
#include <cstdio>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <vector>

namespace print {

namespace {

struct Load {
    std::mutex mutex;
    bool tried { false };
    std::string cups_file { "libcups.so.2" };
    std::string cairo_file { "libcairo.so.2" };
    std::unique_ptr<Libraries> table;
    // Tables of earlier loads, kept for whoever still holds one (tests only load more than once).
    std::vector<std::unique_ptr<Libraries>> earlier;
};

Load& load_state()
{
    static Load load;
    return load;
}

std::string last_error()
{
    const char* error = dlerror();
    return error ? error : "unknown error";
}

template<typename Pointer> bool resolve(void* library, const char* name, Pointer& pointer, std::string& why)
{
    dlerror();
    void* symbol = dlsym(library, name);
    if (!symbol) {
        why = last_error();
        return false;
    }
    pointer = reinterpret_cast<Pointer>(symbol);
    return true;
}

// Both libraries with every function, or null with `why` set; a library opened for a failed load is
// closed again.
std::unique_ptr<Libraries> open_libraries(const std::string& cups_file, const std::string& cairo_file, std::string& why)
{
    void* cups = dlopen(cups_file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!cups) {
        why = last_error();
        return nullptr;
    }
    void* cairo = dlopen(cairo_file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!cairo) {
        why = last_error();
        dlclose(cups);
        return nullptr;
    }
    auto table = std::make_unique<Libraries>();
    bool ok = true;
#define BRIMBLE_RESOLVE_CUPS(name) ok = ok && resolve(cups, #name, table->name, why);
#define BRIMBLE_RESOLVE_CAIRO(name) ok = ok && resolve(cairo, #name, table->name, why);
    BRIMBLE_CUPS_FUNCTIONS(BRIMBLE_RESOLVE_CUPS)
    BRIMBLE_CAIRO_FUNCTIONS(BRIMBLE_RESOLVE_CAIRO)
#undef BRIMBLE_RESOLVE_CUPS
#undef BRIMBLE_RESOLVE_CAIRO
    if (!ok) {
        dlclose(cairo);
        dlclose(cups);
        return nullptr;
    }
    return table;
}

}

const Libraries* libraries()
{
    Load& load = load_state();
    std::lock_guard lock(load.mutex);
    if (!load.tried) {
        load.tried = true;
        std::string why;
        load.table = open_libraries(load.cups_file, load.cairo_file, why);
        if (!load.table) {
            std::fprintf(stderr, "brimble: printing is not available: %s\n", why.c_str());
            std::fflush(stderr);
        }
    }
    return load.table.get();
}

void load_libraries_from(std::string cups_file, std::string cairo_file)
{
    Load& load = load_state();
    std::lock_guard lock(load.mutex);
    if (load.table)
        load.earlier.push_back(std::move(load.table));
    load.tried = false;
    load.cups_file = std::move(cups_file);
    load.cairo_file = std::move(cairo_file);
}

}
