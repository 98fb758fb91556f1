#pragma once

#include <cstdint>
#include <ctime>

namespace runtime {

// Seconds since 1970-01-01 00:00:00 UTC. Having no sign, they reach to 2106.
using TimeValue = std::uint32_t;

// Returns the local date and time: by TZ, else by /etc/localtime, else UTC. Leaves errno alone.
std::tm localtime(TimeValue time);

// Returns the local time as "Thu Jan  1 00:00:00 1970\n", valid until the next call. Never fails.
const char* ctime(const TimeValue* time);

}  // namespace runtime
