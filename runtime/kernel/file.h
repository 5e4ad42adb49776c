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

// The path of a file the program names: a bare name is looked up in the program's folder, then
// in the current folder; any other name is taken as it is. nullopt when no such file exists.
std::optional<std::string> search_file(std::string_view name);

}
