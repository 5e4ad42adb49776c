// What every probe shares: the output file probe-NAME.txt in the current folder, names of the
// windows it knows, and a pump that handles what the queue holds without waiting.
#pragma once

#include <windows.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>

static FILE* probe_file;

#define PROBE_MAX_WINDOWS 8
static HWND probe_hwnds[PROBE_MAX_WINDOWS];
static inline const char* probe_hwnd_names[PROBE_MAX_WINDOWS];

static inline void probe_open(const char* name)
{
    char file_name[64];
    wsprintfA(file_name, "probe-%s.txt", name);
    probe_file = fopen(file_name, "w");
}

static inline void probe_line(const char* format, ...)
{
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    if (probe_file) {
        fputs(line, probe_file);
        fputc('\n', probe_file);
        // Flushed at once: a run may be ended from outside once the program is idle.
        fflush(probe_file);
    }
}

static inline void probe_name_window(HWND hwnd, const char* name)
{
    int i;
    for (i = 0; i < PROBE_MAX_WINDOWS; i++) {
        if (!probe_hwnds[i] || probe_hwnds[i] == hwnd) {
            probe_hwnds[i] = hwnd;
            probe_hwnd_names[i] = name;
            return;
        }
    }
}

// Window handles differ from run to run, so the output names them.
static inline const char* probe_window_name(HWND hwnd)
{
    int i;
    if (!hwnd)
        return "null";
    for (i = 0; i < PROBE_MAX_WINDOWS; i++)
        if (probe_hwnds[i] == hwnd)
            return probe_hwnd_names[i];
    return "other";
}

// Handles every message already in the queue, then returns.
static inline void probe_pump(void)
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            return;
        }
        DispatchMessageA(&msg);
    }
}

// Ends the output before the window goes, so that its destruction is not part of it.
static inline int probe_finish(HWND hwnd)
{
    MSG msg;
    probe_line("end");
    if (probe_file)
        fclose(probe_file);
    probe_file = NULL;
    if (hwnd)
        DestroyWindow(hwnd);
    PostQuitMessage(0);
    while (GetMessageA(&msg, NULL, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
