// What this machine is called and where it is.
#pragma once

#include <netinet/in.h>

#include <optional>
#include <string_view>

namespace kit {

// Returns whether the lower-case `name` is the machine's own, bare or with its domain.
bool is_own_name(std::string_view name);

// Returns the first IPv4 address of any interface, loopback included; none if there is none.
std::optional<in_addr> own_address();

// Returns whether an interface has `address`. Where the list is hidden, only 127.0.0.1 is known.
bool is_own_address(in_addr address);

}  // namespace kit
