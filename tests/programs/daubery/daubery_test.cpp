// The colouring book run headless: pages and their files, the brush, crayon and eraser, the keys,
// the picture buttons, damaged pages, a failing disk and a program killed while it saves.
#include "page_files.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace brimble::test;
using namespace daubery_test;

namespace {

namespace fs = std::filesystem;

constexpr uint32_t white = 0xffffff, black = 0x000000, red = 0xff0000, blue = 0x0000ff, green = 0x00ff00;
constexpr uint32_t cyan = 0x00ffff, yellow = 0xffff00;
constexpr int page_x = 29, page_y = 22, full_height = 310;
constexpr const char* cant_open = "msgbox \"Error\" \"Can't open bitmap file\" 0";

// Colour indexes of the keys.
enum Colour { White, Black, Grey, Red, Yellow, DarkGreen, Green, Blue, Cyan, Magenta, Orange, Brown };

std::string point(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }
// Steps at a point of the page.
std::string on_page(const char* step, int x, int y) { return std::string(step) + " " + point(page_x + x, page_y + y); }
std::string brush(Colour c) { return "click " + point(313 + 24 * int(c), 367); }
std::string crayon(Colour c) { return "click " + point(313 + 24 * int(c), 414); }
std::string large_key(int index) { return "click " + point(55 + 65 * index, 415); }
// A picture button; the wait keeps the next click on it from making a double click.
std::string button(int index, int row = 365) { return "click " + point(55 + 65 * index, row) + "wait 600\n"; }
const std::string next_page = button(0), print = button(1), start_over = button(2), own_picture = button(3);
const std::string eraser = large_key(3);

std::string repeat(const std::string& steps, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += steps;
    return out;
}

RunOptions daubery(const std::string& script, std::vector<std::pair<std::string, std::string>> files = {})
{
    RunOptions options;
    options.program = "daubery";
    options.script = script;
    options.files = std::move(files);
    return options;
}

Image art_picture(const std::string& name)
{
    auto picture = read_bmp(std::string(DAUBERY_ART_DIR) + "/" + name);
    EXPECT_TRUE(picture) << name;
    return picture ? picture->image : Image {};
}

Image library_page(int n) { return art_picture("p" + std::to_string(n) + ".bmp"); }

// The page area of a shot.
Image page_in(const RunResult& run, const std::string& shot, int height = full_height)
{
    auto picture = read_png(run.path(shot));
    EXPECT_TRUE(picture) << shot << "\n" << run.describe();
    return picture ? picture->cropped(page_x, page_y, page_width, height) : Image {};
}

Image saved_page(const RunResult& run, int n)
{
    auto picture = read_bmp(run.path("s" + std::to_string(n) + ".bmp"));
    EXPECT_TRUE(picture) << "s" << n << ".bmp\n" << run.describe();
    return picture ? picture->image : Image {};
}

// A white page with black square outlines, 3 pixels wide; `gap` opens the right side of one.
struct Square {
    int x, y, size;
    bool gap { false };
};

Image page_with(const std::vector<Square>& squares, int height = full_height)
{
    Image page = solid(page_width, height, white);
    for (const Square& s : squares) {
        for (int y = s.y; y < s.y + s.size; ++y)
            for (int x = s.x; x < s.x + s.size; ++x) {
                bool edge = x < s.x + 3 || x >= s.x + s.size - 3 || y < s.y + 3 || y >= s.y + s.size - 3;
                bool opening = s.gap && x >= s.x + s.size - 3 && y > s.y + s.size / 2 - 3 && y < s.y + s.size / 2 + 3;
                if (edge && !opening)
                    page.pixels[size_t(y) * page_width + size_t(x)] = black;
            }
    }
    return page;
}

int count_of(const Image& image, uint32_t colour)
{
    int n = 0;
    for (uint32_t p : image.pixels)
        n += p == colour;
    return n;
}

// The message boxes that opened.
std::vector<std::string> messages(const RunResult& run) { return run.events_starting("msgbox \""); }

}

TEST(DauberyPages, ElevenNextPagesGoRoundAndSaveEachPageAsItWas)
{
    std::string script = "shot 0.png\n";
    for (int n = 1; n <= 11; ++n)
        script += next_page + "shot " + std::to_string(n) + ".png\n";
    RunResult run = run_program(daubery(script));
    EXPECT_TRUE(messages(run).empty()) << run.describe();
    for (int n = 0; n <= 10; ++n) {
        EXPECT_EQ(page_in(run, std::to_string(n) + ".png"), library_page(n)) << "page " << n;
        EXPECT_EQ(saved_page(run, n), library_page(n)) << "s" << n << ".bmp";
    }
    EXPECT_EQ(page_in(run, "11.png"), library_page(0)) << "after page 10 comes page 0";
}

