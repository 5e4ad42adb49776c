// WinHelpA: a help window of the runtime that shows a help file: its title, headings, paragraphs and
// lists, wrapped to the window; it scrolls with the wheel, the keys and its scroll bar and closes with its
// Close button, Escape or HELP_QUIT.
#include "core/event_log.h"
#include "kernel/file.h"
#include "user/controls.h"
#include "user/help_file.h"
#include <algorithm>
#include <fstream>
#include <iterator>
#include <windowsx.h>

namespace user {

namespace {

constexpr const char* help_class_name = "BrimbleHelp";
constexpr int client_width = 520;
constexpr int client_height = 400;
constexpr int margin = 12;
constexpr int button_area = 44;
constexpr int line_step = 16; // one line of scrolling, in pixels
constexpr size_t largest_file = 1 << 20;

struct HelpState {
    HWND window { nullptr };
    HelpDocument document;
    int scroll { 0 };  // pixels scrolled
    int height { 0 };  // of the whole laid-out text
    bool thumb_drag { false };
    int thumb_grip { 0 };
    HFONT body_font { nullptr };
    HFONT heading_font { nullptr };
    HFONT title_font { nullptr };
};

HelpState& help()
{
    static HelpState s;
    return s;
}

RECT text_area()
{
    return { 0, 0, client_width - scroll_bar_width, client_height - button_area };
}

int visible_lines() { return (text_area().bottom - text_area().top) / line_step; }

ScrollBar scroll_bar()
{
    HelpState& s = help();
    RECT area = text_area();
    ScrollBar bar;
    bar.rect = { area.right, area.top, area.right + scroll_bar_width, area.bottom };
    bar.total = (s.height + line_step - 1) / line_step;
    bar.visible = visible_lines();
    bar.position = s.scroll / line_step;
    return bar;
}

HFONT font_for(HelpBlock::Kind kind)
{
    return kind == HelpBlock::Kind::Heading ? help().heading_font : help().body_font;
}

// Lays the text out from `top`; draws it when `hdc` is given (else only measures). The height used.
int lay_out(HDC dc, HDC draw, int top)
{
    HelpState& s = help();
    RECT area = text_area();
    int width = area.right - area.left - 2 * margin;
    int y = top + margin;
    auto block = [&](const std::string& text, HFONT font, int indent, int space_before) {
        y += space_before;
        HGDIOBJ old = SelectObject(dc, font);
        RECT r { margin + indent, 0, margin + width, 0 };
        DrawTextA(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        int h = r.bottom - r.top;
        if (draw) {
            HGDIOBJ old_draw = SelectObject(draw, font);
            RECT out { margin + indent, y, margin + width, y + h };
            DrawTextA(draw, text.c_str(), -1, &out, DT_WORDBREAK | DT_NOPREFIX);
            SelectObject(draw, old_draw);
        }
        SelectObject(dc, old);
        y += h;
        return y - h;
    };
    if (!s.document.title.empty())
        block(s.document.title, s.title_font, 0, 0);
    HelpBlock::Kind previous = HelpBlock::Kind::Heading;
    for (const HelpBlock& b : s.document.blocks) {
        switch (b.kind) {
        case HelpBlock::Kind::Heading:
            block(b.text, font_for(b.kind), 0, 14);
            break;
        case HelpBlock::Kind::Paragraph:
            block(b.text, font_for(b.kind), 0, 8);
            break;
        case HelpBlock::Kind::Item: {
            int item_top = block(b.text, font_for(b.kind), 18, previous == HelpBlock::Kind::Item ? 4 : 8);
            if (draw) {
                RECT bullet { margin + 5, item_top + 6, margin + 10, item_top + 11 };
                FillRect(draw, &bullet, GetSysColorBrush(COLOR_WINDOWTEXT));
            }
            break;
        }
        }
        previous = b.kind;
    }
    return y + margin - top;
}

void measure()
{
    HelpState& s = help();
    HDC dc = GetDC(s.window);
    s.height = lay_out(dc, nullptr, 0);
    ReleaseDC(s.window, dc);
}

void scroll_to(int pixels)
{
    HelpState& s = help();
    RECT area = text_area();
    int most = std::max(0, s.height - (area.bottom - area.top));
    pixels = std::clamp(pixels, 0, most);
    if (pixels != s.scroll) {
        s.scroll = pixels;
        InvalidateRect(s.window, nullptr, FALSE);
    }
}

void paint(HWND hwnd)
{
    HelpState& s = help();
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT area = text_area();
    FillRect(hdc, &area, GetSysColorBrush(COLOR_WINDOW));
    SaveDC(hdc);
    IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    lay_out(hdc, hdc, -s.scroll);
    RestoreDC(hdc, -1);
    draw_scroll_bar(hdc, scroll_bar());
    RECT bottom { 0, area.bottom, client_width, client_height };
    FillRect(hdc, &bottom, GetSysColorBrush(COLOR_BTNFACE));
    EndPaint(hwnd, &ps);
}

void key(WPARAM vk)
{
    HelpState& s = help();
    int page = (visible_lines() - 1) * line_step;
    switch (vk) {
    case VK_UP:
        scroll_to(s.scroll - line_step);
        break;
    case VK_DOWN:
        scroll_to(s.scroll + line_step);
        break;
    case VK_PRIOR:
        scroll_to(s.scroll - page);
        break;
    case VK_NEXT:
    case VK_SPACE:
        scroll_to(s.scroll + page);
        break;
    case VK_HOME:
        scroll_to(0);
        break;
    case VK_END:
        scroll_to(s.height);
        break;
    case VK_ESCAPE:
        DestroyWindow(s.window);
        break;
    default:
        break;
    }
}

void mouse_down(HWND hwnd, POINT p)
{
    HelpState& s = help();
    ScrollBar bar = scroll_bar();
    ScrollPart part = scroll_part_at(bar, p);
    if (part == ScrollPart::Thumb) {
        s.thumb_drag = true;
        s.thumb_grip = p.y - scroll_thumb(bar).top;
        SetCapture(hwnd);
    } else if (part != ScrollPart::None) {
        scroll_to(scroll_by_part(bar, part) * line_step);
    }
}

LRESULT CALLBACK help_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam)
{
    HelpState& s = help();
    POINT p { GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam) };
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(hwnd);
        return 0;
    case WM_KEYDOWN:
        key(wparam);
        return 0;
    case WM_MOUSEWHEEL:
        scroll_to(s.scroll - 3 * line_step * GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        mouse_down(hwnd, p);
        return 0;
    case WM_MOUSEMOVE:
        if (s.thumb_drag)
            scroll_to(scroll_position_for(scroll_bar(), p.y - s.thumb_grip) * line_step);
        return 0;
    case WM_LBUTTONUP:
        if (s.thumb_drag && GetCapture() == hwnd)
            ReleaseCapture();
        s.thumb_drag = false;
        return 0;
    case WM_CAPTURECHANGED:
        s.thumb_drag = false;
        return 0;
    case WM_COMMAND:
        if (LOWORD(wparam) == IDCANCEL)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        if (s.window == hwnd)
            s.window = nullptr;
        return 0;
    default:
        return DefWindowProcA(hwnd, msg, wparam, lparam);
    }
}

void ensure_class()
{
    HelpState& s = help();
    if (!s.heading_font) {
        // Running text reads best in a plain face; the bold system font is for captions and buttons.
        s.body_font = CreateFontA(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, nullptr);
        s.heading_font = CreateFontA(19, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, nullptr);
        s.title_font = CreateFontA(24, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, FF_SWISS, nullptr);
    }
    WNDCLASSA existing {};
    if (GetClassInfoA(nullptr, help_class_name, &existing))
        return;
    WNDCLASSA wc {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = help_proc;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = help_class_name;
    RegisterClassA(&wc);
}

std::optional<std::string> read_help(const char* name)
{
    auto path = kernel::search_file(name);
    if (!path)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text;
    text.resize(largest_file);
    in.read(text.data(), std::streamsize(largest_file));
    text.resize(size_t(in.gcount()));
    if (in.bad())
        return std::nullopt;
    return text;
}

bool show_help(HWND caller, const char* name)
{
    auto text = read_help(name);
    if (!text) {
        MessageBoxA(caller, (std::string("Cannot find the help file ") + name + ".").c_str(), "Help",
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    ensure_class();
    HelpState& s = help();
    s.document = parse_help(*text);
    s.scroll = 0;
    std::string caption = s.document.title.empty() ? std::string("Help") : s.document.title;
    if (!IsWindow(s.window)) {
        DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        RECT outer { 0, 0, client_width, client_height };
        AdjustWindowRectEx(&outer, style, FALSE, 0);
        int width = outer.right - outer.left;
        int height = outer.bottom - outer.top;
        int x = std::max(0, (GetSystemMetrics(SM_CXSCREEN) - width) / 2);
        int y = std::max(0, (GetSystemMetrics(SM_CYSCREEN) - height) / 2);
        s.window = create_window(0, help_class_name, caption.c_str(), style, x, y, width, height, nullptr, nullptr,
            nullptr, nullptr, true);
        if (!s.window)
            return false;
        create_window(0, "Button", "Close", WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON, client_width - 90,
            client_height - 34, 78, 24, s.window, reinterpret_cast<HMENU>(uintptr_t(IDCANCEL)), nullptr, nullptr, true);
    } else {
        SetWindowTextA(s.window, caption.c_str());
    }
    measure();
    InvalidateRect(s.window, nullptr, FALSE);
    ShowWindow(s.window, SW_SHOWNORMAL);
    SetActiveWindow(s.window);
    SetFocus(s.window);
    return true;
}

}

HWND help_window() { return IsWindow(help().window) ? help().window : nullptr; }
int help_scroll_position() { return help().scroll; }

}

using namespace user;

BOOL WINAPI WinHelpA(HWND caller, LPCSTR help_file, UINT command, ULONG_PTR)
{
    core::log_event("help", core::quoted(help_file ? help_file : "") + " " + std::to_string(command));
    if (command == HELP_QUIT) {
        if (HWND w = help_window())
            DestroyWindow(w);
        return TRUE;
    }
    if (!help_file || !*help_file)
        return FALSE;
    return show_help(caller, help_file) ? TRUE : FALSE;
}
