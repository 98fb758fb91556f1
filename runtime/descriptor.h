#pragma once

#include <unistd.h>

#include <utility>

namespace runtime {

// The one owner of a file descriptor, which it closes.
class Descriptor {
public:
    // Takes over `fd`. A negative one, as from a failed call, leaves the owner empty.
    explicit Descriptor(int fd = -1) noexcept : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Descriptor() {
        if (is_open()) {
            ::close(fd_);
        }
    }

    // Returns whether there is a descriptor.
    bool is_open() const { return fd_ >= 0; }

    // Returns the descriptor, on loan; negative if there is none.
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace runtime
