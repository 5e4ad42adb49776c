// Notifications of the MCI sequencer: what reaches the window named at play time when a playing
// device is closed, stopped and closed, played over, opened anew before the late notification
// arrives, played to its end, and closed with a notification asked for.
// The probe writes its own two songs, a long one (3 s) and a short one (0.3 s).
#include "probe.h"
#include <mmsystem.h>

#define SETTLE_TIMER 1

static HWND main_window;
static BOOL settled;
static MCIDEVICEID known_devices[8];
static int known_count;

// A format-0 file of one note, 100 ticks per quarter at the default tempo (5 ms a tick).
static void write_song(const char* name, unsigned char length_high, unsigned char length_low, int two_bytes)
{
    unsigned char bytes[64];
    int n = 0, track_start, track_length;
    FILE* f;

    memcpy(bytes, "MThd\0\0\0\6\0\0\0\1\0\x64MTrk\0\0\0\0", 22);
    n = 22;
    track_start = n;
    bytes[n++] = 0x00;
    bytes[n++] = 0x90;
    bytes[n++] = 0x3C;
    bytes[n++] = 0x40;
    if (two_bytes)
        bytes[n++] = length_high;
    bytes[n++] = length_low;
    bytes[n++] = 0x80;
    bytes[n++] = 0x3C;
    bytes[n++] = 0x00;
    bytes[n++] = 0x00;
    bytes[n++] = 0xFF;
    bytes[n++] = 0x2F;
    bytes[n++] = 0x00;
    track_length = n - track_start;
    bytes[21] = (unsigned char)track_length;
    f = fopen(name, "wb");
    if (f) {
        fwrite(bytes, 1, (size_t)n, f);
        fclose(f);
    }
}

// Device identifiers differ from system to system, so the output names them by the order in
// which they were first seen.
static const char* device_name(MCIDEVICEID id)
{
    static const char* names[] = { "dev-a", "dev-b", "dev-c", "dev-d", "dev-e", "dev-f", "dev-g", "dev-h" };
    int i;
    for (i = 0; i < known_count; i++)
        if (known_devices[i] == id)
            return names[i];
    if (known_count < 8) {
        known_devices[known_count] = id;
        return names[known_count++];
    }
    return "other";
}

static const char* notify_name(WPARAM code)
{
    switch (code) {
    case MCI_NOTIFY_SUCCESSFUL: return "successful";
    case MCI_NOTIFY_SUPERSEDED: return "superseded";
    case MCI_NOTIFY_ABORTED: return "aborted";
    case MCI_NOTIFY_FAILURE: return "failure";
    }
    return "unknown";
}

static LRESULT CALLBACK WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case MM_MCINOTIFY:
        probe_line("  notify %s %s", notify_name(wParam), device_name((MCIDEVICEID)lParam));
        return 0;
    case WM_TIMER:
        KillTimer(hwnd, (UINT_PTR)wParam);
        settled = TRUE;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Lets the notifications of what was just done arrive, then says so.
static void settle(UINT ms)
{
    MSG msg;
    settled = FALSE;
    SetTimer(main_window, SETTLE_TIMER, ms, NULL);
    while (!settled && GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    probe_line("  settled");
}

static MCIDEVICEID open_song(const char* file)
{
    MCI_OPEN_PARMSA open = {};
    MCIERROR error;

    open.lpstrDeviceType = "sequencer";
    open.lpstrElementName = file;
    error = mciSendCommandA(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, (DWORD_PTR)&open);
    if (error) {
        probe_line("  open %s -> error %lu", file, (unsigned long)error);
        return 0;
    }
    probe_line("  open %s -> %s", file, device_name(open.wDeviceID));
    return open.wDeviceID;
}

static void play(MCIDEVICEID device)
{
    MCI_PLAY_PARMS parms = {};
    MCIERROR error;

    parms.dwCallback = (DWORD_PTR)main_window;
    error = mciSendCommandA(device, MCI_PLAY, MCI_NOTIFY, (DWORD_PTR)&parms);
    probe_line("  play %s notify -> %lu", device_name(device), (unsigned long)error);
}

static void command(MCIDEVICEID device, UINT message, const char* name, DWORD flags)
{
    MCI_GENERIC_PARMS parms = {};
    MCIERROR error;

    parms.dwCallback = (DWORD_PTR)main_window;
    error = mciSendCommandA(device, message, flags, flags ? (DWORD_PTR)&parms : 0);
    probe_line("  %s %s%s -> %lu", name, device_name(device), flags ? " notify" : "", (unsigned long)error);
}

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow)
{
    WNDCLASSA wc = {};
    MCIDEVICEID device, again;

    probe_open("mci");
    write_song("probe-long.mid", 0x84, 0x58, 1);
    write_song("probe-short.mid", 0, 0x3C, 0);
    wc.lpfnWndProc = WndProc;
    wc.hInstance = hInstance;
    wc.hCursor = LoadCursorA(NULL, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.lpszClassName = "ProbeMci";
    RegisterClassA(&wc);
    main_window = CreateWindowExA(0, "ProbeMci", "PROBE", WS_POPUP | WS_BORDER | WS_DLGFRAME | WS_SYSMENU,
        0, 0, 640, 480, NULL, NULL, hInstance, NULL);
    ShowWindow(main_window, SW_SHOWNORMAL);
    UpdateWindow(main_window);
    probe_pump();

    probe_line("== close while playing");
    device = open_song("probe-long.mid");
    if (device) {
        play(device);
        command(device, MCI_CLOSE, "close", 0);
    }
    settle(500);

    probe_line("== stop, then close");
    device = open_song("probe-long.mid");
    if (device) {
        play(device);
        command(device, MCI_STOP, "stop", 0);
        command(device, MCI_CLOSE, "close", 0);
        command(device, MCI_CLOSE, "close", 0);
    }
    settle(500);

    probe_line("== played over");
    device = open_song("probe-long.mid");
    if (device) {
        play(device);
        play(device);
        settle(200);
        command(device, MCI_CLOSE, "close", 0);
    }
    settle(500);

    probe_line("== closed and opened again before the notification is handled");
    device = open_song("probe-long.mid");
    if (device) {
        play(device);
        command(device, MCI_STOP, "stop", 0);
        command(device, MCI_CLOSE, "close", 0);
        again = open_song("probe-long.mid");
        if (again) {
            play(again);
            settle(500);
            command(again, MCI_CLOSE, "close", 0);
        }
    }
    settle(500);

    probe_line("== played to its end");
    device = open_song("probe-short.mid");
    if (device) {
        play(device);
        settle(1500);
        command(device, MCI_CLOSE, "close", 0);
    }
    settle(500);

    probe_line("== closed with a notification asked for");
    device = open_song("probe-long.mid");
    if (device) {
        play(device);
        command(device, MCI_CLOSE, "close", MCI_NOTIFY);
    }
    settle(500);

    return probe_finish(main_window);
}
