// The fake backend and the recording window class of the USER tests.
#include "user_fixture.h"
#include "core/event_log.h"
#include "core/settings.h"
#include "user/host.h"
#include "user/user.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

namespace usertest {

std::vector<Row> recorded;
std::vector<UINT> ignored_messages;
std::vector<HWND> active_at_kill_focus;
std::vector<Draw> draws;
UINT answer_message = 0;
LRESULT answer_value = 0;

namespace {

std::map<HWND, std::string> names;
const MSG* dispatching = nullptr;
int depth = 0;

// Messages that come with everything and would only clutter the tables.
constexpr UINT noise[] = { WM_NCHITTEST, WM_SETCURSOR, WM_GETTEXT, WM_GETTEXTLENGTH, WM_NCCALCSIZE, WM_GETDLGCODE,
    WM_CTLCOLORBTN, WM_CTLCOLORSTATIC, WM_CTLCOLORDLG, WM_NCMOUSEMOVE, WM_MOUSEMOVE, WM_ENTERIDLE };

std::string name_of(HWND hwnd)
{
    auto it = names.find(hwnd);
    return it == names.end() ? "?" : it->second;
}

LRESULT CALLBACK recorder_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    bool is_posted = depth == 0 && dispatching && dispatching->hwnd == hwnd && dispatching->message == msg
        && dispatching->wParam == wparam && dispatching->lParam == lparam;
    if (is_posted)
        dispatching = nullptr;
    if (msg == WM_NCCREATE)
        names.emplace(hwnd, "?");
    bool quiet = std::find(std::begin(noise), std::end(noise), msg) != std::end(noise)
        || std::find(ignored_messages.begin(), ignored_messages.end(), msg) != ignored_messages.end();
    if (!quiet)
        recorded.push_back({ name_of(hwnd), msg, is_posted, wparam });
    if (msg == WM_KILLFOCUS)
        active_at_kill_focus.push_back(GetActiveWindow());
    if (msg == WM_DRAWITEM) {
        auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
        draws.push_back({ dis->itemAction, dis->itemState });
        return TRUE;
    }
    if (answer_message && msg == answer_message)
        return answer_value;
    if (msg == WM_DESTROY && name_of(hwnd) == "main")
        PostQuitMessage(3);
    ++depth;
    LRESULT r = DefWindowProcA(hwnd, msg, wparam, lparam);
    --depth;
    return r;
}

}

std::ostream& operator<<(std::ostream& os, const Row& row)
{
    return os << "{" << row.window << " " << message_name(row.message) << (row.posted ? " posted " : " sent ")
              << row.wparam << "}";
}

void FakeBackend::wait(std::optional<uint32_t> deadline)
{
    if (idle_hook)
        idle_hook();
    if (!script.empty()) {
        backend::Event e = script.front();
        script.pop_front();
        e.time = time;
        user::host().input(e);
        return;
    }
    if (deadline) {
        time = std::max(time, *deadline);
        return;
    }
    throw Idle {};
}

