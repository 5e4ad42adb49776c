// Numbolo run headless: the spoken questions and judgements, the ten wait, modes, keys, restore and the look.
#include "golden.h"
#include "png_image.h"
#include "scenario.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace brimble::test;
using Words = std::vector<std::string>;

namespace {

enum Mode { Numbers, Count, Add, Subtract };

const char* const praise[3] = { "awe", "excel", "good" };
const Words animal_names { "rab", "rabs", "squirrel", "squirrels", "swan", "swans", "duck", "ducks",
                           "fish", "crab", "crabs", "bee", "bees", "butter", "butters" };

RunResult run_numbolo(const std::string& script, uint32_t tick0 = 0, const std::string& screen = "640x480x32")
{
    RunOptions options;
    options.program = "numbolo";
    options.script = script;
    options.screen = screen;
    options.tick0 = tick0;
    return run_program(options);
}

// Every sound the program played, in order.
Words waves(const RunResult& run)
{
    // A line reads: wave "NAME" sync LENGTH.
    static const std::string lead = "wave \"";
    static const std::string tail = "\" sync ";
    Words words;
    for (auto& event : run.events()) {
        if (event.rfind(lead, 0) != 0)
            continue;
        size_t end = event.find(tail, lead.size());
        if (end == std::string::npos)
            continue;
        std::string length = event.substr(end + tail.size());
        if (length.empty() || length.find_first_not_of("0123456789") != std::string::npos)
            continue;
        words.push_back(event.substr(lead.size(), end - lead.size()));
    }
    return words;
}

// The virtual times at which the sounds started.
std::vector<uint32_t> wave_times(const RunResult& run)
{
    std::vector<uint32_t> times;
    for (auto& line : run.log) {
        if (without_time(line).starts_with("wave "))
            times.push_back(time_of_line(line).value_or(0));
    }
    return times;
}

// The question the game draws from the tick count: the low 16 bits plus the previous value.
struct Question {
    uint16_t total { 0 };
    uint16_t part { 0 };
};

Question draw(Mode mode, uint32_t ticks, Question previous)
{
    Question q;
    q.total = uint16_t(uint16_t(uint16_t(ticks) + previous.total) % 10 + 1);
    if ((mode == Add || mode == Subtract) && q.total < 10)
        q.total++;
    q.part = uint16_t(uint16_t(uint16_t(ticks) + previous.part) % q.total);
    if (q.part == 0)
        q.part = 1;
    return q;
}

// The first BRIMBLE_TICK0 that makes the first question, asked `at` ms into the run, the one wanted.
uint32_t tick0_for(Mode mode, uint16_t total, uint16_t part = 0, uint32_t at = 0)
{
    for (uint32_t tick0 = 0; tick0 < 70000; tick0++) {
        Question q = draw(mode, tick0 + at, {});
        if (q.total == total && (part == 0 || q.part == part))
            return tick0;
    }
    ADD_FAILURE() << "no tick count gives total " << total << " part " << part;
    return 0;
}

// Client points of the controls.
std::string click_mode(Mode mode)
{
    return "click 565 " + std::to_string(165 + 50 * int(mode)) + "\n";
}

std::string click_number(int n)
{
    int x = n == 10 ? 546 : 77 + 52 * (n - 1);
    return "click " + std::to_string(x) + " 392\n";
}

std::string typed(int answer)
{
    return "type " + std::to_string(answer) + "\n";
}

bool is_yellow(uint32_t pixel)
{
    return pixel == 0xFFFF00;
}

Words tail(const Words& words, size_t from)
{
    return from < words.size() ? Words(words.begin() + long(from), words.end()) : Words {};
}

}

TEST(NumboloStart, OpensCentredStartsTheSongAndWaitsSilently)
{
    struct Case {
        const char* screen;
        const char* window;
    };
    const Case cases[] = {
        { "640x480x32", "window \"numbolo\" \"NUMBOLO\" 0 0 640 480" },
        { "800x600x8", "window \"numbolo\" \"NUMBOLO\" 80 60 640 480" },
        { "600x400x16", "window \"numbolo\" \"NUMBOLO\" 0 0 600 400" },
    };
    for (auto& c : cases) {
        RunResult run = run_numbolo("wait 2000\n", 0, c.screen);
        EXPECT_TRUE(run.has_event(c.window)) << run.describe();
        EXPECT_TRUE(run.has_event("mci open \"numbolo.mid\" -> 1")) << run.describe();
        EXPECT_TRUE(waves(run).empty()) << run.describe();
    }
}