TEST(DauberyPages, AutoSaveKeepsTheColouringOfAPageRoundTheBookAndOffKeepsTheFile)
{
    // Page 3 saved earlier all cyan; it is coloured red, and the book goes round once.
    Image page3 = page_with({ { 100, 100, 60 } });
    Image cyan_page = solid(page_width, full_height, cyan);
    std::string script = repeat(next_page, 3) + "shot before.png\n" + brush(Red) + on_page("click", 120, 120)
        + "shot coloured.png\n" + repeat(next_page, 11) + "shot again.png\n";
    RunResult on = run_program(daubery(script, { { "s3.bmp", bmp4(page3) } }));
    EXPECT_EQ(page_in(on, "before.png"), page3);
    EXPECT_EQ(page_in(on, "again.png"), page_in(on, "coloured.png")) << on.describe();
    EXPECT_EQ(page_in(on, "again.png").pixel(120, 120), red);

    RunResult off = run_program(daubery("sysmenu 1\n" + script, { { "s3.bmp", bmp4(cyan_page) } }));
    EXPECT_EQ(page_in(off, "coloured.png").pixel(120, 120), red);
    EXPECT_EQ(page_in(off, "again.png"), cyan_page) << "the page as saved earlier";
    EXPECT_EQ(read_file(off.path("s3.bmp")), bmp4(cyan_page));
    EXPECT_FALSE(fs::exists(off.path("s0.bmp"))) << "nothing is saved with auto save off";
}

TEST(DauberyPages, StartOverShowsTheLibraryPageAndTheFileWaitsForTheNextSave)
{
    std::string cyan_file = bmp4(solid(page_width, full_height, cyan));
    RunResult run = run_program(daubery("shot saved.png\n" + start_over + "shot fresh.png\n", { { "s0.bmp", cyan_file } }));
    EXPECT_EQ(count_of(page_in(run, "saved.png"), cyan), page_width * full_height);
    EXPECT_EQ(page_in(run, "fresh.png"), library_page(0));
    EXPECT_EQ(read_file(run.path("s0.bmp")), cyan_file) << "start over does not touch the file";

    RunResult saved = run_program(daubery(start_over + next_page, { { "s0.bmp", cyan_file } }));
    EXPECT_EQ(saved_page(saved, 0), library_page(0));
}

TEST(DauberyPages, ExitSavesThePageAndStartsTheLauncher)
{
    RunResult run = run_program(daubery(brush(Blue) + on_page("click", 120, 120) + large_key(0),
                                        { { "s0.bmp", bmp4(page_with({ { 100, 100, 60 } })) } }));
    EXPECT_TRUE(run.has_event("exec \"brimble.exe\" 5")) << run.describe();
    EXPECT_TRUE(run.has_event("quit 0")) << run.describe();
    EXPECT_EQ(saved_page(run, 0).pixel(120, 120), blue);
}

TEST(DauberyTools, CrayonAndEraserMarkTheScreenAndThePagePictureAlike)
{
    Image blank = solid(page_width, full_height, white);
    // A crayon stroke leaves 2 x 2 dots where the moves were reported and where it ended.
    std::string script = on_page("down", 100, 50) + on_page("move", 110, 50) + on_page("move", 130, 52)
        + on_page("up", 150, 60) + "shot dots.png\n"
        // The eraser on a black page: 8 x 8 squares on the way, a 5 x 5 square where it is let go.
        + brush(Black) + on_page("click", 400, 200) + eraser + on_page("down", 300, 100) + on_page("move", 320, 100)
        + on_page("up", 320, 100) + on_page("down", 400, 200) + on_page("up", 400, 200) + on_page("move", 450, 200)
        + "shot marks.png\nminimize\nrestore\nshot repainted.png\n" + next_page;
    RunResult run = run_program(daubery(script, { { "s0.bmp", bmp4(blank) } }));
    Image dots = page_in(run, "dots.png");
    for (auto [x, y] : { std::pair { 110, 50 }, { 130, 52 }, { 150, 60 } }) {
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(dots.pixel(x + dx, y + dy), black) << x + dx << "," << y + dy;
        EXPECT_EQ(dots.pixel(x + 2, y), white);
    }
    EXPECT_EQ(dots.pixel(100, 50), white) << "no mark where the button went down";
    EXPECT_EQ(dots.pixel(120, 50), white) << "a fast stroke leaves separate dots";
    EXPECT_EQ(count_of(dots, black), 12);

    Image marks = page_in(run, "marks.png");
    Image square = marks.cropped(320, 100, 8, 8);
    EXPECT_EQ(count_of(square, white), 64);
    EXPECT_EQ(marks.pixel(328, 100), black);
    EXPECT_EQ(count_of(marks.cropped(400, 200, 5, 5), white), 25);
    EXPECT_EQ(marks.pixel(405, 200), black);
    EXPECT_EQ(marks.pixel(450, 200), black) << "a move with the button up rubs out nothing";
    EXPECT_EQ(count_of(marks.cropped(250, 0, 326, 310), white), 64 + 25);

    EXPECT_EQ(page_in(run, "repainted.png"), marks) << "the page repaints from its picture";
    EXPECT_EQ(saved_page(run, 0), marks);
}

