#include "client/set_clock.h"

#include <cerrno>

#include "runtime/clock.h"

int set_clock(const runtime::TimeValue* time) {
    const runtime::timeval record{*time, 0};
    const int result = runtime::settimeofday(&record);
    if (result == runtime::too_early) {
        errno = EINVAL;
    }
    return result < 0 ? -1 : 0;
}
