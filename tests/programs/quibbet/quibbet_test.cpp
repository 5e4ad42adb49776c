// The alphabet book run headless: its configuration, the category bar and its scrolling, the letters,
// the pop-up and its sound, broken libraries, and the look.
#include "golden.h"
#include "png_image.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace brimble::test;
using Lines = std::vector<std::string>;

namespace {

const Lines shipped { "abmp.dll", "fbmp.dll", "pbmp.dll", "tbmp.dll", "nbmp.dll", "hbmp.dll" };

// A configuration listing these libraries (or stating another count).
std::string configuration(const Lines& libraries, int count = -1)
{
    std::string text = "[LIBRARIES]\nNUMLIB=" + std::to_string(count < 0 ? int(libraries.size()) : count) + "\n";
    for (size_t i = 0; i < libraries.size(); i++)
        text += "LIB" + std::to_string(i) + "=" + libraries[i] + "\n";
    return text;
}

std::string read_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct Visit {
    std::string script {};
    std::string ini {};       // empty: the shipped configuration
    bool without_ini { false };
    std::vector<std::pair<std::string, std::string>> files {};
    std::string screen { "640x480x32" };
};

RunResult run_quibbet(const Visit& r)
{
    RunOptions options;
    options.program = "quibbet";
    options.script = r.script;
    options.screen = r.screen;
    options.files = r.files;
    if (!r.ini.empty())
        options.files.push_back({ "quibbet.INI", r.ini });
    if (r.without_ini)
        options.prepare = [](const std::string& folder) { std::filesystem::remove(folder + "/quibbet.INI"); };
    return run_program(options);
}

// Client points: the middle of category button `position` and of a letter's button.
std::string click_category(int position)
{
    return "click " + std::to_string(104 + 111 * position + 50) + " 62\n";
}

struct Place {
    int x, y;
};

const Place letter_places[26] = {
    { 50, 96 },   { 128, 96 },  { 440, 96 },  { 518, 96 },  { 50, 158 },  { 128, 158 }, { 440, 158 },
    { 518, 158 }, { 50, 220 },  { 128, 220 }, { 440, 220 }, { 518, 220 }, { 50, 282 },  { 128, 282 },
    { 206, 282 }, { 284, 282 }, { 362, 282 }, { 440, 282 }, { 518, 282 }, { 50, 344 },  { 128, 344 },
    { 206, 344 }, { 284, 344 }, { 362, 344 }, { 440, 344 }, { 518, 344 },
};

std::string at_letter(const char* step, char letter)
{
    const Place& p = letter_places[letter - 'A'];
    return std::string(step) + " " + std::to_string(p.x + 37) + " " + std::to_string(p.y + 30) + "\n";
}

// The library loads after the start-up (whose last step starts the song), in order.
Lines chosen_libraries(const RunResult& run)
{
    Lines chosen;
    bool started = false;
    for (auto& event : run.events()) {
        if (event.starts_with("mci open"))
            started = true;
        const std::string lead = "library load \"";
        if (started && event.starts_with(lead))
            chosen.push_back(event.substr(lead.size(), event.find('"', lead.size()) - lead.size()));
    }
    return chosen;
}

// Every sound played: its name, and whether it was synchronous.
Lines waves(const RunResult& run)
{
    Lines names;
    for (auto& event : run.events_starting("wave \"")) {
        size_t end = event.find('"', 6);
        std::string name = event.substr(6, end - 6);
        names.push_back(event.compare(end + 1, 6, " sync ") == 0 ? name : name + " (async)");
    }
    return names;
}

uint32_t wave_length(const std::string& event)
{
    return uint32_t(std::stoul(event.substr(event.rfind(' ') + 1)));
}

bool is_yellow(uint32_t pixel)
{
    return pixel == 0xFFFF00;
}

// The highlight: which of four bar positions shows yellow at its (2, 2).
std::vector<bool> highlighted(const Image& shot)
{
    std::vector<bool> lit;
    for (int i = 0; i < 4; i++)
        lit.push_back(is_yellow(shot.pixel(104 + 111 * i + 2, 42 + 2)));
    return lit;
}

// The top left corner of the yellow box behind a letter.
Place yellow_corner(const Image& button)
{
    Place corner { button.width, button.height };
    for (int y = 0; y < button.height; y++) {
        for (int x = 0; x < button.width; x++) {
            if (is_yellow(button.pixel(x, y))) {
                corner.x = std::min(corner.x, x);
                corner.y = std::min(corner.y, y);
            }
        }
    }
    return corner;
}

Image popup_area(const Image& shot)
{
    return shot.cropped(220, 102, 200, 159);
}

Image letter_area(const Image& shot, char letter)
{
    const Place& p = letter_places[letter - 'A'];
    return shot.cropped(p.x, p.y, 75, 60);
}

}

