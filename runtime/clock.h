#pragma once

#include <cstdint>

#include "runtime/local_time.h"

namespace runtime {

struct timeval {
    TimeValue tv_sec;
    std::int32_t tv_usec;
};

// The failures of settimeofday. After either, the clock is as it was.
inline constexpr int too_early = -1;          // the local year is before 1980; errno is untouched
inline constexpr int refused_by_system = -2;  // errno is the system's

// Sets the machine's clock and returns 0, or one of the failures above.
int settimeofday(const timeval* time);

}  // namespace runtime
