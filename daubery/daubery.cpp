/* The colouring book: start-up and message loop. */
#include <windows.h>

#include "daubery.h"
#include "frame.h"
#include "music.h"
#include "window.h"

const struct ActivityFrame activity_frame = {
    SONG, music_stop, TRUE, FALSE, "About Daubery", "Daubery Version 2.0",
};

static BOOL register_classes(HINSTANCE hInstance)
{
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = main_window_procedure;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIconA(hInstance, "color");
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "color";
    if (!RegisterClassA(&wc))
        return FALSE;

    wc.style = 0;
    wc.lpfnWndProc = page_procedure;
    wc.hIcon = NULL;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.lpszClassName = "Page";
    if (!RegisterClassA(&wc))
        return FALSE;

    wc.lpfnWndProc = key_procedure;
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "Keys";
    return RegisterClassA(&wc) != 0;
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    frame_instance = hInstance;
    if (!hPrevInstance && !register_classes(hInstance))
        return 0;

    int left, top;
    frame_window_rect(SIZE_CLAMPED, &left, &top);
    display_depth = frame_desktop_depth();
    choose_layout(GetSystemMetrics(SM_CYSCREEN));

    HWND hwnd = CreateWindowExA(0, "color", "DAUBERY", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU, left, top,
                                window_width, window_height, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 0;
    main_window = hwnd;

    HMENU system_menu = GetSystemMenu(hwnd, FALSE);
    AppendMenuA(system_menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(system_menu, MF_STRING, CMD_AUTO_SAVE, "Auto Save");
    AppendMenuA(system_menu, MF_STRING, CMD_PRINT, "Print");
    AppendMenuA(system_menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(system_menu, MF_STRING, CMD_ABOUT, "About ...");
    CheckMenuItem(system_menu, CMD_AUTO_SAVE, MF_BYCOMMAND | MF_CHECKED);
    start_print_switch(system_menu);

    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
