#include "runtime/output.h"

#include <cerrno>
#include <cstdarg>
#include <string>

namespace runtime {
namespace {

int first_output_error = 0;

// The C library remembers that a stream failed, but not why.
void note_output_error() {
    if (first_output_error == 0 && std::ferror(stdout) != 0) {
        first_output_error = errno;
    }
}

[[gnu::format(printf, 1, 0)]] std::string format_text(const char* format, std::va_list arguments) {
    std::va_list copy;
    va_copy(copy, arguments);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}

}  // namespace

void fwrite(std::string_view text, std::FILE* stream) {
    std::string bytes;
    for (const char c : text) {
        if (c == '\n') {
            bytes += '\r';
        }
        bytes += c;
    }
    const int saved_errno = errno;
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    note_output_error();
    errno = saved_errno;
}

void fputc(char c, std::FILE* stream) {
    fwrite({&c, 1}, stream);
}

void fprintf(std::FILE* stream, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    fwrite(format_text(format, arguments), stream);
    va_end(arguments);
}

void printf(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    fwrite(format_text(format, arguments), stdout);
    va_end(arguments);
}

void flush_output() {
    const int saved_errno = errno;
    std::fflush(stdout);
    note_output_error();
    errno = saved_errno;
}

int output_error() {
    return first_output_error;
}

}  // namespace runtime
