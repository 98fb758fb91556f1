/*
 * Wraps IPv4 sockets so that a test can act as the server one step at a time. A `BoundSocket`
 * takes a port, on which the TCP and UDP servers build: one hands out a `Connection` per client,
 * the other a `Datagram` that remembers its sender for the reply. Waits go through `await_input`
 * and system calls through `checked`, so a missing event or an error becomes an exception rather
 * than a hang.
 */
#include "tests/support/loopback.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <array>

#include "runtime/file.h"
#include "tests/support/checks.h"

std::string wire_time(std::uint32_t seconds) {
    // The sum wraps modulo 2^32 on purpose: 4294967294 becomes 0x83AA7E7E. The result may hold
    // zero bytes, so its length is given and not searched for.
    const std::uint32_t wire = htonl(seconds + 0x83AA7E80);
    return {reinterpret_cast<const char*>(&wire), sizeof wire};
}

sockaddr_in socket_address(const char* address, int port) {
    // `inet_addr` already returns network byte order; only the port needs converting.
    return {AF_INET, htons(static_cast<in_port_t>(port)), {::inet_addr(address)}, {}};
}

const sockaddr* generic(const sockaddr_in& address) {
    return reinterpret_cast<const sockaddr*>(&address);
}

void Connection::send(std::string_view bytes) const {
    // Without MSG_NOSIGNAL, a client that has gone would kill the whole test runner with SIGPIPE.
    checked(::send(socket_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), "send");
}

void Connection::reset() {
    // Lingering for zero seconds makes the close below send a reset instead of an orderly end. The
    // connection cannot be used afterwards.
    const linger at_once{1, 0};
    checked(::setsockopt(socket_.get(), SOL_SOCKET, SO_LINGER, &at_once, sizeof at_once), "linger");
    socket_ = runtime::Descriptor();
}

std::string Connection::receive_all() const {
    std::string bytes;
    // EAGAIN means that the client is still connected but has sent nothing more yet. The limit
    // applies to each wait, not to the whole loop.
    while (runtime::read_rest(socket_, bytes) == EAGAIN) {
        await_input(socket_.get(), "the client to close");
    }
    return bytes;
}

BoundSocket::BoundSocket(int type, const char* address, int port)
    : socket_(checked(::socket(AF_INET, type | SOCK_CLOEXEC, 0), "socket")) {
    // A connection of an earlier test may linger on the port.
    const int reuse = type == SOCK_STREAM ? 1 : 0;
    // Datagram sockets go without it, since Linux would let two of them share one port.
    checked(::setsockopt(fd(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse), "reuse");
    checked(::bind(fd(), generic(socket_address(address, port)), sizeof(sockaddr_in)), "bind");
}

int BoundSocket::port() const {
    sockaddr_in own{};
    socklen_t size = sizeof own;
    checked(::getsockname(fd(), reinterpret_cast<sockaddr*>(&own), &size), "getsockname");
    return ntohs(own.sin_port);
}

bool BoundSocket::was_asked() const {
    // This looks without waiting, so ask only once the program has had its chance to send.
    return is_readable(fd());
}

TcpServer::TcpServer(const char* address, int port) : BoundSocket(SOCK_STREAM, address, port) {
    checked(::listen(fd(), SOMAXCONN), "listen");
}

Connection TcpServer::accept() const {
    await_input(fd(), "a connection");
    // The new socket does not inherit the listener's flags. It must not block, because
    // `receive_all` relies on EAGAIN.
    const int socket = ::accept4(fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return Connection(runtime::Descriptor(checked(socket, "accept")));
}

void TcpServer::stop_answering() {
    // Linux drops the requests that come to a full backlog.
    checked(::listen(fd(), 0), "listen");
    // With a backlog of 0, Linux still queues one connection, and this one takes that place for as
    // long as the server lives. Call this with no connection waiting, and do not accept
    // afterwards, or a place becomes free.
    backlog_filler_ = runtime::Descriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const sockaddr_in own = socket_address("127.0.0.1", port());
    checked(::connect(backlog_filler_.get(), generic(own), sizeof own), "connect");
    await_input(fd(), "the backlog to fill");
}

UdpServer::UdpServer(const char* address, int port) : BoundSocket(SOCK_DGRAM, address, port) {}

Datagram UdpServer::receive() const {
    await_input(fd(), "a datagram");
    // A datagram longer than 512 bytes is cut to that length.
    std::array<char, 512> buffer{};
    sockaddr_in sender{};
    socklen_t size = sizeof sender;
    const ssize_t count = ::recvfrom(fd(), buffer.data(), buffer.size(), 0,
                                     reinterpret_cast<sockaddr*>(&sender), &size);
    return {{buffer.data(), static_cast<std::size_t>(checked(count, "recvfrom"))}, sender};
}

void UdpServer::reply(const Datagram& request, std::string_view bytes) const {
    const sockaddr_in& to = request.sender;
    checked(::sendto(fd(), bytes.data(), bytes.size(), 0, generic(to), sizeof to), "sendto");
}
