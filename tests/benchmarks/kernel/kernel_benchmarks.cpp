// How long a word library takes to load and how long a lookup by name takes in it.
#include "core/settings.h"
#include "writer.h"
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <windows.h>

namespace {

// A library shaped like the alphabet book's: 26 pictures of 200 x 140 at 24 bits, 26 sounds
// of a second, and the strings.
struct Library {
    std::string dir;

    Library()
    {
        char pattern[] = "/tmp/brimble-kernel-bench-XXXXXX";
        dir = mkdtemp(pattern);
        core::mutable_settings().suite_dir = dir;
        std::vector<rc::Resource> resources;
        for (int i = 0; i < 26; ++i) {
            std::string word = std::string(1, char('a' + i)) + "word";
            resources.push_back({ rc::ResourceId::of(rc::TypeBitmap), rc::ResourceId::of(word),
                std::vector<uint8_t>(40 + 200 * 140 * 3), {} });
            resources.push_back({ rc::ResourceId::of("WAVE"), rc::ResourceId::of(word), std::vector<uint8_t>(44 + 22050), {} });
        }
        resources.push_back({ rc::ResourceId::of(rc::TypeString), rc::ResourceId::of(2), std::vector<uint8_t>(200), {} });
        auto bytes = rc::container(resources, true);
        std::ofstream(dir + "/abmp.dll", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    ~Library() { std::filesystem::remove_all(dir); }
};

Library& library()
{
    static Library instance;
    return instance;
}

void load_and_free(benchmark::State& state)
{
    library();
    for (auto _ : state) {
        HMODULE module = LoadLibraryA("ABMP.DLL");
        benchmark::DoNotOptimize(module);
        FreeLibrary(module);
    }
}
BENCHMARK(load_and_free);

void find_by_name(benchmark::State& state)
{
    library();
    HMODULE module = LoadLibraryA("abmp.dll");
    for (auto _ : state) {
        HRSRC found = FindResourceA(module, "ZWORD", "WAVE");
        benchmark::DoNotOptimize(LockResource(LoadResource(module, found)));
    }
    FreeLibrary(module);
}
BENCHMARK(find_by_name);

}

BENCHMARK_MAIN();
