// The order of erasing and painting when a hidden window with two child windows is shown and
// updated: the parent (without WS_CLIPCHILDREN) paints black over its whole client area, the
// children only erase with their light grey class brush; then the colour each child shows.
#include "probe.h"

static const char* message_name(UINT message)
{
    switch (message) {
    case WM_NCPAINT: return "WM_NCPAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    case WM_SHOWWINDOW: return "WM_SHOWWINDOW";
    }
    return NULL;
}

static LRESULT CALLBACK parent_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = message_name(message);
    PAINTSTRUCT ps;
    RECT client;
    HDC dc;

    switch (message) {
    case WM_PAINT:
        probe_line("parent WM_PAINT");
        dc = BeginPaint(hwnd, &ps);
        GetClientRect(hwnd, &client);
        PatBlt(dc, 0, 0, client.right, client.bottom, BLACKNESS);
        EndPaint(hwnd, &ps);
        probe_line("parent painted");
        return 0;
    }
    if (name)
        probe_line("parent %s", name);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static LRESULT CALLBACK child_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const char* name = message_name(message);
    PAINTSTRUCT ps;

    switch (message) {
    case WM_NCCREATE:
        probe_name_window(hwnd, (const char*)((CREATESTRUCTA*)lParam)->lpCreateParams);
        break;
    case WM_PAINT:
        probe_line("%s WM_PAINT", probe_window_name(hwnd));
        BeginPaint(hwnd, &ps);
        probe_line("%s BeginPaint erase %d", probe_window_name(hwnd), ps.fErase ? 1 : 0);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (name)
        probe_line("%s %s", probe_window_name(hwnd), name);
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static void print_colour(HWND hwnd)
{
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, 10, 10);
    ReleaseDC(hwnd, dc);
    probe_line("%s shows %02X%02X%02X", probe_window_name(hwnd), GetRValue(c), GetGValue(c), GetBValue(c));
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};
    HWND parent, first, second;

    probe_open("paint");
    wc.lpfnWndProc = parent_proc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeParent";
    RegisterClassA(&wc);
    wc.lpfnWndProc = child_proc;
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "ProbeKey";
    RegisterClassA(&wc);

    parent = CreateWindowExA(0, "ProbeParent", "PROBE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU,
        0, 0, 640, 480, NULL, NULL, hInstance, NULL);
    probe_name_window(parent, "parent");
    first = CreateWindowExA(0, "ProbeKey", "", WS_CHILD | WS_VISIBLE, 20, 20, 60, 40, parent, (HMENU)100, hInstance, (LPVOID)"first");
    second = CreateWindowExA(0, "ProbeKey", "", WS_CHILD | WS_VISIBLE, 100, 20, 60, 40, parent, (HMENU)101, hInstance, (LPVOID)"second");

    probe_line("ShowWindow");
    ShowWindow(parent, SW_SHOWNORMAL);
    probe_line("UpdateWindow");
    UpdateWindow(parent);
    probe_line("pump");
    probe_pump();
    print_colour(first);
    print_colour(second);
    print_colour(parent);
    return probe_finish(parent);
}
