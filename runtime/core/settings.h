// The runtime's settings, read once from the environment at start.
#pragma once

#include <cstdint>
#include <string>

namespace core {

enum class BackendKind { Sdl, Headless };
enum class ExecMode { Run, Log };

struct Settings {
    BackendKind backend { BackendKind::Headless };
    // The screen the programs see. In sdl mode without BRIMBLE_SCREEN it is the desktop divided by the scale.
    int screen_width { 640 };
    int screen_height { 480 };
    int screen_bits { 32 };
    bool screen_given { false };
    int scale { 0 }; // 0: the largest zoom that fits the desktop
    std::string script_path;
    std::string log_path;
    std::string audio_out;
    std::string soundfont;
    uint32_t tick0 { 0 };
    std::string suite_dir; // absolute, without a trailing slash
    ExecMode exec { ExecMode::Log };
    std::string program_name; // the running program's bare name, "brimble"
    int show_command { 1 };   // nCmdShow handed to WinMain
};

// Reads BRIMBLE_* from the environment; argv0 names the running program.
void init_settings(const char* argv0);
const Settings& settings();
Settings& mutable_settings(); // for tests

}