TEST(DauberyTools, BrushFillsInsideItsOutlineAcrossAGapAndNothingOnBlack)
{
    Image page = page_with({ { 50, 50, 100 }, { 250, 50, 100, true } });
    std::string script = brush(Red) + on_page("click", 100, 100) + "shot closed.png\n" + brush(Blue)
        + on_page("click", 300, 100) + "shot open.png\n" + brush(Green) + on_page("click", 51, 51) + "shot black.png\n";
    RunResult run = run_program(daubery(script, { { "s0.bmp", bmp4(page) } }));
    Image closed = page_in(run, "closed.png");
    EXPECT_EQ(count_of(closed, red), 94 * 94) << "the inside of the closed square, up to its outline";
    EXPECT_EQ(count_of(closed, black), count_of(page, black));
    Image open = page_in(run, "open.png");
    EXPECT_EQ(open.pixel(300, 100), blue);
    EXPECT_EQ(open.pixel(500, 250), blue) << "the fill runs out through the gap";
    EXPECT_EQ(count_of(open, red), 94 * 94);
    EXPECT_EQ(count_of(open, white), 0);
    EXPECT_EQ(page_in(run, "black.png"), open) << "a click on the outline fills nothing";
}

TEST(DauberyColours, OrangeAndPurpleOnScreenAndTheNearestTableColoursAfterASave)
{
    Image page = page_with({ { 50, 50, 60 }, { 150, 50, 60 } });
    std::string script = brush(Orange) + on_page("click", 80, 80) + brush(Brown) + on_page("click", 180, 80)
        + crayon(Orange) + on_page("click", 300, 200) + "shot painted.png\n" + repeat(next_page, 11) + "shot back.png\n";
    RunResult run = run_program(daubery(script, { { "s0.bmp", bmp4(page) } }));
    Image painted = page_in(run, "painted.png");
    EXPECT_EQ(painted.pixel(80, 80), 0xff8040u) << "the brush paints orange";
    EXPECT_EQ(painted.pixel(180, 80), 0x804000u);
    EXPECT_EQ(painted.pixel(300, 200), 0x800080u) << "the crayon of the orange key draws purple";
    Image back = page_in(run, "back.png");
    EXPECT_EQ(back.pixel(80, 80), 0x808000u) << "orange comes back as olive, the nearest table colour";
    EXPECT_EQ(back.pixel(180, 80), 0x800000u) << "brown comes back as maroon";
    EXPECT_EQ(back.pixel(300, 200), 0x800080u);
}

