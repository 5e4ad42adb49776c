// Running a program of the suite headless in a fresh folder.
#include "scenario.h"
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace brimble::test {

namespace fs = std::filesystem;

namespace {

// What the runtime says on stderr when it ends a run whose script it cannot play.
constexpr std::string_view script_refused = "brimble: the script cannot be played as written";

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_file(const fs::path& path, std::string_view contents)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), std::streamsize(contents.size()));
}

// Files a program may rewrite are copied, so a run never changes the suite folder itself.
bool is_writable_kind(const fs::path& path)
{
    std::string ext = path.extension().string();
    for (char& c : ext)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".bmp" || ext == ".ini" || ext == ".txt" || ext == ".log";
}

std::string make_folder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/brimble-run-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        return {};
    return buffer.data();
}

void fill_folder(const fs::path& folder, const RunOptions& options)
{
    std::error_code error;
    for (auto& entry : fs::directory_iterator(suite_dir(), error)) {
        if (!entry.is_regular_file(error))
            continue;
        fs::path target = folder / entry.path().filename();
        if (is_writable_kind(entry.path()))
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
        else
            fs::create_symlink(entry.path(), target, error);
    }
    for (auto& [name, contents] : options.files) {
        fs::remove(folder / name, error);
        fs::create_directories((folder / name).parent_path(), error);
        write_file(folder / name, contents);
    }
    write_file(folder / "script.txt", options.script);
    if (options.prepare)
        options.prepare(folder.string());
}

constexpr uid_t nobody = 65534;

// Gives the run folder and what it holds (not what its links point to) to nobody.
void hand_over(const fs::path& folder)
{
    std::error_code error;
    if (lchown(folder.c_str(), nobody, nobody) != 0)
        return;
    for (auto& entry : fs::recursive_directory_iterator(folder, error))
        (void)lchown(entry.path().c_str(), nobody, nobody);
}

std::vector<std::string> environment_for(const fs::path& folder, const RunOptions& options)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "BRIMBLE_", 8) != 0)
            env.emplace_back(*e);
    }
    env.push_back("BRIMBLE_BACKEND=headless");
    env.push_back("BRIMBLE_SCREEN=" + options.screen);
    env.push_back("BRIMBLE_TICK0=" + std::to_string(options.tick0));
    env.push_back("BRIMBLE_DIR=" + folder.string());
    env.push_back("BRIMBLE_LOG=" + (folder / "events.log").string());
    if (!options.script.empty())
        env.push_back("BRIMBLE_SCRIPT=" + (folder / "script.txt").string());
    // The parent's settings of the machine stay out of a run, unless the test names its own.
    bool own_settings = std::any_of(options.env.begin(), options.env.end(),
        [](const auto& variable) { return variable.first == "BRIMBLE_CONF"; });
    if (!own_settings)
        env.push_back("BRIMBLE_CONF=none");
    for (auto& [name, value] : options.env)
        env.push_back(name + "=" + value);
    return env;
}

}

