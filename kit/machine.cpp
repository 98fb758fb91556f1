#include "kit/machine.h"

#include <ifaddrs.h>
#include <resolv.h>
#include <sys/utsname.h>

#include <string>

#include "runtime/text.h"

namespace kit {
namespace {

std::string resolver_domain() {
    return res_init() == 0 ? runtime::lower_case(_res.defdname) : "";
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
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) {
        // A sandbox may hide the list. That is no reason to think the machine has no network.
        return in_addr{htonl(INADDR_LOOPBACK)};
    }
    std::optional<in_addr> address;
    for (const ifaddrs* each = interfaces; each != nullptr && !address; each = each->ifa_next) {
        if (each->ifa_addr != nullptr && each->ifa_addr->sa_family == AF_INET) {
            address = reinterpret_cast<const sockaddr_in*>(each->ifa_addr)->sin_addr;
        }
    }
    ::freeifaddrs(interfaces);
    return address;
}

}  // namespace kit
