#include "runtime/file.h"

#include <fcntl.h>
#include <poll.h>

#include <array>
#include <cerrno>

namespace runtime {
namespace {

constexpr std::size_t chunk_size = 4096;

// Far above any real table, and an end to endless devices such as /dev/zero.
constexpr std::size_t max_file_size = std::size_t{64} << 20;

// A named pipe without a writer reads as empty too, but it does not poll as ended.
bool is_really_empty(const Descriptor& file) {
    pollfd watched{file.get(), POLLIN, 0};
    return ::poll(&watched, 1, 0) != 0;
}

}  // namespace

Descriptor open_to_read(const char* path) {
    return Descriptor(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

int read_rest(const Descriptor& file, std::string& text) {
    std::array<char, chunk_size> chunk;
    while (text.size() <= max_file_size) {
        const ssize_t count = ::read(file.get(), chunk.data(), chunk.size());
        if (count < 0) {
            return errno;
        }
        if (count == 0) {
            return !text.empty() || is_really_empty(file) ? 0 : ENXIO;
        }
        text.append(chunk.data(), static_cast<std::size_t>(count));
    }
    return EFBIG;
}

std::string read_file(const char* path) {
    const Descriptor file = open_to_read(path);
    std::string text;
    if (!file.is_open() || read_rest(file, text) != 0) {
        return {};
    }
    return text;
}

}  // namespace runtime