TEST(DauberyFiles, TheSavedPageIsTheSixteenColourLayoutByteForByte)
{
    struct Case {
        const char* screen;
        int height;
        size_t size;
        int next_row;
    } cases[] = { { "640x480x32", 310, 89398, 365 }, { "600x400x32", 230, 66358, 275 } };
    for (const Case& c : cases) {
        RunOptions options = daubery(brush(Red) + on_page("click", 80, 80) + brush(Cyan) + on_page("click", 300, 100)
                                         + "shot page.png\n" + button(0, c.next_row),
                                     { { "s0.bmp", bmp4(page_with({ { 50, 50, 60 } }, c.height)) } });
        options.screen = c.screen;
        RunResult run = run_program(options);
        std::string file = read_file(run.path("s0.bmp"));
        ASSERT_EQ(file.size(), c.size) << c.screen << "\n" << run.describe();
        std::string header = "BM";
        for (uint32_t v : { uint32_t(c.size), 0u, 118u, 40u, 576u, uint32_t(c.height) })
            for (int i = 0; i < 4; ++i)
                header += char((v >> (8 * i)) & 0xff);
        header += std::string("\x01\x00\x04\x00", 4) + std::string(4, '\0');
        uint32_t image = 288u * uint32_t(c.height);
        for (int i = 0; i < 4; ++i)
            header += char((image >> (8 * i)) & 0xff);
        header += std::string(16, '\0');
        for (uint32_t colour : standard_colours)
            header += std::string { char(colour & 0xff), char((colour >> 8) & 0xff), char(colour >> 16), '\0' };
        EXPECT_EQ(file.substr(0, 118), header) << c.screen;
        // On the small screen the window's client area ends before the page does.
        Image shown = page_in(run, "page.png", c.height);
        int visible = std::min(page_width, read_png(run.path("page.png"))->width - page_x);
        EXPECT_EQ(saved_page(run, 0).cropped(0, 0, visible, c.height), shown.cropped(0, 0, visible, c.height))
            << c.screen;
        EXPECT_EQ(saved_page(run, 0).pixel(80, 80), red);
    }
}

TEST(DauberyButtons, OwnPictureIsLaidFromTheTopLeftOnWhiteAndTheFileIsNeverWritten)
{
    Image mine = solid(100, 50, red);
    for (int x = 0; x < 100; ++x)
        mine.pixels[size_t(10) * 100 + size_t(x)] = blue;
    std::string mine_file = bmp24(mine);
    std::string script = "shot before.png\nopenfile cancel\n" + own_picture + "shot cancelled.png\nopenfile mine.bmp\n"
        + own_picture + "shot mine.png\n" + next_page + repeat(next_page, 10) + "shot back.png\n" + start_over
        + "shot over.png\n" + own_picture + "key escape\nshot unanswered.png\n";
    RunResult run = run_program(daubery(script, { { "mine.bmp", mine_file } }));
    EXPECT_TRUE(run.has_event("openfile cancel")) << run.describe();
    EXPECT_TRUE(run.has_event("openfile \"mine.bmp\"")) << run.describe();
    EXPECT_EQ(page_in(run, "cancelled.png"), page_in(run, "before.png"));
    Image shown = page_in(run, "mine.png");
    EXPECT_EQ(shown.cropped(0, 0, 100, 50), mine);
    EXPECT_EQ(count_of(shown, white), page_width * full_height - 100 * 50) << "white round a small picture";
    EXPECT_EQ(page_in(run, "back.png"), shown) << "saved and read back as the page";
    EXPECT_EQ(read_file(run.path("mine.bmp")), mine_file) << "the picture's own file is never written";
    EXPECT_EQ(page_in(run, "over.png"), library_page(0));
    EXPECT_EQ(page_in(run, "unanswered.png"), library_page(0)) << "a dialog closed with Escape changes nothing";
    EXPECT_TRUE(messages(run).empty()) << run.describe();
}

TEST(DauberyButtons, PrintShowsItsMessageUntilPrintingIsSwitchedOn)
{
    RunResult run = run_program(
        daubery(print + "dlg 1\nsysmenu 2\nprintdlg cancel\n" + print + "sysmenu 2\n" + print + "dlg 1\n"));
    std::vector<std::string> expected(2, "msgbox \"Print\" \"Please go to System menu to enable printing capability.\" 0");
    EXPECT_EQ(messages(run), expected) << run.describe();
    EXPECT_EQ(run.events_starting("printdlg"), std::vector<std::string> { "printdlg cancel" }) << run.describe();
}

TEST(DauberyKeys, HelpOpensTheHelpFileAtItsContents)
{
    RunResult run = run_program(daubery(large_key(2)));
    EXPECT_EQ(run.events_starting("help"), std::vector<std::string> { "help \"daubery.hlp\" 3" }) << run.describe();
}

