// Dialogs from templates: placement in dialog units, WM_INITDIALOG, the dialog keys and the modal loop.
#include "user_fixture.h"

using namespace usertest;
using Kind = backend::Event::Kind;

namespace {

std::vector<int> commands;
HWND dialog_seen = nullptr;
int focus_at_end = 0; // the id of the control with the focus when the dialog ended

INT_PTR CALLBACK pick_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        dialog_seen = dialog;
        CheckRadioButton(dialog, 100, 102, 101);
        return TRUE;
    case WM_COMMAND:
        commands.push_back(int(wparam));
        if (wparam == 111) {
            focus_at_end = GetDlgCtrlID(GetFocus());
            EndDialog(dialog, 1);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

backend::Event key_event(int vk, uint8_t modifiers = 0)
{
    backend::Event e;
    e.kind = Kind::KeyDown;
    e.vk = vk;
    e.modifiers = modifiers;
    return e;
}

}

class DialogTest : public UserTest {
protected:
    HWND main { nullptr };

    void SetUp() override
    {
        UserTest::SetUp();
        commands.clear();
        dialog_seen = nullptr;
        main = create_recorder("main", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480);
        ShowWindow(main, SW_SHOWNORMAL);
        pump();
        take_rows();
    }
};

TEST_F(DialogTest, ModalDialogWalksItsRadioGroupAndEndsOnReturn)
{
    // The focus meant for the first tab stop goes to the checked button of its group; Down moves within the
    // group, wrapping round, and checks; Tab leaves for the OK button; Return presses it.
    fake->script = { key_event(VK_DOWN), key_event(VK_DOWN), key_event(VK_TAB), key_event(VK_RETURN) };
    EXPECT_EQ(DialogBoxParamA(nullptr, "PICK", main, pick_proc, 0), 1);
    EXPECT_EQ(commands,
        (std::vector<int> { MAKEWPARAM(102, BN_CLICKED), MAKEWPARAM(100, BN_CLICKED), MAKEWPARAM(111, BN_CLICKED) }));
    EXPECT_FALSE(IsWindow(dialog_seen));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetFocus(), main);
    auto lines = log_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "0 dialog \"PICK\"");
    EXPECT_EQ(lines.back(), "0 dialog-end 1");
}

TEST_F(DialogTest, TabStopsAtTheCheckedRadioButtonOnlyAndArrowsWalkTheGroup)
{
    // PICK: radio buttons 100 to 102 in one group, 101 checked at the start, and the default OK button
    // 111 in a group of its own. Every script ends with Return, which presses OK wherever the focus is.
    struct Case {
        const char* name;
        std::vector<backend::Event> keys;
        std::vector<int> clicked; // the radio buttons notified, in order
        int focus;                // where the focus was at the end
    };
    const Case cases[] = {
        { "the first focus is the checked button", {}, {}, 101 },
        { "tab leaves the group", { key_event(VK_TAB) }, {}, 111 },
        { "tab comes back to the checked one", { key_event(VK_TAB), key_event(VK_TAB) }, {}, 101 },
        { "shift tab too", { key_event(VK_TAB, backend::ModShift), key_event(VK_TAB, backend::ModShift) }, {}, 101 },
        { "up checks the one before", { key_event(VK_UP) }, { 100 }, 100 },
        { "down wraps round in the group", { key_event(VK_DOWN), key_event(VK_DOWN) }, { 102, 100 }, 100 },
        { "tab goes to the newly checked one", { key_event(VK_DOWN), key_event(VK_TAB), key_event(VK_TAB) }, { 102 },
            102 },
        { "arrows stay on a button alone in its group", { key_event(VK_TAB), key_event(VK_DOWN), key_event(VK_LEFT) },
            {}, 111 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        commands.clear();
        focus_at_end = 0;
        fake->script.assign(c.keys.begin(), c.keys.end());
        fake->script.push_back(key_event(VK_RETURN));
        EXPECT_EQ(DialogBoxParamA(nullptr, "PICK", main, pick_proc, 0), 1);
        std::vector<int> expected;
        for (int id : c.clicked)
            expected.push_back(MAKEWPARAM(id, BN_CLICKED));
        expected.push_back(MAKEWPARAM(111, BN_CLICKED));
        EXPECT_EQ(commands, expected);
        EXPECT_EQ(focus_at_end, c.focus);
    }
}

TEST_F(DialogTest, ModelessDialogIsPlacedInDialogUnitsFromTheOwnersClientArea)
{
    HWND dialog = CreateDialogParamA(nullptr, "PICK", main, pick_proc, 0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(log_lines().back(), "0 dialog \"PICK\"");
    EXPECT_EQ(IsDlgButtonChecked(dialog, 101), BST_CHECKED);
    LONG units = GetDialogBaseUnits();
    int bx = LOWORD(units);
    int by = HIWORD(units);
    ASSERT_GT(bx, 0);
    RECT client;
    GetClientRect(dialog, &client);
    EXPECT_EQ(client.right, 84 * bx / 4);
    EXPECT_EQ(client.bottom, 70 * by / 8);
    POINT origin { 0, 0 };
    ClientToScreen(dialog, &origin);
    POINT owner { 0, 0 };
    ClientToScreen(main, &owner);
    EXPECT_EQ(origin.x, owner.x + 72 * bx / 4);
    EXPECT_EQ(origin.y, owner.y + 15 * by / 8);
    RECT item;
    GetWindowRect(GetDlgItem(dialog, 111), &item);
    EXPECT_EQ(item.left - origin.x, 27 * bx / 4);
    SetDlgItemTextA(dialog, 100, "Uno");
    char text[16];
    EXPECT_EQ(GetDlgItemTextA(dialog, 100, text, sizeof text), 3u);
    EXPECT_STREQ(text, "Uno");
    EXPECT_TRUE(DestroyWindow(dialog));
}

TEST_F(DialogTest, MissingTemplateFailsWithoutOpening)
{
    EXPECT_EQ(DialogBoxParamA(nullptr, "NOPE", main, pick_proc, 0), -1);
    EXPECT_EQ(dialog_seen, nullptr);
    EXPECT_TRUE(IsWindowEnabled(main));
}
