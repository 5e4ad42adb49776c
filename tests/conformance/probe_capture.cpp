// The mouse capture of a main window and what takes it away: its own release, another window of
// the program taking the activation, minimising, disabling, and WM_CANCELMODE.
#include "probe.h"

static HWND main_window, other_window;

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (hwnd == main_window) {
        switch (message) {
        case WM_CAPTURECHANGED:
            probe_line("main WM_CAPTURECHANGED new=%s", probe_window_name((HWND)lParam));
            break;
        case WM_CANCELMODE:
            probe_line("main WM_CANCELMODE capture=%s", probe_window_name(GetCapture()));
            break;
        case WM_ACTIVATE:
            probe_line("main WM_ACTIVATE %u", (unsigned)LOWORD(wParam));
            break;
        }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static HWND create(const char* title, int x)
{
    HWND hwnd = CreateWindowExA(0, "ProbeCapture", title, WS_POPUP | WS_CAPTION | WS_SYSMENU, x, 0, 300, 200,
        NULL, NULL, GetModuleHandleA(NULL), NULL);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    return hwnd;
}

static void capture(const char* step)
{
    probe_pump();
    SetActiveWindow(main_window);
    SetFocus(main_window);
    probe_pump();
    SetCapture(main_window);
    probe_line("== %s; capture=%s", step, probe_window_name(GetCapture()));
}

static void settle(void)
{
    Sleep(100);
    probe_pump();
    probe_line("capture=%s", probe_window_name(GetCapture()));
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};

    probe_open("capture");
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeCapture";
    RegisterClassA(&wc);

    main_window = create("PROBE", 0);
    probe_name_window(main_window, "main");
    other_window = create("OTHER", 300);
    probe_name_window(other_window, "other");

    capture("released by the window");
    ReleaseCapture();
    settle();

    capture("another window of the program activated");
    SetActiveWindow(other_window);
    settle();

    capture("minimised");
    ShowWindow(main_window, SW_MINIMIZE);
    settle();
    ShowWindow(main_window, SW_RESTORE);

    capture("disabled");
    EnableWindow(main_window, FALSE);
    settle();
    EnableWindow(main_window, TRUE);

    capture("WM_CANCELMODE");
    SendMessageA(main_window, WM_CANCELMODE, 0, 0);
    settle();

    DestroyWindow(other_window);
    return probe_finish(main_window);
}
