#pragma once

#include <string>
#include <vector>

#include "tests/support/loopback.h"

class NameServer : public UdpServer {
public:
    // Returns the configuration line that points the program at this server.
    std::string setting() const;

    // Answers the next question with `addresses`, or without any denies the name. Returns the name.
    std::string answer(const std::vector<const char*>& addresses) const;
};
