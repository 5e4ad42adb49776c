// The message queue: its order, filters, timers, accelerators, quitting and the default closing keys.
#include "user_fixture.h"

using namespace usertest;
using Kind = backend::Event::Kind;

namespace {

std::vector<Row> only(const std::vector<Row>& rows, std::initializer_list<UINT> messages)
{
    std::vector<Row> out;
    for (auto& r : rows)
        if (std::find(messages.begin(), messages.end(), r.message) != messages.end())
            out.push_back(r);
    return out;
}

}

class QueueTest : public UserTest {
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
    }
};

TEST_F(QueueTest, PostedThenInputThenPaintThenTimer)
{
    InvalidateRect(main, nullptr, FALSE);
    SetTimer(main, 9, 0, nullptr);
    key('A', 'a');
    PostMessageA(main, WM_USER, 1, 0);
    fake->time += 10;
    pump();
    std::vector<Row> expected {
        { "main", WM_USER, posted, 1 },
        { "main", WM_KEYDOWN, posted, 'A' },
        { "main", WM_CHAR, posted, 'a' },
        { "main", WM_KEYUP, posted, 'A' },
        { "main", WM_PAINT, posted, 0 },
        { "main", WM_TIMER, posted, 9 },
    };
    EXPECT_EQ(only(take_rows(), { WM_USER, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_PAINT, WM_TIMER }), expected);
}

