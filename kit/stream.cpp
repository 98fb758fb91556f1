// The calls of kit/socket.h for TCP.

#include <netinet/tcp.h>

#include <cerrno>

#include "kit/config.h"
#include "kit/socket.h"
#include "kit/socket_table.h"
#include "kit/trace.h"
#include "kit/wait.h"

namespace kit {
namespace {

// The most that Linux allows. Its default would cut the socket delay to about two minutes.
constexpr int max_open_retries = 127;

int connect_error(int error) {
    if (means_no_route(error)) {
        return EHOSTUNREACH;
    }
    return error == ECONNREFUSED || error == ETIMEDOUT ? error : ECONNRESET;
}

int read_error(int error) {
    return error == ECONNRESET || error == ENOTCONN || error == ETIMEDOUT ? error : EIO;
}

// Returns 0 once the stream has opened, else an error number.
int await_open(Socket& socket) {
    int error = wait_for(socket.descriptor, POLLOUT, Clock::now() + config.socket_delay);
    if (error != 0) {
        return error;
    }
    socklen_t size = sizeof error;
    ::getsockopt(socket.descriptor.get(), SOL_SOCKET, SO_ERROR, &error, &size);
    // A quick server may have opened, sent and reset by now (EPIPE: after a proper end of the
    // stream). Its bytes still count, so the reset is for the read that comes after them.
    if (error == ECONNRESET) {
        socket.kept_error = error;
    }
    return error == ECONNRESET || error == EPIPE ? 0 : error;
}

ssize_t open_stream(Socket& socket, const sockaddr_in& peer) {
    ::setsockopt(socket.descriptor.get(), IPPROTO_TCP, TCP_SYNCNT, &max_open_retries,
                 sizeof max_open_retries);
    int error = set_peer(socket, peer);
    if (error == EINPROGRESS) {
        error = await_open(socket);
    }
    return error == 0 ? 0 : -connect_error(error);
}

ssize_t read_stream(Socket& socket, char* buffer, std::size_t size) {
    const Deadline deadline = config.limit_reads ? Clock::now() + config.socket_delay : never;
    for (;;) {
        const ssize_t count = ::recv(socket.descriptor.get(), buffer, size, 0);
        if (count > 0) {
            trace("receive", socket, to_hex({buffer, static_cast<std::size_t>(count)}));
            return count;
        }
        if (count == 0 && socket.kept_error != 0) {
            return -socket.kept_error;
        }
        if (count == 0) {
            trace("receive", socket, "end of stream");
            return 0;
        }
        if (errno != EAGAIN) {
            return -read_error(errno);
        }
        if (const int error = wait_for(socket.descriptor, POLLIN, deadline); error != 0) {
            return -error;
        }
    }
}

}  // namespace

int connect(int s, const sockaddr_in& peer) {
    return socket_call(s, [&](Socket& socket) { return open_stream(socket, peer); }) < 0 ? -1 : 0;
}

ssize_t read_s(int s, void* buffer, std::size_t size) {
    return socket_call(
        s, [&](Socket& socket) { return read_stream(socket, static_cast<char*>(buffer), size); });
}

}  // namespace kit
