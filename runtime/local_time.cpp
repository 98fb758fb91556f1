#include "runtime/local_time.h"

#include <cerrno>

namespace runtime {

static_assert(sizeof(std::time_t) > sizeof(TimeValue), "times from 2038 on need a wide time_t");

std::tm localtime(TimeValue time) {
    const int saved_errno = errno;  // The search for a zone file may fail and do no harm.
    const std::time_t wide = time;
    std::tm local{};
    ::localtime_r(&wide, &local);
    errno = saved_errno;
    return local;
}

const char* ctime(const TimeValue* time) {
    const std::tm local = localtime(*time);
    return std::asctime(&local);
}

}  // namespace runtime
