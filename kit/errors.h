#pragma once

#include <string>

namespace kit {

// Returns the text of an error number, as "Connection refused (ECONNREFUSED)", or
// "Unknown error: N" for a number that has none.
std::string error_text(int error);

// Writes `prefix` and ": " (unless it is empty), then errno's text, as a line on standard error.
void perror(const char* prefix);

}  // namespace kit
