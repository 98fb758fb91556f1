// The socket calls. Each returns -1 with errno on failure, EBADF for a socket that is not open.
// The break key or the quit key during a transfer or a connect ends the program, unless the
// program has its own handler for it: then that runs, and a waiting call fails with EINTR.
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstddef>

#include "kit/deadline.h"

namespace kit {

// Returns a new SOCK_STREAM or SOCK_DGRAM socket. Fails with EMFILE and the like.
int socket(int domain, int type, int protocol);

// Opens a stream to `peer` within the socket delay, and returns 0. Fails with ECONNREFUSED,
// ETIMEDOUT, EHOSTUNREACH, or ECONNRESET for any other end, also in place of EINTR.
int connect(int s, const sockaddr_in& peer);

// Waits for 1 to `size` bytes of a stream and returns their count, or 0 at its end. Fails with
// ECONNRESET, ENOTCONN or EIO, and if INACTIVE is set with ETIMEDOUT after the socket delay.
ssize_t read_s(int s, void* buffer, std::size_t size);

// Sends one datagram and returns its size. The first call ties the socket to `peer` for good.
// Fails with EHOSTUNREACH, or from an ICMP "unreachable" on with ECONNREFUSED.
ssize_t sendto(int s, const void* buffer, std::size_t size, const sockaddr_in& peer);

// Waits for a datagram from the peer, whom it stores in `sender`, and returns the count of the 1 to
// `size` bytes taken. The rest stays until a newer datagram replaces it; empty ones are ignored.
// Fails with ETIMEDOUT at the deadline, or from an ICMP "unreachable" on with ECONNREFUSED.
ssize_t recvfrom(int s, void* buffer, std::size_t size, sockaddr_in& sender, Deadline deadline);

// Closes the socket without waiting, and returns 0.
int close(int s);

}  // namespace kit
