// The owner-drawn button protocol: what the parent is told, and in which order, for each way of clicking.
#include "user_fixture.h"

using namespace usertest;
using Kind = backend::Event::Kind;

namespace {

constexpr int id = 101;

struct Step {
    Kind kind;
    int x, y;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<Draw> draws;
    std::vector<WPARAM> commands;
};

}

class ButtonTest : public UserTest {
protected:
    HWND main { nullptr };
    HWND button { nullptr };

    void SetUp() override
    {
        UserTest::SetUp();
        main = create_recorder("main", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480);
        button = CreateWindowExA(0, "Button", "Exit", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 100, 100, 40, 40, main,
            reinterpret_cast<HMENU>(id), nullptr, nullptr);
        ShowWindow(main, SW_SHOWNORMAL);
        UpdateWindow(main);
        pump();
    }
};

TEST_F(ButtonTest, CreationNotifiesTheParentAndPaintDrawsEverything)
{
    auto rows = take_rows();
    auto notify = std::find_if(rows.begin(), rows.end(), [](const Row& r) { return r.message == WM_PARENTNOTIFY; });
    ASSERT_NE(notify, rows.end());
    EXPECT_EQ(notify->wparam, MAKEWPARAM(WM_CREATE, id));
    EXPECT_EQ(draws, (std::vector<Draw> { { ODA_DRAWENTIRE, 0 } }));
}

TEST_F(ButtonTest, MouseSequences)
{
    constexpr UINT focus = ODS_FOCUS;
    constexpr UINT pressed = ODS_SELECTED | ODS_FOCUS;
    const Draw focus_gained { ODA_FOCUS, focus };
    const Draw press { ODA_SELECT, pressed };
    const Draw release { ODA_SELECT, focus };
    const std::vector<Case> cases {
        { "click", { { Kind::MouseDown, 5, 5 }, { Kind::MouseUp, 5, 5 } }, { focus_gained, press, release },
            { MAKEWPARAM(id, BN_CLICKED) } },
        { "dragged off and back",
            { { Kind::MouseDown, 5, 5 }, { Kind::MouseMove, 60, 60 }, { Kind::MouseMove, 6, 6 }, { Kind::MouseUp, 6, 6 } },
            { focus_gained, press, release, press, release }, { MAKEWPARAM(id, BN_CLICKED) } },
        { "released outside",
            { { Kind::MouseDown, 5, 5 }, { Kind::MouseMove, -30, 70 }, { Kind::MouseUp, -30, 70 } },
            { focus_gained, press, release }, {} },
        { "double click",
            { { Kind::MouseDown, 5, 5 }, { Kind::MouseUp, 5, 5 }, { Kind::MouseDown, 5, 5 }, { Kind::MouseUp, 5, 5 } },
            { focus_gained, press, release }, { MAKEWPARAM(id, BN_CLICKED), MAKEWPARAM(id, BN_DOUBLECLICKED) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetFocus(main);
        fake->time += 1000;
        pump();
        draws.clear();
        take_rows();
        for (const Step& s : c.steps)
            mouse(s.kind, button, s.x, s.y);
        pump();
        EXPECT_EQ(draws, c.draws);
        std::vector<WPARAM> commands;
        for (const Row& r : take_rows())
            if (r.message == WM_COMMAND)
                commands.push_back(r.wparam);
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(GetCapture(), nullptr);
    }
}

TEST_F(ButtonTest, PressTakesFocusWhileParentStaysActiveAndReleaseIsDrawnBeforeTheClick)
{
    SetFocus(main);
    take_rows();
    mouse(Kind::MouseDown, button, 5, 5);
    pump();
    EXPECT_EQ(active_at_kill_focus, (std::vector<HWND> { main }));
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetCapture(), button);
    take_rows();
    mouse(Kind::MouseUp, button, 5, 5);
    pump();
    std::vector<Row> expected {
        { "main", WM_DRAWITEM, sent, id },
        { "main", WM_COMMAND, sent, MAKEWPARAM(id, BN_CLICKED) },
    };
    EXPECT_EQ(take_rows(), expected);
    // The focus moving on is drawn without the focus state.
    draws.clear();
    SetFocus(main);
    EXPECT_EQ(draws, (std::vector<Draw> { { ODA_FOCUS, 0 } }));
}

TEST_F(ButtonTest, DisabledButtonGetsNoClicks)
{
    EnableWindow(button, FALSE);
    pump();
    take_rows();
    draws.clear();
    mouse(Kind::MouseDown, button, 5, 5);
    mouse(Kind::MouseUp, button, 5, 5);
    pump();
    for (const Row& r : take_rows())
        EXPECT_NE(r.message, UINT(WM_COMMAND));
    EXPECT_TRUE(draws.empty());
}

TEST_F(ButtonTest, AutoRadioButtonsCheckOneOfTheirGroup)
{
    auto radio = [&](int rid, DWORD extra) {
        return CreateWindowExA(0, "Button", "r", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | extra, 10, 10 + rid * 20,
            80, 16, main, reinterpret_cast<HMENU>(uintptr_t(rid)), nullptr, nullptr);
    };
    HWND a = radio(1, WS_GROUP);
    HWND b = radio(2, 0);
    HWND c = radio(3, 0);
    HWND other = radio(4, WS_GROUP);
    SendMessageA(other, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageA(a, BM_CLICK, 0, 0);
    SendMessageA(c, BM_CLICK, 0, 0);
    EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(SendMessageA(other, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(ButtonTest, ARadioButtonIsASunkenCircleWithADotWhenChecked)
{
    // The 12 x 12 circle stands at the left, in the middle of the button's height: its outer ring
    // grey above and left, white below and right, its inner ring black above and left, a white well
    // and a black dot in the middle of a checked button.
    HWND on = CreateWindowExA(0, "Button", "on", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 200, 80, 20, main,
        reinterpret_cast<HMENU>(uintptr_t(1)), nullptr, nullptr);
    HWND off = CreateWindowExA(0, "Button", "off", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, 10, 230, 80, 20, main,
        reinterpret_cast<HMENU>(uintptr_t(2)), nullptr, nullptr);
    SendMessageA(on, BM_SETCHECK, BST_CHECKED, 0);
    UpdateWindow(main);
    pump();
    struct Case {
        int x, y; // in the circle
        COLORREF checked, unchecked;
    };
    const Case cases[] = {
        { 0, 5, RGB(128, 128, 128), RGB(128, 128, 128) },
        { 11, 6, RGB(255, 255, 255), RGB(255, 255, 255) },
        { 1, 5, RGB(0, 0, 0), RGB(0, 0, 0) },
        { 10, 6, RGB(192, 192, 192), RGB(192, 192, 192) },
        { 3, 3, RGB(255, 255, 255), RGB(255, 255, 255) },
        { 5, 5, RGB(0, 0, 0), RGB(255, 255, 255) },
        { 6, 6, RGB(0, 0, 0), RGB(255, 255, 255) },
    };
    const int top = (20 - 13) / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        for (HWND radio : { on, off }) {
            HDC dc = GetDC(radio);
            EXPECT_EQ(GetPixel(dc, c.x, top + c.y), radio == on ? c.checked : c.unchecked);
            ReleaseDC(radio, dc);
        }
    }
}
