#include "kit/wait.h"

#include <algorithm>
#include <cerrno>
#include <csignal>

#include "kit/break_keys.h"
#include "runtime/file.h"

namespace kit {
namespace {

timespec time_left(Deadline deadline) {
    const auto left = std::max(deadline - Clock::now(), Clock::duration::zero());
    const auto seconds = std::chrono::floor<std::chrono::seconds>(left);
    return {seconds.count(), static_cast<long>(std::chrono::nanoseconds(left - seconds).count())};
}

int poll_until(pollfd watched, Deadline deadline, const sigset_t& mask) {
    while (!key_pressed()) {
        const timespec limit = time_left(deadline);
        const int ready = ::ppoll(&watched, 1, &limit, &mask);
        if (ready >= 0) {
            return ready > 0 ? 0 : ETIMEDOUT;
        }
        if (errno != EINTR) {
            return EIO;
        }
    }
    return EINTR;
}

}  // namespace

void count_suspended_time() {
    // Unless a handler runs, a resumed ppoll sleeps on for the time that it had left.
    struct sigaction wake {};
    wake.sa_handler = [](int) {};
    wake.sa_flags = SA_RESTART;
    ::sigaction(SIGCONT, &wake, nullptr);
}

int wait_for(const runtime::Descriptor& file, short events, Deadline deadline) {
    // The keys come through in ppoll alone, so none slips in between the check and the sleep.
    const sigset_t keys = key_signals();
    sigset_t usual;
    ::sigprocmask(SIG_BLOCK, &keys, &usual);
    const int error = poll_until({file.get(), events, 0}, deadline, usual);
    ::sigprocmask(SIG_SETMASK, &usual, nullptr);
    return error;
}

int read_to_end(const runtime::Descriptor& file, std::string& text, Deadline deadline) {
    for (;;) {
        if (const int error = runtime::read_rest(file, text); error != EAGAIN) {
            return error;
        }
        if (const int error = wait_for(file, POLLIN, deadline); error != 0) {
            return error;
        }
    }
}

}  // namespace kit
