// What the dialogs the runtime draws itself share (open file, print): building them from a table of
// controls, running them, and the error CommDlgExtendedError reports.
#pragma once

#include "user/user.h"
#include <span>
#include <string>

namespace user {

struct ControlSpec {
    const char* class_name;
    const char* text;
    DWORD style; // WS_CHILD and WS_VISIBLE are added
    DWORD ex_style;
    int x, y, width, height;
    int id;
};

// Runs a modal dialog of `client_width` x `client_height` with the controls of the table, centred over
// the top-level window of `owner` (a window of the program, or null); `answer` looks for an answer from
// outside while it is open. The dialog's result, or -1 when it could not be made.
INT_PTR run_built_dialog(const char* caption, int client_width, int client_height, HWND owner, DLGPROC proc,
    std::span<const ControlSpec> controls, void (*answer)(HWND));

void set_common_dialog_error(DWORD error);
// Forgets the folder of the last choice (for tests).
void reset_open_file_dialog();

bool is_folder(const std::string& path);
// The user's picture folder: what `xdg-user-dir PICTURES` answers, else the home folder.
std::string pictures_folder();

}
