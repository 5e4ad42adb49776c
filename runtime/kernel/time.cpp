// Time and the process: GetTickCount, the performance counter, Sleep, the last error, ExitProcess, the command line.
#include "backend/backend.h"
#include "core/clock.h"
#include <chrono>
#include <windows.h>

namespace {

thread_local DWORD s_last_error = 0;

}

extern "C" {

DWORD WINAPI GetTickCount(void) { return core::tick_count(); }

// The performance counter measures real time in both backends (nanoseconds of the monotonic
// clock): it is what a program times its own work with, not a source of the program's behaviour.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count)
{
    if (!count)
        return FALSE;
    auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
    count->QuadPart = std::chrono::duration_cast<std::chrono::nanoseconds>(since_boot).count();
    return TRUE;
}

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = 1000000000;
    return TRUE;
}

void WINAPI Sleep(DWORD milliseconds)
{
    // INFINITE would never come back; a program of the suite never asks for it.
    backend::current().block(milliseconds == INFINITE ? 0x7FFFFFFF : milliseconds);
}

DWORD WINAPI GetLastError(void) { return s_last_error; }

void WINAPI SetLastError(DWORD error) { s_last_error = error; }

void WINAPI ExitProcess(UINT exit_code) { backend::current().end_run(int(exit_code)); }

LPSTR WINAPI GetCommandLineA(void)
{
    // The programs are started without arguments and ignore their command line.
    static char command_line[] = "";
    return command_line;
}

}
