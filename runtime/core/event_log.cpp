// The event log: appended line by line, so a run that crashes still leaves what it did.
#include "core/event_log.h"
#include "core/clock.h"
#include <cstdio>
#include <mutex>

namespace core {

namespace {

FILE* s_log = nullptr;
std::mutex s_mutex;

}

void open_event_log(const std::string& path)
{
    std::lock_guard lock(s_mutex);
    if (s_log) {
        std::fclose(s_log);
        s_log = nullptr;
    }
    if (path.empty())
        return;
    s_log = std::fopen(path.c_str(), "a");
    if (!s_log)
        std::fprintf(stderr, "brimble: cannot open the event log \"%s\"; running without it\n", path.c_str());
}

bool event_log_open() { return s_log != nullptr; }

void log_event(std::string_view kind, std::string_view fields)
{
    if (!s_log)
        return;
    uint32_t time = elapsed_ms();
    std::lock_guard lock(s_mutex);
    if (!s_log)
        return;
    std::fprintf(s_log, "%u %.*s", time, int(kind.size()), kind.data());
    if (!fields.empty())
        std::fprintf(s_log, " %.*s", int(fields.size()), fields.data());
    std::fputc('\n', s_log);
    std::fflush(s_log);
}

std::string quoted(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            // Any other control byte would let a reader see the line end or split there.
            if (static_cast<unsigned char>(c) < 32) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                out += hex;
            } else {
                out += c;
            }
        }
    }
    out += '"';
    return out;
}

}
