// The script of a run: its steps, parsed from text, each stamped with its script time.
#pragma once

#include "core/geometry.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace backend::script {

enum class StepKind {
    Move,
    Down,
    Up,
    Click,
    DoubleClick,
    Key,
    Type,
    SysMenu,
    Minimize,
    Restore,
    Deactivate,
    Activate,
    Dialog,
    OpenFile,
    PrintDialog,
    Wheel,
    Shot,
    ShotScreen,
    End,
};

struct Step {
    StepKind kind { StepKind::End };
    uint32_t time { 0 };  // script time: the sum of the waits before it
    core::Point pos;      // mouse steps, client coordinates
    int vk { 0 };         // key
    int character { 0 };  // key: its character, 0 for none
    uint8_t modifiers { 0 };
    int id { 0 };         // sysmenu, dlg; wheel: notches
    std::string text;     // type, openfile, shot, shotscreen
    bool cancel { false }; // openfile cancel
    bool ok { false };     // printdlg ok
    int line { 0 };
};

// Steps that reach the program as input and so may queue up while it is busy.
bool is_input(StepKind kind);

struct Script {
    std::vector<Step> steps; // wait steps are folded into the times of the others
    uint32_t end_time { 0 };  // the script time after the last step
    std::vector<std::string> errors; // "FILE:LINE: message", one per line that cannot be played
};

Script parse_script(std::string_view text, std::string_view file_name);
// Reads and parses a script file; a file that cannot be read gives one error and no steps.
Script load_script(const std::string& path);

// The exit code of a run whose script cannot be played.
constexpr int script_error_exit_code = 2;
// The script of the run. A script with errors is not the run it describes, so its errors are
// named on stderr and the process ends with script_error_exit_code before the program starts.
Script script_of_run(const std::string& path);

struct KeyInfo {
    int vk { 0 };
    int character { 0 };
};

// The key of a script name ("a", "7", "return", "f5"), with the character it types under `modifiers`.
std::optional<KeyInfo> key_by_name(std::string_view name, uint8_t modifiers);
// The key that types `c` in a type step; shift is added to `modifiers` for capitals.
KeyInfo key_for_character(char c, uint8_t& modifiers);

}
