// WinExec: starting another program of the suite by its bare file name.
#include "backend/backend.h"
#include "core/event_log.h"
#include "core/settings.h"
#include "kernel/module.h"
#include "kernel/resources.h"
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace kernel {

namespace {

// What WinExec returns when it started the program: any value above 31 means success.
constexpr UINT started = 33;

// The program a command line names: a bare file name "x.exe" (or "x", to which Win32 adds
// ".exe"). Directories and arguments are refused, so no command line can reach a program
// outside the suite or hand it anything.
std::optional<std::string> program_of(std::string_view command)
{
    if (command.empty() || command.find_first_of(" \t\r\n\"/\\:") != std::string_view::npos)
        return std::nullopt;
    if (command.size() > 4 && names_equal(command.substr(command.size() - 4), ".exe"))
        command.remove_suffix(4);
    else if (command.find('.') != std::string_view::npos)
        return std::nullopt;
    if (command.empty() || command == "." || command == "..")
        return std::nullopt;
    return std::string(command);
}

// Settings that belong to one program's run: a started program neither replays its starter's
// script nor writes into its log. The show code is the started program's own, and it opens full
// screen when its starter shows full screen now.
bool left_to_the_starter(const char* entry)
{
    for (const char* name : { "BRIMBLE_SHOW=", "BRIMBLE_SCRIPT=", "BRIMBLE_LOG=", "BRIMBLE_FULLSCREEN=" }) {
        if (std::strncmp(entry, name, std::strlen(name)) == 0)
            return true;
    }
    return false;
}

UINT spawn(const std::string& path, UINT show)
{
    std::string show_setting = "BRIMBLE_SHOW=" + std::to_string(show);
    std::vector<char*> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        if (!left_to_the_starter(*entry))
            environment.push_back(*entry);
    }
    environment.push_back(show_setting.data());
    std::string full_screen_setting = std::string("BRIMBLE_FULLSCREEN=") + (core::settings().fullscreen ? "1" : "0");
    environment.push_back(full_screen_setting.data());
    environment.push_back(nullptr);
    std::string argv0 = path;
    char* arguments[] = { argv0.data(), nullptr };

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The started program lives on after its starter closes, as on Windows.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    int error = posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments, environment.data());
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return error == ENOEXEC ? ERROR_BAD_FORMAT : error == ENOENT ? ERROR_FILE_NOT_FOUND : 0;
    // Nobody waits for the started program; a thread reaps it so it leaves no zombie behind.
    std::thread([child] { ::waitpid(child, nullptr, 0); }).detach();
    return started;
}

}

}

using namespace kernel;

extern "C" UINT WINAPI WinExec(LPCSTR command_line, UINT show)
{
    std::string_view command = command_line ? command_line : "";
    core::log_event("exec", core::quoted(command) + " " + std::to_string(show));
    auto program = program_of(command);
    if (!program)
        return ERROR_FILE_NOT_FOUND;
    auto path = suite_file(*program);
    if (!path || ::access(path->c_str(), X_OK) != 0)
        return ERROR_FILE_NOT_FOUND;
    if (core::settings().exec == core::ExecMode::Log)
        return started;
    return spawn(*path, show);
}
