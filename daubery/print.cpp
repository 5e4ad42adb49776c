/* Printing the page on one sheet: the printer from the print dialog (or the default printer when the
   dialog cannot be shown), a progress dialog with Cancel while the page is sent, and the page stretched
   over the full width and the upper half of the sheet. */
#include "print.h"
#include "daubery.h"
#include "picture_file.h"
#include <commdlg.h>
#include <string.h>

static BOOL cancel_printing = FALSE;
static HWND progress_dialog = NULL;

static INT_PTR CALLBACK progress_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam)
{
    switch (msg) {
    case WM_INITDIALOG:
        SetDlgItemTextA(dialog, ID_PRINT_TITLE, "Print Daubery");
        return TRUE;
    case WM_COMMAND:
        /* Cancel, or Escape through the dialog keys. */
        cancel_printing = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

/* Called while the page is sent: lets the progress dialog be used, and stops the job after Cancel. The
   Exit key stays usable meanwhile; when it ends the program, the quit message taken here is put back
   for the message loop and the job is given up, or the program would go on without a window. */
static BOOL CALLBACK abort_proc(HDC printer, int error)
{
    MSG msg;
    while (!cancel_printing && PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage((int)msg.wParam);
            cancel_printing = TRUE;
            break;
        }
        if (!progress_dialog || !IsDialogMessageA(progress_dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    return !cancel_printing;
}

/* The default printer of the user's profile, "device,driver,port". */
static HDC default_printer_dc(void)
{
    char device[81];
    char *driver;
    char *port = NULL;
    GetProfileStringA("windows", "device", "", device, sizeof device);
    driver = strchr(device, ',');
    if (driver) {
        *driver++ = '\0';
        port = strchr(driver, ',');
        if (port)
            *port++ = '\0';
    }
    return CreateDCA(driver ? driver : "", device, port ? port : "", NULL);
}

/* The printer the user chooses; NULL with *cancelled set when the user cancels the dialog. Only when the
   dialog itself fails is the default printer taken. */
static HDC printer_dc(HWND owner, BOOL *cancelled)
{
    PRINTDLGA dialog;
    memset(&dialog, 0, sizeof dialog);
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = GetParent(owner) ? GetParent(owner) : owner;
    dialog.Flags = PD_RETURNDC;
    *cancelled = FALSE;
    if (PrintDlgA(&dialog)) {
        if (dialog.hDevMode)
            GlobalFree(dialog.hDevMode);
        if (dialog.hDevNames)
            GlobalFree(dialog.hDevNames);
        return dialog.hDC;
    }
    if (CommDlgExtendedError() == 0) {
        *cancelled = TRUE;
        return NULL;
    }
    return default_printer_dc();
}

static void send_page(HDC printer, HGLOBAL block, int width, int height)
{
    int sheet_width = GetDeviceCaps(printer, HORZRES);
    int sheet_height = GetDeviceCaps(printer, VERTRES);
    DOCINFOA document;
    BYTE *dib;
    memset(&document, 0, sizeof document);
    document.cbSize = sizeof document;
    document.lpszDocName = "Print Daubery";
    if (StartDocA(printer, &document) <= 0)
        return;
    StartPage(printer);
    dib = (BYTE *)GlobalLock(block);
    if (dib) {
        StretchDIBits(printer, 0, 0, sheet_width, sheet_height / 2, 0, 0, width, height, dib + PAGE_DIB_PIXELS,
            (const BITMAPINFO *)dib, DIB_RGB_COLORS, SRCCOPY);
        GlobalUnlock(block);
    }
    EndPage(printer);
    if (cancel_printing)
        AbortDoc(printer);
    else
        EndDoc(printer);
}

int print_page(HWND owner, HDC page_dc, HBITMAP page, int width, int height)
{
    HGLOBAL block = page_dib(page_dc, page, width, height);
    BOOL cancelled;
    HDC printer;
    if (!block)
        return 0;
    printer = printer_dc(owner, &cancelled);
    if (!printer) {
        if (!cancelled)
            MessageBoxA(owner, "Unable to create Printer DC", "Print", MB_OK);
        GlobalFree(block);
        return 0;
    }
    SetStretchBltMode(printer, COLORONCOLOR);
    if (!(GetDeviceCaps(printer, RASTERCAPS) & RC_BITBLT)) {
        DeleteDC(printer);
        GlobalFree(block);
        return 0;
    }
    cancel_printing = FALSE;
    progress_dialog = CreateDialogParamA(GetModuleHandleA(NULL), "PRTDLG", owner, progress_proc, 0);
    if (!progress_dialog) {
        DeleteDC(printer);
        GlobalFree(block);
        return 0;
    }
    EnableWindow(owner, FALSE);
    SetAbortProc(printer, abort_proc);
    send_page(printer, block, width, height);
    DestroyWindow(progress_dialog);
    progress_dialog = NULL;
    EnableWindow(owner, TRUE);
    GlobalFree(block);
    DeleteDC(printer);
    return 1;
}
