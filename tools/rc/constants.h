// The constants of the Windows headers that scripts use, built in because the system headers are
// not read.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace rc {

struct Constant {
    std::string_view name;
    uint32_t value;
};

std::span<const Constant> windows_constants();

// Headers of the Windows SDK that a script may include; they are skipped, and their constants
// come from the table above instead.
bool is_windows_header(std::string_view name);

}
