#include "client/exchange.h"

#include <climits>
#include <cstring>

#include "kit/errors.h"
#include "kit/hosts.h"
#include "kit/services.h"
#include "kit/socket.h"
#include "runtime/output.h"

namespace {

constexpr std::uint32_t seconds_from_1900_to_1970 = 2'208'988'800;

}  // namespace

std::optional<Server> prepare_exchange(const char* host, const char* protocol, int socket_type) {
    const kit::HostEntry* const entry = kit::gethostbyname(host);
    if (entry == nullptr) {
        runtime::fprintf(stderr, "tempik: Unknown host %s\n", host);
        return std::nullopt;
    }
    const kit::ServiceEntry* const service = kit::getservbyname("time", protocol);
    if (service == nullptr) {
        runtime::fprintf(stderr, "tempik: time/%s: unknown service\n", protocol);
        return std::nullopt;
    }
    const int socket = kit::socket(AF_INET, socket_type, 0);
    if (socket < 0) {
        kit::perror("tempik");
        return std::nullopt;
    }

    sockaddr_in address{};
    address.sin_family = entry->h_addrtype;
    std::memcpy(&address.sin_addr, &entry->h_addr_list.front(), entry->h_length);
    address.sin_port = service->s_port;
    return Server{host, address, socket};
}

TimeValue to_time_value(const WireTime& wire) {
    std::uint32_t since_1900 = 0;
    for (const std::uint8_t byte : wire) {
        since_1900 = since_1900 << CHAR_BIT | byte;
    }
    return since_1900 - seconds_from_1900_to_1970;
}
