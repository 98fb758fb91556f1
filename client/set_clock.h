#pragma once

#include "runtime/local_time.h"

// Sets the system clock to the whole second `time`, and returns 0. Returns -1 with errno EINVAL if
// its local year is before 1980, and with the system's errno if the system refuses.
int set_clock(const runtime::TimeValue* time);