TEST(NumboloNumbers, DigitsShowAndNameThatManyAnimalsInTheNextScene)
{
    struct Case {
        const char* script;
        Words said;
    };
    // The first digit moves from the tree to the lake, whose first animal is the swan.
    const Case cases[] = {
        { "type 0\nwait 3000\n", {} },
        { "type 7\nwait 5000\n", { "seven", "swans" } },
        // The 3 waits in the queue while the seven are placed, and speaking throws it away.
        { "type 73\nwait 5000\n", { "seven", "swans" } },
        { "type 1\nwait 100\ntype 0\nwait 5000\n", { "ten", "swans" } },
        { "type 1\nwait 3000\n", { "one", "swan" } },
        { "type 1\nwait 100\ntype 4\nwait 3000\n", { "one", "swan" } },
        { "type 1\nwait 100\ntype 4\nwait 100\ntype 0\nwait 3000\n", { "one", "swan" } },
        { "click 546 392\nwait 5000\n", { "ten", "swans" } },
        { "click 77 392\nwait 100\nclick 546 392\nwait 5000\n", { "one", "swan" } },
    };
    for (auto& c : cases) {
        RunResult run = run_numbolo(c.script);
        EXPECT_EQ(waves(run), c.said) << c.script << "\n" << run.describe();
    }
}

TEST(NumboloNumbers, ALoneOneIsNamedAfterHalfASecond)
{
    RunResult run = run_numbolo("wait 1000\ntype 1\nwait 3000\n");
    ASSERT_EQ(waves(run), (Words { "one", "swan" })) << run.describe();
    EXPECT_EQ(wave_times(run)[0], 1500u);
}

TEST(NumboloNumbers, ScenesCycleAndTheirTwoAnimalsTakeTurns)
{
    std::string script;
    for (int d = 2; d <= 7; d++)
        script += typed(d) + "wait 8000\n";
    RunResult run = run_numbolo(script);
    // The start's restore keeps the lake's first turn, so the swan comes twice before the duck.
    EXPECT_EQ(waves(run), (Words { "two", "swans", "three", "fish", "four", "bees", "five", "rabs", "six", "swans",
                                   "seven", "crabs" }))
        << run.describe();
}

TEST(NumboloCount, AnswersArePraisedByTheRightNumberModuloThreeOrCorrected)
{
    struct Case {
        uint16_t total;
        const char* keys;
        Words judgement;
    };
    std::vector<Case> cases;
    for (uint16_t total = 1; total <= 9; total++)
        cases.push_back({ total, nullptr, { praise[total % 3] } });
    cases.push_back({ 10, "type 10\n", { "excel" } });
    cases.push_back({ 10, "type 15\n", { "the", "ten" } });
    cases.push_back({ 10, "type 3\n", { "the", "ten" } });
    cases.push_back({ 10, "type 0\n", { "the", "ten" } });
    cases.push_back({ 10, "click 546 392\n", { "excel" } });
    cases.push_back({ 4, "type 6\n", { "the", "four" } });
    cases.push_back({ 4, "click 546 392\n", { "the", "four" } });

    for (auto& c : cases) {
        std::string keys = c.keys ? c.keys : typed(c.total);
        RunResult run = run_numbolo(click_mode(Count) + "wait 5000\n" + keys + "wait 8000\n", tick0_for(Count, c.total));
        Words said = waves(run);
        Words expected { "how", "rabs" };
        expected.insert(expected.end(), c.judgement.begin(), c.judgement.end());
        // A judged question moves on to the lake.
        expected.insert(expected.end(), { "how", "swans" });
        EXPECT_EQ(said, expected) << "total " << c.total << " keys " << keys << run.describe();
    }
}

