// The order in which GetMessageA returns what one handler asked for: an invalidation, a timer of
// 0 ms, a key press and release, and a posted message, in that order.
#include "probe.h"

#define WM_START (WM_APP + 1)
#define WM_POSTED (WM_APP + 2)
#define QUEUE_TIMER 1
#define GIVE_UP_TIMER 2

static HWND main_window;
static int remaining = 5;

static void press_key(void)
{
#ifdef PROBE_KEY_FROM_SCRIPT
    // Without keyboard injection the script's key step, due 50 ms in, enters the input queue
    // while the program sleeps, as a real key press would while it is busy.
#else
    keybd_event('A', 0, 0, 0);
    keybd_event('A', 0, KEYEVENTF_KEYUP, 0);
#endif
    Sleep(100);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PAINTSTRUCT ps;

    switch (message) {
    case WM_START:
        InvalidateRect(hwnd, NULL, TRUE);
        SetTimer(hwnd, QUEUE_TIMER, 0, NULL);
        press_key();
        PostMessageA(hwnd, WM_POSTED, 0, 0);
        return 0;
    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    case WM_TIMER:
        KillTimer(hwnd, (UINT_PTR)wParam);
        if (wParam == GIVE_UP_TIMER) {
            probe_line("gave up waiting");
            remaining = 0;
        }
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static const char* message_name(const MSG* msg)
{
    static char name[32];
    switch (msg->message) {
    case WM_POSTED: return "posted";
    case WM_PAINT: return "WM_PAINT";
    case WM_TIMER: return msg->wParam == QUEUE_TIMER ? "WM_TIMER" : NULL;
    case WM_KEYDOWN:
    case WM_KEYUP:
        wsprintfA(name, "%s %02X", msg->message == WM_KEYDOWN ? "WM_KEYDOWN" : "WM_KEYUP", (unsigned)msg->wParam);
        return name;
    }
    return NULL;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};
    MSG msg;
    const char* name;

    probe_open("queue");
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeQueue";
    RegisterClassA(&wc);

    main_window = CreateWindowExA(0, "ProbeQueue", "PROBE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU,
        0, 0, 640, 480, NULL, NULL, hInstance, NULL);
    probe_name_window(main_window, "main");
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    SetForegroundWindow(main_window);
    SetFocus(main_window);
    probe_pump();
    probe_line("focus=%s", probe_window_name(GetFocus()));

    SetTimer(main_window, GIVE_UP_TIMER, 2000, NULL);
    PostMessageA(main_window, WM_START, 0, 0);
    while (remaining > 0 && GetMessageA(&msg, NULL, 0, 0) > 0) {
        name = message_name(&msg);
        if (name && msg.message != WM_START) {
            probe_line("%s", name);
            remaining--;
        }
        DispatchMessageA(&msg);
    }
    return probe_finish(main_window);
}
