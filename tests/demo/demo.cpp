/* A small program that shows what the runtime can do: a captioned window with shapes and text,
   an owner-drawn button, a timer, a message box from the system menu, a song, a sound and a note. */
#include <windows.h>
#include <mmsystem.h>
#include "demo.h"

static const char class_name[] = "DemoWindow";
static HINSTANCE instance;
static HWND press_button;
static int timer_ticks;
static MCIDEVICEID song_device;
static HMIDIOUT midi_out;
static BOOL midi_open;

static void start_song(HWND window)
{
    MCI_OPEN_PARMS open = {};
    MCI_PLAY_PARMS play = {};
    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = "demo.mid";
    if (mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&open) != 0)
        return;
    song_device = open.wDeviceID;
    play.dwCallback = (DWORD_PTR)window;
    if (mciSendCommand(song_device, MCI_PLAY, MCI_NOTIFY, (DWORD_PTR)&play) != 0)
        mciSendCommand(song_device, MCI_CLOSE, 0, 0);
}

static void play_chime(void)
{
    HRSRC found = FindResource(instance, "CHIME", "WAVE");
    HGLOBAL loaded;
    if (!found)
        return;
    loaded = LoadResource(instance, found);
    if (loaded)
        PlaySound((LPCSTR)LockResource(loaded), NULL, SND_MEMORY | SND_ASYNC);
}

static void play_note(void)
{
    if (midiOutOpen(&midi_out, 0, 0, 0, 0) != MMSYSERR_NOERROR)
        return;
    midi_open = TRUE;
    midiOutShortMsg(midi_out, 0x503C90); /* middle C, channel 1 */
}

static void on_create(HWND window)
{
    HMENU system_menu = GetSystemMenu(window, FALSE);
    AppendMenu(system_menu, MF_SEPARATOR, 0, NULL);
    AppendMenu(system_menu, MF_STRING, ID_ABOUT, "About Demo...");
    press_button = CreateWindow("BUTTON", "Press", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 20, 360, 120, 40, window,
                                (HMENU)ID_PRESS, instance, NULL);
    SetTimer(window, ID_TIMER, 500, NULL);
    start_song(window);
    play_chime();
    play_note();
}

static void draw_scene(HWND window, HDC dc)
{
    RECT client;
    HBRUSH background = CreateSolidBrush(RGB(0, 128, 128));
    HBRUSH yellow = CreateSolidBrush(RGB(255, 255, 0));
    HPEN red_pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    HGDIOBJ old_brush, old_pen;

    GetClientRect(window, &client);
    FillRect(dc, &client, background);

    old_brush = SelectObject(dc, yellow);
    old_pen = SelectObject(dc, red_pen);
    Rectangle(dc, 40, 40, 200, 160);
    Ellipse(dc, 240, 40, 400, 160);
    MoveToEx(dc, 40, 200, NULL);
    LineTo(dc, 600, 260);
    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 40, 300, "Hello from the Brimble runtime", 30);

    if (timer_ticks > 0) {
        RECT mark = { 560, 40, 600, 80 };
        FillRect(dc, &mark, yellow);
    }
    DeleteObject(red_pen);
    DeleteObject(yellow);
    DeleteObject(background);
}

static void draw_button(const DRAWITEMSTRUCT *item)
{
    BOOL pressed = (item->itemState & ODS_SELECTED) != 0;
    HBRUSH face = CreateSolidBrush(pressed ? RGB(0, 0, 128) : RGB(192, 192, 192));
    RECT r = item->rcItem;
    FillRect(item->hDC, &r, face);
    FrameRect(item->hDC, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    SetBkMode(item->hDC, TRANSPARENT);
    SetTextColor(item->hDC, pressed ? RGB(255, 255, 255) : RGB(0, 0, 0));
    TextOut(item->hDC, r.left + (pressed ? 12 : 10), r.top + (pressed ? 14 : 12), "Press", 5);
    DeleteObject(face);
}

static void on_destroy(HWND window)
{
    KillTimer(window, ID_TIMER);
    mciSendCommand(song_device, MCI_STOP, 0, 0);
    mciSendCommand(song_device, MCI_CLOSE, 0, 0);
    if (midi_open) {
        midiOutReset(midi_out);
        midiOutClose(midi_out);
    }
    PostQuitMessage(0);
}

static LRESULT CALLBACK demo_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_CREATE:
        on_create(window);
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        draw_scene(window, dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_DRAWITEM:
        draw_button((const DRAWITEMSTRUCT *)lparam);
        return TRUE;
    case WM_TIMER:
        /* One tick is enough to show the timer works; the picture then stays still. */
        if (++timer_ticks == 1) {
            KillTimer(window, ID_TIMER);
            InvalidateRect(window, NULL, FALSE);
        }
        return 0;
    case WM_COMMAND:
        if (wparam == ID_PRESS)
            MessageBeep(MB_OK);
        return 0;
    case WM_SYSCOMMAND:
        if (wparam == ID_ABOUT) {
            MessageBox(window, "A demo of the Brimble runtime.", "About Demo", MB_OK);
            return 0;
        }
        return DefWindowProc(window, message, wparam, lparam);
    case MM_MCINOTIFY:
        mciSendCommand(song_device, MCI_CLOSE, 0, 0);
        return 0;
    case WM_DESTROY:
        on_destroy(window);
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

int WINAPI WinMain(HINSTANCE this_instance, HINSTANCE previous, LPSTR command_line, int show)
{
    WNDCLASS wc = {};
    HWND window;
    MSG msg;
    int width = 640, height = 480;

    instance = this_instance;
    wc.lpfnWndProc = demo_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = class_name;
    if (!RegisterClass(&wc))
        return 1;

    window = CreateWindow(class_name, "Demo", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                          (GetSystemMetrics(SM_CXSCREEN) - width) / 2, (GetSystemMetrics(SM_CYSCREEN) - height) / 2,
                          width, height, NULL, NULL, instance, NULL);
    if (!window)
        return 1;
    ShowWindow(window, show);
    UpdateWindow(window);

    while (GetMessage(&msg, NULL, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return (int)msg.wParam;
}
