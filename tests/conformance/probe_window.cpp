// The messages of creating and showing a hidden 640 x 480 popup window with a border, a dialog
// frame and a system menu, and the size of its client area.
#include "probe.h"

static const char* message_name(UINT message)
{
    switch (message) {
    case WM_NCCREATE: return "WM_NCCREATE";
    case WM_NCCALCSIZE: return "WM_NCCALCSIZE";
    case WM_CREATE: return "WM_CREATE";
    case WM_SIZE: return "WM_SIZE";
    case WM_MOVE: return "WM_MOVE";
    case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
    case WM_WINDOWPOSCHANGING: return "WM_WINDOWPOSCHANGING";
    case WM_WINDOWPOSCHANGED: return "WM_WINDOWPOSCHANGED";
    case WM_ACTIVATEAPP: return "WM_ACTIVATEAPP";
    case WM_NCACTIVATE: return "WM_NCACTIVATE";
    case WM_ACTIVATE: return "WM_ACTIVATE";
    case WM_SETFOCUS: return "WM_SETFOCUS";
    case WM_KILLFOCUS: return "WM_KILLFOCUS";
    case WM_NCPAINT: return "WM_NCPAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_PAINT: return "WM_PAINT";
    case WM_DESTROY: return "WM_DESTROY";
    case WM_NCDESTROY: return "WM_NCDESTROY";
    }
    return NULL;
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = message_name(message);
    PAINTSTRUCT ps;

    switch (message) {
    case WM_SIZE:
        probe_line("WM_SIZE %u %dx%d", (unsigned)wParam, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_MOVE:
        probe_line("WM_MOVE %d,%d", (short)LOWORD(lParam), (short)HIWORD(lParam));
        return 0;
    case WM_SHOWWINDOW:
        probe_line("WM_SHOWWINDOW %u", (unsigned)wParam);
        return 0;
    case WM_ACTIVATE:
        probe_line("WM_ACTIVATE %u", (unsigned)LOWORD(wParam));
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_NCACTIVATE:
        probe_line("WM_NCACTIVATE %u", (unsigned)wParam);
        return DefWindowProcA(hwnd, message, wParam, lParam);
    case WM_PAINT:
        probe_line("WM_PAINT");
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    case WM_DESTROY:
        probe_line("WM_DESTROY");
        return 0;
    }
    if (name)
        probe_line("%s", name);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};
    HWND hwnd;
    RECT client, outer;

    probe_open("window");
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeWindow";
    RegisterClassA(&wc);

    probe_line("CreateWindowExA");
    hwnd = CreateWindowExA(0, "ProbeWindow", "PROBE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU,
        0, 0, 640, 480, NULL, NULL, hInstance, NULL);
    probe_line("CreateWindowExA returned");
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &outer);
    probe_line("client %dx%d", (int)(client.right - client.left), (int)(client.bottom - client.top));
    probe_line("window %dx%d", (int)(outer.right - outer.left), (int)(outer.bottom - outer.top));
    probe_line("SM_CYCAPTION %d", GetSystemMetrics(SM_CYCAPTION));
    probe_line("visible %d", IsWindowVisible(hwnd) ? 1 : 0);

    probe_line("ShowWindow");
    ShowWindow(hwnd, SW_SHOWNORMAL);
    probe_line("UpdateWindow");
    UpdateWindow(hwnd);
    probe_line("visible %d", IsWindowVisible(hwnd) ? 1 : 0);
    probe_pump();

    return probe_finish(hwnd);
}
