// Time and the process: GetTickCount, Sleep, the last error, ExitProcess, the command line.
#include "backend/backend.h"
#include "core/clock.h"
#include <windows.h>

namespace {

thread_local DWORD s_last_error = 0;

}

extern "C" {

DWORD WINAPI GetTickCount(void) { return core::tick_count(); }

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
