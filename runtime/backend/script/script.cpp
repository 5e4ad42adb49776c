// The script parser and the key names of the script.
#include "backend/script/script.h"
#include "backend/backend.h"
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <limits>
#include <optional>
#include <winuser.h>

namespace backend::script {

namespace {

struct NamedKey {
    std::string_view name;
    int vk;
    int character;
};

constexpr std::array named_keys {
    NamedKey { "up", VK_UP, 0 },
    NamedKey { "down", VK_DOWN, 0 },
    NamedKey { "left", VK_LEFT, 0 },
    NamedKey { "right", VK_RIGHT, 0 },
    NamedKey { "return", VK_RETURN, '\r' },
    NamedKey { "escape", VK_ESCAPE, 0x1b },
    NamedKey { "space", VK_SPACE, ' ' },
    NamedKey { "tab", VK_TAB, '\t' },
    NamedKey { "backspace", VK_BACK, 8 },
    NamedKey { "delete", VK_DELETE, 0 },
    NamedKey { "f1", VK_F1, 0 },
    NamedKey { "f2", VK_F2, 0 },
    NamedKey { "f3", VK_F3, 0 },
    NamedKey { "f4", VK_F4, 0 },
    NamedKey { "f5", VK_F5, 0 },
    NamedKey { "f6", VK_F6, 0 },
    NamedKey { "f7", VK_F7, 0 },
    NamedKey { "f8", VK_F8, 0 },
    NamedKey { "f9", VK_F9, 0 },
    NamedKey { "f10", VK_F10, 0 },
    NamedKey { "f11", VK_F11, 0 },
    NamedKey { "f12", VK_F12, 0 },
};

// Punctuation a type step may contain, with the virtual keys of a US keyboard.
struct PunctuationKey {
    char character;
    int vk;
    bool shifted;
};

constexpr std::array punctuation_keys {
    PunctuationKey { ' ', VK_SPACE, false },
    PunctuationKey { '\t', VK_TAB, false },
    PunctuationKey { '-', 0xBD, false },
    PunctuationKey { '_', 0xBD, true },
    PunctuationKey { '=', 0xBB, false },
    PunctuationKey { '+', 0xBB, true },
    PunctuationKey { ',', 0xBC, false },
    PunctuationKey { '<', 0xBC, true },
    PunctuationKey { '.', 0xBE, false },
    PunctuationKey { '>', 0xBE, true },
    PunctuationKey { '/', 0xBF, false },
    PunctuationKey { '?', 0xBF, true },
    PunctuationKey { ';', 0xBA, false },
    PunctuationKey { ':', 0xBA, true },
    PunctuationKey { '\'', 0xDE, false },
    PunctuationKey { '"', 0xDE, true },
    PunctuationKey { '[', 0xDB, false },
    PunctuationKey { '{', 0xDB, true },
    PunctuationKey { ']', 0xDD, false },
    PunctuationKey { '}', 0xDD, true },
    PunctuationKey { '\\', 0xDC, false },
    PunctuationKey { '|', 0xDC, true },
    PunctuationKey { '`', 0xC0, false },
    PunctuationKey { '~', 0xC0, true },
    PunctuationKey { '!', '1', true },
    PunctuationKey { '@', '2', true },
    PunctuationKey { '#', '3', true },
    PunctuationKey { '$', '4', true },
    PunctuationKey { '%', '5', true },
    PunctuationKey { '^', '6', true },
    PunctuationKey { '&', '7', true },
    PunctuationKey { '*', '8', true },
    PunctuationKey { '(', '9', true },
    PunctuationKey { ')', '0', true },
};

std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits off the first word; `rest` keeps what follows the one separating space.
std::string_view first_word(std::string_view line, std::string_view& rest)
{
    size_t end = line.find_first_of(" \t");
    if (end == std::string_view::npos) {
        rest = {};
        return line;
    }
    rest = line.substr(end + 1);
    return line.substr(0, end);
}

std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            ++i;
        if (i > start)
            out.push_back(text.substr(start, i - start));
    }
    return out;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

std::optional<long long> number(std::string_view text)
{
    int base = 10;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<int> coordinate(std::string_view text)
{
    auto value = number(text);
    if (!value || *value < -100000 || *value > 100000)
        return std::nullopt;
    return int(*value);
}

struct LineResult {
    std::optional<Step> step;
    std::optional<uint32_t> wait;
    std::string error;
};

LineResult fail(std::string message) { return { std::nullopt, std::nullopt, std::move(message) }; }

LineResult parse_line(std::string_view line)
{
    std::string_view rest;
    std::string command = lower(first_word(line, rest));
    auto args = words(rest);
    Step step;

    struct Simple {
        std::string_view name;
        StepKind kind;
    };
    static constexpr std::array simple {
        Simple { "minimize", StepKind::Minimize },
        Simple { "restore", StepKind::Restore },
        Simple { "deactivate", StepKind::Deactivate },
        Simple { "activate", StepKind::Activate },
        Simple { "end", StepKind::End },
    };
    for (auto& s : simple) {
        if (command != s.name)
            continue;
        if (!args.empty())
            return fail(std::string(s.name) + " takes no arguments");
        step.kind = s.kind;
        return { step, {}, {} };
    }

    struct Mouse {
        std::string_view name;
        StepKind kind;
    };
    static constexpr std::array mouse {
        Mouse { "move", StepKind::Move },
        Mouse { "down", StepKind::Down },
        Mouse { "up", StepKind::Up },
        Mouse { "click", StepKind::Click },
        Mouse { "dblclick", StepKind::DoubleClick },
    };
    for (auto& m : mouse) {
        if (command != m.name)
            continue;
        if (args.size() != 2)
            return fail(std::string(m.name) + " needs X Y");
        auto x = coordinate(args[0]);
        auto y = coordinate(args[1]);
        if (!x || !y)
            return fail(std::string(m.name) + ": X and Y must be whole numbers");
        step.kind = m.kind;
        step.pos = { *x, *y };
        return { step, {}, {} };
    }

    if (command == "wait") {
        auto ms = args.size() == 1 ? number(args[0]) : std::nullopt;
        if (!ms || *ms < 0 || *ms > std::numeric_limits<int32_t>::max())
            return fail("wait needs a number of milliseconds");
        return { std::nullopt, uint32_t(*ms), {} };
    }

    if (command == "key") {
        if (args.empty())
            return fail("key needs a key name");
        uint8_t modifiers = 0;
        for (size_t i = 1; i < args.size(); ++i) {
            std::string m = lower(args[i]);
            uint8_t bit = m == "alt" ? ModAlt : m == "ctrl" ? ModCtrl : m == "shift" ? ModShift : 0;
            if (!bit)
                return fail("key: unknown modifier \"" + std::string(args[i]) + "\"");
            modifiers |= bit;
        }
        auto key = key_by_name(args[0], modifiers);
        if (!key)
            return fail("key: unknown key \"" + std::string(args[0]) + "\"");
        step.kind = StepKind::Key;
        step.vk = key->vk;
        step.character = key->character;
        step.modifiers = modifiers;
        return { step, {}, {} };
    }

    if (command == "type") {
        if (rest.empty())
            return fail("type needs a text");
        for (char c : rest) {
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
                return fail("type: the text holds a control character");
        }
        step.kind = StepKind::Type;
        step.text = std::string(rest);
        return { step, {}, {} };
    }

    if (command == "sysmenu" || command == "dlg") {
        auto id = args.size() == 1 ? number(args[0]) : std::nullopt;
        if (!id || *id < 0 || *id > 0xffff)
            return fail(command + " needs an id from 0 to 65535");
        step.kind = command == "dlg" ? StepKind::Dialog : StepKind::SysMenu;
        step.id = int(*id);
        return { step, {}, {} };
    }

    if (command == "wheel") {
        auto notches = args.size() == 1 ? number(args[0]) : std::nullopt;
        if (!notches || *notches < -100 || *notches > 100 || *notches == 0)
            return fail("wheel needs a number of notches from -100 to 100, not 0");
        step.kind = StepKind::Wheel;
        step.id = int(*notches);
        return { step, {}, {} };
    }

    if (command == "openfile") {
        std::string_view path = trimmed(rest);
        if (path.empty())
            return fail("openfile needs a path or cancel");
        step.kind = StepKind::OpenFile;
        if (path == "cancel")
            step.cancel = true;
        else
            step.text = std::string(path);
        return { step, {}, {} };
    }

    if (command == "printdlg") {
        std::string answer = args.size() == 1 ? lower(args[0]) : std::string();
        if (answer != "ok" && answer != "cancel")
            return fail("printdlg needs ok or cancel");
        step.kind = StepKind::PrintDialog;
        step.ok = answer == "ok";
        return { step, {}, {} };
    }

    if (command == "shot" || command == "shotscreen") {
        std::string_view file = trimmed(rest);
        if (file.empty())
            return fail(command + " needs a file name");
        step.kind = command == "shot" ? StepKind::Shot : StepKind::ShotScreen;
        step.text = std::string(file);
        return { step, {}, {} };
    }

    return fail("unknown step \"" + std::string(first_word(line, rest)) + "\"");
}

}

bool is_input(StepKind kind)
{
    switch (kind) {
    case StepKind::Shot:
    case StepKind::ShotScreen:
    case StepKind::End:
        return false;
    default:
        return true;
    }
}

std::optional<KeyInfo> key_by_name(std::string_view name, uint8_t modifiers)
{
    std::string n = lower(name);
    KeyInfo key;
    if (n.size() == 1 && n[0] >= 'a' && n[0] <= 'z') {
        key.vk = n[0] - 'a' + 'A';
        if (modifiers & ModCtrl)
            key.character = n[0] - 'a' + 1;
        else
            key.character = (modifiers & ModShift) ? key.vk : n[0];
        return key;
    }
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') {
        key.vk = n[0];
        key.character = (modifiers & ModCtrl) ? 0 : n[0];
        return key;
    }
    for (auto& named : named_keys) {
        if (named.name == n)
            return KeyInfo { named.vk, named.character };
    }
    return std::nullopt;
}

