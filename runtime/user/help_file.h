// Help files: plain text with a title, headings ("# "), list items ("- ", continued by lines indented by two
// spaces) and paragraphs; docs/help.md describes the format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace user {

struct HelpBlock {
    enum class Kind { Heading, Paragraph, Item };
    Kind kind { Kind::Paragraph };
    std::string text; // one line, without control characters, never empty
};

struct HelpDocument {
    std::string title;
    std::vector<HelpBlock> blocks;
};

HelpDocument parse_help(std::string_view text);

}
