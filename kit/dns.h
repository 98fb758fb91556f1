#pragma once

#include <netinet/in.h>

#include <optional>
#include <vector>

namespace kit {

// Returns the first ten addresses that DNS gives for `name`, in its order; an empty list if it
// denies the name or stays silent. Returns no list if the question was not asked or not waited
// out: for a numeric name, for want of a name server, an IP address or a process, or because of
// the break key.
std::optional<std::vector<in_addr>> ask_dns(const char* name);

}  // namespace kit
