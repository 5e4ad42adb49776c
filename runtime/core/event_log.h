// The event log: one line per platform call the harness watches, stamped with the clock.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Opens BRIMBLE_LOG for appending, if it is set.
void open_event_log(const std::string& path);

// Appends "TIME KIND FIELDS". Does nothing when no log is open.
void log_event(std::string_view kind, std::string_view fields = {});

// A text in double quotes with \" \\ and \n escaped.
std::string quoted(std::string_view text);

bool event_log_open();

}