TEST(DauberyKeys, OnlyTheToolInUseLooksPressed)
{
    // At start the black crayon; after Help (its window closed with Escape) and a brush colour the red
    // brush, and Help looks raised.
    RunResult run = run_program(daubery("shot start.png\n" + large_key(2) + "key escape\n" + brush(Red) + "shot red.png\nminimize\n"
                                        + "restore\nshot repainted.png\n"));
    auto key = [&](const char* shot, int index) {
        auto picture = read_png(run.path(shot));
        EXPECT_TRUE(picture) << shot;
        if (index < 4)
            return picture ? picture->cropped(35 + 65 * index, 395, 40, 40) : Image {};
        int row = index < 16 ? 349 : 396;
        int column = index < 16 ? index - 4 : index - 16;
        return picture ? picture->cropped(305 + 24 * column, row, 16, 36) : Image {};
    };
    EXPECT_EQ(key("start.png", 17), art_picture("k17f.bmp"));
    EXPECT_EQ(key("red.png", 7), art_picture("k7f.bmp"));
    EXPECT_EQ(key("red.png", 17), art_picture("k17.bmp"));
    EXPECT_EQ(key("red.png", 2), art_picture("k2_24.bmp"));
    EXPECT_EQ(key("repainted.png", 7), art_picture("k7f.bmp"));
    EXPECT_EQ(key("repainted.png", 17), art_picture("k17.bmp"));
}

TEST(DauberyBadPages, DamagedSavedPagesAreToldAndTheLibraryPageShown)
{
    std::string page = bmp4(page_with({ { 50, 50, 60 } }));
    std::string huge = bmp24(solid(2, 2, red));
    for (int i = 0; i < 4; ++i) {
        huge[18 + size_t(i)] = char((20000 >> (8 * i)) & 0xff);
        huge[22 + size_t(i)] = char((20000 >> (8 * i)) & 0xff);
    }
    struct Case {
        const char* what;
        std::string file;
        const char* message;
    } cases[] = {
        { "empty", "", "Can't read bitmap file" },
        { "text", "This is a page of text, not a picture at all.\n", "Invalid bitmap file" },
        { "truncated", page.substr(0, page.size() / 2), "Can't read bitmap file" },
        { "20000 x 20000", huge, "Invalid bitmap file" },
    };
    for (const Case& c : cases) {
        RunResult run = run_program(daubery("dlg 1\nshot page.png\n", { { "s0.bmp", c.file } }));
        EXPECT_EQ(messages(run), std::vector<std::string> { std::string("msgbox \"Error\" \"") + c.message + "\" 0" })
            << c.what << "\n" << run.describe();
        EXPECT_EQ(page_in(run, "page.png"), library_page(0)) << c.what;
    }
    RunResult missing = run_program(daubery("shot page.png\n"));
    EXPECT_TRUE(messages(missing).empty()) << missing.describe();
    EXPECT_EQ(page_in(missing, "page.png"), library_page(0));
}

TEST(DauberyBadPages, OddButSoundPicturesAreShownFromTheTopLeft)
{
    Image stripes = solid(20, 10, red);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            stripes.pixels[size_t(y) * 20 + size_t(x)] = blue;
    Image top_row = solid(10, 10, blue);
    for (int x = 0; x < 10; ++x)
        top_row.pixels[size_t(x)] = red;
    struct Case {
        const char* what;
        std::string file;
        Image shown;
    } cases[] = {
        { "24-bit", bmp24(solid(40, 30, green)), solid(40, 30, green) },
        // Two colours in a table of two: the table is as long as the file says.
        { "8-bit, short table", bmp8(stripes, { red, blue }, 2), stripes },
        { "top-down", bmp24(top_row, true), top_row },
        { "1 x 1", bmp24(solid(1, 1, yellow)), solid(1, 1, yellow) },
    };
    for (const Case& c : cases) {
        RunResult run = run_program(daubery("shot page.png\n", { { "s0.bmp", c.file } }));
        EXPECT_TRUE(messages(run).empty()) << c.what << "\n" << run.describe();
        Image page = page_in(run, "page.png");
        EXPECT_EQ(page.cropped(0, 0, c.shown.width, c.shown.height), c.shown) << c.what;
        EXPECT_EQ(count_of(page, white), page_width * full_height - c.shown.width * c.shown.height) << c.what;
    }
}

TEST(DauberyBadPages, MissingLibrariesAreSilentAndTheToolsStillWork)
{
    for (const char* library : { "pages.dll", "Keys.dll" }) {
        RunOptions options = daubery(on_page("click", 200, 100) + "shot dot.png\n" + next_page + brush(Red)
                                     + on_page("click", 300, 200) + "shot filled.png\n");
        options.prepare = [library](const std::string& folder) { fs::remove(fs::path(folder) / library); };
        RunResult run = run_program(options);
        EXPECT_TRUE(messages(run).empty()) << library << "\n" << run.describe();
        EXPECT_EQ(page_in(run, "dot.png").pixel(200, 100), black) << library;
        EXPECT_EQ(page_in(run, "filled.png").pixel(300, 200), red) << library;
        EXPECT_EQ(saved_page(run, 0).pixel(200, 100), black) << library;
    }
}

