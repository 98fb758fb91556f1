// IPv4 addresses and ports as text. Values are in network order.
#pragma once

#include <netinet/in.h>

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// Returns the address that four decimal numbers and three dots spell; none for any other text.
std::optional<in_addr> parse_address(std::string_view text);

// Returns the port that a decimal number from 1 to 65535 spells; none for any other text.
std::optional<in_port_t> parse_port(std::string_view text);

// Returns the dotted form of `address`.
std::string to_text(in_addr address);

// Returns `peer` as "address:port".
std::string to_text(const sockaddr_in& peer);

}  // namespace kit
