#include "client/udp_query.h"

#include <cerrno>

#include "kit/errors.h"
#include "kit/socket.h"
#include "runtime/output.h"

int max_tries = 3;

namespace {

constexpr std::chrono::seconds try_length{2};

// Without a limit, a server that always replies short would set the pace of the requests.
constexpr int max_immediate_resends = 8;

// Returns false, after a message, if the request could not be sent.
bool send_request(const Server& server) {
    constexpr WireTime request{};
    const bool sent =
        kit::sendto(server.socket, request.data(), request.size(), server.address) >= 0;
    runtime::fputc('.', stderr);
    if (!sent) {
        kit::perror("sendto");
    }
    return sent;
}

// Returns the answer, no_time if a send failed, or none if the try has run out.
std::optional<TimeValue> try_once(Server& server) {
    const kit::Deadline mark = kit::Clock::now() + try_length;
    if (!send_request(server)) {
        return no_time;
    }
    int resends = 0;
    do {
        WireTime wire;
        const ssize_t count =
            kit::recvfrom(server.socket, wire.data(), wire.size(), server.address, mark);
        if (count == std::ssize(wire)) {
            return to_time_value(wire);
        }
        if (count < 0 && errno == ETIMEDOUT) {
            break;
        }
        if (count >= 0 && resends >= max_immediate_resends) {
            continue;
        }
        if (count < 0 && errno == EINTR) {
            runtime::fwrite("tempik: interrupted\n", stderr);
        } else {
            runtime::fprintf(stderr, "tempik: partial data read from %s\n", server.host);
        }
        ++resends;
        if (!send_request(server)) {
            return no_time;
        }
    } while (kit::Clock::now() < mark);
    return std::nullopt;
}

TimeValue request_time(Server& server) {
    for (std::int64_t tries = 0; max_tries <= 0 || tries < max_tries; ++tries) {
        if (const std::optional<TimeValue> time = try_once(server)) {
            return *time;
        }
    }
    runtime::fprintf(stderr, "tempik: timed out waiting for data from %s\n", server.host);
    return no_time;
}

}  // namespace

TimeValue query_time_udp(const char* host) {
    std::optional<Server> server = prepare_exchange(host, "udp", SOCK_DGRAM);
    if (!server) {
        return no_time;
    }
    const TimeValue time = request_time(*server);
    kit::close(server->socket);
    return time;
}
