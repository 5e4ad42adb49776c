// A parent without WS_CLIPCHILDREN and its child are both waiting to be painted (as when a window
// that covered them goes away), and the program paints the child first with UpdateWindow. The
// parent paints black over its whole client area, the child (its right half) blue over its own.
// What does each show once the queue is empty, and which paints come in which order?
#include "probe.h"

static const char* message_name(UINT message)
{
    switch (message) {
    case WM_NCPAINT: return "WM_NCPAINT";
    case WM_ERASEBKGND: return "WM_ERASEBKGND";
    }
    return NULL;
}

static LRESULT CALLBACK parent_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PAINTSTRUCT ps;
    RECT client;
    HDC dc;

    if (message == WM_PAINT) {
        dc = BeginPaint(hwnd, &ps);
        probe_line("parent WM_PAINT %d %d %d %d", (int)ps.rcPaint.left, (int)ps.rcPaint.top, (int)ps.rcPaint.right,
                   (int)ps.rcPaint.bottom);
        GetClientRect(hwnd, &client);
        PatBlt(dc, 0, 0, client.right, client.bottom, BLACKNESS);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message_name(message))
        probe_line("parent %s", message_name(message));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static LRESULT CALLBACK child_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    PAINTSTRUCT ps;
    RECT client;
    HDC dc;
    HBRUSH blue;

    if (message == WM_PAINT) {
        dc = BeginPaint(hwnd, &ps);
        probe_line("child WM_PAINT");
        GetClientRect(hwnd, &client);
        blue = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &client, blue);
        DeleteObject(blue);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message_name(message))
        probe_line("child %s", message_name(message));
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static void print_update(HWND hwnd, const char* name)
{
    RECT r;
    if (GetUpdateRect(hwnd, &r, FALSE))
        probe_line("%s waits for %d %d %d %d", name, (int)r.left, (int)r.top, (int)r.right, (int)r.bottom);
    else
        probe_line("%s waits for nothing", name);
}

static void print_colour(HWND hwnd, const char* name)
{
    HDC dc = GetDC(hwnd);
    COLORREF c = GetPixel(dc, 10, 10);
    ReleaseDC(hwnd, dc);
    probe_line("%s shows %02X%02X%02X", name, GetRValue(c), GetGValue(c), GetBValue(c));
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};
    HWND parent, child;

    probe_open("child_first");
    wc.lpfnWndProc = parent_proc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeParent";
    RegisterClassA(&wc);
    wc.lpfnWndProc = child_proc;
    wc.lpszClassName = "ProbePage";
    RegisterClassA(&wc);

    parent = CreateWindowExA(0, "ProbeParent", "PROBE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU, 0, 0, 640,
                             480, NULL, NULL, hInstance, NULL);
    child = CreateWindowExA(0, "ProbePage", "", WS_CHILD | WS_VISIBLE, 317, 0, 317, 455, parent, (HMENU)100,
                            hInstance, NULL);
    ShowWindow(parent, SW_SHOWNORMAL);
    UpdateWindow(parent);
    probe_pump();
    print_colour(child, "child");

    probe_line("InvalidateRect parent");
    InvalidateRect(parent, NULL, TRUE);
    print_update(parent, "parent");
    print_update(child, "child");
    probe_line("UpdateWindow child");
    InvalidateRect(child, NULL, TRUE);
    UpdateWindow(child);
    print_update(parent, "parent");
    print_update(child, "child");
    probe_line("pump");
    probe_pump();
    print_colour(child, "child");
    print_colour(parent, "parent");
    return probe_finish(parent);
}
