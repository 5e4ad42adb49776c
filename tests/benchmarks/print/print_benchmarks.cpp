// Timings of printing the colouring book's page as it does after OK in the print dialog: the page as a
// 16-colour DIB stretched over the full width and the upper half of the sheet, one page, one job.
// The CUPS timings need a printer: the server's default destination, or the one BRIMBLE_BENCH_PRINTER
// names.
#include "core/settings.h"
#include "gdi/dc.h"
#include "print/pdf.h"
#include "print/print.h"
#include "picture_file.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <windows.h>

namespace {

constexpr int width = 576, height = 310;

// The first page of the book as the 16-colour DIB the colouring book prints from.
struct PageDib {
    PageDib()
    {
        HDC dc = CreateCompatibleDC(nullptr);
        HBITMAP picture = nullptr;
        if (load_bmp_file(dc, DAUBERY_PAGE0, &picture) != BMP_READ)
            std::abort();
        block = page_dib(dc, picture, width, height);
        DeleteObject(picture);
        DeleteDC(dc);
        if (!block)
            std::abort();
    }
    ~PageDib() { GlobalFree(block); }
    const BYTE* bits() const { return static_cast<const BYTE*>(GlobalLock(block)) + PAGE_DIB_PIXELS; }
    const BITMAPINFO* info() const { return static_cast<const BITMAPINFO*>(GlobalLock(block)); }
    HGLOBAL block;
};

std::optional<print::Printer> cups_printer()
{
    core::mutable_settings().print_system = core::PrintSystem::Cups;
    const char* named = std::getenv("BRIMBLE_BENCH_PRINTER");
    return named ? print::find_printer(named) : print::default_printer();
}

BOOL CALLBACK go_on(HDC, int) { return TRUE; }

// StartDoc to EndPage: the page drawn on the printer DC and ended.
bool draw_page(HDC printer, const PageDib& page)
{
    DOCINFOA document {};
    document.cbSize = sizeof document;
    document.lpszDocName = "Print Daubery";
    if (StartDocA(printer, &document) <= 0 || StartPage(printer) <= 0)
        return false;
    int sheet_width = GetDeviceCaps(printer, HORZRES), sheet_height = GetDeviceCaps(printer, VERTRES);
    StretchDIBits(printer, 0, 0, sheet_width, sheet_height / 2, 0, 0, width, height, page.bits(), page.info(),
        DIB_RGB_COLORS, SRCCOPY);
    return EndPage(printer) > 0;
}

// The first print of a program's life, in a child process that has printed nothing before: from asking
// for the printers (the print dialog's list) to the job's submission, so what it costs to open the print
// system's libraries at that moment is counted. Registered first, so the benchmarks' own process has not
// opened them yet when it forks.
void FirstPrintPageOnCups(benchmark::State& state)
{
    for (auto _ : state) {
        int result[2];
        if (pipe(result) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        pid_t child = fork();
        if (child == 0) {
            close(result[0]);
            PageDib page;
            auto start = std::chrono::steady_clock::now();
            auto printer = cups_printer();
            HDC dc = printer ? CreateDCA(nullptr, printer->name.c_str(), nullptr, nullptr) : nullptr;
            bool sent = false;
            if (dc) {
                SetAbortProc(dc, go_on);
                sent = draw_page(dc, page) && EndDoc(dc) > 0;
                DeleteDC(dc);
            }
            double took = sent ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : -1;
            bool written = write(result[1], &took, sizeof took) == ssize_t(sizeof took);
            _exit(written ? 0 : 1);
        }
        close(result[1]);
        double took = -1;
        bool read_back = child > 0 && read(result[0], &took, sizeof took) == ssize_t(sizeof took);
        close(result[0]);
        if (child > 0)
            waitpid(child, nullptr, 0);
        if (!read_back || took < 0) {
            state.SkipWithError("no CUPS printer, or the job was not sent");
            break;
        }
        state.SetIterationTime(took);
    }
}
BENCHMARK(FirstPrintPageOnCups)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// The page put on an A4 sheet and the PDF of it made, as EndDoc does before it talks to the server.
void PagePdf(benchmark::State& state)
{
    PageDib page;
    core::mutable_settings().print_system = core::PrintSystem::Virtual;
    core::mutable_settings().printers = "Sheet";
    auto printer = print::default_printer();
    HDC dc = CreateDCA(nullptr, printer->name.c_str(), nullptr, nullptr);
    DOCINFOA document {};
    document.cbSize = sizeof document;
    StartDocA(dc, &document);
    StartPage(dc);
    StretchDIBits(dc, 0, 0, printer->paper.width, printer->paper.height / 2, 0, 0, width, height, page.bits(),
        page.info(), DIB_RGB_COLORS, SRCCOPY);
    core::Surface sheet = *gdi::dc_of(dc)->surface();
    AbortDoc(dc);
    DeleteDC(dc);
    for (auto _ : state) {
        print::PdfWriter pdf;
        pdf.add_page(sheet, printer->paper);
        benchmark::DoNotOptimize(pdf.finish());
    }
}
BENCHMARK(PagePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the print dialog does after OK: the printer's DC made (the server asked for the printer).
void PrinterDcOnCups(benchmark::State& state)
{
    auto printer = cups_printer();
    if (!printer) {
        state.SkipWithError("no CUPS printer");
        return;
    }
    for (auto _ : state) {
        HDC dc = CreateDCA(nullptr, printer->name.c_str(), nullptr, nullptr);
        if (!dc)
            state.SkipWithError("no printer DC");
        DeleteDC(dc);
    }
}
BENCHMARK(PrinterDcOnCups)->Unit(benchmark::kMillisecond)->UseRealTime();

// EndDoc alone: the PDF made and sent to the server as one job.
void EndDocOnCups(benchmark::State& state)
{
    auto printer = cups_printer();
    if (!printer) {
        state.SkipWithError("no CUPS printer");
        return;
    }
    PageDib page;
    for (auto _ : state) {
        HDC dc = CreateDCA(nullptr, printer->name.c_str(), nullptr, nullptr);
        SetAbortProc(dc, go_on);
        if (!dc || !draw_page(dc, page)) {
            state.SkipWithError("the page was not drawn");
            break;
        }
        auto start = std::chrono::steady_clock::now();
        int sent = EndDoc(dc);
        auto took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        DeleteDC(dc);
        if (sent <= 0) {
            state.SkipWithError("the job was not sent");
            break;
        }
    }
}
BENCHMARK(EndDocOnCups)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// From OK to the job's submission: the DC, the colouring book's calls, EndDoc.
void PrintPageOnCups(benchmark::State& state)
{
    auto printer = cups_printer();
    if (!printer) {
        state.SkipWithError("no CUPS printer");
        return;
    }
    PageDib page;
    for (auto _ : state) {
        HDC dc = CreateDCA(nullptr, printer->name.c_str(), nullptr, nullptr);
        if (!dc) {
            state.SkipWithError("no printer DC");
            break;
        }
        SetStretchBltMode(dc, COLORONCOLOR);
        benchmark::DoNotOptimize(GetDeviceCaps(dc, RASTERCAPS));
        SetAbortProc(dc, go_on);
        bool sent = draw_page(dc, page) && EndDoc(dc) > 0;
        DeleteDC(dc);
        if (!sent) {
            state.SkipWithError("the job was not sent");
            break;
        }
    }
}
BENCHMARK(PrintPageOnCups)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}

BENCHMARK_MAIN();
