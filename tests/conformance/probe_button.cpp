// An owner-drawn button as its parent sees it: created, clicked, pressed and dragged off and back
// on, pressed and released outside, double-clicked, and left by the focus. The mouse messages are
// sent to the button directly, as the input would deliver them while the button holds the capture;
// the left button is held in every move. Built with PROBE_FOCUS_AWAY it goes on to give the focus
// back to the parent.
#include "probe.h"

#define BUTTON_ID 7

static HWND main_window, button;
static WNDPROC button_proc;

static void log_draw_item(const DRAWITEMSTRUCT* item)
{
    probe_line("parent WM_DRAWITEM id=%u action=%u state=%u", (unsigned)item->CtlID,
        (unsigned)item->itemAction, (unsigned)(item->itemState & (ODS_SELECTED | ODS_FOCUS | ODS_DISABLED)));
}

static LRESULT CALLBACK ButtonSpy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFOCUS:
        probe_line("button WM_SETFOCUS from=%s", probe_window_name((HWND)wParam));
        break;
    case WM_KILLFOCUS:
        probe_line("button WM_KILLFOCUS to=%s", probe_window_name((HWND)wParam));
        break;
    case WM_CAPTURECHANGED:
        probe_line("button WM_CAPTURECHANGED");
        break;
    }
    return CallWindowProcA(button_proc, hwnd, message, wParam, lParam);
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PARENTNOTIFY:
        probe_line("parent WM_PARENTNOTIFY event=%u id=%u", (unsigned)LOWORD(wParam), (unsigned)HIWORD(wParam));
        return 0;
    case WM_DRAWITEM:
        log_draw_item((const DRAWITEMSTRUCT*)lParam);
        return TRUE;
    case WM_COMMAND:
        probe_line("parent WM_COMMAND id=%u code=%u", (unsigned)LOWORD(wParam), (unsigned)HIWORD(wParam));
        return 0;
    case WM_SETFOCUS:
        probe_line("parent WM_SETFOCUS from=%s", probe_window_name((HWND)wParam));
        return 0;
    case WM_KILLFOCUS:
        probe_line("parent WM_KILLFOCUS to=%s active=%s", probe_window_name((HWND)wParam),
            probe_window_name(GetActiveWindow()));
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

static void step(const char* name)
{
    probe_pump();
    probe_line("== %s", name);
}

static void mouse(UINT message, int x, int y)
{
    SendMessageA(button, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    probe_pump();
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};

#ifdef PROBE_FOCUS_AWAY
    probe_open("button_focus");
#else
    probe_open("button");
#endif
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeButton";
    RegisterClassA(&wc);

    main_window = CreateWindowExA(0, "ProbeButton", "PROBE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU,
        0, 0, 640, 480, NULL, NULL, hInstance, NULL);
    probe_name_window(main_window, "main");
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    SetFocus(main_window);
    step("create");
    button = CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 100, 100, 40, 40,
        main_window, (HMENU)BUTTON_ID, hInstance, NULL);
    probe_name_window(button, "button");
    button_proc = (WNDPROC)SetWindowLongA(button, GWL_WNDPROC, (LONG_PTR)ButtonSpy);
    UpdateWindow(main_window);

    step("click");
    mouse(WM_LBUTTONDOWN, 20, 20);
    mouse(WM_LBUTTONUP, 20, 20);

    step("press, drag off, drag back, release");
    mouse(WM_LBUTTONDOWN, 20, 20);
    mouse(WM_MOUSEMOVE, 80, 20);
    mouse(WM_MOUSEMOVE, 21, 20);
    mouse(WM_LBUTTONUP, 21, 20);

    step("press, drag off, release outside");
    mouse(WM_LBUTTONDOWN, 20, 20);
    mouse(WM_MOUSEMOVE, -30, 20);
    mouse(WM_LBUTTONUP, -30, 20);

    step("double click");
    mouse(WM_LBUTTONDOWN, 20, 20);
    mouse(WM_LBUTTONUP, 20, 20);
    mouse(WM_LBUTTONDBLCLK, 20, 20);
    mouse(WM_LBUTTONUP, 20, 20);

#ifdef PROBE_FOCUS_AWAY
    step("focus back to the parent");
    SetFocus(main_window);
#endif
    step("done");
    probe_line("focus=%s", probe_window_name(GetFocus()));

    return probe_finish(main_window);
}