TEST(QuibbetStart, ReadsTheShippedListAndChoosesTheFirstCategory)
{
    RunResult run = run_quibbet({ "shot start.png\n" });
    // The first library comes first, then the art, then each configured library for its picture.
    Lines loads;
    for (auto& event : run.events_starting("library load \""))
        loads.push_back(event);
    ASSERT_GE(loads.size(), 9u) << run.describe();
    EXPECT_EQ(loads[0], "library load \"abmp.dll\" -> ok");
    EXPECT_EQ(loads[1], "library load \"pic24.dll\" -> ok");
    for (size_t i = 0; i < shipped.size(); i++)
        EXPECT_EQ(loads[2 + i], "library load \"" + shipped[i] + "\" -> ok");
    EXPECT_EQ(loads[8], "library load \"abmp.dll\" -> ok") << "the first category is chosen";
    EXPECT_TRUE(run.events_starting("msgbox").empty()) << run.describe();
    EXPECT_TRUE(waves(run).empty());

    auto start = read_png(run.path("start.png"));
    ASSERT_TRUE(start) << run.describe();
    EXPECT_EQ(highlighted(*start), (std::vector<bool> { true, false, false, false }));
    // The rows below the 450-row background are white, not whatever lay there.
    for (int x : { 0, 300, 633 })
        EXPECT_EQ(start->pixel(x, 452), 0xFFFFFFu) << x;
    EXPECT_TRUE(matches_golden(run.path("start.png"), "quibbet/start.png"));
}

TEST(QuibbetConfiguration, MissingOrZeroCountGivesTheBuiltInListWithItsPictures)
{
    const Lines built_in { "abmp.dll", "fbmp.dll", "pbmp.dll", "tbmp.dll" };
    struct Case {
        const char* what;
        Visit visit;
    };
    const Case cases[] = {
        { "no file", { "wait 100\ndlg 1\nwait 100\nshot bar.png\n", "", true } },
        { "NUMLIB=0", { "wait 100\ndlg 1\nwait 100\nshot bar.png\n", configuration(shipped, 0) } },
        { "NUMLIB=256", { "wait 100\ndlg 1\nwait 100\nshot bar.png\n", configuration(shipped, 256) } },
        { "no key", { "wait 100\ndlg 1\nwait 100\nshot bar.png\n", "[LIBRARIES]\nLIB0=hbmp.dll\n" } },
    };
    RunResult shipped_run = run_quibbet({ "shot bar.png\n" });
    auto shipped_bar = read_png(shipped_run.path("bar.png"));
    ASSERT_TRUE(shipped_bar);
    for (auto& c : cases) {
        RunResult run = run_quibbet(c.visit);
        EXPECT_EQ(run.events_starting("msgbox \""),
                  Lines { "msgbox \"Error\" \"Missing Configuration File\" 0" }) << c.what << run.describe();
        Lines pictures;
        for (auto& event : run.events_starting("library load \""))
            pictures.push_back(event);
        for (const auto& name : built_in)
            EXPECT_NE(std::find(pictures.begin(), pictures.end(), "library load \"" + name + "\" -> ok"),
                      pictures.end()) << c.what << " " << name;
        EXPECT_EQ(run.events_starting("window ").size(), 1u) << c.what;
        // The four built-in buttons show the same pictures as the first four of the shipped list.
        auto bar = read_png(run.path("bar.png"));
        ASSERT_TRUE(bar) << run.describe();
        EXPECT_TRUE(bar->cropped(104, 42, 433, 40) == shipped_bar->cropped(104, 42, 433, 40)) << c.what;
    }
}

