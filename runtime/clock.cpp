#include "runtime/clock.h"

#include <sys/time.h>

namespace runtime {
namespace {

constexpr int first_year = 1980;
constexpr int tm_year_base = 1900;

}  // namespace

int settimeofday(const timeval* time) {
    if (tm_year_base + localtime(time->tv_sec).tm_year < first_year) {
        return too_early;
    }
    const ::timeval wide{time->tv_sec, time->tv_usec};
    return ::settimeofday(&wide, nullptr) == 0 ? 0 : refused_by_system;
}

}  // namespace runtime
