// The colouring book prints its page headless: the print dialog and its answers, the progress dialog
// and its Cancel while the page is sent, no printer at all, and the printed sheet itself.
#include "png_image.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace brimble::test;

namespace {

constexpr int page_x = 29, page_y = 22, page_width = 576, page_height = 310;
constexpr int sheet_width = 2480, sheet_height = 3508; // A4 at 300 dpi
constexpr uint32_t white = 0xffffff;

// The print button after printing is switched on; the wait keeps the next click from a double click.
const std::string print_on = "sysmenu 2\n";
const std::string print = "click 120 365\nwait 600\n";

RunOptions daubery(const std::string& script, std::vector<std::pair<std::string, std::string>> env = {})
{
    RunOptions options;
    options.program = "daubery";
    options.script = script;
    options.env = std::move(env);
    options.env.push_back({ "BRIMBLE_PRINT_OUT", "printed" });
    return options;
}

std::vector<std::string> printing(const RunResult& run)
{
    std::vector<std::string> out;
    for (const char* prefix : { "printdlg", "print ", "dialog \"PRTDLG\"", "msgbox" })
        for (const std::string& line : run.events_starting(prefix))
            out.push_back(line);
    return out;
}

}

TEST(DauberyPrint, OkPrintsThePageOverTheUpperHalfOfTheSheet)
{
    RunResult run = run_program(daubery("shot page.png\n" + print_on + "printdlg ok\n" + print));
    EXPECT_EQ(printing(run),
        (std::vector<std::string> { "printdlg ok \"Test Printer\"", "print dc \"Test Printer\" -> ok", "print start \"Print Daubery\"",
            "print page 2480 3508", "print end", "dialog \"PRTDLG\"" }))
        << run.describe();
    auto page = read_png(run.path("page.png"));
    auto sheet = read_png(run.path("printed/Print_Daubery-1.png"));
    ASSERT_TRUE(page && sheet) << run.describe();
    ASSERT_EQ(sheet->width, sheet_width);
    ASSERT_EQ(sheet->height, sheet_height);
    Image shown = page->cropped(page_x, page_y, page_width, page_height);

    // Every page pixel whose neighbours share its colour lands, stretched, in the upper half.
    int half = sheet_height / 2;
    int checked = 0;
    for (int y = 1; y + 1 < page_height; y += 3)
        for (int x = 1; x + 1 < page_width; x += 3) {
            uint32_t c = shown.pixel(x, y);
            bool flat = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    flat = flat && shown.pixel(x + dx, y + dy) == c;
            if (!flat)
                continue;
            int sx = (2 * x + 1) * sheet_width / (2 * page_width);
            int sy = (2 * y + 1) * half / (2 * page_height);
            ASSERT_EQ(sheet->pixel(sx, sy), c) << "page (" << x << ", " << y << ")";
            ++checked;
        }
    EXPECT_GT(checked, 5000);
    for (int y = half; y < sheet_height; ++y)
        for (int x = 0; x < sheet_width; ++x)
            ASSERT_EQ(sheet->pixel(x, y), white) << "the lower half stays white: (" << x << ", " << y << ")";
    int marked = 0;
    for (int x = 0; x < sheet_width; ++x)
        marked += sheet->pixel(x, half - 1) != white;
    EXPECT_GT(marked, 0) << "the page reaches down to the middle of the sheet";
}

TEST(DauberyPrint, CancelInThePrintDialogPrintsNothing)
{
    RunResult run = run_program(daubery(print_on + "printdlg cancel\n" + print + "shot after.png\n"));
    EXPECT_EQ(printing(run), std::vector<std::string> { "printdlg cancel" }) << run.describe();
    EXPECT_FALSE(std::filesystem::exists(run.path("printed"))) << run.describe();
}

TEST(DauberyPrint, WithoutAnyPrinterOnlyTheMessageIsShown)
{
    RunResult run = run_program(daubery(print_on + print + "dlg 1\n", { { "BRIMBLE_PRINTERS", "" } }));
    EXPECT_EQ(printing(run),
        (std::vector<std::string> { "print dc \"\" -> error", "msgbox \"Print\" \"Unable to create Printer DC\" 0", "msgbox-end 1" }))
        << run.describe();
}

TEST(DauberyPrint, CancelWhileThePageIsSentAbortsTheDocument)
{
    // The page takes a second to send; Cancel is pressed, or Escape typed, 600 ms into it.
    for (const char* press : { "dlg 2\n", "key escape\n" }) {
        RunResult run = run_program(daubery(print_on + "printdlg ok\n" + print + press + "wait 1000\n"));
        EXPECT_EQ(printing(run),
            (std::vector<std::string> { "printdlg ok \"Test Printer\"", "print dc \"Test Printer\" -> ok",
                "print start \"Print Daubery\"", "print page 2480 3508", "print abort", "dialog \"PRTDLG\"" }))
            << press << run.describe();
        EXPECT_FALSE(std::filesystem::exists(run.path("printed/Print_Daubery-1.png"))) << press;
    }
}

TEST(DauberyPrint, ExitWhileThePageIsSentEndsTheProgram)
{
    // The Exit key is not disabled by printing: pressed while the page is sent, it closes the book,
    // the document is given up and the program ends instead of running on without a window.
    RunResult run = run_program(daubery(print_on + "printdlg ok\n" + print + "click 55 415\nwait 2000\n"));
    EXPECT_EQ(run.exit_code, 0) << run.describe();
    EXPECT_TRUE(run.has_event("exec \"brimble.exe\" 5")) << run.describe();
    EXPECT_TRUE(run.has_event("print abort")) << run.describe();
    EXPECT_TRUE(run.has_event("quit 0")) << run.describe();
}

TEST(DauberyPrint, TheKeyboardChoosesAnotherPrinter)
{
    RunResult run = run_program(
        daubery(print_on + print + "key down\nkey return\nwait 1200\n", { { "BRIMBLE_PRINTERS", "Near,Far Away" } }));
    auto lines = printing(run);
    ASSERT_GE(lines.size(), 2u) << run.describe();
    EXPECT_EQ(lines[0], "printdlg ok \"Far Away\"");
    EXPECT_EQ(lines[1], "print dc \"Far Away\" -> ok");
    EXPECT_TRUE(run.has_event("print end")) << run.describe();
}
