#include "client/tcp_query.h"

#include "kit/errors.h"
#include "kit/socket.h"
#include "runtime/output.h"

namespace {

TimeValue read_time(const Server& server) {
    if (kit::connect(server.socket, server.address) < 0) {
        kit::perror("tempik");
        return no_time;
    }
    WireTime wire;
    for (std::size_t received = 0; received < wire.size();) {
        const ssize_t count = kit::read_s(server.socket, &wire[received], wire.size() - received);
        if (count < 0) {
            kit::perror("tempik");
            return no_time;
        }
        if (count == 0) {
            runtime::fprintf(stderr, "tempik: %s closed the connection after %zu of 4 bytes\n",
                             server.host, received);
            return no_time;
        }
        received += static_cast<std::size_t>(count);
    }
    return to_time_value(wire);
}

}  // namespace

TimeValue query_time_tcp(const char* host) {
    const std::optional<Server> server = prepare_exchange(host, "tcp", SOCK_STREAM);
    if (!server) {
        return no_time;
    }
    const TimeValue time = read_time(*server);
    kit::close(server->socket);
    return time;
}
