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

// A hidden dialog of `client_width` x `client_height`, centred over its owner (or the screen), with the
// controls of the table; WM_INITDIALOG has been sent. `answer` looks for an answer from outside.
HWND create_built_dialog(const char* caption, int client_width, int client_height, HWND owner, DLGPROC proc,
    LPARAM param, std::span<const ControlSpec> controls, void (*answer)(HWND));

void set_common_dialog_error(DWORD error);
// Forgets the folder of the last choice (for tests).
void reset_open_file_dialog();

// The user's picture folder: what `xdg-user-dir PICTURES` answers, else the home folder.
std::string pictures_folder();

}