TEST(NumboloCount, TheNextQuestionAddsThePreviousTotalToTheTicks)
{
    uint32_t tick0 = tick0_for(Count, 4) + 40000;
    std::string first_question = click_mode(Count) + "wait 5000\ntype 6\nwait 8000\n";
    RunResult run = run_numbolo(first_question, tick0);
    Words said = waves(run);
    ASSERT_EQ(tail(said, 2), (Words { "the", "four", "how", "swans" })) << run.describe();

    // The second question is asked when the correction has ended; the test knows its answer from
    // the formula and the time alone.
    Question second = draw(Count, tick0 + wave_times(run)[4], draw(Count, tick0, {}));
    RunResult answered = run_numbolo(first_question + typed(second.total) + "wait 5000\n", tick0);
    Words all = waves(answered);
    ASSERT_EQ(all.size(), 9u) << answered.describe();
    EXPECT_EQ(all[6], second.total == 10 ? "excel" : praise[second.total % 3]) << answered.describe();
}

TEST(NumboloAdd, GroupsOfOneAreNamedInTheSingular)
{
    struct Case {
        uint16_t total, part;
        Words said;
    };
    const Case cases[] = {
        { 3, 1, { "one", "rab", "plus", "two", "squirrels", "equals", "awe" } },
        { 2, 1, { "one", "rab", "plus", "one", "squirrel", "equals", "good" } },
        { 10, 9, { "nine", "rabs", "plus", "one", "squirrel", "equals", "excel" } },
    };
    for (auto& c : cases) {
        RunResult run = run_numbolo(click_mode(Add) + "wait 8000\n" + typed(c.total) + "wait 3000\n",
                                    tick0_for(Add, c.total, c.part));
        Words said = waves(run);
        said.resize(std::min(said.size(), c.said.size()));
        EXPECT_EQ(said, c.said) << run.describe();
    }
}

TEST(NumboloSubtract, SevenTakeAwayThree)
{
    uint32_t tick0 = tick0_for(Subtract, 7, 3);
    struct Case {
        const char* keys;
        Words judgement;
    };
    const Case cases[] = {
        { "type 4\n", { "excel" } },
        { "type 0\n", { "the", "four" } },
        { "click 546 392\n", { "the", "four" } },
        { "type 7\n", { "the", "four" } },
    };
    for (auto& c : cases) {
        RunResult run = run_numbolo(click_mode(Subtract) + "wait 8000\n" + c.keys + "wait 3000\n", tick0);
        Words expected { "seven", "rabs", "minus", "three", "equals" };
        expected.insert(expected.end(), c.judgement.begin(), c.judgement.end());
        Words said = waves(run);
        said.resize(std::min(said.size(), expected.size()));
        EXPECT_EQ(said, expected) << c.keys << run.describe();
    }
}

TEST(NumboloModes, ModeButtonsKeepTheSceneAndAJudgedAnswerMovesOn)
{
    uint32_t tick0 = 777;
    RunResult run = run_numbolo(click_mode(Count) + "wait 8000\n" + click_mode(Add) + "wait 8000\n"
                                    + click_mode(Subtract) + "wait 8000\n",
                                tick0);
    Question count = draw(Count, tick0, {});
    Question add = draw(Add, tick0 + 8000, count);
    Question subtract = draw(Subtract, tick0 + 16000, add);
    Words said = waves(run);
    const Words tree_animals { "rab", "rabs", "squirrel", "squirrels" };
    for (auto& word : said) {
        if (std::find(animal_names.begin(), animal_names.end(), word) != animal_names.end()) {
            EXPECT_NE(std::find(tree_animals.begin(), tree_animals.end(), word), tree_animals.end())
                << word << "\n" << run.describe();
        }
    }
    EXPECT_EQ(said.back(), "equals");

    RunResult judged = run_numbolo(click_mode(Count) + "wait 8000\n" + click_mode(Add) + "wait 8000\n"
                                       + click_mode(Subtract) + "wait 8000\n" + typed(subtract.total - subtract.part)
                                       + "wait 8000\n",
                                   tick0);
    Words all = waves(judged);
    Words next = tail(all, said.size());
    ASSERT_GE(next.size(), 3u) << judged.describe();
    EXPECT_EQ(next[0], praise[(subtract.total - subtract.part) % 3]);
    // The next question is in the lake.
    EXPECT_TRUE(next[2] == "swans" || next[2] == "ducks") << judged.describe();
}

