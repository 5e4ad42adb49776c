/* The alphabet book: start-up and message loop with the arrow-key accelerators. */
#include <windows.h>

#include "frame.h"
#include "music.h"
#include "quibbet.h"
#include "categories.h"
#include "letters.h"
#include "window.h"

const struct ActivityFrame activity_frame = {
    SONG, music_stop, FALSE, FALSE, "About Quibbet", "  Quibbet Version 2.0",
};

static BOOL register_class(HINSTANCE hInstance, LPCSTR name, WNDPROC procedure, int brush, LPCSTR icon)
{
    WNDCLASSA wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = procedure;
    wc.hInstance = hInstance;
    wc.hIcon = icon ? LoadIconA(hInstance, icon) : NULL;
    wc.hCursor = LoadCursorA(hInstance, "bird");
    wc.hbrBackground = (HBRUSH)GetStockObject(brush);
    wc.lpszClassName = name;
    return RegisterClassA(&wc) != 0;
}

static BOOL register_classes(HINSTANCE hInstance)
{
    return register_class(hInstance, "quibbet", main_window_procedure, WHITE_BRUSH, "quibbet") &&
           register_class(hInstance, "bm_popup", popup_procedure, WHITE_BRUSH, NULL) &&
           register_class(hInstance, "c_button", letter_button_procedure, GRAY_BRUSH, NULL) &&
           register_class(hInstance, "s_button", category_button_procedure, GRAY_BRUSH, NULL);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    frame_instance = hInstance;
    if (!hPrevInstance && !register_classes(hInstance))
        return 0;

    int left, top;
    frame_window_rect(SIZE_FIXED, &left, &top);
    display_depth = frame_desktop_depth();

    HWND hwnd = CreateWindowExA(0, "quibbet", "QUIBBET", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU, left, top,
                                window_width, window_height, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 0;
    main_window = hwnd;

    HMENU system_menu = GetSystemMenu(hwnd, FALSE);
    AppendMenuA(system_menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(system_menu, MF_STRING, CMD_ABOUT, "About ...");

    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);

    HACCEL accelerators = LoadAcceleratorsA(hInstance, "#1");
    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        if (!TranslateAcceleratorA(hwnd, accelerators, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return (int)msg.wParam;
}
