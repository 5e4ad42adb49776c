// A program of the built suite (BRIMBLE_SUITE_DIR) run as a whole process, with the environment
// the benchmark has set, for the whole-process timings.
#pragma once

#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

inline std::string suite_program(const std::string& program) { return std::string(BRIMBLE_SUITE_DIR) + "/" + program; }

inline bool suite_program_built(const std::string& program) { return access(suite_program(program).c_str(), X_OK) == 0; }

// Starts the program; its process id, or 0 when it could not be started.
inline pid_t start_suite_program(const std::string& program)
{
    std::string path = suite_program(program);
    char* argv[] = { path.data(), nullptr };
    pid_t pid = 0;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return 0;
    return pid;
}

// Runs the program to its end; true when it ended cleanly, with exit code 0.
inline bool run_suite_program(const std::string& program)
{
    pid_t pid = start_suite_program(program);
    int status = 0;
    return pid && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
