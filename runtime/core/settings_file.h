// The parent's settings file: a few switches in "key = value" lines, read by every program as
// it starts, from the system's file and then the user's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct ParentSettings {
    std::optional<bool> fullscreen {};
    std::optional<int> zoom {}; // 0: the largest that fits
    std::optional<bool> music {};
    std::optional<int> volume {}; // percent
    std::optional<bool> printing {};
    std::optional<std::string> pages {}; // an absolute folder
};

// The files read, in order; a key of a later one wins. BRIMBLE_CONF lists them (separated by
// colons, "none" for none); without it /etc/brimble.conf, then
// $XDG_CONFIG_HOME/brimble/brimble.conf (~/.config/brimble/brimble.conf without an absolute
// XDG_CONFIG_HOME).
std::vector<std::string> settings_file_paths();

// Takes the settings of one file's text into `into`. Every line that is neither a setting, a
// comment nor blank, and every unknown key or wrong value is named on stderr (with `file_name`
// and the line number) and left out. `home` stands in for a leading "~" of the pages folder.
void read_settings_text(std::string_view text, std::string_view file_name, std::string_view home,
    ParentSettings& into);

// Reads the files of settings_file_paths(); a missing one is skipped without a word, one that
// cannot be read is named on stderr.
ParentSettings read_settings_files();

}
