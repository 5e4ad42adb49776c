// Activation and focus when a hidden top-level window takes the focus in its WM_CREATE, as the
// colouring book and the alphabet book do, and then is shown and updated.
#include "probe.h"

static HWND created;

static const char* window_name(HWND hwnd) { return hwnd && hwnd == created ? "main" : hwnd ? "other" : "null"; }

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PAINTSTRUCT ps;

    switch (message) {
    case WM_CREATE:
        created = hwnd;
        probe_line("WM_CREATE");
        probe_line("SetFocus returned %s", window_name(SetFocus(hwnd)));
        probe_line("in WM_CREATE: active %s focus %s", window_name(GetActiveWindow()), window_name(GetFocus()));
        return 0;
    case WM_ACTIVATEAPP:
        probe_line("WM_ACTIVATEAPP %u", (unsigned)wParam);
        break;
    case WM_NCACTIVATE:
        probe_line("WM_NCACTIVATE %u", (unsigned)wParam);
        break;
    case WM_ACTIVATE:
        probe_line("WM_ACTIVATE %u", (unsigned)LOWORD(wParam));
        break;
    case WM_SETFOCUS:
        probe_line("WM_SETFOCUS from %s", window_name((HWND)wParam));
        break;
    case WM_KILLFOCUS:
        probe_line("WM_KILLFOCUS to %s", window_name((HWND)wParam));
        break;
    case WM_SHOWWINDOW:
        probe_line("WM_SHOWWINDOW %u", (unsigned)wParam);
        break;
    case WM_PAINT:
        probe_line("WM_PAINT");
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};
    HWND hwnd;

    probe_open("create_focus");
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeWindow";
    RegisterClassA(&wc);

    probe_line("CreateWindowExA");
    hwnd = CreateWindowExA(0, "ProbeWindow", "PROBE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU,
        0, 0, 640, 480, NULL, NULL, hInstance, NULL);
    probe_line("after CreateWindowExA: active %s focus %s visible %d", window_name(GetActiveWindow()),
               window_name(GetFocus()), IsWindowVisible(hwnd) ? 1 : 0);
    probe_line("ShowWindow");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    probe_line("UpdateWindow");
    UpdateWindow(hwnd);
    probe_pump();
    probe_line("after showing: active %s focus %s", window_name(GetActiveWindow()), window_name(GetFocus()));
    return probe_finish(hwnd);
}