TEST(NumboloKeys, KeysDuringASentenceCountAfterItButKeysBeforeTheNextSentenceDoNot)
{
    struct Case {
        const char* name;
        Mode mode;
        uint16_t total, part;
        std::string script;
        Words said;
    };
    const Case cases[] = {
        // Pressed or typed while "how" "rabs" plays: handled when it has ended.
        { "press during the question", Count, 3, 0, click_mode(Count) + "wait 10\n" + click_number(3) + "wait 8000\n",
          { "how", "rabs", "awe", "how", "swans" } },
        { "key during the question", Count, 3, 0, click_mode(Count) + "wait 10\ntype 3\nwait 8000\n",
          { "how", "rabs", "awe", "how", "swans" } },
        // Typed during the praise: waiting when the next question starts to speak, so thrown away.
        { "key during the praise", Count, 3, 0, click_mode(Count) + "wait 5000\ntype 3\nwait 10\ntype 2\nwait 8000\n",
          { "how", "rabs", "awe", "how", "swans" } },
        // Typed while the first group is named: thrown away before the second group is named.
        { "key during the first group", Add, 3, 1, click_mode(Add) + "wait 10\ntype 3\nwait 10000\n",
          { "one", "rab", "plus", "two", "squirrels", "equals" } },
    };
    for (auto& c : cases) {
        RunResult run = run_numbolo(c.script, tick0_for(c.mode, c.total, c.part));
        EXPECT_EQ(waves(run), c.said) << c.name << "\n" << run.describe();
    }
}

TEST(NumboloKeys, ArrowKeysWalkTheModesWithoutWrappingAndWaitWhileBusy)
{
    RunResult run = run_numbolo("key up\nwait 3000\nkey down\nwait 8000\nkey down\nwait 8000\nkey down\nwait "
                                "8000\nkey down\nwait 8000\n");
    Words said = waves(run);
    auto count = [&](const char* word) { return std::count(said.begin(), said.end(), std::string(word)); };
    EXPECT_EQ(count("how"), 1) << run.describe();
    EXPECT_EQ(count("plus"), 1) << run.describe();
    EXPECT_EQ(count("minus"), 1) << run.describe();
    EXPECT_EQ(said.back(), "equals") << run.describe();

    RunResult busy = run_numbolo("type 1\nwait 100\nkey down\nwait 5000\n");
    EXPECT_EQ(waves(busy), (Words { "one", "swan" })) << busy.describe();
}

TEST(NumboloLeaving, ExitStartsTheLauncherCloseDoesNotAndBusyIgnoresClose)
{
    struct Case {
        const char* script;
        bool launcher;
        bool ends;
    };
    const Case cases[] = {
        { "click 563 60\n", true, true },
        { "sysmenu 61536\n", false, true },
        { "key f4 alt\n", false, true },
        { "type 1\nwait 100\nsysmenu 61536\nwait 3000\n", false, false },
    };
    for (auto& c : cases) {
        RunResult run = run_numbolo(c.script);
        EXPECT_EQ(run.has_event("exec \"brimble.exe\" 5"), c.launcher) << c.script << run.describe();
        EXPECT_EQ(run.has_event("quit 0"), c.ends) << c.script << run.describe();
        if (c.ends) {
            EXPECT_TRUE(run.has_event("mci stop 1 -> ok")) << c.script << run.describe();
        }
    }
}

