// Servers on free loopback ports. They do nothing by themselves: a test plays their part step by
// step. Every call throws if it fails, or if what it waits for does not come.
#pragma once

#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/descriptor.h"

// Returns the four bytes that a time server sends for `seconds` since 1970.
std::string wire_time(std::uint32_t seconds);

// Returns the socket address of a dotted address and a port.
sockaddr_in socket_address(const char* address, int port);

// Returns `address` as the socket calls take it.
const sockaddr* generic(const sockaddr_in& address);

// The server's end of a stream, which ends with this object.
class Connection {
public:
    explicit Connection(runtime::Descriptor socket) : socket_(std::move(socket)) {}

    // Sends `bytes`.
    void send(std::string_view bytes) const;

    // Ends the stream with a reset.
    void reset();

    // Waits for the client to close, and returns all that it sent.
    std::string receive_all() const;

private:
    runtime::Descriptor socket_;
};

// A socket with a port of its own.
class BoundSocket {
public:
    // Binds to `port` of `address`, or for 0 to a free one.
    BoundSocket(int type, const char* address, int port);

    // Returns the descriptor, on loan.
    int fd() const { return socket_.get(); }

    // Returns the port.
    int port() const;

    // Returns whether a connection or a datagram is waiting.
    bool was_asked() const;

private:
    runtime::Descriptor socket_;
};

class TcpServer : public BoundSocket {
public:
    explicit TcpServer(const char* address = "127.0.0.1", int port = 0);

    // Returns the next connection.
    Connection accept() const;

    // Leaves all further connection requests unanswered.
    void stop_answering();

private:
    runtime::Descriptor backlog_filler_;
};

struct Datagram {
    std::string bytes;
    sockaddr_in sender;
};

class UdpServer : public BoundSocket {
public:
    explicit UdpServer(const char* address = "127.0.0.1", int port = 0);

    // Returns the next datagram.
    Datagram receive() const;

    // Sends `bytes` to the sender of `request`.
    void reply(const Datagram& request, std::string_view bytes) const;
};