namespace {

// A save that fails: the page saved before is kept byte for byte, the half-written one is removed,
// the message is shown and the coloured page stays on the screen.
void expect_failed_save_kept_everything(RunOptions options)
{
    std::string old_file = bmp4(solid(page_width, full_height, cyan));
    // The shot goes into a folder of its own, which the program may write when its folder is read-only.
    options.script = brush(Red) + on_page("click", 100, 100) + next_page + "dlg 1\nshot shots/after.png\n";
    options.files = { { "s0.bmp", old_file } };
    auto make_folder_read_only = options.prepare;
    options.prepare = [make_folder_read_only](const std::string& folder) {
        fs::create_directory(fs::path(folder) / "shots");
        fs::permissions(fs::path(folder) / "shots", fs::perms::all);
        if (make_folder_read_only)
            make_folder_read_only(folder);
    };
    RunResult run = run_program(options);
    fs::permissions(run.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(messages(run), std::vector<std::string> { cant_open }) << run.describe();
    EXPECT_EQ(read_file(run.path("s0.bmp")), old_file) << "the page saved before is kept";
    EXPECT_FALSE(fs::exists(run.path("s0.bmp.tmp"))) << "and the half-written one removed";
    EXPECT_EQ(count_of(page_in(run, "shots/after.png"), red), page_width * full_height)
        << "the coloured page stays on the screen\n" << run.describe();
}

}

TEST(DauberySafeSave, AFullDiskKeepsTheOldFileAndTheChildOnThePage)
{
    RunOptions options = daubery("");
    options.env = { { "BRIMBLE_FAULT", "disk-full-after:40000" } };
    expect_failed_save_kept_everything(options);
}

TEST(DauberySafeSave, AReadOnlyFolderKeepsTheOldFileAndTheChildOnThePage)
{
    if (std::string why = why_not_unprivileged(); !why.empty())
        GTEST_SKIP() << "skipped: the program cannot be run as a user whom folder permissions bind: " << why;
    RunOptions options = daubery("");
    options.unprivileged = true;
    options.prepare = [](const std::string& folder) {
        // The log is there beforehand, so the program may append to it in a folder it cannot write.
        std::ofstream(fs::path(folder) / "events.log").flush();
        fs::permissions(fs::path(folder) / "events.log", fs::perms::all & ~(fs::perms::owner_exec
            | fs::perms::group_exec | fs::perms::others_exec));
        fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    };
    expect_failed_save_kept_everything(options);
}

TEST(DauberySafeSave, KilledAtAnyMomentOfASaveTheOldOrTheNewPageSurvivesWhole)
{
    std::string old_file = bmp4(solid(page_width, full_height, cyan));
    std::string script = brush(Red) + on_page("click", 100, 100) + next_page;
    bool finished = false;
    for (int change = 1; change <= 20 && !finished; ++change) {
        RunOptions options = daubery(script, { { "s0.bmp", old_file } });
        options.env = { { "BRIMBLE_FAULT", "kill-at-change:" + std::to_string(change) } };
        RunResult run = run_program(options);
        finished = run.exit_code == 0;
        if (!finished) {
            EXPECT_EQ(run.exit_code, 128 + 9) << run.describe();
        }
        std::string file = read_file(run.path("s0.bmp"));
        if (file != old_file) {
            auto saved = read_bmp_bytes(file);
            ASSERT_TRUE(saved && file.size() == 89398) << "killed at change " << change << ": a broken page";
            EXPECT_EQ(count_of(saved->image, red), page_width * full_height) << "killed at change " << change;
        }
        // Whatever survived is read as a whole page on the next start.
        RunResult next = run_program(daubery("shot page.png\n", { { "s0.bmp", file } }));
        EXPECT_TRUE(messages(next).empty()) << "killed at change " << change << "\n" << next.describe();
        uint32_t colour = file == old_file ? cyan : red;
        EXPECT_EQ(count_of(page_in(next, "page.png"), colour), page_width * full_height) << change;
    }
    EXPECT_TRUE(finished) << "the save ends after a few changes";
}
