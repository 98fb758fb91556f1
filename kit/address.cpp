#include "kit/address.h"

#include <arpa/inet.h>

#include <limits>

#include "runtime/text.h"

namespace kit {

std::optional<in_addr> parse_address(std::string_view text) {
    in_addr address{};
    if (text.find('\0') != std::string_view::npos ||
        ::inet_pton(AF_INET, std::string(text).c_str(), &address) != 1) {
        return std::nullopt;
    }
    return address;
}

std::optional<in_port_t> parse_port(std::string_view text) {
    const std::optional<int> port = runtime::parse_number(text);
    if (!port || *port == 0 || *port > std::numeric_limits<in_port_t>::max()) {
        return std::nullopt;
    }
    return htons(static_cast<in_port_t>(*port));
}

std::string to_text(in_addr address) {
    return ::inet_ntoa(address);
}

std::string to_text(const sockaddr_in& peer) {
    return to_text(peer.sin_addr) + ':' + std::to_string(ntohs(peer.sin_port));
}

}  // namespace kit
