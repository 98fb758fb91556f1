#include "kit/machine.h"

#include <ifaddrs.h>
#include <resolv.h>
#include <sys/utsname.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/text.h"

namespace kit {
namespace {

std::string resolver_domain() {
    return res_init() == 0 ? runtime::lower_case(_res.defdname) : "";
}

std::vector<in_addr> own_addresses() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        // A sandbox may hide the list. That is no reason to think the machine has no network.
        return {in_addr{htonl(INADDR_LOOPBACK)}};
    }
    std::vector<in_addr> addresses;
    for (const ifaddrs* each = interfaces; each != nullptr; each = each->ifa_next) {
        if (each->ifa_addr != nullptr && each->ifa_addr->sa_family == AF_INET) {
            addresses.push_back(reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr);
        }
    }
    ::freeifaddrs(interfaces);
    return addresses;
}

}  // namespace

bool is_own_name(std::string_view name) {
    utsname machine{};
    ::uname(&machine);
    const std::string host_name = runtime::lower_case(machine.nodename);
    std::string_view domain = host_name;
    const std::string bare(runtime::take_until(domain, '.'));
    if (!name.starts_with(bare + '.')) {
        return name == bare;
    }
    // A host name that has no domain in it leaves that to the resolver's settings.
    return name == (domain.empty() ? bare + '.' + resolver_domain() : host_name);
}

std::optional<in_addr> own_address() {
    const std::vector<in_addr> addresses = own_addresses();
    return addresses.empty() ? std::nullopt : std::optional(addresses.front());
}

bool is_own_address(in_addr address) {
    return std::ranges::any_of(own_addresses(),
                               [&](in_addr own) { return own.s_addr == address.s_addr; });
}

}  // namespace kit
