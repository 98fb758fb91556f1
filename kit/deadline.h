#pragma once

#include <chrono>

namespace kit {

// Time limits run on the steady clock, which setting the time of day does not move.
using Clock = std::chrono::steady_clock;
using Deadline = Clock::time_point;

// The deadline of a wait without limit.
inline constexpr Deadline never = Deadline::max();

}  // namespace kit