TEST(NumboloButtons, ExitShowsItsPressedPictureAndMusicTogglesTheSong)
{
    RunResult run = run_numbolo("shot start.png\ndown 563 60\nshot exit.png\nmove 300 10\nup 300 10\n"
                                "click 563 110\nshot off.png\nminimize\nwait 1000\nrestore\nactivate\nclick 563 110\nshot on.png\n");
    auto start = read_png(run.path("start.png"));
    auto exit = read_png(run.path("exit.png"));
    auto off = read_png(run.path("off.png"));
    auto on = read_png(run.path("on.png"));
    ASSERT_TRUE(start && exit && off && on) << run.describe();
    auto exit_square = [](const Image& shot) { return shot.cropped(543, 40, 40, 40); };
    auto music_square = [](const Image& shot) { return shot.cropped(543, 90, 40, 40); };
    EXPECT_FALSE(exit_square(*exit) == exit_square(*start));
    EXPECT_FALSE(music_square(*off) == music_square(*start));
    EXPECT_TRUE(music_square(*on) == music_square(*start));
    // Off stays off through a minimise and restore; only the button starts the song again.
    EXPECT_EQ(run.events_starting("mci open"),
              (Words { "mci open \"numbolo.mid\" -> 1", "mci open \"numbolo.mid\" -> 1" }))
        << run.describe();
    EXPECT_FALSE(run.has_event("exec \"brimble.exe\" 5")) << "dragged off, the Exit button does nothing";
}

TEST(NumboloButtons, DigitsTypedAfterTheMusicButtonStillCount)
{
    // The click gives the owner-drawn button the focus; the window takes it back, so the keys the
    // child types next reach the game, with the music off and after turning it on again.
    RunResult run = run_numbolo("click 563 110\ntype 3\nwait 3000\nclick 563 110\ntype 2\nwait 3000\n");
    Words said = waves(run);
    ASSERT_EQ(said.size(), 4u) << run.describe();
    EXPECT_EQ(said[0], "three");
    EXPECT_EQ(said[2], "two");
    EXPECT_EQ(run.events_starting("mci open").size(), 2u) << run.describe();
}

TEST(NumboloButtons, APressWhileTheGateIsClosedDoesNothing)
{
    RunResult run = run_numbolo("type 1\nwait 100\n" + click_number(3) + "wait 2000\nshot after.png\n");
    EXPECT_EQ(waves(run), (Words { "one", "swan" })) << run.describe();
    auto after = read_png(run.path("after.png"));
    ASSERT_TRUE(after) << run.describe();
    EXPECT_TRUE(is_yellow(after->pixel(57 + 5, 377)));
    EXPECT_EQ(after->pixel(57 + 2 * 52 + 5, 377), 0x808000u);
}

TEST(NumboloRestore, RestoreAsksAFreshQuestionInTheSameScene)
{
    RunResult run = run_numbolo(click_mode(Count) + "wait 5000\nminimize\nwait 1000\nrestore\nwait 5000\n",
                                tick0_for(Count, 3));
    // The restore keeps the turn of the tree's animals.
    Words said = waves(run);
    EXPECT_EQ(said, (Words { "how", "rabs", "how", "rabs" })) << run.describe();
    EXPECT_TRUE(run.has_event("mci stop 1 -> ok")) << run.describe();
}

TEST(NumboloRestore, RestoreDuringTheTenWaitReopensTheGate)
{
    RunResult run = run_numbolo("type 1\nwait 100\nminimize\nrestore\nwait 2000\ntype 3\nwait 5000\n");
    // The cancelled one is never named, and the next digit is taken (in the sea).
    EXPECT_EQ(waves(run), (Words { "three", "fish" })) << run.describe();
}

TEST(NumboloAnimation, FlyingAnimalsLandWhereThePlacementDrawsThem)
{
    struct Case {
        std::string keys;
        Words said;
        uint32_t tick0;
    };
    // In Add the second group flies over the first; in Subtract the gone marks come after the flight.
    const Case cases[] = {
        { "type 3\n", { "three", "swans" }, 0 },
        { "type 1\nwait 100\ntype 0\n", { "ten", "swans" }, 0 },
        { "type 1\n", { "one", "swan" }, 0 },
        { click_mode(Add), { "four", "rabs", "plus", "three", "squirrels", "equals" }, tick0_for(Add, 7, 4) },
        { click_mode(Subtract), { "seven", "rabs", "minus", "three", "equals" }, tick0_for(Subtract, 7, 3) },
    };
    for (auto& c : cases) {
        RunResult at_once = run_numbolo(c.keys + "wait 100000\nshot animals.png\n", c.tick0);
        RunResult flying = run_numbolo("sysmenu 14\n" + c.keys + "wait 100000\nshot animals.png\n", c.tick0);
        EXPECT_EQ(waves(at_once), c.said) << at_once.describe();
        EXPECT_EQ(waves(flying), c.said) << flying.describe();
        ASSERT_FALSE(wave_times(flying).empty());
        EXPECT_GT(wave_times(flying)[0], 1000u) << "the animals took no time to fly in";
        auto a = read_png(at_once.path("animals.png"));
        auto b = read_png(flying.path("animals.png"));
        ASSERT_TRUE(a && b) << flying.describe();
        EXPECT_TRUE(*a == *b) << c.keys;
    }
}

