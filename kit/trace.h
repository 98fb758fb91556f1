// The trace file. Each line is written at once, so the file is complete however the run ends.
#pragma once

#include <string>
#include <string_view>

namespace kit {

// Starts the trace in `path`, emptied first. Returns 0 or an error number, ELOOP for a symbolic
// link.
int open_trace(const char* path);

// Returns whether the trace has been started.
bool tracing();

// Adds the line "time event subject: detail" if the trace has been started, waiting for the reader
// of a full pipe. A line that cannot be written is lost.
void trace(std::string_view event, std::string_view subject, std::string_view detail = {});

// Returns `bytes` as "83 aa 7e 80".
std::string to_hex(std::string_view bytes);

}  // namespace kit
