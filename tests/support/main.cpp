// Runs the tests, but first takes the clock out of their reach and that of all they start.

#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

// A seccomp filter needs no privilege, is inherited, and cannot be lifted, not even by root.
bool deny_clock_setting() {
    std::vector<sock_filter> rules = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const int call : {SYS_settimeofday, SYS_clock_settime, SYS_adjtimex, SYS_clock_adjtime}) {
        rules.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(call), 0, 1));
        rules.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EPERM));
    }
    rules.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter{static_cast<unsigned short>(rules.size()), rules.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Without a time this call can set nothing. Unfiltered it fails with EFAULT.
bool clock_setting_is_denied() {
    return ::syscall(SYS_clock_settime, CLOCK_REALTIME, nullptr) < 0 && errno == EPERM;
}

}  // namespace

static_assert(sizeof(long) == 8, "32-bit machines have more calls that set the clock");

int main(int argc, char** argv) {
    if (!deny_clock_setting() || !clock_setting_is_denied()) {
        std::cerr << "Cannot protect the machine's clock, so no test is run.\n";
        return EXIT_FAILURE;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
