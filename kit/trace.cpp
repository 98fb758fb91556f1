#include "kit/trace.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>

#include "runtime/descriptor.h"

namespace kit {
namespace {

constexpr long nanoseconds_per_microsecond = 1000;

runtime::Descriptor file;

std::string time_stamp() {
    timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::array<char, sizeof "1970-01-01T00:00:00.000000Z"> text{};
    const std::size_t size =
        std::strftime(text.data(), text.size(), "%FT%T", std::gmtime(&now.tv_sec));
    std::snprintf(text.data() + size, text.size() - size, ".%06ldZ",
                  now.tv_nsec / nanoseconds_per_microsecond);
    return text.data();
}

// A host word may hold any byte, and an event is to stay one readable line.
std::string printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        if (c >= ' ' && c <= '~') {
            shown += c;
        } else {
            shown += "\\x" + to_hex({&c, 1});
        }
    }
    return shown;
}

// A signal cuts short a write that waits for the reader of a pipe.
void write_whole(std::string_view line) {
    while (!line.empty()) {
        const ssize_t count = ::write(file.get(), line.data(), line.size());
        if (count > 0) {
            line.remove_prefix(static_cast<std::size_t>(count));
        } else if (count == 0 || errno != EINTR) {
            return;
        }
    }
}

}  // namespace

int open_trace(const char* path) {
    // Without O_NONBLOCK a pipe that nobody reads would hang the program.
    const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    file = runtime::Descriptor(::open(path, flags, DEFFILEMODE));
    if (!file.is_open()) {
        return errno;
    }
    ::fcntl(file.get(), F_SETFL, 0);  // There is a reader, and a slow one is worth waiting for.
    return 0;
}

bool tracing() {
    return file.is_open();
}

void trace(std::string_view event, std::string_view subject, std::string_view detail) {
    if (!tracing()) {
        return;
    }
    std::string line = time_stamp() + ' ' + std::string(event) + ' ' + printable(subject);
    if (!detail.empty()) {
        line += ": " + printable(detail);
    }
    line += '\n';
    write_whole(line);
}

std::string to_hex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (!text.empty()) {
            text += ' ';
        }
        text += digits[value / digits.size()];
        text += digits[value % digits.size()];
    }
    return text;
}

}  // namespace kit
