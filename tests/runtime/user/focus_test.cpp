// Focus and activation: message boxes, the program losing and regaining the activation, minimising.
#include "core/event_log.h"
#include "user_fixture.h"

using namespace usertest;
using Kind = backend::Event::Kind;

namespace {

std::vector<Row> only(const std::vector<Row>& rows, std::initializer_list<UINT> messages)
{
    std::vector<Row> out;
    for (auto& r : rows)
        if (r.window == "main" && std::find(messages.begin(), messages.end(), r.message) != messages.end())
            out.push_back(r);
    return out;
}

backend::Event event(Kind kind, int id = 0)
{
    backend::Event e;
    e.kind = kind;
    e.id = id;
    return e;
}

}

class FocusTest : public UserTest {
protected:
    HWND main { nullptr };

    void SetUp() override
    {
        UserTest::SetUp();
        main = create_recorder("main", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480);
        ShowWindow(main, SW_SHOWNORMAL);
        UpdateWindow(main);
        pump();
        take_rows();
        active_at_kill_focus.clear();
    }
};

TEST_F(FocusTest, MessageBoxTakesActivationBeforeTheOwnersFocusAndGivesBothBack)
{
    fake->script.push_back(event(Kind::DialogClick, IDOK));
    EXPECT_EQ(MessageBoxA(main, "    About\n\n\nThree", "About Test", MB_OK), IDOK);
    ASSERT_EQ(active_at_kill_focus.size(), 1u);
    HWND box = active_at_kill_focus[0];
    EXPECT_NE(box, nullptr);
    EXPECT_NE(box, main);
    std::vector<Row> expected {
        { "main", WM_NCACTIVATE, sent, FALSE },
        { "main", WM_ACTIVATE, sent, WA_INACTIVE },
        { "main", WM_KILLFOCUS, sent, 0 },
        { "main", WM_ENABLE, sent, FALSE },
        { "main", WM_ENABLE, sent, TRUE },
        { "main", WM_NCACTIVATE, sent, TRUE },
        { "main", WM_ACTIVATE, sent, WA_ACTIVE },
        { "main", WM_SETFOCUS, sent, 0 },
    };
    auto rows = only(take_rows(), { WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_ENABLE, WM_SETFOCUS });
    for (auto& r : rows)
        if (r.message == WM_KILLFOCUS || r.message == WM_SETFOCUS)
            r.wparam = 0;
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(GetFocus(), main);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(log_lines(), (std::vector<std::string> { "0 window \"Recorder\" \"main\" 0 0 640 480",
                               "0 msgbox \"About Test\" \"    About\\n\\n\\nThree\" 0", "0 msgbox-end 1" }));
}

TEST_F(FocusTest, MessageBoxAnswersKeysAndClicks)
{
    struct Case {
        const char* name;
        UINT type;
        std::vector<backend::Event> script;
        int result;
        const char* style;
    };
    backend::Event escape = event(Kind::KeyDown);
    escape.vk = VK_ESCAPE;
    backend::Event enter = event(Kind::KeyDown);
    enter.vk = VK_RETURN;
    enter.character = '\r';
    backend::Event space_down = event(Kind::KeyDown);
    space_down.vk = VK_SPACE;
    space_down.character = ' ';
    backend::Event space_up = event(Kind::KeyUp);
    space_up.vk = VK_SPACE;
    std::vector<Case> cases {
        { "escape on OK", MB_OK, { escape }, IDOK, "0" },
        { "return on OK/Cancel", MB_OKCANCEL | MB_ICONASTERISK, { enter }, IDOK, "41" },
        { "escape on OK/Cancel", MB_OKCANCEL, { escape }, IDCANCEL, "1" },
        { "space on the default No", MB_YESNO | MB_DEFBUTTON2, { space_down, space_up }, IDNO, "104" },
        { "escape does nothing on Yes/No", MB_YESNO, { escape, event(Kind::DialogClick, IDYES) }, IDYES, "4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& e : c.script)
            fake->script.push_back(e);
        EXPECT_EQ(MessageBoxA(main, "Text", "Caption", c.type), c.result);
        auto lines = log_lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], std::string("0 msgbox \"Caption\" \"Text\" ") + c.style);
        EXPECT_EQ(lines.back(), "0 msgbox-end " + std::to_string(c.result));
        EXPECT_EQ(GetFocus(), main);
    }
}

