// Windows: the creation and show sequences, the frame geometry, z-order, destruction and subclassing.
#include "user_fixture.h"

using namespace usertest;

namespace {

constexpr DWORD frame_style = WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU;

std::vector<Row> only(const std::vector<Row>& rows, std::initializer_list<UINT> messages)
{
    std::vector<Row> out;
    for (auto& r : rows)
        if (std::find(messages.begin(), messages.end(), r.message) != messages.end())
            out.push_back(r);
    return out;
}

}

class WindowTest : public UserTest { };

TEST_F(WindowTest, CreationAndShowFollowWin32Order)
{
    HWND main = create_recorder("main", frame_style, 0, 0, 640, 480);
    ASSERT_TRUE(main);
    std::vector<Row> creation {
        { "main", WM_NCCREATE, sent, 0 },
        { "main", WM_CREATE, sent, 0 },
        { "main", WM_SIZE, sent, SIZE_RESTORED },
        { "main", WM_MOVE, sent, 0 },
    };
    EXPECT_EQ(take_rows(), creation);
    RECT client;
    GetClientRect(main, &client);
    EXPECT_EQ(client.right, 634);
    EXPECT_EQ(client.bottom, 455);
    POINT origin { 0, 0 };
    ClientToScreen(main, &origin);
    EXPECT_EQ(origin.x, 3);
    EXPECT_EQ(origin.y, 22);

    ShowWindow(main, SW_SHOWNORMAL);
    std::vector<Row> show {
        { "main", WM_SHOWWINDOW, sent, TRUE },
        { "main", WM_WINDOWPOSCHANGING, sent, 0 },
        { "main", WM_ACTIVATEAPP, sent, TRUE },
        { "main", WM_NCACTIVATE, sent, TRUE },
        { "main", WM_ACTIVATE, sent, WA_ACTIVE },
        { "main", WM_SETFOCUS, sent, 0 },
        { "main", WM_NCPAINT, sent, 1 },
        { "main", WM_ERASEBKGND, sent, 0 },
        { "main", WM_WINDOWPOSCHANGED, sent, 0 },
    };
    auto rows = take_rows();
    // The erase carries the paint context; only its place in the order matters here.
    for (auto& r : rows)
        if (r.message == WM_ERASEBKGND)
            r.wparam = 0;
    EXPECT_EQ(rows, show);
    UpdateWindow(main);
    EXPECT_EQ(take_rows(), (std::vector<Row> { { "main", WM_PAINT, sent, 0 } }));
    EXPECT_EQ(log_lines(), (std::vector<std::string> { "0 window \"Recorder\" \"main\" 0 0 640 480" }));
}

TEST_F(WindowTest, FrameGeometryFollowsTheStyle)
{
    struct Case {
        DWORD style;
        DWORD ex_style;
        int width, height;
    } cases[] = {
        { frame_style, 0, 634, 455 },
        { WS_POPUP | WS_DLGFRAME, 0, 634, 474 },
        { WS_POPUP | WS_BORDER, 0, 638, 478 },
        { WS_POPUP, WS_EX_DLGMODALFRAME, 634, 474 },
        { WS_POPUP | WS_CAPTION | WS_THICKFRAME, 0, 632, 453 },
        { WS_POPUP, 0, 640, 480 },
    };
    for (const Case& c : cases) {
        RECT r { 0, 0, 640, 480 };
        HWND w = CreateWindowExA(c.ex_style, "Recorder", "", c.style, 0, 0, 640, 480, nullptr, nullptr, nullptr, nullptr);
        GetClientRect(w, &r);
        EXPECT_EQ(r.right, c.width) << std::hex << c.style;
        EXPECT_EQ(r.bottom, c.height) << std::hex << c.style;
        RECT adjusted { 0, 0, c.width, c.height };
        AdjustWindowRectEx(&adjusted, c.style, FALSE, c.ex_style);
        EXPECT_EQ(adjusted.right - adjusted.left, 640);
        EXPECT_EQ(adjusted.bottom - adjusted.top, 480);
        DestroyWindow(w);
    }
}

