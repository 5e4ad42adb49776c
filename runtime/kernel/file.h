// Files inside the kernel: names, folders and the open files behind HFILE and HANDLE.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kernel {

// A name without any directory part: no slash, backslash or drive colon, not "." or "..".
bool is_bare_name(std::string_view name);

// The path of bare file `name` in `dir`, matched exactly first and then without regard to case.
std::optional<std::string> file_in_folder(const std::string& dir, std::string_view name);

// The path of a file the program names for reading: a bare name is looked up in the data folder,
// then in the suite folder; any other name is taken as it is. nullopt when no such file exists.
std::optional<std::string> search_file(std::string_view name);

// The bare file `name` in the data folder (the settings' data_dir), if it is there.
std::optional<std::string> data_file(std::string_view name);

// Where the bare file `name` is written: the data folder's file of that name, matched without
// regard to case, or a new one there. The data folder is made when it is missing.
std::optional<std::string> data_file_for_writing(std::string_view name);

// Called before every call that changes a file (an open for writing, a write, a flush, the close
// of a written file, a move, a delete): BRIMBLE_FAULT=kill-at-change:N kills the process at the Nth.
void before_file_change(const char* call);
// For tests: the counts of changes and written bytes the faults go by start again.
void reset_file_faults();

}
