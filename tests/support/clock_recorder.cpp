// Preloaded, this grants each setting of the clock by writing it to standard output, unbuffered.

#include <sys/time.h>
#include <unistd.h>

#include <cstdio>

extern "C" int settimeofday(const timeval* time, const struct timezone* zone) noexcept {
    ::dprintf(STDOUT_FILENO, "<set %ld.%06ld%s>", time->tv_sec, time->tv_usec,
              zone != nullptr ? " and the zone" : "");
    return 0;
}
