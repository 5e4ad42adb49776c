// The script parser: every step, the times that waits give, and the lines it cannot play.
#include "backend/backend.h"
#include "backend/script/script.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <winuser.h>

using namespace backend;
using namespace backend::script;

namespace {

Step only_step(std::string_view line)
{
    Script script = parse_script(line, "t.txt");
    EXPECT_TRUE(script.errors.empty()) << line << ": " << (script.errors.empty() ? "" : script.errors[0]);
    EXPECT_EQ(script.steps.size(), 1u) << line;
    return script.steps.empty() ? Step {} : script.steps[0];
}

}

TEST(Script, MouseSteps)
{
    struct Case {
        const char* line;
        StepKind kind;
        core::Point pos;
    } cases[] = {
        { "move 10 20", StepKind::Move, { 10, 20 } },
        { "down -5 7", StepKind::Down, { -5, 7 } },
        { "up 700 -30", StepKind::Up, { 700, -30 } },
        { "click 0 0", StepKind::Click, { 0, 0 } },
        { "dblclick 3 4", StepKind::DoubleClick, { 3, 4 } },
        { "  click\t1   2  ", StepKind::Click, { 1, 2 } },
    };
    for (auto& c : cases) {
        Step step = only_step(c.line);
        EXPECT_EQ(step.kind, c.kind) << c.line;
        EXPECT_EQ(step.pos, c.pos) << c.line;
    }
}

TEST(Script, KeysGiveVirtualKeysAndCharacters)
{
    struct Case {
        const char* line;
        int vk;
        int character;
        uint8_t modifiers;
    } cases[] = {
        { "key a", 'A', 'a', 0 },
        { "key a shift", 'A', 'A', ModShift },
        { "key Q", 'Q', 'q', 0 },
        { "key c ctrl", 'C', 3, ModCtrl },
        { "key f4 alt", VK_F4, 0, ModAlt },
        { "key 7", '7', '7', 0 },
        { "key return", VK_RETURN, '\r', 0 },
        { "key escape", VK_ESCAPE, 0x1b, 0 },
        { "key space", VK_SPACE, ' ', 0 },
        { "key tab shift", VK_TAB, '\t', ModShift },
        { "key backspace", VK_BACK, 8, 0 },
        { "key delete", VK_DELETE, 0, 0 },
        { "key up", VK_UP, 0, 0 },
        { "key down", VK_DOWN, 0, 0 },
        { "key left", VK_LEFT, 0, 0 },
        { "key right", VK_RIGHT, 0, 0 },
        { "key f1", VK_F1, 0, 0 },
        { "key f12", VK_F12, 0, 0 },
        { "key x alt ctrl shift", 'X', 24, ModAlt | ModCtrl | ModShift },
    };
    for (auto& c : cases) {
        Step step = only_step(c.line);
        EXPECT_EQ(step.kind, StepKind::Key) << c.line;
        EXPECT_EQ(step.vk, c.vk) << c.line;
        EXPECT_EQ(step.character, c.character) << c.line;
        EXPECT_EQ(step.modifiers, c.modifiers) << c.line;
    }
}

TEST(Script, OtherSteps)
{
    Step type = only_step("type Hello  world ");
    EXPECT_EQ(type.kind, StepKind::Type);
    EXPECT_EQ(type.text, "Hello  world ");

    EXPECT_EQ(only_step("sysmenu 1001").id, 1001);
    EXPECT_EQ(only_step("sysmenu 0xF060").id, 0xF060);
    EXPECT_EQ(only_step("dlg 2").kind, StepKind::Dialog);
    EXPECT_EQ(only_step("dlg 2").id, 2);
    EXPECT_EQ(only_step("minimize").kind, StepKind::Minimize);
    EXPECT_EQ(only_step("restore").kind, StepKind::Restore);
    EXPECT_EQ(only_step("deactivate").kind, StepKind::Deactivate);
    EXPECT_EQ(only_step("activate").kind, StepKind::Activate);

    Step open = only_step("openfile my pictures/cat.bmp");
    EXPECT_EQ(open.kind, StepKind::OpenFile);
    EXPECT_EQ(open.text, "my pictures/cat.bmp");
    EXPECT_FALSE(open.cancel);
    EXPECT_TRUE(only_step("openfile cancel").cancel);

    EXPECT_TRUE(only_step("printdlg ok").ok);
    EXPECT_FALSE(only_step("printdlg cancel").ok);
    EXPECT_EQ(only_step("printdlg cancel").kind, StepKind::PrintDialog);

    EXPECT_EQ(only_step("shot out/a b.png").text, "out/a b.png");
    EXPECT_EQ(only_step("shotscreen s.png").kind, StepKind::ShotScreen);
    EXPECT_EQ(only_step("end").kind, StepKind::End);
}