TEST(QuibbetConfiguration, ATwoLibraryListMakesTwoButtonsWithoutScrolling)
{
    RunResult run = run_quibbet({ "shot two.png\n" + click_category(1) + click_category(2) + click_category(3)
                                      + click_category(0) + "shot back.png\n",
                                  configuration({ "fbmp.dll", "tbmp.dll" }) });
    // The third and fourth positions hold no button: clicks there choose nothing.
    EXPECT_EQ(chosen_libraries(run), (Lines { "tbmp.dll", "fbmp.dll" })) << run.describe();
    auto two = read_png(run.path("two.png"));
    RunResult six = run_quibbet({ "shot six.png\n" });
    auto all = read_png(six.path("six.png"));
    ASSERT_TRUE(two && all) << run.describe();
    // Only the first two places of the bar are buttons, the first one chosen; the rest shows the shelf.
    EXPECT_TRUE(two->cropped(215, 42, 100, 40) == all->cropped(104 + 333, 42, 100, 40)) << "tbmp, as in the six";
    for (int y = 42; y < 82; y++) {
        for (int x = 326; x < 537; x++)
            ASSERT_NE(two->pixel(x, y), 0x808000u) << "a picture at " << x << " " << y;
    }
    EXPECT_EQ(highlighted(*two), (std::vector<bool> { true, false, false, false }));
}

TEST(QuibbetConfiguration, NamesAreCutToEightCharactersAndAnEmptyOneIsReported)
{
    RunResult run = run_quibbet({ "wait 100\ndlg 1\nwait 100\n" + click_category(1) + at_letter("click", 'A')
                                      + click_category(2) + "wait 100\n",
                                  "[LIBRARIES]\nNUMLIB=3\nLIB0=abmp.dll\nLIB1=\nLIB2=fbmp.dll.old\n" });
    EXPECT_EQ(run.events_starting("msgbox \""), Lines { "msgbox \"Error\" \"Configuration Read Error\" 0" })
        << run.describe();
    // The empty entry loads nothing and speaks nothing; the long one is looked up by its first eight characters.
    EXPECT_EQ(chosen_libraries(run), Lines { "fbmp.dll" }) << run.describe();
    EXPECT_TRUE(run.has_event("library load \"fbmp.dll\" -> ok")) << run.describe();
    EXPECT_TRUE(waves(run).empty()) << run.describe();
}

TEST(QuibbetConfiguration, MoreThanThirtyLibrariesAreCutToThirty)
{
    Lines many;
    for (int i = 0; i < 40; i++)
        many.push_back(shipped[size_t(i) % shipped.size()]);
    RunResult run = run_quibbet({ "wait 100\n", configuration(many) });
    // The first library, the art, thirty pictures and the first choice.
    EXPECT_EQ(run.events_starting("library load \"").size(), 33u) << run.describe();
    EXPECT_TRUE(run.events_starting("msgbox").empty());
}

TEST(QuibbetConfiguration, ADeepSuiteFolderStillFindsItsFile)
{
    // A folder path far longer than 100 characters.
    namespace fs = std::filesystem;
    fs::path deep = fs::temp_directory_path() / ("quibbet-" + std::to_string(getpid()));
    for (int i = 0; i < 6; i++)
        deep /= "a-folder-of-the-suite-with-a-long-name";
    fs::create_directories(deep);
    const char* old = std::getenv("TMPDIR");
    std::string saved = old ? old : "";
    setenv("TMPDIR", deep.c_str(), 1);
    RunResult run = run_quibbet({ "wait 100\n", configuration({ "hbmp.dll", "nbmp.dll" }) });
    if (old)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_GT(run.path().size(), 200u);
    EXPECT_TRUE(run.events_starting("msgbox").empty()) << run.describe();
    EXPECT_EQ(chosen_libraries(run), Lines {}) << run.describe();
    EXPECT_TRUE(run.has_event("library load \"nbmp.dll\" -> ok")) << run.describe();
    fs::remove_all(fs::temp_directory_path() / ("quibbet-" + std::to_string(getpid())));
}

