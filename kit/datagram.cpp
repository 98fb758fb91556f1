// The calls of kit/socket.h for UDP.

#include <netinet/ip.h>

#include <array>
#include <cerrno>

#include "kit/socket.h"
#include "kit/socket_table.h"
#include "kit/trace.h"
#include "kit/unreachable.h"
#include "kit/wait.h"

namespace kit {
namespace {

// More than a socket's buffer holds. Stopping there keeps a flood from hiding deadlines and keys.
constexpr int max_batch = 1024;

void keep_refusal(Socket& socket) {
    if (take_unreachable_reports(socket.descriptor)) {
        socket.kept_error = ECONNREFUSED;
    }
}

ssize_t send_error(int error) {
    return means_no_route(error) ? -EHOSTUNREACH : -error;
}

ssize_t send_datagram(Socket& socket, std::string_view bytes, const sockaddr_in& peer) {
    // Once connected, the socket hears nobody else.
    if (!socket.peer) {
        collect_unreachable_reports(socket.descriptor);
        socket.kept_error = set_peer(socket, peer);
    }
    keep_refusal(socket);
    if (socket.kept_error != 0) {
        return send_error(socket.kept_error);
    }
    // ENOBUFS is a drop from a full transmit queue: a lost datagram like any other.
    if (::send(socket.descriptor.get(), bytes.data(), bytes.size(), 0) < 0 && errno != ENOBUFS) {
        return send_error(errno);
    }
    trace("send", socket, to_hex(bytes));
    return std::ssize(bytes);
}

// Takes in all that has arrived. The newest datagram that is not empty replaces the unread bytes.
void take_in(Socket& socket) {
    keep_refusal(socket);
    std::array<char, IP_MAXPACKET> buffer;
    for (int i = 0; i < max_batch; ++i) {
        const ssize_t count = ::recv(socket.descriptor.get(), buffer.data(), buffer.size(), 0);
        if (count < 0) {
            return;  // An error other than EAGAIN comes with a report, which ends the next wait.
        }
        if (count > 0) {
            socket.unread.assign(buffer.data(), static_cast<std::size_t>(count));
            if (tracing()) {
                trace("receive", socket, to_hex(socket.unread));
            }
        }
    }
}

ssize_t receive_datagram(Socket& socket, char* buffer, std::size_t size, Deadline deadline) {
    for (take_in(socket); socket.unread.empty(); take_in(socket)) {
        if (socket.kept_error != 0) {
            return -socket.kept_error;
        }
        // Under a flood of empty datagrams the wait itself would never time out.
        if (Clock::now() >= deadline) {
            return -ETIMEDOUT;
        }
        const int error = wait_for(socket.descriptor, POLLIN, deadline);
        if (error == EINTR) {
            return -EINTR;
        }
        if (error == EIO) {
            socket.kept_error = EIO;  // Fails the next send too, or the caller would spin.
        }
    }
    const std::size_t count = socket.unread.copy(buffer, size);
    socket.unread.erase(0, count);
    return static_cast<ssize_t>(count);
}

}  // namespace

ssize_t sendto(int s, const void* buffer, std::size_t size, const sockaddr_in& peer) {
    const std::string_view bytes(static_cast<const char*>(buffer), size);
    return socket_call(s, [&](Socket& socket) { return send_datagram(socket, bytes, peer); });
}

ssize_t recvfrom(int s, void* buffer, std::size_t size, sockaddr_in& sender, Deadline deadline) {
    return socket_call(s, [&](Socket& socket) {
        sender = socket.peer.value_or(sockaddr_in{});
        return receive_datagram(socket, static_cast<char*>(buffer), size, deadline);
    });
}

}  // namespace kit
