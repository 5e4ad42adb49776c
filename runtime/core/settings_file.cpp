// The parent's settings file: /etc/brimble.conf and $XDG_CONFIG_HOME/brimble/brimble.conf.
#include "core/settings_file.h"
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace core {

namespace {

constexpr const char* system_file = "/etc/brimble.conf";

std::optional<std::string_view> env(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string_view(value);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(uint8_t(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(uint8_t(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string lowercase(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(uint8_t(c)));
    return out;
}

std::optional<bool> parse_switch(std::string_view text)
{
    std::string word = lowercase(text);
    for (const char* yes : { "yes", "on", "true", "1" }) {
        if (word == yes)
            return true;
    }
    for (const char* no : { "no", "off", "false", "0" }) {
        if (word == no)
            return false;
    }
    return std::nullopt;
}

std::optional<int> parse_number(std::string_view text, int low, int high)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<int> parse_zoom(std::string_view text)
{
    if (lowercase(text) == "auto")
        return 0;
    return parse_number(text, 1, 16);
}

std::optional<int> parse_volume(std::string_view text)
{
    if (text.ends_with('%'))
        text = trimmed(text.substr(0, text.size() - 1));
    return parse_number(text, 0, 100);
}

// An absolute folder, or one below the home folder written with "~".
std::optional<std::string> parse_folder(std::string_view text, std::string_view home)
{
    std::string path;
    if (text == "~" || text.starts_with("~/")) {
        if (home.empty() || home.front() != '/')
            return std::nullopt;
        path = std::string(home) + std::string(text.substr(1));
    } else if (text.starts_with('/')) {
        path = std::string(text);
    } else {
        return std::nullopt;
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// One key of the file: its name, what a right value looks like (for the warning), and how it is
// taken into the settings.
struct Key {
    const char* name;
    const char* expected;
    bool (*take)(std::string_view value, std::string_view home, ParentSettings& into);
};

template<auto Parse, auto Member>
bool take_value(std::string_view value, std::string_view, ParentSettings& into)
{
    auto parsed = Parse(value);
    if (!parsed)
        return false;
    into.*Member = *parsed;
    return true;
}

bool take_pages(std::string_view value, std::string_view home, ParentSettings& into)
{
    auto folder = parse_folder(value, home);
    if (!folder)
        return false;
    into.pages = *folder;
    return true;
}

const Key keys[] = {
    { "fullscreen", "yes or no", take_value<parse_switch, &ParentSettings::fullscreen> },
    { "zoom", "auto or a zoom from 1 to 16", take_value<parse_zoom, &ParentSettings::zoom> },
    { "music", "on or off", take_value<parse_switch, &ParentSettings::music> },
    { "volume", "a volume from 0 to 100", take_value<parse_volume, &ParentSettings::volume> },
    { "printing", "yes or no", take_value<parse_switch, &ParentSettings::printing> },
    { "pages", "a folder starting with / or ~/", take_pages },
};

void warn(std::string_view file_name, int line, const std::string& what)
{
    std::fprintf(stderr, "brimble: %.*s:%d: %s; ignored\n", int(file_name.size()), file_name.data(), line,
        what.c_str());
}

std::string home_folder()
{
    auto home = env("HOME");
    return home ? std::string(*home) : std::string();
}

}

std::vector<std::string> settings_file_paths()
{
    std::vector<std::string> paths;
    if (auto list = env("BRIMBLE_CONF")) {
        if (*list == "none")
            return paths;
        std::string_view rest = *list;
        while (!rest.empty()) {
            size_t colon = rest.find(':');
            std::string_view path = rest.substr(0, colon);
            if (!path.empty())
                paths.emplace_back(path);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
        return paths;
    }
    paths.emplace_back(system_file);
    std::string config;
    if (auto xdg = env("XDG_CONFIG_HOME"); xdg && xdg->front() == '/')
        config = std::string(*xdg);
    else if (auto home = env("HOME"); home && home->front() == '/')
        config = std::string(*home) + "/.config";
    if (!config.empty()) {
        while (config.size() > 1 && config.back() == '/')
            config.pop_back();
        paths.push_back(config + "/brimble/brimble.conf");
    }
    return paths;
}

void read_settings_text(std::string_view text, std::string_view file_name, std::string_view home,
    ParentSettings& into)
{
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        line = trimmed(line);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            warn(file_name, number, "\"" + std::string(line) + "\" is not a setting (key = value)");
            continue;
        }
        std::string name = lowercase(trimmed(line.substr(0, equals)));
        std::string_view value = trimmed(line.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        const Key* key = nullptr;
        for (const Key& k : keys) {
            if (name == k.name)
                key = &k;
        }
        if (!key) {
            warn(file_name, number, "\"" + name + "\" is no setting of Brimble");
            continue;
        }
        if (!key->take(value, home, into))
            warn(file_name, number, name + " = \"" + std::string(value) + "\" is not " + key->expected);
    }
}

ParentSettings read_settings_files()
{
    ParentSettings result;
    std::string home = home_folder();
    for (const std::string& path : settings_file_paths()) {
        struct stat info;
        if (::stat(path.c_str(), &info) != 0) {
            if (errno != ENOENT && errno != ENOTDIR)
                std::fprintf(stderr, "brimble: %s: %s; its settings are ignored\n", path.c_str(), std::strerror(errno));
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        if (S_ISDIR(info.st_mode) || !in) {
            std::fprintf(stderr, "brimble: %s cannot be read; its settings are ignored\n", path.c_str());
            continue;
        }
        std::ostringstream text;
        text << in.rdbuf();
        read_settings_text(text.str(), path, home, result);
    }
    return result;
}

}
