// PrintDlgA: the Print dialog drawn by the runtime: the printers with the default chosen, the paper of
// the one chosen, OK and Cancel. With PD_RETURNDC it gives a DC on the chosen printer. The harness may
// answer it instead of a person.
#include "core/event_log.h"
#include "gdi/printer.h"
#include "print/print.h"
#include "user/common_dialog.h"
#include "user/input.h"
#include <windows.h>
#include <cmath>
#include <cstdio>
#include <vector>

namespace user {

namespace {

enum : int {
    ID_PRINTERS_LABEL = 1093,
    ID_PRINTERS = 1139,
    ID_PAPER_LABEL = 1094,
    ID_PAPER = 1095,
};

struct PrintDialog {
    std::vector<print::Printer> printers;
    int chosen { 0 };
};

PrintDialog* s_print = nullptr;

std::string paper_text(const print::Paper& p)
{
    char text[96];
    std::snprintf(text, sizeof text, "%s, %ld x %ld mm", p.name.c_str(), std::lround(p.sheet_width * 25.4 / print::dpi),
        std::lround(p.sheet_height * 25.4 / print::dpi));
    return text;
}

void show_paper(HWND dialog, PrintDialog& d)
{
    LRESULT at = SendDlgItemMessageA(dialog, ID_PRINTERS, LB_GETCURSEL, 0, 0);
    if (at >= 0 && size_t(at) < d.printers.size()) {
        d.chosen = int(at);
        SetDlgItemTextA(dialog, ID_PAPER, paper_text(d.printers[size_t(at)].paper).c_str());
    }
}

INT_PTR CALLBACK print_proc(HWND dialog, UINT msg, WPARAM wparam, LPARAM)
{
    if (!s_print)
        return FALSE;
    PrintDialog& d = *s_print;
    switch (msg) {
    case WM_INITDIALOG:
        for (const print::Printer& p : d.printers)
            SendDlgItemMessageA(dialog, ID_PRINTERS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.name.c_str()));
        SendDlgItemMessageA(dialog, ID_PRINTERS, LB_SETCURSEL, 0, 0);
        show_paper(dialog, d);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wparam)) {
        case IDOK:
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case ID_PRINTERS:
            if (HIWORD(wparam) == LBN_SELCHANGE)
                show_paper(dialog, d);
            else if (HIWORD(wparam) == LBN_DBLCLK)
                EndDialog(dialog, IDOK);
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

void harness_answer(HWND dialog)
{
    if (auto answer = take_answer(backend::Event::Kind::PrintAnswer))
        EndDialog(dialog, answer->ok ? IDOK : IDCANCEL);
}

constexpr DWORD edge = WS_EX_CLIENTEDGE;

const ControlSpec print_controls[] = {
    { "Static", "&Printer:", SS_LEFT, 0, 10, 10, 250, 16, ID_PRINTERS_LABEL },
    { "ListBox", "", LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP | WS_GROUP, edge, 10, 28, 250, 100, ID_PRINTERS },
    { "Static", "Paper:", SS_LEFT, 0, 10, 138, 56, 16, ID_PAPER_LABEL },
    { "Static", "", SS_LEFT | SS_NOPREFIX, 0, 66, 138, 194, 16, ID_PAPER },
    { "Button", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 0, 276, 28, 74, 24, IDOK },
    { "Button", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 0, 276, 58, 74, 24, IDCANCEL },
};

}

}

using namespace user;

BOOL WINAPI PrintDlgA(LPPRINTDLGA pd)
{
    if (!pd || pd->lStructSize < sizeof(PRINTDLGA)) {
        set_common_dialog_error(CDERR_STRUCTSIZE);
        return FALSE;
    }
    if (s_print) {
        set_common_dialog_error(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    PrintDialog d;
    d.printers = print::printers();
    if (d.printers.empty()) {
        set_common_dialog_error(PDERR_NODEFAULTPRN);
        return FALSE;
    }
    if (!(pd->Flags & PD_RETURNDEFAULT)) {
        struct Current {
            explicit Current(PrintDialog* dialog) { s_print = dialog; }
            ~Current() { s_print = nullptr; }
        } current(&d);
        INT_PTR result = run_built_dialog("Print", 360, 166, pd->hwndOwner, print_proc, print_controls, harness_answer);
        if (result < 0) {
            set_common_dialog_error(CDERR_DIALOGFAILURE);
            return FALSE;
        }
        if (result != IDOK) {
            core::log_event("printdlg", "cancel");
            set_common_dialog_error(0);
            return FALSE;
        }
        core::log_event("printdlg", "ok " + core::quoted(d.printers[size_t(d.chosen)].name));
    }
    const print::Printer& printer = d.printers[size_t(d.chosen)];
    if (pd->Flags & PD_RETURNDC) {
        pd->hDC = gdi::create_printer_dc(printer.name);
        if (!pd->hDC) {
            set_common_dialog_error(PDERR_CREATEICFAILURE);
            return FALSE;
        }
    }
    set_common_dialog_error(0);
    return TRUE;
}
