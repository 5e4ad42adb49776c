/* The puzzles program: start-up and message loop. */
#include <windows.h>

#include "frame.h"
#include "board.h"
#include "music.h"
#include "puzzles.h"
#include "window.h"

const struct ActivityFrame activity_frame = {
    SONG, music_stop, TRUE, TRUE, "About Tottle Puzzles", " Tottle Puzzles Version 2.0",
};

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    frame_instance = hInstance;
    if (!hPrevInstance) {
        WNDCLASSA wc = {};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = main_window_procedure;
        wc.hInstance = hInstance;
        wc.hIcon = LoadIconA(hInstance, "puzzles");
        wc.hCursor = LoadCursorA(hInstance, "hand");
        wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
        wc.lpszClassName = "puzzles";
        if (!RegisterClassA(&wc))
            return 0;
    }

    int left, top;
    frame_window_rect(SIZE_CLAMPED, &left, &top);
    board_choose_layout(window_height);

    HWND hwnd = CreateWindowExA(0, "puzzles", "TOTTLE PUZZLES", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU,
                                left, top, window_width, window_height, NULL, NULL, hInstance, NULL);
    if (!hwnd)
        return 0;
    main_window = hwnd;

    HMENU system_menu = GetSystemMenu(hwnd, FALSE);
    AppendMenuA(system_menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(system_menu, MF_STRING, CMD_SELECTION, "Puzzle Selection ...");
    AppendMenuA(system_menu, MF_SEPARATOR, 0, NULL);
    AppendMenuA(system_menu, MF_STRING, CMD_ABOUT, "About ...");

    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);

    MSG msg;
    while (GetMessageA(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return (int)msg.wParam;
}