TEST_F(QueueTest, TimersAreCoalescedAndWaitedFor)
{
    SetTimer(main, 1, 100, nullptr);
    fake->time = 350;
    pump();
    EXPECT_EQ(only(take_rows(), { WM_TIMER }).size(), 1u);
    // GetMessageA sleeps until the timer is due.
    MSG msg;
    ASSERT_TRUE(GetMessageA(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, UINT(WM_TIMER));
    EXPECT_EQ(fake->time, 450u);
    EXPECT_TRUE(KillTimer(main, 1));
    EXPECT_FALSE(KillTimer(main, 1));
    fake->time = 1000;
    pump();
    EXPECT_TRUE(only(take_rows(), { WM_TIMER }).empty());
}

TEST_F(QueueTest, PeekWithAFilterTakesOnlyWhatMatches)
{
    HWND child = create_recorder("child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main, 1);
    HWND other = create_recorder("other", WS_POPUP, 0, 0, 10, 10);
    PostMessageA(other, WM_USER, 0, 0);
    PostMessageA(main, WM_USER + 1, 0, 0);
    PostMessageA(child, WM_CHAR, '5', 121);
    key('7', '7');
    MSG msg;
    std::vector<std::pair<UINT, WPARAM>> keys;
    while (PeekMessageA(&msg, main, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        keys.push_back({ msg.message, msg.wParam });
    EXPECT_EQ(keys, (std::vector<std::pair<UINT, WPARAM>> { { WM_CHAR, '5' }, { WM_KEYDOWN, '7' }, { WM_KEYUP, '7' } }));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.hwnd, other);
    ASSERT_TRUE(PeekMessageA(&msg, main, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_USER + 1));
}

TEST_F(QueueTest, AcceleratorsSendCommandsWithOneInTheHighWord)
{
    HACCEL accel = LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(1));
    ASSERT_TRUE(accel);
    struct Case {
        int vk;
        int character;
        uint8_t modifiers;
        std::vector<WPARAM> commands;
    } cases[] = {
        { VK_UP, 0, 0, { MAKEWPARAM(120, 1) } },
        { VK_DOWN, 0, 0, {} },
        { VK_DOWN, 0, backend::ModShift, { MAKEWPARAM(121, 1) } },
        { 'Q', 'q', 0, { MAKEWPARAM(122, 1) } },
        { 'W', 'w', 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        key(c.vk, c.character, c.modifiers);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (TranslateAcceleratorA(main, accel, &msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        std::vector<WPARAM> commands;
        for (auto& r : only(take_rows(), { WM_COMMAND }))
            commands.push_back(r.wparam);
        EXPECT_EQ(commands, c.commands);
    }
}

TEST_F(QueueTest, AltF4ClosesAndTheLoopEndsWithTheQuitCode)
{
    key(VK_F4, 0, backend::ModAlt);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(IsWindow(main));
    std::vector<Row> expected {
        { "main", WM_SYSKEYDOWN, sent, VK_F4 },
        { "main", WM_SYSCOMMAND, sent, SC_CLOSE },
        { "main", WM_CLOSE, sent, 0 },
        { "main", WM_DESTROY, sent, 0 },
    };
    auto rows = only(take_rows(), { WM_SYSKEYDOWN, WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY });
    for (auto& r : rows)
        r.posted = sent;
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(log_lines().back(), "0 quit 3");
}

TEST_F(QueueTest, SystemMenuPicksAreSystemCommands)
{
    HMENU menu = GetSystemMenu(main, FALSE);
    ASSERT_TRUE(menu);
    EXPECT_EQ(GetMenuItemCount(menu), 7);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 11, "About ...");
    EXPECT_EQ(CheckMenuItem(menu, 11, MF_CHECKED), DWORD(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 11, MF_UNCHECKED), DWORD(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_CHECKED), DWORD(-1));
    backend::Event pick;
    pick.kind = Kind::SysMenu;
    pick.id = 11;
    input(pick);
    pump();
    EXPECT_EQ(only(take_rows(), { WM_SYSCOMMAND }), (std::vector<Row> { { "main", WM_SYSCOMMAND, posted, 11 } }));
    // Nobody can open the menu of a disabled window, so a pick then is lost, not kept for later.
    EnableWindow(main, FALSE);
    input(pick);
    pump();
    EnableWindow(main, TRUE);
    pump();
    EXPECT_TRUE(only(take_rows(), { WM_SYSCOMMAND }).empty());
    input(pick);
    pump();
    EXPECT_EQ(only(take_rows(), { WM_SYSCOMMAND }), (std::vector<Row> { { "main", WM_SYSCOMMAND, posted, 11 } }));
    // Alt+Space opens the menu without moving the activation or the focus; Up walks past
    // the appended items and their separator to Close, Return picks it.
    auto key_down = [](int vk) {
        backend::Event e;
        e.kind = Kind::KeyDown;
        e.vk = vk;
        return e;
    };
    // Another program taking the activation closes an open menu, and nothing is chosen.
    backend::Event away;
    away.kind = Kind::Deactivate;
    fake->script = { away };
    key(VK_SPACE, ' ', backend::ModAlt);
    pump();
    EXPECT_EQ(only(take_rows(), { WM_SYSCOMMAND, WM_CLOSE }), (std::vector<Row> { { "main", WM_SYSCOMMAND, sent, SC_KEYMENU } }));
    EXPECT_EQ(GetActiveWindow(), nullptr);
    backend::Event back;
    back.kind = Kind::Activate;
    input(back);
    pump();
    take_rows();
    fake->script = { key_down(VK_UP), key_down(VK_UP), key_down(VK_RETURN) };
    key(VK_SPACE, ' ', backend::ModAlt);
    pump();
    auto rows = only(take_rows(), { WM_SYSCOMMAND, WM_CLOSE, WM_KILLFOCUS, WM_ACTIVATE });
    ASSERT_GE(rows.size(), 3u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[0], (Row { "main", WM_SYSCOMMAND, sent, SC_KEYMENU }));
    EXPECT_EQ(rows[1], (Row { "main", WM_SYSCOMMAND, posted, SC_CLOSE }));
    EXPECT_EQ(rows[2], (Row { "main", WM_CLOSE, sent, 0 }));
    EXPECT_FALSE(IsWindow(main));
}

namespace {

// A key message as a message loop gets it: the message, its key or character, the repeat count and
// whether the key was down before.
struct KeyRow {
    UINT message;
    WPARAM wparam;
    int count;
    bool was_down;
    friend bool operator==(const KeyRow&, const KeyRow&) = default;
};

std::ostream& operator<<(std::ostream& os, const KeyRow& r)
{
    return os << "{" << message_name(r.message) << " " << r.wparam << " x" << r.count << (r.was_down ? " repeat" : "")
              << "}";
}

std::vector<KeyRow> take_key_messages()
{
    std::vector<KeyRow> rows;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
            rows.push_back({ msg.message, msg.wParam, int(msg.lParam & 0xFFFF), (msg.lParam & (1 << 30)) != 0 });
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return rows;
}

backend::Event key_event(Kind kind, int vk, int character = 0, uint8_t modifiers = 0)
{
    backend::Event e;
    e.kind = kind;
    e.vk = vk;
    e.character = kind == Kind::KeyDown ? character : 0;
    e.modifiers = modifiers;
    return e;
}

}

// A key held while the program is busy: the autorepeats that pile up meanwhile are one message with
// their count (and one character), as on Win32, so a held key is not replayed long after it is up.
TEST_F(QueueTest, AutorepeatsWaitingForTheProgramAreOneMessageWithTheirCount)
{
    SetFocus(main);
    take_key_messages();
    input(key_event(Kind::KeyDown, 'A', 'a'));
    for (int i = 0; i < 5; ++i)
        input(key_event(Kind::KeyDown, 'A', 'a'));
    input(key_event(Kind::KeyUp, 'A'));
    input(key_event(Kind::KeyDown, 'A', 'a'));
    input(key_event(Kind::KeyUp, 'A'));
    std::vector<KeyRow> expected {
        { WM_KEYDOWN, 'A', 1, false },
        { WM_CHAR, 'a', 1, false },
        { WM_KEYDOWN, 'A', 5, true },
        { WM_CHAR, 'a', 5, true },
        { WM_KEYUP, 'A', 1, true },
        // A new press after the release stands on its own.
        { WM_KEYDOWN, 'A', 1, false },
        { WM_CHAR, 'a', 1, false },
        { WM_KEYUP, 'A', 1, true },
    };
    EXPECT_EQ(take_key_messages(), expected);

    // A program that keeps up gets every repeat as a message of its own.
    input(key_event(Kind::KeyDown, VK_SPACE, ' '));
    input(key_event(Kind::KeyDown, VK_SPACE, ' '));
    EXPECT_EQ(take_key_messages().size(), 4u);
    input(key_event(Kind::KeyDown, VK_SPACE, ' '));
    input(key_event(Kind::KeyDown, VK_SPACE, ' '));
    expected = { { WM_KEYDOWN, VK_SPACE, 2, true }, { WM_CHAR, ' ', 2, true } };
    EXPECT_EQ(take_key_messages(), expected);
    input(key_event(Kind::KeyUp, VK_SPACE));
    take_key_messages();

    // Repeats join only the same key with the same shift state, past other input in between.
    input(key_event(Kind::KeyDown, 'B', 'b'));
    input(key_event(Kind::KeyDown, 'B', 'b'));
    mouse(Kind::MouseMove, main, 10, 10);
    input(key_event(Kind::KeyDown, 'B', 'b'));
    input(key_event(Kind::KeyDown, 'B', 'B', backend::ModShift));
    input(key_event(Kind::KeyDown, 'C', 'c'));
    input(key_event(Kind::KeyDown, 'C', 'c'));
    expected = {
        { WM_KEYDOWN, 'B', 1, false },
        { WM_CHAR, 'b', 1, false },
        { WM_KEYDOWN, 'B', 2, true },
        { WM_CHAR, 'b', 2, true },
        { WM_KEYDOWN, 'B', 1, true },
        { WM_CHAR, 'B', 1, true },
        { WM_KEYDOWN, 'C', 1, false },
        { WM_CHAR, 'c', 1, false },
        { WM_KEYDOWN, 'C', 1, true },
        { WM_CHAR, 'c', 1, true },
    };
    EXPECT_EQ(take_key_messages(), expected);
}
