// Window classes: the program's own and the system's ("Button", "Static", the dialog class).
#pragma once

#include <string>
#include <windows.h>

namespace user {

struct WindowClass {
    std::string name;
    UINT style { 0 };
    WNDPROC proc { nullptr };
    int class_extra { 0 };
    int window_extra { 0 };
    HINSTANCE instance { nullptr };
    HICON icon { nullptr };
    HCURSOR cursor { nullptr };
    HBRUSH background { nullptr };
    bool system { false };
};

// Looks a class up by name without regard to case; the system classes are always there.
WindowClass* find_class(const char* name);
// The atom of a registered class as Win32 would accept it in place of the name ("#32770" style numbers).
WindowClass* find_class_by_atom(ATOM atom);

constexpr const char* dialog_class_name = "#32770";
constexpr const char* menu_class_name = "#32768";

void reset_classes();

}
