// Focus and activation around a message box opened by the main window while it has the focus.
// A timer of the main window finds the box by its caption and answers it with OK.
#include "probe.h"

#define WM_OPEN_BOX (WM_APP + 1)
#define CLOSE_TIMER 1

static HWND main_window;

// The box is named as soon as it exists, so that the messages of its opening can name it.
static HWND find_box(void)
{
    HWND box = FindWindowA(NULL, "Probe box");
    if (box)
        probe_name_window(box, "box");
    return box;
}

static const char* focus_name(HWND focus)
{
    HWND box = find_box();
    return box && focus && GetParent(focus) == box ? "in the box" : probe_window_name(focus);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND box, focus;
    int result;

    find_box();
    switch (message) {
    case WM_SETFOCUS:
        probe_line("main WM_SETFOCUS from=%s active=%s", probe_window_name((HWND)wParam),
            probe_window_name(GetActiveWindow()));
        return 0;
    case WM_KILLFOCUS:
        probe_line("main WM_KILLFOCUS to=%s active=%s", focus_name((HWND)wParam),
            probe_window_name(GetActiveWindow()));
        return 0;
    case WM_ACTIVATE:
        probe_line("main WM_ACTIVATE %u other=%s", (unsigned)LOWORD(wParam), probe_window_name((HWND)lParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_NCACTIVATE:
        probe_line("main WM_NCACTIVATE %u", (unsigned)wParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ACTIVATEAPP:
        probe_line("main WM_ACTIVATEAPP %u", (unsigned)wParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_ENABLE:
        probe_line("main WM_ENABLE %u", (unsigned)wParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_OPEN_BOX:
        SetTimer(hwnd, CLOSE_TIMER, 200, NULL);
        probe_line("MessageBoxA");
        result = MessageBoxA(hwnd, "Closed by a timer.", "Probe box", MB_OK);
        probe_line("MessageBoxA returned %d focus=%s active=%s enabled=%d", result, probe_window_name(GetFocus()),
            probe_window_name(GetActiveWindow()), IsWindowEnabled(hwnd) ? 1 : 0);
        return 0;
    case WM_TIMER:
        KillTimer(hwnd, CLOSE_TIMER);
        box = find_box();
        focus = GetFocus();
        probe_line("timer box=%s focus=%s active=%s enabled=%d", box ? "found" : "missing",
            focus_name(focus),
            probe_window_name(GetActiveWindow()), IsWindowEnabled(hwnd) ? 1 : 0);
        // Which of the box's windows gives the focus back to the owner is not what is probed here.
        if (focus && GetParent(focus) == box)
            probe_name_window(focus, "box");
        if (box)
            SendMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(box, IDOK));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};

    probe_open("msgbox");
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeMsgbox";
    RegisterClassA(&wc);

    main_window = CreateWindowExA(0, "ProbeMsgbox", "PROBE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU,
        0, 0, 640, 480, NULL, NULL, hInstance, NULL);
    probe_name_window(main_window, "main");
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    SetFocus(main_window);
    probe_pump();
    probe_line("== open the box; focus=%s active=%s", probe_window_name(GetFocus()),
        probe_window_name(GetActiveWindow()));
    PostMessageA(main_window, WM_OPEN_BOX, 0, 0);
    probe_pump();
    probe_pump();
    probe_line("== after; focus=%s active=%s", probe_window_name(GetFocus()), probe_window_name(GetActiveWindow()));
    return probe_finish(main_window);
}