TEST(QuibbetBar, EdgeButtonsScrollTheBarByOneLibrary)
{
    // Libraries 0 to 5 on four buttons: the fourth button shows 1 to 4 with 3 chosen on the third;
    // then the first shows 0 to 3 with 1 chosen on the second.
    RunResult run = run_quibbet({ click_category(3) + "shot right.png\n" + click_category(0) + "shot left.png\n"
                                  + click_category(3) + click_category(3) + click_category(3) + click_category(3)
                                  + "shot end.png\n" });
    EXPECT_EQ(chosen_libraries(run), (Lines { "tbmp.dll", "fbmp.dll", "tbmp.dll", "nbmp.dll", "hbmp.dll" }))
        << run.describe();
    auto right = read_png(run.path("right.png"));
    auto left = read_png(run.path("left.png"));
    auto end = read_png(run.path("end.png"));
    RunResult start = run_quibbet({ "shot start.png\n" });
    auto first = read_png(start.path("start.png"));
    ASSERT_TRUE(right && left && end && first) << run.describe();
    EXPECT_EQ(highlighted(*right), (std::vector<bool> { false, false, true, false }));
    EXPECT_EQ(highlighted(*left), (std::vector<bool> { false, true, false, false }));
    // At the right end the last library is chosen on the last button.
    EXPECT_EQ(highlighted(*end), (std::vector<bool> { false, false, false, true }));
    // Scrolled by one: the first button shows what the second showed before.
    EXPECT_TRUE(right->cropped(104, 42, 100, 40) == first->cropped(215, 42, 100, 40));
    EXPECT_TRUE(right->cropped(215, 42, 100, 40) == first->cropped(326, 42, 100, 40));
    // And back: the third button shows library 2 again.
    EXPECT_TRUE(left->cropped(326, 42, 100, 40) == first->cropped(326, 42, 100, 40));
}

TEST(QuibbetBar, ArrowKeysStepThroughTheLibrariesAndStopAtBothEnds)
{
    std::string script = "key left\n";
    for (int i = 0; i < 7; i++)
        script += "key right\n";
    for (int i = 0; i < 7; i++)
        script += "key left\n";
    RunResult run = run_quibbet({ script });
    EXPECT_EQ(chosen_libraries(run), (Lines { "fbmp.dll", "pbmp.dll", "tbmp.dll", "nbmp.dll", "hbmp.dll", "nbmp.dll",
                                              "tbmp.dll", "pbmp.dll", "fbmp.dll", "abmp.dll" }))
        << run.describe();

    RunResult two = run_quibbet({ "key left\nkey right\nkey right\nkey left\nkey left\n",
                                  configuration({ "abmp.dll", "fbmp.dll" }) });
    EXPECT_EQ(chosen_libraries(two), (Lines { "fbmp.dll", "abmp.dll" })) << two.describe();
}

TEST(QuibbetBar, TheChosenCategoryClickedAgainDoesNothing)
{
    RunResult run = run_quibbet({ at_letter("click", 'B') + "shot open.png\n" + click_category(0) + "shot again.png\n"
                                  + click_category(1) + "shot other.png\n" });
    // No reload, and the open pop-up stays; another category closes it.
    EXPECT_EQ(chosen_libraries(run), Lines { "fbmp.dll" }) << run.describe();
    auto open = read_png(run.path("open.png"));
    auto again = read_png(run.path("again.png"));
    auto other = read_png(run.path("other.png"));
    RunResult start = run_quibbet({ "shot start.png\n" });
    auto closed = read_png(start.path("start.png"));
    ASSERT_TRUE(open && again && other && closed) << run.describe();
    EXPECT_TRUE(*open == *again);
    EXPECT_TRUE(popup_area(*other) == popup_area(*closed));
}