TEST_F(WindowTest, FirstCreatedChildIsOnTop)
{
    HWND main = create_recorder("main", frame_style | WS_VISIBLE, 0, 0, 640, 480);
    HWND first = create_recorder("first", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main, 1);
    HWND second = create_recorder("second", WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, main, 2);
    EXPECT_EQ(GetWindow(main, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(ChildWindowFromPoint(main, { 60, 60 }), first);
    EXPECT_EQ(ChildWindowFromPoint(main, { 140, 140 }), second);
    EXPECT_EQ(ChildWindowFromPoint(main, { 300, 300 }), main);
    POINT p { 60, 60 };
    ClientToScreen(main, &p);
    EXPECT_EQ(WindowFromPoint(p), first);
    // A disabled child lets the point through to what lies below it.
    EnableWindow(first, FALSE);
    EXPECT_EQ(WindowFromPoint(p), second);
}

TEST_F(WindowTest, DestroyTellsParentBeforeChildrenAndFreesBottomUp)
{
    HWND main = create_recorder("main", frame_style | WS_VISIBLE, 0, 0, 640, 480);
    HWND child = create_recorder("child", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, main, 7);
    SetFocus(child);
    SetCapture(child);
    take_rows();
    EXPECT_TRUE(DestroyWindow(main));
    std::vector<Row> expected {
        { "main", WM_DESTROY, sent, 0 },
        { "child", WM_DESTROY, sent, 0 },
        { "child", WM_NCDESTROY, sent, 0 },
        { "main", WM_NCDESTROY, sent, 0 },
    };
    EXPECT_EQ(only(take_rows(), { WM_DESTROY, WM_NCDESTROY }), expected);
    EXPECT_FALSE(IsWindow(main));
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(WindowTest, DestroyingTheActiveWindowActivatesItsOwner)
{
    HWND main = create_recorder("main", frame_style | WS_VISIBLE, 0, 0, 640, 480);
    HWND popup = create_recorder("popup", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, 200, 100, main);
    EXPECT_EQ(GetActiveWindow(), popup);
    take_rows();
    DestroyWindow(popup);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
    // The owner is active and focused again before the pop-up hears of its destruction.
    std::vector<Row> expected {
        { "popup", WM_ACTIVATE, sent, WA_INACTIVE },
        { "main", WM_ACTIVATE, sent, WA_ACTIVE },
        { "main", WM_SETFOCUS, sent, 0 },
        { "popup", WM_DESTROY, sent, 0 },
    };
    auto rows = only(take_rows(), { WM_ACTIVATE, WM_SETFOCUS, WM_DESTROY });
    for (auto& r : rows)
        if (r.message == WM_SETFOCUS || r.message == WM_ACTIVATE)
            r.wparam = LOWORD(r.wparam) * (r.message == WM_ACTIVATE);
    EXPECT_EQ(rows, expected);
}

TEST_F(WindowTest, CreationRefusedByWmCreateReturnsNull)
{
    answer_message = WM_CREATE;
    answer_value = -1;
    EXPECT_EQ(create_recorder("main", frame_style, 0, 0, 100, 100), nullptr);
    auto rows = take_rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().message, UINT(WM_NCDESTROY));
}

TEST_F(WindowTest, ClassNamesIgnoreCaseAndSubclassingChains)
{
    HWND main = CreateWindowExA(0, "RECORDER", "x", frame_style, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(main);
    HWND button = CreateWindowExA(0, "bUtToN", "b", WS_CHILD, 0, 0, 10, 10, main, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    ASSERT_TRUE(button);
    EXPECT_EQ(GetDlgCtrlID(button), 5);
    EXPECT_EQ(CreateWindowExA(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);

    static WNDPROC original;
    static int seen;
    seen = 0;
    original = reinterpret_cast<WNDPROC>(GetWindowLongA(button, GWL_WNDPROC));
    WNDPROC sub = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
        if (m == BM_GETCHECK)
            ++seen;
        return CallWindowProcA(original, h, m, w, l);
    };
    EXPECT_EQ(SetWindowLongA(button, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(sub)), reinterpret_cast<LONG_PTR>(original));
    SendMessageA(button, BM_SETCHECK, BST_CHECKED, 0);
    EXPECT_EQ(SendMessageA(button, BM_GETCHECK, 0, 0), BST_CHECKED);
    EXPECT_EQ(seen, 1);
    SetWindowLongA(main, GWL_USERDATA, 42);
    EXPECT_EQ(GetWindowLongA(main, GWL_USERDATA), 42);
    EXPECT_EQ(GetWindowLongA(button, GWL_HWNDPARENT), reinterpret_cast<LONG_PTR>(main));
    char text[8];
    EXPECT_EQ(GetWindowTextA(main, text, sizeof text), 1);
    EXPECT_STREQ(text, "x");
}
