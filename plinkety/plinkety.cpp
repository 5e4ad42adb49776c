/* The piano: start-up and message loop. */
#include <windows.h>

#include "frame.h"
#include "plinkety.h"
#include "window.h"

const struct ActivityFrame activity_frame = {
    NULL, NULL, FALSE, FALSE, "About Plinkety", "   Plinkety Version 2.0",
};

static BOOL register_class(HINSTANCE hInstance, LPCSTR name, WNDPROC procedure, UINT style, LPCSTR icon)
{
    WNDCLASSA wc = {};
    wc.style = style;
    wc.lpfnWndProc = procedure;
    wc.hInstance = hInstance;
    wc.hIcon = icon ? LoadIconA(hInstance, icon) : NULL;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

static BOOL register_classes(HINSTANCE hInstance)
{
    return register_class(hInstance, "piano", main_window_procedure, CS_HREDRAW | CS_VREDRAW, "piano") &&
           register_class(hInstance, "Keys", key_procedure, 0, NULL) &&
           register_class(hInstance, "Notes", notes_procedure, 0, NULL) &&
           register_class(hInstance, "Rhythm", rhythm_procedure, 0, NULL) &&
           register_class(hInstance, "Music", song_procedure, 0, NULL) &&
           register_class(hInstance, "Play", play_procedure, 0, NULL);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    frame_instance = hInstance;
    if (!hPrevInstance && !register_classes(hInstance))
        return 0;

    int left, top;
    frame_window_rect(SIZE_CLAMPED, &left, &top);
    display_depth = frame_desktop_depth();

    HWND hwnd = CreateWindowExA(0, "piano", "PLINKETY", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU, left, top,
                                window_width, window_height, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 0;
    main_window = hwnd;

    HMENU system_menu = GetSystemMenu(hwnd, FALSE);
    AppendMenuA(system_menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(system_menu, MF_STRING, CMD_ABOUT, "About ...");

    ShowWindow(hwnd, nCmdShow);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        if (play_typed_key(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
