// How the test support fails: by an exception, which fails the test that is running.
#pragma once

#include <poll.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <system_error>

// How long to wait for an event before calling it missing. No passing test waits this out.
inline constexpr std::chrono::milliseconds patience = std::chrono::seconds(30);

// Returns the result of a system call, or throws if it is negative.
template <typename Number>
Number checked(Number result, const char* call) {
    if (result < 0) {
        throw std::system_error(errno, std::generic_category(), call);
    }
    return result;
}

// Returns whether `fd` has something to read within `limit`.
inline bool is_readable(int fd, std::chrono::milliseconds limit = {}) {
    pollfd watched{fd, POLLIN, 0};
    return checked(::poll(&watched, 1, static_cast<int>(limit.count())), "poll") > 0;
}

// Returns once `fd` has something to read, or throws.
inline void await_input(int fd, const std::string& what) {
    if (!is_readable(fd, patience)) {
        throw std::runtime_error("waited in vain for " + what);
    }
}