TEST(NumboloAnimation, SwitchedOffAgainPlacesAtOnce)
{
    RunResult run = run_numbolo("sysmenu 14\nsysmenu 14\ntype 3\nwait 5000\n");
    ASSERT_EQ(waves(run), (Words { "three", "swans" })) << run.describe();
    EXPECT_EQ(wave_times(run)[0], 0u);
}

TEST(NumboloFailure, WithoutItsSoundLibraryItSaysSoAndEnds)
{
    // A suite folder that holds the program alone, and one whose library is no library.
    namespace fs = std::filesystem;
    fs::path alone = fs::temp_directory_path() / ("numbolo-alone-" + std::to_string(getpid()));
    fs::create_directories(alone);
    fs::remove(alone / "numbolo");
    fs::create_symlink(fs::path(suite_dir()) / "numbolo", alone / "numbolo");
    std::string suite = suite_dir();
    setenv("BRIMBLE_SUITE_DIR", alone.c_str(), 1);
    RunResult missing = run_numbolo("wait 100\ndlg 1\nwait 100\n");
    setenv("BRIMBLE_SUITE_DIR", suite.c_str(), 1);
    fs::remove_all(alone);

    RunOptions options;
    options.program = "numbolo";
    options.script = "wait 100\ndlg 1\nwait 100\n";
    options.files = { { "numres.dll", "this is not a library" } };
    RunResult broken = run_program(options);

    for (const RunResult* run : { &missing, &broken }) {
        EXPECT_TRUE(run->has_event("msgbox \"Error\" \"Can Not Load NUMBOLO resources\" 0")) << run->describe();
        EXPECT_TRUE(run->has_event("quit 0")) << run->describe();
        EXPECT_TRUE(run->events_starting("mci open").empty()) << run->describe();
        EXPECT_TRUE(run->events_starting("exec").empty()) << run->describe();
        EXPECT_EQ(run->exit_code, 0) << run->describe();
    }
}

TEST(NumboloLook, ModeFrameHighlightAndAnimalsInTheirSlots)
{
    RunResult run = run_numbolo("shot start.png\ntype 7\nwait 5000\nshot seven.png\n" + click_mode(Count)
                                + "wait 5000\nshot count.png\n");
    auto start = read_png(run.path("start.png"));
    auto seven = read_png(run.path("seven.png"));
    auto count = read_png(run.path("count.png"));
    ASSERT_TRUE(start && seven && count) << run.describe();

    // The grey of the current mode's picture turns yellow; the others stay grey.
    EXPECT_TRUE(is_yellow(start->pixel(537, 147)));
    EXPECT_EQ(start->pixel(537, 197), 0xC0C0C0u);
    EXPECT_TRUE(is_yellow(count->pixel(537, 197)));
    EXPECT_EQ(count->pixel(537, 147), 0xC0C0C0u);
    // The typed 7 lights its button; Count's placement turns it olive again.
    EXPECT_TRUE(is_yellow(seven->pixel(57 + 6 * 52 + 5, 377)));
    EXPECT_EQ(seven->pixel(57 + 5 * 52 + 5, 377), 0x808000u);
    EXPECT_EQ(count->pixel(57 + 6 * 52 + 5, 377), 0x808000u);

    EXPECT_TRUE(matches_golden(run.path("start.png"), "numbolo/start.png"));
    EXPECT_TRUE(matches_golden(run.path("seven.png"), "numbolo/seven.png"));

    RunResult gone = run_numbolo(click_mode(Subtract) + "wait 8000\nshot gone.png\n", tick0_for(Subtract, 7, 3));
    EXPECT_TRUE(matches_golden(gone.path("gone.png"), "numbolo/seven-take-away-three.png")) << gone.describe();
}