TEST(QuibbetLetters, ClickOrTypedLetterOpensItsWordAndSpeaksItWhileTheClockWaits)
{
    for (const char* input : { "click", "type b", "type B" }) {
        std::string script = std::string(input) == "click" ? at_letter("click", 'B') : std::string(input) + "\n";
        RunResult run = run_quibbet({ script + "shot bear.png\ntype c\nwait 10\n" });
        auto said = run.events_starting("wave \"");
        ASSERT_EQ(waves(run), (Lines { "bear", "cat" })) << input << run.describe();
        // The second word starts when the first has been spoken: the program waited for it.
        EXPECT_EQ(run.time_of("wave \"cat\""), run.time_of("wave \"bear\"").value() + wave_length(said[0])) << input;
        EXPECT_GT(wave_length(said[0]), 200u);
        EXPECT_TRUE(matches_golden(run.path("bear.png"), "quibbet/bear.png")) << input;
    }
}

TEST(QuibbetLetters, EveryLetterOfEveryShippedCategorySpeaksItsWord)
{
    std::string script;
    for (size_t library = 0; library < shipped.size(); library++) {
        if (library > 0)
            script += "key right\n";
        script += "type abcdefghijklmnopqrstuvwxyz\n";
    }
    RunResult run = run_quibbet({ script });
    Lines said = waves(run);
    ASSERT_EQ(said.size(), 26 * shipped.size()) << run.describe();
    for (size_t i = 0; i < said.size(); i++)
        EXPECT_EQ(std::tolower(said[i][0]), 'a' + int(i % 26)) << said[i];
    EXPECT_EQ(chosen_libraries(run), Lines(shipped.begin() + 1, shipped.end()));
}

TEST(QuibbetLetters, APressShowsTheLetterPressedAndAReleaseOutsideOpensNothing)
{
    RunResult run = run_quibbet({ "shot raised.png\n" + at_letter("down", 'D') + "shot pressed.png\nup 320 430\n"
                                  + "wait 100\nshot after.png\n" + at_letter("click", 'E') + "shot open.png\n" });
    EXPECT_EQ(waves(run), Lines { "elephant" }) << run.describe();
    auto raised = read_png(run.path("raised.png"));
    auto pressed = read_png(run.path("pressed.png"));
    auto after = read_png(run.path("after.png"));
    auto open = read_png(run.path("open.png"));
    ASSERT_TRUE(raised && pressed && after && open) << run.describe();
    EXPECT_FALSE(letter_area(*pressed, 'D') == letter_area(*raised, 'D'));
    // The letter's yellow box moves two pixels right and down when pressed.
    Place up = yellow_corner(letter_area(*raised, 'D'));
    Place down = yellow_corner(letter_area(*pressed, 'D'));
    EXPECT_EQ(down.x, up.x + 2);
    EXPECT_EQ(down.y, up.y + 2);
    EXPECT_EQ(up.y, 15);
    EXPECT_TRUE(letter_area(*after, 'D') == letter_area(*pressed, 'D')) << "still pressed after a release outside";
    EXPECT_TRUE(popup_area(*after) == popup_area(*raised)) << "no pop-up";
    // The next completed click draws the letters raised again once its pop-up has painted.
    EXPECT_TRUE(letter_area(*open, 'E') == letter_area(*raised, 'E'));
}

TEST(QuibbetLetters, ALetterWhileAPopupIsOpenReplacesIt)
{
    RunResult run = run_quibbet({ at_letter("click", 'Z') + "type l\nshot lion.png\n" });
    EXPECT_EQ(waves(run), (Lines { "zebra", "lion" })) << run.describe();
    RunResult lion = run_quibbet({ at_letter("click", 'L') + "shot lion.png\n" });
    auto replaced = read_png(run.path("lion.png"));
    auto alone = read_png(lion.path("lion.png"));
    ASSERT_TRUE(replaced && alone);
    EXPECT_TRUE(*replaced == *alone);
}

