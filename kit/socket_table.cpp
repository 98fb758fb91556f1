#include "kit/socket_table.h"

#include <cerrno>
#include <map>

#include "kit/address.h"
#include "kit/break_keys.h"
#include "kit/errors.h"
#include "kit/socket.h"
#include "kit/trace.h"

namespace kit {
namespace {

std::map<int, Socket> open_sockets;

int fail(int error) {
    errno = error;
    return -1;
}

ssize_t watched_call(Socket& socket, const std::function<ssize_t(Socket&)>& call) {
    const KeyWatch watch;
    const ssize_t result = call(socket);
    if (result < 0) {
        trace("error", socket, error_text(static_cast<int>(-result)));
    }
    return result;
}

}  // namespace

int socket(int domain, int type, int protocol) {
    const int s = ::socket(domain, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
    if (s < 0) {
        const int error = errno;
        trace("error", "socket", error_text(error));
        return fail(error);
    }
    Socket& socket = open_sockets[s];
    socket.descriptor = runtime::Descriptor(s);
    socket.type = type;
    return s;
}

int close(int s) {
    const auto found = open_sockets.find(s);
    if (found == open_sockets.end()) {
        return fail(EBADF);
    }
    trace("close", found->second);
    open_sockets.erase(found);
    return 0;
}

ssize_t socket_call(int s, const std::function<ssize_t(Socket&)>& call) {
    const auto found = open_sockets.find(s);
    if (found == open_sockets.end()) {
        return fail(EBADF);
    }
    const int saved_errno = errno;
    const ssize_t result = watched_call(found->second, call);
    if (result < 0) {
        return fail(static_cast<int>(-result));
    }
    errno = saved_errno;
    return result;
}

int set_peer(Socket& socket, const sockaddr_in& peer) {
    socket.peer = peer;
    trace("connect", socket);
    // Block lists give names this address, and Linux would let this machine answer for them.
    if (peer.sin_addr.s_addr == INADDR_ANY) {
        return EHOSTUNREACH;
    }
    const auto* const address = reinterpret_cast<const sockaddr*>(&peer);
    return ::connect(socket.descriptor.get(), address, sizeof peer) == 0 ? 0 : errno;
}

bool means_no_route(int error) {
    // The last two are Linux's answers for a prohibited route and for a black hole.
    return error == EHOSTUNREACH || error == ENETUNREACH || error == EHOSTDOWN ||
           error == ENETDOWN || error == EACCES || error == EINVAL;
}

void trace(std::string_view event, const Socket& socket, std::string_view detail) {
    if (tracing()) {
        const std::string protocol = socket.type == SOCK_STREAM ? "tcp" : "udp";
        trace(event, socket.peer ? protocol + ' ' + to_text(*socket.peer) : protocol, detail);
    }
}

void close_all_sockets() {
    while (!open_sockets.empty()) {
        close(open_sockets.begin()->first);
    }
}

}  // namespace kit
