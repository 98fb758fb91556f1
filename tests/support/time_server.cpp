// Serves this machine's time on free loopback ports until it is killed. Writes the ports in the
// form of a services file, then closes standard output.

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "tests/support/checks.h"
#include "tests/support/loopback.h"

namespace {

std::string now() {
    return wire_time(static_cast<std::uint32_t>(std::time(nullptr)));
}

[[noreturn]] void serve() {
    const TcpServer tcp;
    const UdpServer udp;
    std::printf("time %d/tcp\ntime %d/udp\n", tcp.port(), udp.port());
    std::fclose(stdout);

    std::array<pollfd, 2> sockets = {{{tcp.fd(), POLLIN, 0}, {udp.fd(), POLLIN, 0}}};
    for (;;) {
        checked(::poll(sockets.data(), sockets.size(), -1), "poll");
        if (sockets[0].revents != 0) {
            tcp.accept().send(now());
        }
        if (sockets[1].revents != 0) {
            udp.reply(udp.receive(), now());
        }
    }
}

}  // namespace

int main() {
    try {
        serve();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "time_server: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
