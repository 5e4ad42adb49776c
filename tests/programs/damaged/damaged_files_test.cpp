// Every file of the suite folder that a program reads, damaged in each way a folder can damage
// it: missing, empty, cut at half, random bytes, a file of another kind, unreadable, a folder in
// its place. Each program still starts (or shows the message its failure calls for), and ends
// cleanly when closed.
#include "invariants.h"
#include "scenario.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sys/stat.h>

using namespace brimble::test;
namespace fs = std::filesystem;

namespace {

struct SuiteFile {
    const char* name;
    const char* screen;  // the display on which the program reads it
    const char* message; // the start of the message box its damage must bring, if any
};

struct ProgramFiles {
    const char* program;
    std::vector<SuiteFile> files;
};

std::vector<ProgramFiles> table()
{
    std::vector<SuiteFile> puzzles = { { "puzzles.mid", "640x480x32", nullptr }, { "puzz24.dll", "640x480x32", nullptr } };
    for (int set = 0; set < 10; set++) {
        static const char* const sets[] = { "PZ0.DLL", "PZ1.DLL", "PZ2.DLL", "PZ3.DLL", "PZ4.DLL", "PZ5.DLL", "PZ6.DLL",
            "PZ7.DLL", "PZ8.DLL", "PZ9.DLL" };
        puzzles.push_back({ sets[set], "640x480x32", nullptr });
    }
    return {
        { "brimble", { { "brimble.mid", "640x480x32", nullptr } } },
        { "numbolo",
          { { "numbolo.mid", "640x480x32", nullptr },
            { "numres.dll", "640x480x32", "msgbox \"Error\" \"Can Not Load NUMBOLO resources\"" },
            { "numclr.DLL", "640x480x32", nullptr } } },
        { "puzzles", puzzles },
        { "daubery",
          { { "daubery.mid", "640x480x32", nullptr }, { "DB24.DLL", "640x480x32", nullptr },
            { "Keys.dll", "640x480x32", nullptr }, { "pages.dll", "640x480x32", nullptr },
            { "s0.bmp", "640x480x32", nullptr }, { "s10.bmp", "640x480x32", nullptr } } },
        { "quibbet",
          { { "quibbet.mid", "640x480x32", nullptr }, { "pic4.dll", "640x480x8", nullptr },
            { "pic24.dll", "640x480x32", nullptr }, { "quibbet.INI", "640x480x32", nullptr },
            { "abmp.dll", "640x480x32", nullptr }, { "fbmp.dll", "640x480x32", nullptr },
            { "pbmp.dll", "640x480x32", nullptr }, { "tbmp.dll", "640x480x32", nullptr },
            { "nbmp.dll", "640x480x32", nullptr }, { "hbmp.dll", "640x480x32", nullptr } } },
        // The piano reads no file of the suite folder but its own.
    };
}

enum class Damage { Missing, Empty, CutAtHalf, RandomBytes, OtherKind, Unreadable, Folder };

const char* damage_name(Damage damage)
{
    switch (damage) {
    case Damage::Missing: return "missing";
    case Damage::Empty: return "empty";
    case Damage::CutAtHalf: return "cut at half";
    case Damage::RandomBytes: return "random bytes";
    case Damage::OtherKind: return "a file of another kind";
    case Damage::Unreadable: return "unreadable";
    case Damage::Folder: return "a folder";
    }
    return "?";
}

std::optional<std::string> suite_bytes(const std::string& name)
{
    std::ifstream in(fs::path(suite_dir()) / name, std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string random_bytes()
{
    std::string bytes(3000, '\0');
    uint32_t x = 2463534242u;
    for (char& c : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x);
    }
    return bytes;
}

// A song where a library belongs, a library where anything else belongs.
std::optional<std::string> other_kind(const std::string& name)
{
    bool is_song = fs::path(name).extension() == ".mid";
    return suite_bytes(is_song ? "numres.dll" : "brimble.mid");
}

void write_bytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Damages `name` in the run folder; false when this damage cannot be made of it here (there is
// no whole file to cut).
bool damage_file(const fs::path& folder, const std::string& name, Damage damage)
{
    fs::path path = folder / name;
    std::error_code error;
    auto original = suite_bytes(name);
    fs::remove(path, error);
    switch (damage) {
    case Damage::Missing:
        return true;
    case Damage::Empty:
        write_bytes(path, "");
        return true;
    case Damage::CutAtHalf:
        if (!original || original->size() < 2)
            return false;
        write_bytes(path, original->substr(0, original->size() / 2));
        return true;
    case Damage::RandomBytes:
        write_bytes(path, random_bytes());
        return true;
    case Damage::OtherKind: {
        auto other = other_kind(name);
        if (!other)
            return false;
        write_bytes(path, *other);
        return true;
    }
    case Damage::Unreadable:
        write_bytes(path, original.value_or(random_bytes()));
        ::chmod(path.c_str(), 0);
        return true;
    case Damage::Folder:
        fs::create_directory(path, error);
        write_bytes(path / "inside.txt", "a folder where a file belongs");
        return true;
    }
    return false;
}

// Whatever the program says is answered, then it is closed.
const char* const script = "wait 3000\ndlg 1\ndlg 1\nwait 1000\nsysmenu 61536\nwait 2000\ndlg 1\ndlg 1\nwait 1000\n";

void check_program(const ProgramFiles& row, const std::vector<Damage>& damages, bool unprivileged)
{
    if (!fs::exists(fs::path(suite_dir()) / row.program))
        GTEST_SKIP() << row.program << " is not built";
    for (const SuiteFile& file : row.files) {
        for (Damage damage : damages) {
            bool made = true;
            RunOptions options;
            options.program = row.program;
            options.screen = file.screen;
            options.script = script;
            options.unprivileged = unprivileged;
            options.timeout_seconds = 60;
            options.prepare = [&](const std::string& folder) { made = damage_file(folder, file.name, damage); };
            RunResult run = run_program(options);
            if (!made)
                continue;
            std::string what = std::string(row.program) + " with " + file.name + " " + damage_name(damage);
            InvariantOptions rules;
            rules.expect_quit = true;
            rules.script_ms = script_duration_ms(script);
            std::string broken;
            for (const std::string& rule : broken_invariants(run, rules))
                broken += "  " + rule + "\n";
            EXPECT_TRUE(broken.empty()) << what << "\n" << broken << run.describe();
            EXPECT_FALSE(run.events_starting("window ").empty()) << what << ": no window\n" << run.describe();
            EXPECT_TRUE(run.has_event("quit 0")) << what << "\n" << run.describe();
            if (file.message) {
                EXPECT_FALSE(run.events_starting(file.message).empty()) << what << ": no message\n" << run.describe();
            }
        }
    }
}

void PrintTo(const ProgramFiles& row, std::ostream* out) { *out << row.program; }

class DamagedFiles : public testing::TestWithParam<ProgramFiles> { };

}

TEST_P(DamagedFiles, EachProgramStartsAndEndsCleanly)
{
    check_program(GetParam(), { Damage::Missing, Damage::Empty, Damage::CutAtHalf, Damage::RandomBytes,
                                  Damage::OtherKind, Damage::Folder },
                  false);
}

TEST_P(DamagedFiles, UnreadableFilesToo)
{
    // As root every file is readable; the run is made as nobody, when this root may become it.
    if (std::string why = why_not_unprivileged(); !why.empty())
        GTEST_SKIP() << "skipped: no run as nobody, so no file is unreadable: " << why;
    check_program(GetParam(), { Damage::Unreadable }, true);
}

INSTANTIATE_TEST_SUITE_P(Suite, DamagedFiles, testing::ValuesIn(table()),
                         [](const testing::TestParamInfo<ProgramFiles>& row) { return std::string(row.param.program); });
