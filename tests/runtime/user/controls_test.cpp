// The edit, list box and combo box controls: typing and selection, the notifications the parent gets,
// the keyboard and the mouse, and the dropped list of a combo box.
#include "user_fixture.h"
#include <string>
#include <vector>

using namespace usertest;
using Kind = backend::Event::Kind;

namespace {

backend::Event key_event(Kind kind, int vk, uint8_t modifiers = 0)
{
    backend::Event e;
    e.kind = kind;
    e.vk = vk;
    e.modifiers = modifiers;
    return e;
}

std::string text_of(HWND hwnd)
{
    char buffer[256];
    GetWindowTextA(hwnd, buffer, sizeof buffer);
    return buffer;
}

std::string list_text(HWND list, int index, UINT get = LB_GETTEXT)
{
    char buffer[256] = "";
    SendMessageA(list, get, WPARAM(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

}

class ControlsTest : public UserTest {
protected:
    HWND main { nullptr };

    void SetUp() override
    {
        UserTest::SetUp();
        main = create_recorder("main", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 640, 480);
        ShowWindow(main, SW_SHOWNORMAL);
        pump();
        take_rows();
    }

    HWND child(const char* class_name, DWORD style, int id, int x, int y, int w, int h)
    {
        return CreateWindowExA(WS_EX_CLIENTEDGE, class_name, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, x, y, w, h,
            main, reinterpret_cast<HMENU>(uintptr_t(id)), nullptr, nullptr);
    }

    // The notification codes of WM_COMMAND the parent got since the last call, for control `id`.
    std::vector<int> codes(int id)
    {
        std::vector<int> out;
        for (const Row& row : take_rows())
            if (row.window == "main" && row.message == WM_COMMAND && LOWORD(row.wparam) == id)
                out.push_back(HIWORD(row.wparam));
        return out;
    }

    void type(const std::string& text)
    {
        for (char c : text)
            key(toupper(static_cast<unsigned char>(c)), c);
        pump();
    }
};

TEST_F(ControlsTest, EditTypesDeletesAndSelects)
{
    HWND edit = child("Edit", ES_AUTOHSCROLL, 7, 10, 10, 200, 24);
    SetFocus(edit);
    pump();
    EXPECT_EQ(codes(7), (std::vector<int> { EN_SETFOCUS }));

    type("pages");
    EXPECT_EQ(text_of(edit), "pages");
    std::vector<int> five_changes;
    for (int i = 0; i < 5; ++i)
        five_changes.insert(five_changes.end(), { EN_UPDATE, EN_CHANGE });
    EXPECT_EQ(codes(7), five_changes);

    struct Case {
        const char* what;
        std::vector<std::pair<int, uint8_t>> keys; // virtual key and modifiers, then a typed character below
        char character;
        const char* text;
        DWORD start, end;
    };
    const Case cases[] = {
        { "backspace at the end", {}, '\b', "page", 4, 4 },
        { "home, then a letter in front", { { VK_HOME, 0 } }, 'a', "apage", 1, 1 },
        { "delete after the caret", { { VK_DELETE, 0 } }, 0, "aage", 1, 1 },
        { "shift+end selects, a letter replaces", { { VK_END, backend::ModShift } }, 'x', "ax", 2, 2 },
        { "left past the start stays", { { VK_LEFT, 0 }, { VK_LEFT, 0 }, { VK_LEFT, 0 } }, 0, "ax", 0, 0 },
        { "shift+right twice selects all", { { VK_RIGHT, backend::ModShift }, { VK_RIGHT, backend::ModShift } }, 0, "ax", 0, 2 },
    };
    for (const Case& c : cases) {
        for (auto [vk, modifiers] : c.keys) {
            if (modifiers & backend::ModShift)
                input(key_event(Kind::KeyDown, VK_SHIFT, modifiers));
            key(vk, 0, modifiers);
            if (modifiers & backend::ModShift)
                input(key_event(Kind::KeyUp, VK_SHIFT));
        }
        if (c.character)
            key(c.character == '\b' ? VK_BACK : toupper(c.character), c.character);
        pump();
        DWORD start = 99, end = 99;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(text_of(edit), c.text) << c.what;
        EXPECT_EQ(start, c.start) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
    take_rows();

    // Setting the text puts the caret in front and tells the parent; the limit cuts typing short.
    SetWindowTextA(edit, "abc");
    EXPECT_EQ(codes(7), (std::vector<int> { EN_UPDATE, EN_CHANGE }));
    SendMessageA(edit, EM_LIMITTEXT, 4, 0);
    SendMessageA(edit, EM_SETSEL, 0, -1);
    SendMessageA(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("123456"));
    EXPECT_EQ(text_of(edit), "1234");
    EXPECT_EQ(codes(7), (std::vector<int> { EN_UPDATE, EN_CHANGE, EN_MAXTEXT }));
    type("5");
    EXPECT_EQ(text_of(edit), "1234");
    EXPECT_EQ(codes(7), (std::vector<int> { EN_MAXTEXT }));
}

TEST_F(ControlsTest, EditPlacesTheCaretWhereItIsClicked)
{
    HWND edit = child("Edit", ES_AUTOHSCROLL, 7, 10, 10, 200, 24);
    SetWindowTextA(edit, "abcdef");
    HDC hdc = GetDC(edit);
    HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    SIZE three {};
    GetTextExtentPoint32A(hdc, "abc", 3, &three);
    SelectObject(hdc, old);
    ReleaseDC(edit, hdc);
    mouse(Kind::MouseDown, edit, 3 + three.cx, 12);
    mouse(Kind::MouseUp, edit, 3 + three.cx, 12);
    pump();
    EXPECT_EQ(GetFocus(), edit);
    DWORD start = 0, end = 0;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 3u);
    EXPECT_EQ(end, 3u);
}

TEST_F(ControlsTest, ListBoxSortsFindsAndFollowsTheKeys)
{
    HWND list = child("ListBox", LBS_NOTIFY | LBS_SORT | WS_VSCROLL, 9, 10, 10, 150, 100);
    for (const char* name : { "pear", "Apple", "fig", "banana", "cherry", "apricot", "date", "elder", "grape" })
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 9);
    EXPECT_EQ(list_text(list, 0), "Apple");
    EXPECT_EQ(list_text(list, 1), "apricot");
    EXPECT_EQ(list_text(list, 8), "pear");
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("AP")), 0);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, 0, reinterpret_cast<LPARAM>("ap")), 1);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>("FIG")), 6);
    EXPECT_EQ(SendMessageA(list, LB_FINDSTRING, WPARAM(-1), reinterpret_cast<LPARAM>("kiwi")), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);

    // Selection by a program tells the parent nothing; by the keyboard it does.
    SendMessageA(list, LB_SETCURSEL, 2, 0);
    SetFocus(list);
    pump();
    EXPECT_EQ(codes(9), (std::vector<int> { LBN_SETFOCUS }));
    struct Case {
        int vk;
        int character;
        int selected;
    };
    int page = (100 - 4) / int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)) - 1;
    const Case cases[] = { { VK_DOWN, 0, 3 }, { VK_END, 0, 8 }, { VK_DOWN, 0, 8 }, { VK_HOME, 0, 0 }, { VK_UP, 0, 0 },
        { 'G', 'g', 7 }, { 'A', 'a', 0 }, { 'A', 'a', 1 }, { VK_NEXT, 0, 1 + page } };
    for (const Case& c : cases) {
        int before = int(SendMessageA(list, LB_GETCURSEL, 0, 0));
        key(c.vk, c.character);
        pump();
        EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), c.selected) << "key " << c.vk;
        EXPECT_EQ(codes(9), before == c.selected ? std::vector<int> {} : std::vector<int> { LBN_SELCHANGE }) << "key " << c.vk;
    }

    // The wheel scrolls three lines a notch and keeps the last page full.
    backend::Event wheel;
    wheel.kind = Kind::Wheel;
    wheel.id = -WHEEL_DELTA;
    POINT inside { 20, 20 };
    ClientToScreen(list, &inside);
    wheel.pos = { inside.x, inside.y };
    SendMessageA(list, LB_SETTOPINDEX, 0, 0);
    input(wheel);
    pump();
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 3);
    input(wheel);
    pump();
    int height = int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0));
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 9 - (100 - 4) / height);

    // A click selects, a double click tells the parent.
    SendMessageA(list, LB_SETTOPINDEX, 0, 0);
    mouse(Kind::MouseDown, list, 20, 2 + height * 4 + 2);
    mouse(Kind::MouseUp, list, 20, 2 + height * 4 + 2);
    pump();
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 4);
    take_rows();
    backend::Event down;
    down.kind = Kind::MouseDown;
    POINT p { 20, 2 + height * 4 + 2 };
    ClientToScreen(list, &p);
    down.pos = { p.x, p.y };
    input(down);
    backend::Event up = down;
    up.kind = Kind::MouseUp;
    input(up);
    input(down);
    input(up);
    pump();
    EXPECT_EQ(codes(9), (std::vector<int> { LBN_DBLCLK }));

    SendMessageA(list, LB_DELETESTRING, 4, 0);
    EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageA(list, LB_GETTEXTLEN, 20, 0), LB_ERR);
}

