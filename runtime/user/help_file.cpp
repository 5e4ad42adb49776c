// The reader of help files.
#include "user/help_file.h"

namespace user {

namespace {

// A line without its end, its control characters made spaces.
std::string clean(std::string_view line)
{
    std::string out(line);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            c = ' ';
    return out;
}

std::string trimmed(const std::string& s)
{
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}

HelpDocument parse_help(std::string_view text)
{
    HelpDocument doc;
    bool have_title = false;
    // The block being gathered: a paragraph or an item that more lines may join.
    bool open = false;
    auto add = [&](HelpBlock::Kind kind, const std::string& words) {
        doc.blocks.push_back({ kind, words });
        open = kind != HelpBlock::Kind::Heading;
    };
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string raw = clean(text.substr(at, end - at));
        at = end + 1;
        std::string line = trimmed(raw);
        if (line.empty()) {
            open = false;
            continue;
        }
        if (!have_title) {
            doc.title = line;
            have_title = true;
            continue;
        }
        if (raw.rfind("# ", 0) == 0 && !trimmed(raw.substr(2)).empty()) {
            add(HelpBlock::Kind::Heading, trimmed(raw.substr(2)));
        } else if (raw.rfind("- ", 0) == 0 && !trimmed(raw.substr(2)).empty()) {
            add(HelpBlock::Kind::Item, trimmed(raw.substr(2)));
        } else if (open && (doc.blocks.back().kind == HelpBlock::Kind::Paragraph || raw.rfind("  ", 0) == 0)) {
            doc.blocks.back().text += " " + line;
        } else {
            add(HelpBlock::Kind::Paragraph, line);
        }
    }
    return doc;
}

}
