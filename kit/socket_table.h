// The kit's record of its open sockets, and the frame that every call on one runs in.
#pragma once

#include <netinet/in.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/descriptor.h"

namespace kit {

struct Socket {
    runtime::Descriptor descriptor;  // never blocks
    int type = 0;
    std::optional<sockaddr_in> peer;
    int kept_error = 0;  // Linux reports an error once; here it stays with the socket
    std::string unread;  // what is left of the newest datagram
};

// Runs `call` on the socket `s` with the keys watched. `call` returns a count, or an error number
// negated. Returns the count and leaves errno alone, or traces the error and returns -1 with errno.
ssize_t socket_call(int s, const std::function<ssize_t(Socket&)>& call);

// Makes `peer` the socket's peer. Returns 0 or the system's error number, which is EINPROGRESS
// while a stream opens.
int set_peer(Socket& socket, const sockaddr_in& peer);

// Returns whether a system error number says that no route leads to the peer.
bool means_no_route(int error);

// Adds a line about `socket` to the trace.
void trace(std::string_view event, const Socket& socket, std::string_view detail = {});

// Closes the sockets that are still open.
void close_all_sockets();

}  // namespace kit
