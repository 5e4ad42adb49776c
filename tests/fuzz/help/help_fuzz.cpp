// Feeds arbitrary bytes as a help file to its reader: every block it gives has text of one line without
// control characters, and the title has none either.
#include "../fuzz_target.h"
#include "user/help_file.h"
#include <string_view>

namespace {

void check_line(const std::string& text, bool may_be_empty)
{
    if (!may_be_empty && text.empty())
        __builtin_trap();
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            __builtin_trap();
    if (!text.empty() && (text.front() == ' ' || text.back() == ' '))
        __builtin_trap();
}

}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    user::HelpDocument doc = user::parse_help(std::string_view(reinterpret_cast<const char*>(data), size));
    check_line(doc.title, true);
    if (doc.title.empty() && !doc.blocks.empty())
        __builtin_trap(); // what comes first is the title
    for (const user::HelpBlock& b : doc.blocks)
        check_line(b.text, false);
    return 0;
}