TEST(Script, WaitsSetTheTimesOfTheStepsAfterThem)
{
    Script script = parse_script("click 1 1\nwait 100\nkey a\nshot a.png\nwait 50\nwait 25\n", "t.txt");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].time, 0u);
    EXPECT_EQ(script.steps[1].time, 100u);
    EXPECT_EQ(script.steps[2].time, 100u);
    EXPECT_EQ(script.end_time, 175u);
    EXPECT_EQ(script.steps[1].line, 3);
}

TEST(Script, BlankLinesCommentsAndCarriageReturnsAreSkipped)
{
    Script script = parse_script("# a comment\r\n\r\n   \n  # indented comment\nclick 1 2\r\ntype ab\r\n", "t.txt");
    EXPECT_TRUE(script.errors.empty());
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[1].text, "ab");
}

TEST(Script, BadLinesAreReportedWithFileAndLine)
{
    const char* bad[] = {
        "jump 1 2",
        "click 1",
        "click a b",
        "move 1 2 3",
        "key",
        "key ctrl",
        "key a meta",
        "key f13",
        "wait",
        "wait -5",
        "wait soon",
        "sysmenu",
        "dlg 70000",
        "printdlg maybe",
        "openfile",
        "shot",
        "type",
        "minimize now",
    };
    for (const char* line : bad) {
        Script script = parse_script(std::string("click 5 5\n") + line + "\nend\n", "dir/s.txt");
        ASSERT_EQ(script.errors.size(), 1u) << line;
        EXPECT_TRUE(script.errors[0].starts_with("dir/s.txt:2: ")) << script.errors[0];
        EXPECT_EQ(script.steps.size(), 2u) << line;
    }
}

TEST(Script, ABadLineOrAnUnreadableScriptEndsTheRunBeforeTheProgramStarts)
{
    auto file = std::filesystem::temp_directory_path() / ("script-test-" + std::to_string(getpid()) + ".txt");
    std::ofstream(file) << "click 5 5\nclik 6 6\nwait 10\n";
    EXPECT_EXIT(script_of_run(file.string()), ::testing::ExitedWithCode(script_error_exit_code),
        "brimble: .*script-test-.*\\.txt:2: unknown step \"clik\"\nbrimble: the script cannot be played as written");
    std::filesystem::remove(file);
    EXPECT_EXIT(script_of_run(file.string()), ::testing::ExitedWithCode(script_error_exit_code),
        "brimble: cannot read the script \".*script-test-.*\\.txt\"");
}

TEST(Script, NothingAfterEndCounts)
{
    Script script = parse_script("wait 10\nend\nwait 500\nclick 1 1\nbogus\n", "t.txt");
    ASSERT_EQ(script.steps.size(), 1u);
    EXPECT_EQ(script.steps[0].kind, StepKind::End);
    EXPECT_EQ(script.steps[0].time, 10u);
    EXPECT_TRUE(script.errors.empty());
}

TEST(Script, TypedCharactersGetTheirKeys)
{
    struct Case {
        char c;
        int vk;
        uint8_t modifiers;
    } cases[] = { { 'a', 'A', 0 }, { 'Z', 'Z', ModShift }, { '5', '5', 0 }, { ' ', VK_SPACE, 0 }, { '!', '1', ModShift },
        { '.', 0xBE, 0 } };
    for (auto& c : cases) {
        uint8_t modifiers = 0;
        KeyInfo key = key_for_character(c.c, modifiers);
        EXPECT_EQ(key.vk, c.vk) << c.c;
        EXPECT_EQ(key.character, c.c) << c.c;
        EXPECT_EQ(modifiers, c.modifiers) << c.c;
    }
}
