// What the TCP and the UDP query share of the Time Protocol (RFC 868).
#pragma once

#include <netinet/in.h>

#include <array>
#include <cstdint>
#include <optional>

#include "runtime/local_time.h"

using runtime::TimeValue;

// The result of a failed query, -1. The one answer that converts to it cannot be told from it.
inline constexpr TimeValue no_time = static_cast<TimeValue>(-1);

// Seconds since 1900-01-01 00:00:00 UTC, most significant byte first.
using WireTime = std::array<std::uint8_t, 4>;

// A host's time server, and a socket to reach it with.
struct Server {
    const char* host;
    sockaddr_in address;
    int socket;
};

// Looks up `host` and its time service for `protocol`, and returns them with a new socket, which
// the caller closes. Returns none, after a message, if a step fails.
std::optional<Server> prepare_exchange(const char* host, const char* protocol, int socket_type);

// Returns `wire` as seconds since 1970. Counts from before 1970 are taken to have wrapped, in 2036.
TimeValue to_time_value(const WireTime& wire);