namespace {

RECT box_client {};
RECT box_text {};

// Measures the open message box from inside its modal loop.
void CALLBACK measure_box(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    HWND box = GetActiveWindow();
    GetClientRect(box, &box_client);
    HWND text = GetDlgItem(box, 0xFFFF);
    GetWindowRect(text, &box_text);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
}

}

TEST_F(FocusTest, MessageBoxIsSizedToItsText)
{
    // As Win32 does: the box is as wide as its text (or its buttons) with margins, not as wide as
    // the longest line it could hold, and the spaces that start the text are kept.
    HDC hdc = GetDC(nullptr);
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SIZE one_line, indented;
    GetTextExtentPoint32A(hdc, "Can Not Load NUMBOLO resources", 30, &one_line);
    GetTextExtentPoint32A(hdc, "    Numbolo Version 2.0", 23, &indented);
    ReleaseDC(nullptr, hdc);
    struct Case {
        const char* text;
        int text_width;
    };
    const Case cases[] = {
        { "Can Not Load NUMBOLO resources", int(one_line.cx) },
        { "    Numbolo Version 2.0\n\n\n  Copyright", int(indented.cx) },
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        box_client = box_text = RECT {};
        SetTimer(nullptr, 0, 0, measure_box);
        EXPECT_EQ(MessageBoxA(main, c.text, "Error", MB_OK), IDOK);
        EXPECT_EQ(box_text.right - box_text.left, c.text_width);
        EXPECT_GE(box_client.right, c.text_width + 2 * 12);
        EXPECT_LE(box_client.right, c.text_width + 2 * 12 + 2);
    }
}

TEST_F(FocusTest, DeactivationAndActivationByAnotherProgram)
{
    input(event(Kind::Deactivate));
    pump();
    std::vector<Row> away {
        { "main", WM_NCACTIVATE, sent, FALSE },
        { "main", WM_ACTIVATE, sent, WA_INACTIVE },
        { "main", WM_ACTIVATEAPP, sent, FALSE },
        { "main", WM_KILLFOCUS, sent, 0 },
    };
    EXPECT_EQ(only(take_rows(), { WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS }), away);
    EXPECT_EQ(active_at_kill_focus, (std::vector<HWND> { nullptr }));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    input(event(Kind::Activate));
    pump();
    std::vector<Row> back {
        { "main", WM_ACTIVATEAPP, sent, TRUE },
        { "main", WM_NCACTIVATE, sent, TRUE },
        { "main", WM_ACTIVATE, sent, WA_ACTIVE },
        { "main", WM_SETFOCUS, sent, 0 },
    };
    EXPECT_EQ(only(take_rows(), { WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_SETFOCUS }), back);
    EXPECT_EQ(GetFocus(), main);
}

TEST_F(FocusTest, MinimiseAndRestore)
{
    input(event(Kind::Minimize));
    pump();
    EXPECT_TRUE(IsIconic(main));
    EXPECT_EQ(GetFocus(), nullptr);
    auto rows = only(take_rows(), { WM_SIZE, WM_KILLFOCUS });
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (Row { "main", WM_SIZE, sent, SIZE_MINIMIZED }));
    EXPECT_EQ(rows[1].message, UINT(WM_KILLFOCUS));
    input(event(Kind::Restore));
    pump();
    EXPECT_FALSE(IsIconic(main));
    EXPECT_EQ(GetFocus(), main);
    // The focus is back, and the window invalid, before the restored size is announced.
    std::vector<Row> back {
        { "main", WM_SETFOCUS, sent, 0 },
        { "main", WM_SIZE, sent, SIZE_RESTORED },
        { "main", WM_PAINT, posted, 0 },
    };
    EXPECT_EQ(only(take_rows(), { WM_SETFOCUS, WM_SIZE, WM_PAINT }), back);
}

TEST_F(FocusTest, DisablingTheFocusWindowTakesTheFocusAway)
{
    EXPECT_FALSE(EnableWindow(main, FALSE));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(main), nullptr);
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(main, TRUE));
    SetFocus(main);
    EXPECT_EQ(GetFocus(), main);
}
