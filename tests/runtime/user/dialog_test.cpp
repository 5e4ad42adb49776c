// Dialogs from templates: placement in dialog units, WM_INITDIALOG, the dialog keys and the modal loop.
#include "user_fixture.h"

using namespace usertest;
using Kind = backend::Event::Kind;

namespace {

std::vector<int> commands;
HWND dialog_seen = nullptr;

INT_PTR CALLBACK pick_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM)
{
    switch (msg) {
    case WM_INITDIALOG:
        dialog_seen = dialog;
        CheckRadioButton(dialog, 100, 102, 101);
        return TRUE;
    case WM_COMMAND:
        commands.push_back(int(wparam));
        if (wparam == 111)
            EndDialog(dialog, 1);
        return TRUE;
    default:
        return FALSE;
    }
}

backend::Event key_event(int vk)
{
    backend::Event e;
    e.kind = Kind::KeyDown;
    e.vk = vk;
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
    // The focus starts on the first tab stop; Down moves within the radio group and checks; Tab leaves for
    // the OK button; Return presses it.
    fake->script = { key_event(VK_DOWN), key_event(VK_DOWN), key_event(VK_TAB), key_event(VK_RETURN) };
    EXPECT_EQ(DialogBoxParamA(nullptr, "PICK", main, pick_proc, 0), 1);
    EXPECT_EQ(commands,
        (std::vector<int> { MAKEWPARAM(101, BN_CLICKED), MAKEWPARAM(102, BN_CLICKED), MAKEWPARAM(111, BN_CLICKED) }));
    EXPECT_FALSE(IsWindow(dialog_seen));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetFocus(), main);
    auto lines = log_lines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "0 dialog \"PICK\"");
    EXPECT_EQ(lines.back(), "0 dialog-end 1");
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
