// The process entry of every program: settings, backend and event log, then the program's WinMain.
#include "backend/backend.h"
#include "core/event_log.h"
#include "core/settings.h"
#include "gdi/font.h"
#include "process/backend_choice.h"
#include "kernel/resources.h"
#include "user/host.h"
#include <string>
#include <windows.h>

int main(int argc, char** argv)
{
    core::init_settings(argc > 0 ? argv[0] : nullptr);
    // Choosing the backend settles the screen size: under sdl it comes from the desktop.
    backend::set_current(process::backend_from_settings());
    // After the backend, which may touch the environment while it starts.
    gdi::start_font_matching();
    backend::Backend& machine = backend::current();
    const core::Settings& s = core::settings();
    core::open_event_log(s.log_path);
    core::log_event("start",
        s.program_name + " screen=" + std::to_string(s.screen_width) + "x" + std::to_string(s.screen_height) + "x"
            + std::to_string(s.screen_bits));
    machine.start(user::host());
    // The programs ignore their command line.
    static char command_line[] = "";
    int result = WinMain(kernel::program_module(), nullptr, command_line, s.show_command);
    machine.end_run(result);
}