KeyInfo key_for_character(char c, uint8_t& modifiers)
{
    if (c >= 'a' && c <= 'z')
        return { c - 'a' + 'A', c };
    if (c >= 'A' && c <= 'Z') {
        modifiers |= ModShift;
        return { c, c };
    }
    if (c >= '0' && c <= '9')
        return { c, c };
    for (auto& p : punctuation_keys) {
        if (p.character == c) {
            if (p.shifted)
                modifiers |= ModShift;
            return { p.vk, static_cast<unsigned char>(c) };
        }
    }
    return { 0, static_cast<unsigned char>(c) };
}

Script parse_script(std::string_view text, std::string_view file_name)
{
    Script script;
    uint64_t time = 0;
    int line_number = 0;
    bool ended = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
        ++line_number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view content = trimmed(line);
        if (content.empty() || content.front() == '#')
            continue;
        // Leading blanks are not part of the step; trailing ones belong to a type step's text.
        line.remove_prefix(line.find_first_not_of(" \t"));
        if (ended)
            continue;
        LineResult result = parse_line(line);
        if (!result.error.empty()) {
            script.errors.push_back(std::string(file_name) + ":" + std::to_string(line_number) + ": " + result.error);
            continue;
        }
        if (result.wait) {
            time = std::min<uint64_t>(time + *result.wait, std::numeric_limits<uint32_t>::max());
            continue;
        }
        result.step->time = uint32_t(time);
        result.step->line = line_number;
        script.steps.push_back(std::move(*result.step));
        if (script.steps.back().kind == StepKind::End)
            ended = true;
    }
    script.end_time = uint32_t(time);
    return script;
}

Script load_script(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Script script;
        script.errors.push_back("cannot read the script \"" + path + "\"");
        return script;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse_script(text.str(), path);
}

Script script_of_run(const std::string& path)
{
    Script script = load_script(path);
    if (script.errors.empty())
        return script;
    for (const auto& error : script.errors)
        std::fprintf(stderr, "brimble: %s\n", error.c_str());
    std::fprintf(stderr, "brimble: the script cannot be played as written; the run ends before the program starts\n");
    std::fflush(stderr);
    std::_Exit(script_error_exit_code);
}

}