TEST(QuibbetLetters, OtherKeysABackgroundClickAndAClickOnThePopupCloseIt)
{
    RunResult start = run_quibbet({ "shot start.png\n" });
    auto closed = read_png(start.path("start.png"));
    ASSERT_TRUE(closed);
    for (const char* close : { "key space\n", "key escape\n", "type 7\n", "click 320 430\n", "click 320 62\n",
                               "click 320 200\n" }) {
        RunResult run = run_quibbet({ at_letter("click", 'W') + close + "shot closed.png\n" });
        EXPECT_EQ(waves(run), Lines { "whale" }) << close << run.describe();
        auto shot = read_png(run.path("closed.png"));
        ASSERT_TRUE(shot) << run.describe();
        EXPECT_TRUE(popup_area(*shot) == popup_area(*closed)) << close;
    }
}

TEST(QuibbetLetters, AWordOfTwoPartsShowsItsPictureAndSaysItsFirstPartsSound)
{
    // "ice cream": picture "ice0crea", sound "ice".
    RunResult run = run_quibbet({ click_category(1) + at_letter("click", 'I') + "shot ice-cream.png\n" });
    EXPECT_EQ(waves(run), Lines { "ice" }) << run.describe();
    EXPECT_TRUE(matches_golden(run.path("ice-cream.png"), "quibbet/ice-cream.png"));
}

TEST(QuibbetLibraries, BrokenOrMissingLibrariesLeaveSilentLettersAndShowTheWord)
{
    Visit r { "", configuration({ "abmp.dll", "odd.dll", "bad.dll", "gone.dll" }) };
    r.files = { { "odd.dll", read_bytes(ODD_LIBRARY) }, { "bad.dll", "this is not a library" } };
    // The odd library: A has a sound, B a word too long for the book, C no word at all.
    r.script = click_category(1) + at_letter("click", 'A') + at_letter("click", 'B') + "shot long.png\n"
        + at_letter("click", 'C') + "shot none.png\n" + click_category(2) + at_letter("click", 'C')
        + "shot broken.png\n" + click_category(3) + at_letter("click", 'C') + "shot missing.png\n";
    RunResult run = run_quibbet(r);
    EXPECT_TRUE(run.events_starting("msgbox").empty()) << run.describe();
    EXPECT_EQ(waves(run), Lines { "apple" }) << "only the odd library's one sound\n" << run.describe();
    EXPECT_TRUE(run.has_event("library load \"bad.dll\" -> error 11")) << run.describe();
    EXPECT_TRUE(run.has_event("library load \"gone.dll\" -> error 126")) << run.describe();
    EXPECT_EQ(run.exit_code, 0) << run.describe();
    // Without a picture the word fills the pop-up; a letter without a word shows the letter, never
    // another library's word.
    EXPECT_TRUE(matches_golden(run.path("long.png"), "quibbet/long-word.png"));
    EXPECT_TRUE(matches_golden(run.path("none.png"), "quibbet/no-word.png"));
    auto none = read_png(run.path("none.png"));
    auto broken = read_png(run.path("broken.png"));
    auto missing = read_png(run.path("missing.png"));
    ASSERT_TRUE(none && broken && missing) << run.describe();
    EXPECT_TRUE(popup_area(*broken) == popup_area(*none));
    EXPECT_TRUE(popup_area(*missing) == popup_area(*none));
}

TEST(QuibbetLook, ThePaletteDisplayTakesTheSixteenColourArt)
{
    RunResult run = run_quibbet({ at_letter("click", 'Q') + "shot queen-bee.png\n", "", false, {}, "640x480x8" });
    EXPECT_TRUE(run.has_event("library load \"pic4.dll\" -> ok")) << run.describe();
    EXPECT_EQ(waves(run), Lines { "queen" });
    EXPECT_TRUE(matches_golden(run.path("queen-bee.png"), "quibbet/queen-bee-8bit.png"));
}
