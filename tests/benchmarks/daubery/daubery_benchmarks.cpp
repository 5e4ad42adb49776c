// Timings of what the colouring book does with a whole page: the brush filling it, as a click does
// (on the screen and in the page picture), saving it as a 16-colour file and reading it back.
#include "canvas.h"
#include "core/settings.h"
#include "picture_file.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <windows.h>

namespace {

constexpr int width = 576, height = 310;

struct Page : Canvas {
    Page()
        : Canvas(width, height)
    {
    }
    // The first colouring page of the book, its outlines black on white.
    void draw_library_page()
    {
        HBITMAP picture = nullptr;
        if (load_bmp_file(nullptr, DAUBERY_PAGE0, &picture) != BMP_READ)
            std::abort();
        HDC source = CreateCompatibleDC(nullptr);
        HGDIOBJ held = SelectObject(source, picture);
        BitBlt(dc, 0, 0, width, height, source, 0, 0, SRCCOPY);
        SelectObject(source, held);
        DeleteDC(source);
        DeleteObject(picture);
    }
};

// A folder of its own for the saved pages.
std::string data_folder()
{
    static std::string folder = [] {
        char pattern[] = "/tmp/daubery-bench-XXXXXX";
        std::string made = mkdtemp(pattern) ? pattern : "/tmp";
        core::mutable_settings().suite_dir = made;
        core::mutable_settings().data_dir = made;
        return made;
    }();
    return folder;
}

// A click with the brush on a blank page: the whole page is one region, filled on the screen and
// in the page picture; each click takes the other colour.
void FullPageBrushFill(benchmark::State& state)
{
    Page screen, picture;
    HBRUSH brushes[2] = { CreateSolidBrush(RGB(255, 0, 0)), CreateSolidBrush(RGB(0, 0, 255)) };
    int turn = 0;
    for (auto _ : state) {
        for (HDC dc : { screen.dc, picture.dc }) {
            HGDIOBJ old = SelectObject(dc, brushes[turn]);
            ExtFloodFill(dc, 288, 155, RGB(0, 0, 0), FLOODFILLBORDER);
            SelectObject(dc, old);
        }
        turn ^= 1;
    }
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
    state.SetItemsProcessed(state.iterations() * 2 * width * height);
}
BENCHMARK(FullPageBrushFill);

// The sky round the house of the first page: the largest region of a real page.
void LibraryPageSkyFill(benchmark::State& state)
{
    Page page;
    page.draw_library_page();
    HBRUSH brushes[2] = { CreateSolidBrush(RGB(255, 0, 0)), CreateSolidBrush(RGB(0, 0, 255)) };
    int turn = 0;
    for (auto _ : state) {
        HGDIOBJ old = SelectObject(page.dc, brushes[turn]);
        ExtFloodFill(page.dc, 4, 4, RGB(0, 0, 0), FLOODFILLBORDER);
        SelectObject(page.dc, old);
        turn ^= 1;
    }
    DeleteObject(brushes[0]);
    DeleteObject(brushes[1]);
}
BENCHMARK(LibraryPageSkyFill);

// Converting the page to 16 colours, writing it beside the old file, flushing it to the disk and
// putting it in the old one's place.
void SavePage(benchmark::State& state)
{
    data_folder();
    Page page;
    page.draw_library_page();
    for (auto _ : state) {
        if (!save_page(nullptr, page.dc, page.bitmap, width, height, "s0.bmp"))
            state.SkipWithError("the page was not saved");
    }
    state.SetBytesProcessed(state.iterations() * 89398);
}
BENCHMARK(SavePage)->Unit(benchmark::kMillisecond);

// The same without the disk: the conversion to 16 colours alone.
void ConvertPage(benchmark::State& state)
{
    Page page;
    page.draw_library_page();
    for (auto _ : state) {
        HGLOBAL block = page_dib(page.dc, page.bitmap, width, height);
        benchmark::DoNotOptimize(block);
        GlobalFree(block);
    }
}
BENCHMARK(ConvertPage)->Unit(benchmark::kMillisecond);

// Reading a saved page into a bitmap of the screen.
void LoadPage(benchmark::State& state)
{
    std::string folder = data_folder();
    Page page;
    page.draw_library_page();
    save_page(nullptr, page.dc, page.bitmap, width, height, "s0.bmp");
    std::string path = folder + "/s0.bmp";
    for (auto _ : state) {
        HBITMAP picture = nullptr;
        if (load_bmp_file(nullptr, path.c_str(), &picture) != BMP_READ)
            state.SkipWithError("the page was not read");
        DeleteObject(picture);
    }
    state.SetBytesProcessed(state.iterations() * 89398);
}
BENCHMARK(LoadPage)->Unit(benchmark::kMillisecond);

}

BENCHMARK_MAIN();
