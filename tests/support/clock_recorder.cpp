// Preloaded, this grants each setting of the clock by writing it to standard output, unbuffered.

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>

extern "C" int settimeofday(const timeval* tv, const struct timezone* tz) noexcept {
    ::dprintf(STDOUT_FILENO, "<set %ld.%06ld%s>", tv->tv_sec, tv->tv_usec,
              tz != nullptr ? " and the zone" : "");
    return 0;
}
