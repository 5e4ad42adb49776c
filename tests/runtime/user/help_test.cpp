// Help files and the help window: how a file reads, opening, scrolling, closing, a missing file.
#include "user_fixture.h"
#include "core/settings.h"
#include "user/controls.h"
#include "user/help_file.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace usertest;
using Kind = user::HelpBlock::Kind;

TEST(HelpFile, ReadsTitleHeadingsParagraphsAndItems)
{
    struct Case {
        const char* what;
        const char* text;
        const char* title;
        std::vector<user::HelpBlock> blocks;
    };
    const Case cases[] = {
        { "empty", "", "", {} },
        { "title only, after blank lines, CRLF", "\r\n\r\n  Title here  \r\n", "Title here", {} },
        { "a paragraph joins its lines", "T\nOne\ntwo\n\nThree", "T",
            { { Kind::Paragraph, "One two" }, { Kind::Paragraph, "Three" } } },
        { "a heading ends a paragraph", "T\nWords\n# Head\nMore", "T",
            { { Kind::Paragraph, "Words" }, { Kind::Heading, "Head" }, { Kind::Paragraph, "More" } } },
        { "items continue on indented lines only", "T\n- first\n  still first\n- second\nafter", "T",
            { { Kind::Item, "first still first" }, { Kind::Item, "second" }, { Kind::Paragraph, "after" } } },
        { "markers without text, or without their space, are words", "T\n#\n-\n#x\n-y", "T",
            { { Kind::Paragraph, "# - #x -y" } } },
        { "control characters are spaces", "T\na\tb\x01" "c", "T", { { Kind::Paragraph, "a b c" } } },
    };
    for (const Case& c : cases) {
        user::HelpDocument doc = user::parse_help(c.text);
        EXPECT_EQ(doc.title, c.title) << c.what;
        ASSERT_EQ(doc.blocks.size(), c.blocks.size()) << c.what;
        for (size_t i = 0; i < c.blocks.size(); ++i) {
            EXPECT_EQ(doc.blocks[i].kind, c.blocks[i].kind) << c.what << " " << i;
            EXPECT_EQ(doc.blocks[i].text, c.blocks[i].text) << c.what << " " << i;
        }
    }
}

class HelpTest : public UserTest {
protected:
    HWND main { nullptr };
    std::filesystem::path folder;

    void SetUp() override
    {
        UserTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("brimble-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        core::mutable_settings().suite_dir = folder.string();
        core::mutable_settings().data_dir = folder.string();
        std::ofstream out(folder / "long.hlp");
        out << "A long help\n\n# Part\n";
        for (int i = 0; i < 80; ++i)
            out << "- item " << i << " of a list long enough to scroll\n";
        out.close();
        main = create_recorder("main", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480);
        ShowWindow(main, SW_SHOWNORMAL);
        pump();
    }
    void TearDown() override
    {
        std::filesystem::remove_all(folder);
        UserTest::TearDown();
    }
    HWND help() { return FindWindowA("BrimbleHelp", nullptr); }
    int scrolled() { return user::help_scroll_position(); }
};

TEST_F(HelpTest, OpensScrollsAndCloses)
{
    ASSERT_TRUE(WinHelpA(main, "long.hlp", HELP_CONTENTS, 0));
    HWND h = help();
    ASSERT_TRUE(h);
    char title[64] = "";
    GetWindowTextA(h, title, sizeof title);
    EXPECT_EQ(std::string(title), "A long help");
    EXPECT_EQ(GetFocus(), h);
    int start = scrolled();
    key(VK_NEXT);
    pump();
    int paged = scrolled();
    EXPECT_GT(paged, start) << "Page Down moves the text";
    backend::Event wheel;
    wheel.kind = backend::Event::Kind::Wheel;
    wheel.id = WHEEL_DELTA;
    input(wheel);
    pump();
    EXPECT_LT(scrolled(), paged) << "the wheel turned away from the user scrolls back up";
    key(VK_END);
    pump();
    int end = scrolled();
    key(VK_DOWN);
    pump();
    EXPECT_EQ(scrolled(), end) << "the end stays the end";

    key(VK_ESCAPE);
    pump();
    EXPECT_FALSE(help());

    // HELP_QUIT from the program closes it too, and the Close button.
    ASSERT_TRUE(WinHelpA(main, "long.hlp", HELP_CONTENTS, 0));
    EXPECT_TRUE(WinHelpA(main, "long.hlp", HELP_QUIT, 0));
    EXPECT_FALSE(help());
    ASSERT_TRUE(WinHelpA(main, "long.hlp", HELP_CONTENTS, 0));
    SendMessageA(GetDlgItem(help(), IDCANCEL), BM_CLICK, 0, 0);
    pump();
    EXPECT_FALSE(help());
}

TEST_F(HelpTest, AMissingFileShowsAMessageAndFails)
{
    backend::Event ok;
    ok.kind = backend::Event::Kind::DialogClick;
    ok.id = IDOK;
    fake->script.push_back(ok);
    EXPECT_FALSE(WinHelpA(main, "none.hlp", HELP_CONTENTS, 0));
    EXPECT_FALSE(help());
    auto lines = log_lines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "0 help \"none.hlp\" 3");
    EXPECT_EQ(lines[lines.size() - 2], "0 msgbox \"Help\" \"Cannot find the help file none.hlp.\" 30");
}
