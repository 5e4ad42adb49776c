// The monkey on the command line, for long runs: many seeds over some or all programs, in
// several worker processes, each failing seed minimised and printed as a script.
//
//   monkey [--program NAME]... [--seeds FIRST-LAST] [--steps N] [--jobs N] [--timeout S]
//          [--no-minimise] [--show SEED]
//
// --show prints the script of one seed (of the one program named) without running it.
#include "monkey.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace brimble;
using namespace brimble::monkey;

namespace {

struct Options {
    std::vector<const Program*> programs;
    uint64_t first_seed { 1 };
    uint64_t last_seed { 100 };
    Settings settings { 60, 60 };
    int jobs { 8 };
    bool minimise { true };
    bool show { false };
    uint64_t show_seed { 0 };
};

[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr, "monkey: %s\nusage: monkey [--program NAME]... [--seeds FIRST-LAST] [--steps N] [--jobs N] "
                         "[--timeout S] [--no-minimise] [--show SEED]\n", why);
    std::exit(2);
}

uint64_t number(const char* text)
{
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    if (!end || end == text || *end)
        usage("not a number");
    return value;
}

Options parse(int argc, char** argv)
{
    Options options;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc)
                usage(("a value is missing after " + arg).c_str());
            return argv[++i];
        };
        if (arg == "--program") {
            const Program* program = find_program(value());
            if (!program)
                usage("no such program in the monkey's table");
            options.programs.push_back(program);
        } else if (arg == "--seeds") {
            std::string range = value();
            size_t dash = range.find('-');
            options.first_seed = number(range.substr(0, dash).c_str());
            options.last_seed = dash == std::string::npos ? options.first_seed : number(range.substr(dash + 1).c_str());
            if (options.last_seed < options.first_seed)
                usage("the seed range is empty");
        } else if (arg == "--steps") {
            options.settings.steps = int(number(value()));
        } else if (arg == "--jobs") {
            options.jobs = std::max(1, int(number(value())));
        } else if (arg == "--timeout") {
            options.settings.timeout_seconds = int(number(value()));
        } else if (arg == "--no-minimise") {
            options.minimise = false;
        } else if (arg == "--show") {
            options.show = true;
            options.show_seed = number(value());
        } else {
            usage(("unknown argument " + arg).c_str());
        }
    }
    if (options.programs.empty()) {
        for (const Program& program : programs())
            options.programs.push_back(&program);
    }
    return options;
}

struct Job {
    const Program* program;
    uint64_t seed;
};

// One worker's share of the jobs; its findings go to `report`, one summary line at its end.
void work(const Options& options, const std::vector<Job>& jobs, size_t worker, const std::string& report)
{
    std::ofstream out(report);
    size_t failures = 0;
    size_t runs = 0;
    size_t early = 0;
    for (size_t i = worker; i < jobs.size(); i += size_t(options.jobs)) {
        const Job& job = jobs[i];
        auto steps = generate(*job.program, job.seed, options.settings.steps);
        uint32_t tick0 = start_tick(*job.program, job.seed);
        Outcome outcome = run_steps(*job.program, steps, tick0, options.settings);
        ++runs;
        // A Close, an Exit or a toy among the steps ends the run before its ending.
        auto quit = outcome.run.time_of("quit");
        std::string body;
        for (const std::string& step : steps)
            body += step + "\n";
        if (quit && *quit < test::script_duration_ms(body))
            ++early;
        if (outcome.broken.empty())
            continue;
        ++failures;
        std::printf("monkey: %s seed %llu broke [%s]\n", job.program->name, (unsigned long long)job.seed,
                    outcome.broken.front().rule.c_str());
        std::fflush(stdout);
        // A run is a function of its script and tick count; one that does not fail again points
        // at the machine (or at a program that depends on more than it should).
        if (!breaks_again(*job.program, steps, tick0, outcome, options.settings)) {
            out << not_again_report(*job.program, job.seed, outcome) << "\n";
            continue;
        }
        int tries = 0;
        std::vector<std::string> minimal = steps;
        if (options.minimise)
            minimal = minimise(*job.program, steps, tick0, outcome.broken.front().rule, options.settings, &tries);
        out << failure_report(*job.program, job.seed, outcome, minimal, tries) << "\n";
    }
    out << "#summary " << runs << " " << failures << " " << early << "\n";
}

}

int main(int argc, char** argv)
{
    Options options = parse(argc, argv);
    if (options.show) {
        if (options.programs.size() != 1)
            usage("--show needs exactly one --program");
        const Program& program = *options.programs[0];
        std::printf("# %s, monkey seed %llu: run with BRIMBLE_TICK0=%u\n", program.name,
                    (unsigned long long)options.show_seed, start_tick(program, options.show_seed));
        std::fputs(script_text(generate(program, options.show_seed, options.settings.steps), program).c_str(), stdout);
        return 0;
    }

    std::vector<Job> jobs;
    for (const Program* program : options.programs) {
        if (!std::filesystem::exists(std::filesystem::path(test::suite_dir()) / program->name)) {
            std::printf("monkey: %s is not in %s; left out\n", program->name, test::suite_dir().c_str());
            continue;
        }
        for (uint64_t seed = options.first_seed; seed <= options.last_seed; seed++)
            jobs.push_back({ program, seed });
    }
    options.jobs = std::min<int>(options.jobs, std::max<int>(1, int(jobs.size())));

    char folder_template[] = "/tmp/brimble-monkey-XXXXXX";
    if (!mkdtemp(folder_template)) {
        std::perror("monkey: mkdtemp");
        return 2;
    }
    std::string folder = folder_template;
    std::fflush(stdout);
    std::vector<pid_t> workers;
    for (int worker = 0; worker < options.jobs; worker++) {
        pid_t pid = fork();
        if (pid == 0) {
            work(options, jobs, size_t(worker), folder + "/worker-" + std::to_string(worker) + ".txt");
            std::fflush(stdout);
            _exit(0);
        }
        if (pid < 0) {
            std::perror("monkey: fork");
            return 2;
        }
        workers.push_back(pid);
    }
    bool workers_ok = true;
    for (pid_t pid : workers) {
        int status = 0;
        waitpid(pid, &status, 0);
        workers_ok = workers_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    size_t runs = 0, failures = 0, early = 0;
    for (int worker = 0; worker < options.jobs; worker++) {
        std::ifstream in(folder + "/worker-" + std::to_string(worker) + ".txt");
        for (std::string line; std::getline(in, line);) {
            if (line.starts_with("#summary ")) {
                std::istringstream fields(line.substr(9));
                size_t r = 0, f = 0, e = 0;
                fields >> r >> f >> e;
                runs += r;
                failures += f;
                early += e;
            } else {
                std::printf("%s\n", line.c_str());
            }
        }
    }
    std::filesystem::remove_all(folder);
    std::printf("monkey: %zu runs of %d steps (%zu steps in all) over %zu programs, seeds %llu-%llu: %zu failed\n",
                runs, options.settings.steps, runs * size_t(options.settings.steps), options.programs.size(),
                (unsigned long long)options.first_seed, (unsigned long long)options.last_seed, failures);
    std::printf("monkey: %zu runs were ended by their own steps (a Close, an Exit, a toy) before the ending\n", early);
    if (!workers_ok)
        std::printf("monkey: a worker did not end cleanly\n");
    return failures == 0 && workers_ok ? 0 : 1;
}