std::string why_not_unprivileged()
{
    if (geteuid() != 0)
        return {};
    // Whether this root may change its user (a container may not let it), and whether that user
    // can then start the suite's programs and read their files.
    std::string suite = suite_dir();
    std::string launcher = suite + "/brimble";
    pid_t pid = fork();
    if (pid == 0) {
        if (setgid(nobody) != 0 || setuid(nobody) != 0)
            _exit(1);
        _exit(access(suite.c_str(), R_OK | X_OK) == 0 && access(launcher.c_str(), X_OK) == 0 ? 0 : 2);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return "the test could not find out whether a program can run as nobody";
    switch (WEXITSTATUS(status)) {
    case 0:
        return {};
    case 1:
        return "this root cannot become nobody";
    default:
        return "nobody cannot reach the suite folder " + suite + " (a folder on its way is closed to others)";
    }
}

std::string suite_dir()
{
    const char* dir = std::getenv("BRIMBLE_SUITE_DIR");
    return dir && *dir ? std::string(dir) : std::string(BRIMBLE_SUITE_DIR);
}

RunFolder::RunFolder(std::string path)
    : m_path(std::move(path))
{
}

RunFolder::~RunFolder()
{
    const char* keep = std::getenv("BRIMBLE_KEEP_RUNS");
    if (m_path.empty() || (keep && std::string_view(keep) == "1"))
        return;
    std::error_code error;
    fs::remove_all(m_path, error);
}

RunResult run_program(const RunOptions& options)
{
    RunResult result;
    std::string folder_path = make_folder();
    if (folder_path.empty()) {
        result.stderr_text = "cannot make a run folder";
        return result;
    }
    result.folder = std::make_shared<RunFolder>(folder_path);
    fs::path folder(folder_path);
    fill_folder(folder, options);
    if (options.unprivileged && geteuid() == 0)
        hand_over(folder);

    fs::path program = fs::path(suite_dir()) / options.program;
    std::vector<std::string> env = environment_for(folder, options);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program_text = program.string();
    std::string stderr_path = (folder / "stderr.txt").string();

    pid_t pid = fork();
    if (pid < 0) {
        result.stderr_text = std::string("fork: ") + std::strerror(errno);
        return result;
    }
    if (pid == 0) {
        if (chdir(folder_path.c_str()) != 0) {
            std::fprintf(stderr, "cannot enter the run folder %s: %s\n", folder_path.c_str(), std::strerror(errno));
            _exit(126);
        }
        FILE* err = std::freopen(stderr_path.c_str(), "w", stderr);
        (void)err;
        if (options.unprivileged && geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            std::fprintf(stderr, "cannot become nobody: %s\n", std::strerror(errno));
            _exit(125);
        }
        char* argv[] = { program_text.data(), nullptr };
        execve(program_text.c_str(), argv, envp.data());
        std::fprintf(stderr, "cannot start %s: %s\n", program_text.c_str(), std::strerror(errno));
        _exit(127);
    }

    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
    int status = 0;
    bool timed_out = false;
    std::string why;
    fs::path log_path = folder / "events.log";
    for (int round = 0;; ++round) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            break;
        std::error_code error;
        if (std::chrono::steady_clock::now() > give_up)
            why = "killed after " + std::to_string(options.timeout_seconds) + " s";
        else if (round % 16 == 0 && options.max_log_bytes && fs::exists(log_path, error)
                 && fs::file_size(log_path, error) > options.max_log_bytes && !error)
            why = "killed when its log grew past " + std::to_string(options.max_log_bytes) + " bytes";
        if (!why.empty()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (timed_out)
        result.exit_code = -1;
    else if (WIFEXITED(status))
        result.exit_code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.exit_code = 128 + WTERMSIG(status);

    result.stderr_text = read_file(folder / "stderr.txt");
    if (timed_out) {
        result.kill_reason = why;
        result.stderr_text += "\n(" + why + ")";
    }
    std::istringstream log(read_file(folder / "events.log"));
    for (std::string line; std::getline(log, line);)
        result.log.push_back(line);
    // A script the runtime cannot play fails the test whatever the test looks at: a run that
    // never started would otherwise pass every check that something does not happen.
    if (result.stderr_text.find(script_refused) != std::string::npos)
        ADD_FAILURE() << "the runtime refused the script of " << options.program << ":\n" << result.stderr_text;
    return result;
}

std::optional<uint32_t> time_of_line(std::string_view line)
{
    size_t space = line.find(' ');
    if (space == 0 || space == std::string_view::npos)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : line.substr(0, space)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + uint32_t(c - '0');
    }
    return value;
}

std::string without_time(std::string_view line)
{
    if (!time_of_line(line))
        return std::string(line);
    return std::string(line.substr(line.find(' ') + 1));
}

std::string RunResult::path(std::string_view name) const
{
    if (!folder)
        return {};
    return name.empty() ? folder->path() : (fs::path(folder->path()) / name).string();
}

std::vector<std::string> RunResult::events() const
{
    std::vector<std::string> out;
    out.reserve(log.size());
    for (auto& line : log)
        out.push_back(without_time(line));
    return out;
}

std::vector<std::string> RunResult::events_starting(std::string_view prefix) const
{
    std::vector<std::string> out;
    for (auto& line : log) {
        std::string event = without_time(line);
        if (event.starts_with(prefix))
            out.push_back(std::move(event));
    }
    return out;
}

bool RunResult::has_event(std::string_view event) const
{
    for (auto& line : log) {
        if (without_time(line) == event)
            return true;
    }
    return false;
}

std::optional<uint32_t> RunResult::time_of(std::string_view prefix) const
{
    for (auto& line : log) {
        if (without_time(line).starts_with(prefix))
            return time_of_line(line);
    }
    return std::nullopt;
}

std::string RunResult::describe() const
{
    constexpr size_t shown_at_each_end = 300;
    std::string out = "exit code " + std::to_string(exit_code) + "\nlog:\n";
    for (size_t i = 0; i < log.size(); i++) {
        if (log.size() > 2 * shown_at_each_end && i == shown_at_each_end) {
            out += "  ... " + std::to_string(log.size() - 2 * shown_at_each_end) + " lines left out ...\n";
            i = log.size() - shown_at_each_end;
        }
        out += "  " + log[i] + "\n";
    }
    if (!stderr_text.empty())
        out += "stderr:\n" + stderr_text + "\n";
    return out;
}

}
