/*
 * Moves the calling thread into a new network namespace, brings its loopback up with a second
 * address, and moves the thread back on destruction. Processes started in between inherit the
 * namespace, and sockets opened in between stay in it.
 */
#include "tests/support/private_loopback.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>

#include <cstring>

#include "tests/support/checks.h"
#include "tests/support/loopback.h"

PrivateLoopback::PrivateLoopback(const char* second_address)
    : usual_network_(::open("/proc/self/ns/net", O_RDONLY | O_CLOEXEC)),
      // The way back is tried first, as it can take more rights than the way there.
      entered_(::setns(usual_network_.get(), CLONE_NEWNET) == 0 && ::unshare(CLONE_NEWNET) == 0) {
    if (!entered_) {
        return;
    }
    // The requests act on the namespace in which their socket was made, so it is opened only after
    // the move.
    const runtime::Descriptor control(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    ifreq loopback{{"lo"}, {}};
    // A new namespace starts with its loopback down.
    loopback.ifr_flags = IFF_UP;
    checked(::ioctl(control.get(), SIOCSIFFLAGS, &loopback), "SIOCSIFFLAGS");
    // The alias label adds an address; setting it on "lo" would replace 127.0.0.1.
    ifreq alias{{"lo:1"}, {}};
    const sockaddr_in address = socket_address(second_address, 0);
    std::memcpy(&alias.ifr_addr, &address, sizeof address);
    checked(::ioctl(control.get(), SIOCSIFADDR, &alias), "SIOCSIFADDR");
}

PrivateLoopback::~PrivateLoopback() {
    if (entered_) {
        ::setns(usual_network_.get(), CLONE_NEWNET);
    }
}
