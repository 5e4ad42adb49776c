// Dialogs the runtime builds from a table of controls, and CommDlgExtendedError.
#include "user/common_dialog.h"
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace user {

namespace {

DWORD s_error = 0;

// Runs `xdg-user-dir PICTURES` with a fixed argument list and reads its one line, giving it two seconds.
std::string ask_xdg_user_dir()
{
    int pipe_ends[2];
    if (::pipe2(pipe_ends, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-user-dir";
    char which[] = "PICTURES";
    char* argv[] = { program, which, nullptr };
    pid_t child = 0;
    int spawned = posix_spawnp(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe_ends[1]);
    std::string out;
    if (spawned == 0) {
        pollfd p { pipe_ends[0], POLLIN, 0 };
        char buffer[512];
        while (out.size() < 4096 && ::poll(&p, 1, 2000) > 0) {
            ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
            if (n <= 0)
                break;
            out.append(buffer, size_t(n));
        }
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }
    ::close(pipe_ends[0]);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

// The hidden dialog with its controls, WM_INITDIALOG sent.
HWND create_built_dialog(const char* caption, int client_width, int client_height, HWND owner, DLGPROC proc,
    std::span<const ControlSpec> controls, void (*answer)(HWND))
{
    HWND dialog = create_modal_frame(caption, client_width, client_height, owner, proc);
    Window* w = window_of(dialog);
    if (!w)
        return nullptr;
    w->dialog->answer = answer;
    for (const ControlSpec& c : controls) {
        create_window(c.ex_style, c.class_name, c.text, c.style | WS_CHILD | WS_VISIBLE, c.x, c.y, c.width, c.height,
            dialog, reinterpret_cast<HMENU>(uintptr_t(c.id)), nullptr, nullptr, true);
        if (!window_of(dialog))
            return nullptr;
    }
    HWND first = first_tab_stop(dialog);
    INT_PTR focus = proc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), 0);
    if (!(w = window_of(dialog)))
        return nullptr;
    if (focus)
        w->dialog->saved_focus = first;
    return dialog;
}

}

INT_PTR run_built_dialog(const char* caption, int client_width, int client_height, HWND owner, DLGPROC proc,
    std::span<const ControlSpec> controls, void (*answer)(HWND))
{
    owner = owner && IsWindow(owner) ? root_of(owner) : nullptr;
    HWND dialog = create_built_dialog(caption, client_width, client_height, owner, proc, controls, answer);
    return dialog ? run_modal(dialog, owner, nullptr) : -1;
}

void set_common_dialog_error(DWORD error) { s_error = error; }

bool is_folder(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string pictures_folder()
{
    std::string answer = ask_xdg_user_dir();
    if (is_folder(answer))
        return answer;
    const char* home = std::getenv("HOME");
    if (home && is_folder(home))
        return home;
    return "/";
}

}

DWORD WINAPI CommDlgExtendedError(void) { return user::s_error; }
