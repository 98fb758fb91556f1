#pragma once

#include "runtime/descriptor.h"

// For as long as this object lasts, new sockets and processes are in a network of their own.
class PrivateLoopback {
public:
    // Gives that network's loopback `second_address` beside 127.0.0.1, or throws.
    explicit PrivateLoopback(const char* second_address);
    ~PrivateLoopback();
    PrivateLoopback(const PrivateLoopback&) = delete;
    PrivateLoopback& operator=(const PrivateLoopback&) = delete;

    // Returns false if the machine forbids such a network. Then nothing has changed.
    bool is_entered() const { return entered_; }

private:
    runtime::Descriptor usual_network_;
    bool entered_;
};
