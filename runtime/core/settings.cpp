// The runtime's settings, read from the BRIMBLE_* environment variables.
#include "core/settings.h"
#include "core/settings_file.h"
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace core {

namespace {

Settings s_settings;

std::optional<std::string_view> env(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string_view(value);
}

void complain(const char* name, std::string_view value, const char* expected)
{
    std::fprintf(stderr, "brimble: %s=\"%.*s\" is not %s; using the default\n", name, int(value.size()),
        value.data(), expected);
}

std::optional<long long> parse_integer(std::string_view text)
{
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool valid_bits(long long bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

struct Screen {
    int width;
    int height;
    int bits;
};

std::optional<Screen> parse_screen(std::string_view text)
{
    size_t x1 = text.find('x');
    if (x1 == std::string_view::npos)
        return std::nullopt;
    size_t x2 = text.find('x', x1 + 1);
    if (x2 == std::string_view::npos)
        return std::nullopt;
    auto width = parse_integer(text.substr(0, x1));
    auto height = parse_integer(text.substr(x1 + 1, x2 - x1 - 1));
    auto bits = parse_integer(text.substr(x2 + 1));
    if (!width || !height || !bits)
        return std::nullopt;
    if (*width < 1 || *width > 8192 || *height < 1 || *height > 8192 || !valid_bits(*bits))
        return std::nullopt;
    return Screen { int(*width), int(*height), int(*bits) };
}

std::string without_trailing_slash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string program_folder()
{
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return without_trailing_slash(std::filesystem::current_path(error).string());
    return without_trailing_slash(exe.parent_path().string());
}

std::string program_name_of(const char* argv0)
{
    std::string_view name = argv0 ? argv0 : "";
    size_t slash = name.rfind('/');
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (name.size() > 4 && (name.ends_with(".exe") || name.ends_with(".EXE")))
        name.remove_suffix(4);
    return name.empty() ? std::string("program") : std::string(name);
}

// $XDG_DATA_HOME/brimble, or ~/.local/share/brimble; a relative XDG_DATA_HOME is ignored, as the
// XDG base directory rules say.
std::string user_data_folder(const std::string& fallback)
{
    if (auto value = env("XDG_DATA_HOME"); value && value->front() == '/')
        return without_trailing_slash(std::string(*value)) + "/brimble";
    if (auto home = env("HOME"); home && home->front() == '/')
        return without_trailing_slash(std::string(*home)) + "/.local/share/brimble";
    return fallback;
}

struct Fault {
    int64_t kill_at_change { 0 };
    int64_t disk_full_after { -1 };
};

std::optional<Fault> parse_fault(std::string_view text)
{
    constexpr std::string_view kill = "kill-at-change:";
    constexpr std::string_view full = "disk-full-after:";
    Fault fault;
    if (text.starts_with(kill)) {
        auto n = parse_integer(text.substr(kill.size()));
        if (!n || *n < 1)
            return std::nullopt;
        fault.kill_at_change = *n;
        return fault;
    }
    if (text.starts_with(full)) {
        auto n = parse_integer(text.substr(full.size()));
        if (!n || *n < 0)
            return std::nullopt;
        fault.disk_full_after = *n;
        return fault;
    }
    return std::nullopt;
}

}

void init_settings(const char* argv0)
{
    Settings s;
    s.program_name = program_name_of(argv0);
    ParentSettings parent = read_settings_files();
    s.fullscreen = parent.fullscreen.value_or(false);
    s.scale = parent.zoom.value_or(0);
    s.volume = parent.volume.value_or(100);
    s.music_at_start = parent.music;
    s.printing_allowed = parent.printing;

    if (auto value = env("BRIMBLE_BACKEND")) {
        if (*value == "sdl" || *value == "headless") {
            s.backend = *value == "sdl" ? BackendKind::Sdl : BackendKind::Headless;
            s.backend_given = true;
        } else {
            complain("BRIMBLE_BACKEND", *value, "sdl or headless");
        }
    }

    if (auto value = env("BRIMBLE_SCREEN")) {
        if (auto screen = parse_screen(*value)) {
            s.screen_width = screen->width;
            s.screen_height = screen->height;
            s.screen_bits = screen->bits;
            s.screen_given = true;
        } else {
            complain("BRIMBLE_SCREEN", *value, "WIDTHxHEIGHTxBITS (bits 1, 4, 8, 16, 24 or 32)");
        }
    }

    if (auto value = env("BRIMBLE_SCALE")) {
        auto scale = parse_integer(*value);
        if (scale && *scale >= 1 && *scale <= 16)
            s.scale = int(*scale);
        else
            complain("BRIMBLE_SCALE", *value, "a zoom from 1 to 16");
    }

    if (auto value = env("BRIMBLE_FULLSCREEN")) {
        if (*value == "1" || *value == "0")
            s.fullscreen = *value == "1";
        else
            complain("BRIMBLE_FULLSCREEN", *value, "1 or 0");
    }

    if (auto value = env("BRIMBLE_TICK0")) {
        auto tick0 = parse_integer(*value);
        if (tick0 && *tick0 >= 0 && *tick0 <= 0xffffffffLL)
            s.tick0 = uint32_t(*tick0);
        else
            complain("BRIMBLE_TICK0", *value, "a tick count from 0 to 4294967295");
    }

    if (auto value = env("BRIMBLE_EXEC")) {
        if (*value == "run" || *value == "log") {
            s.exec = *value == "run" ? ExecMode::Run : ExecMode::Log;
            s.exec_given = true;
        } else {
            complain("BRIMBLE_EXEC", *value, "run or log");
        }
    }

    if (auto value = env("BRIMBLE_SHOW")) {
        auto show = parse_integer(*value);
        if (show && *show >= 0 && *show <= 11)
            s.show_command = int(*show);
        else
            complain("BRIMBLE_SHOW", *value, "a show code from 0 to 11");
    }

    if (auto value = env("BRIMBLE_DIR")) {
        std::error_code error;
        auto absolute = std::filesystem::absolute(std::filesystem::path(*value), error);
        s.suite_dir = without_trailing_slash(error ? std::string(*value) : absolute.lexically_normal().string());
        s.data_dir = s.suite_dir;
    } else {
        s.suite_dir = program_folder();
        s.data_dir = user_data_folder(s.suite_dir);
    }
    if (parent.pages)
        s.data_dir = *parent.pages;

    if (auto value = env("BRIMBLE_FAULT")) {
        if (auto fault = parse_fault(*value)) {
            s.fault_kill_at_change = fault->kill_at_change;
            s.fault_disk_full_after = fault->disk_full_after;
        } else {
            complain("BRIMBLE_FAULT", *value, "kill-at-change:N or disk-full-after:BYTES");
        }
    }

    if (auto value = env("BRIMBLE_SCRIPT"))
        s.script_path = *value;
    if (auto value = env("BRIMBLE_LOG"))
        s.log_path = *value;
    if (auto value = env("BRIMBLE_AUDIO_OUT"))
        s.audio_out = *value;
    if (auto value = env("BRIMBLE_SOUNDFONT"))
        s.soundfont = *value;
    if (auto value = env("BRIMBLE_MIDI")) {
        if (*value == "none")
            s.midi_device = false;
        else
            complain("BRIMBLE_MIDI", *value, "none");
    }

    if (auto value = env("BRIMBLE_PRINTING")) {
        if (*value == "cups" || *value == "virtual") {
            s.print_system = *value == "cups" ? PrintSystem::Cups : PrintSystem::Virtual;
            s.print_system_given = true;
        } else {
            complain("BRIMBLE_PRINTING", *value, "cups or virtual");
        }
    }
    // Set but empty means no printer at all, so the variable is read as it stands.
    if (const char* value = std::getenv("BRIMBLE_PRINTERS"))
        s.printers = value;
    if (auto value = env("BRIMBLE_PRINT_OUT"))
        s.print_out = *value;

    s_settings = std::move(s);
    settle_backend(s_settings.backend);
}

void settle_backend(BackendKind backend)
{
    s_settings.backend = backend;
    if (!s_settings.exec_given)
        s_settings.exec = backend == BackendKind::Sdl ? ExecMode::Run : ExecMode::Log;
    if (!s_settings.print_system_given)
        s_settings.print_system = backend == BackendKind::Sdl ? PrintSystem::Cups : PrintSystem::Virtual;
}

const Settings& settings() { return s_settings; }
Settings& mutable_settings() { return s_settings; }

}
