// The runtime's settings, read once from the environment at start.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace core {

enum class BackendKind { Sdl, Headless };
enum class ExecMode { Run, Log };
enum class PrintSystem { Virtual, Cups };

struct Settings {
    // BRIMBLE_BACKEND; without it the backend is chosen when it is made (sdl when a display is
    // reachable), and settle_backend() records the choice.
    BackendKind backend { BackendKind::Headless };
    bool backend_given { false };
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
    bool midi_device { true }; // false with BRIMBLE_MIDI=none: midiOutOpen finds no device
    uint32_t tick0 { 0 };
    std::string suite_dir; // absolute, without a trailing slash
    // Where the files a program creates under a bare name go, and where a bare name is looked up
    // first: the parent's pages folder when the settings name one, else BRIMBLE_DIR when given,
    // else the user's data folder ($XDG_DATA_HOME/brimble).
    std::string data_dir;
    // BRIMBLE_FAULT, for tests of what survives a failing disk or a killed program.
    int64_t fault_kill_at_change { 0 };      // kill-at-change:N, the Nth changing file call kills the process
    int64_t fault_disk_full_after { -1 };    // disk-full-after:BYTES, writes beyond BYTES in all fail
    // From the parent's settings files (core/settings_file.h); the environment's word wins.
    bool fullscreen { false };            // BRIMBLE_FULLSCREEN, else the files' fullscreen
    int volume { 100 };                   // percent of the full level of everything played
    std::optional<bool> music_at_start;   // unset: the programs start their songs as they always do
    std::optional<bool> printing_allowed; // unset: the colouring book's own start
    ExecMode exec { ExecMode::Log }; // without BRIMBLE_EXEC it follows the backend: run under sdl
    bool exec_given { false };
    // Printing: BRIMBLE_PRINTING=cups or virtual; without it sdl prints through CUPS and headless on the
    // virtual printers of BRIMBLE_PRINTERS (names separated by commas, the first the default; empty: none),
    // whose ended documents go to BRIMBLE_PRINT_OUT as PNG pages.
    PrintSystem print_system { PrintSystem::Virtual };
    bool print_system_given { false };
    std::string printers { "Test Printer" };
    std::string print_out;
    std::string program_name; // the running program's bare name, "brimble"
    int show_command { 1 };   // nCmdShow handed to WinMain
};

// Reads the parent's settings files and BRIMBLE_* from the environment; argv0 names the running
// program.
void init_settings(const char* argv0);
// The backend that runs is known: records it, and the defaults that follow from it.
void settle_backend(BackendKind backend);
const Settings& settings();
Settings& mutable_settings(); // for tests

}
