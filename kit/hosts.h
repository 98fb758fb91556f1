#pragma once

#include <netinet/in.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

// Addresses in network order, by lower-case name. A name without any is known not to resolve.
using HostList = std::map<std::string, std::vector<in_addr>>;

// What a lookup found.
struct HostEntry {
    sa_family_t h_addrtype = AF_INET;
    std::size_t h_length = sizeof(in_addr);
    std::vector<in_addr> h_addr_list;  // one to ten, in network order
};

// Returns the names on the lines of the form "address name aliases" in `text`, each with the
// address of its first line. Lines without an IPv4 address are passed over, and so are the names
// beyond runtime::max_words.
HostList parse_hosts(std::string_view text);

// Tries `name` as a dotted address, in the host list (the hosts file and this run's DNS results),
// as the machine's own name, and in DNS. Returns an entry, valid until the next call, or null.
// Says so on standard output where DNS cannot be used, or the break key ends the wait for it.
const HostEntry* gethostbyname(const char* name);

}  // namespace kit
