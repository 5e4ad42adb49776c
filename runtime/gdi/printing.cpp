// Printer device contexts and documents; no printer is reachable yet, so every call fails as Win32 does without one.
#include "gdi/dc.h"

HDC WINAPI CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init_data)
{
    return nullptr;
}

int WINAPI StartDocA(HDC hdc, const DOCINFOA* info)
{
    return SP_ERROR;
}

int WINAPI EndDoc(HDC hdc)
{
    return SP_ERROR;
}

int WINAPI AbortDoc(HDC hdc)
{
    return SP_ERROR;
}

int WINAPI StartPage(HDC hdc)
{
    return SP_ERROR;
}

int WINAPI EndPage(HDC hdc)
{
    return SP_ERROR;
}

int WINAPI SetAbortProc(HDC hdc, ABORTPROC proc)
{
    return SP_ERROR;
}