void UserTest::SetUp()
{
    auto backend = std::make_unique<FakeBackend>();
    fake = backend.get();
    backend::set_current(std::move(backend));
    core::Settings& s = core::mutable_settings();
    s.screen_width = 640;
    s.screen_height = 480;
    log_path = (std::filesystem::temp_directory_path() / ("brimble-user-" + std::to_string(::getpid()) + ".log")).string();
    std::filesystem::remove(log_path);
    core::open_event_log(log_path);
    user::reset_for_tests();
    recorded.clear();
    ignored_messages.clear();
    active_at_kill_focus.clear();
    draws.clear();
    names.clear();
    answer_message = 0;
    answer_value = 0;
    WNDCLASSA wc {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = recorder_proc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "Recorder";
    ASSERT_NE(RegisterClassA(&wc), 0);
}

void UserTest::TearDown()
{
    user::reset_for_tests();
    backend::set_current(nullptr);
    std::filesystem::remove(log_path);
}

HWND UserTest::create_recorder(const char* name, DWORD style, int x, int y, int w, int h, HWND parent, int id)
{
    HWND hwnd = CreateWindowExA(0, "Recorder", name, style, x, y, w, h, parent,
        reinterpret_cast<HMENU>(uintptr_t(id)), nullptr, nullptr);
    for (auto& row : recorded)
        if (row.window == "?")
            row.window = name;
    if (hwnd)
        names[hwnd] = name;
    return hwnd;
}

void UserTest::name_window(HWND hwnd, const std::string& name) { names[hwnd] = name; }

void UserTest::input(backend::Event e)
{
    e.time = fake->time;
    user::host().input(e);
}

void UserTest::mouse(backend::Event::Kind kind, HWND relative_to, int x, int y)
{
    POINT p { x, y };
    ClientToScreen(relative_to, &p);
    backend::Event e;
    e.kind = kind;
    e.pos = { p.x, p.y };
    input(e);
}

void UserTest::key(int vk, int character, uint8_t modifiers)
{
    backend::Event e;
    e.kind = backend::Event::Kind::KeyDown;
    e.vk = vk;
    e.character = character;
    e.modifiers = modifiers;
    input(e);
    e.kind = backend::Event::Kind::KeyUp;
    e.character = 0;
    input(e);
}

void UserTest::pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(int(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        dispatching = &msg;
        DispatchMessageA(&msg);
        dispatching = nullptr;
    }
}

std::vector<Row> UserTest::take_rows()
{
    std::vector<Row> rows = recorded;
    recorded.clear();
    return rows;
}

std::vector<std::string> UserTest::log_lines()
{
    std::vector<std::string> lines;
    std::ifstream in(log_path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const char* message_name(UINT message)
{
    static const std::map<UINT, const char*> table {
        { WM_CREATE, "WM_CREATE" }, { WM_DESTROY, "WM_DESTROY" }, { WM_MOVE, "WM_MOVE" }, { WM_SIZE, "WM_SIZE" },
        { WM_ACTIVATE, "WM_ACTIVATE" }, { WM_SETFOCUS, "WM_SETFOCUS" }, { WM_KILLFOCUS, "WM_KILLFOCUS" },
        { WM_ENABLE, "WM_ENABLE" }, { WM_PAINT, "WM_PAINT" }, { WM_CLOSE, "WM_CLOSE" },
        { WM_ERASEBKGND, "WM_ERASEBKGND" }, { WM_SHOWWINDOW, "WM_SHOWWINDOW" }, { WM_ACTIVATEAPP, "WM_ACTIVATEAPP" },
        { WM_CANCELMODE, "WM_CANCELMODE" }, { WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE" }, { WM_DRAWITEM, "WM_DRAWITEM" },
        { WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING" }, { WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED" },
        { WM_NCCREATE, "WM_NCCREATE" }, { WM_NCDESTROY, "WM_NCDESTROY" }, { WM_NCCALCSIZE, "WM_NCCALCSIZE" },
        { WM_NCPAINT, "WM_NCPAINT" }, { WM_NCACTIVATE, "WM_NCACTIVATE" }, { WM_NCLBUTTONDOWN, "WM_NCLBUTTONDOWN" },
        { WM_KEYDOWN, "WM_KEYDOWN" }, { WM_KEYUP, "WM_KEYUP" }, { WM_CHAR, "WM_CHAR" },
        { WM_SYSKEYDOWN, "WM_SYSKEYDOWN" }, { WM_SYSKEYUP, "WM_SYSKEYUP" }, { WM_SYSCHAR, "WM_SYSCHAR" },
        { WM_COMMAND, "WM_COMMAND" }, { WM_SYSCOMMAND, "WM_SYSCOMMAND" }, { WM_TIMER, "WM_TIMER" },
        { WM_LBUTTONDOWN, "WM_LBUTTONDOWN" }, { WM_LBUTTONUP, "WM_LBUTTONUP" },
        { WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK" }, { WM_PARENTNOTIFY, "WM_PARENTNOTIFY" },
        { WM_CAPTURECHANGED, "WM_CAPTURECHANGED" }, { WM_USER, "WM_USER" }, { WM_USER + 1, "WM_USER+1" },
    };
    auto it = table.find(message);
    return it == table.end() ? "?" : it->second;
}

}