TEST_F(ControlsTest, ComboBoxDropsForTheKeyboardAndTheMouse)
{
    HWND combo = child("ComboBox", CBS_DROPDOWNLIST, 11, 10, 10, 160, 120);
    RECT box;
    GetWindowRect(combo, &box);
    EXPECT_LT(box.bottom - box.top, 40) << "the box keeps the height of one line; the list drops below it";
    for (const char* name : { "Bitmap Files (*.BMP)", "All Files (*.*)", "Icons (*.ICO)" })
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    EXPECT_EQ(text_of(combo), "Bitmap Files (*.BMP)");
    SetFocus(combo);
    pump();
    take_rows();

    // Closed, Down picks the next item at once.
    key(VK_DOWN);
    pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(codes(11), (std::vector<int> { CBN_SELCHANGE }));

    // F4 drops the list; Down and Return choose; Escape puts the choice back.
    fake->script = { key_event(Kind::KeyDown, VK_DOWN), key_event(Kind::KeyUp, VK_DOWN), key_event(Kind::KeyDown, VK_RETURN),
        key_event(Kind::KeyUp, VK_RETURN) };
    key(VK_F4);
    pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(codes(11), (std::vector<int> { CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP }));
    fake->script = { key_event(Kind::KeyDown, VK_UP), key_event(Kind::KeyDown, VK_ESCAPE) };
    key(VK_DOWN, 0, backend::ModAlt);
    pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(codes(11), (std::vector<int> { CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP }));
    EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));

    // The mouse: a click drops, a click on the first item of the list chooses it.
    int height = int(SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0));
    POINT first { 20, box.bottom - box.top + 1 + height / 2 };
    POINT screen_first = first;
    ClientToScreen(combo, &screen_first);
    backend::Event down;
    down.kind = Kind::MouseDown;
    down.pos = { screen_first.x, screen_first.y };
    backend::Event up = down;
    up.kind = Kind::MouseUp;
    fake->script = { down, up };
    mouse(Kind::MouseDown, combo, 20, 8);
    mouse(Kind::MouseUp, combo, 20, 8);
    pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(text_of(combo), "Bitmap Files (*.BMP)");
    EXPECT_EQ(codes(11), (std::vector<int> { CBN_DROPDOWN, CBN_SELENDOK, CBN_SELCHANGE, CBN_CLOSEUP }));

    // A click outside the list closes it as it was.
    backend::Event away;
    away.kind = Kind::MouseDown;
    away.pos = { 600, 400 };
    fake->script = { away };
    mouse(Kind::MouseDown, combo, 20, 8);
    mouse(Kind::MouseUp, combo, 20, 8);
    pump();
    EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(codes(11), (std::vector<int> { CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP }));
    EXPECT_EQ(list_text(combo, 2, CB_GETLBTEXT), "Icons (*.ICO)");
}
