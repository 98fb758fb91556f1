// Text-mode output: "\n" goes out as CR LF, and each call on standard error is one write.
// No call changes errno or reports a failure; standard output remembers its first.
#pragma once

#include <cstdio>
#include <string_view>

namespace runtime {

// Writes `text` to `stream`.
void fwrite(std::string_view text, std::FILE* stream);

// Writes `c` to `stream`.
void fputc(char c, std::FILE* stream);

// Writes formatted text to `stream`.
[[gnu::format(printf, 2, 3)]] void fprintf(std::FILE* stream, const char* format, ...);

// Writes formatted text to standard output: by the line on a terminal, else by the buffer.
[[gnu::format(printf, 1, 2)]] void printf(const char* format, ...);

// Writes out what standard output still holds.
void flush_output();

// Returns the error number of the first write to standard output that failed; 0 if none has.
int output_error();

}  // namespace runtime
