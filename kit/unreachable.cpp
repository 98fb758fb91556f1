#include "kit/unreachable.h"

#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>

#include <array>
#include <cstring>

// After the others, as it uses timespec without declaring it.
#include <linux/errqueue.h>

#include "kit/machine.h"

namespace kit {
namespace {

// A flood of reports must not keep the caller from its deadline.
constexpr int max_reports = 1024;

// A report's one control message, as ip(7) lays it out.
struct Report {
    sock_extended_err error;
    sockaddr_in reporter;
};

// Returns false when no report is left.
bool take_report(const runtime::Descriptor& socket, Report& report) {
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof report)> control{};
    msghdr message{};
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    if (::recvmsg(socket.get(), &message, MSG_ERRQUEUE) < 0) {
        return false;
    }
    std::memcpy(&report, &control[CMSG_LEN(0)], sizeof report);
    return true;
}

// Linux reports to itself a neighbour that does not answer ARP. That is silence, not a refusal.
// The report comes from the socket's address or, if that is a secondary one, from the primary.
bool is_silent_neighbour(const runtime::Descriptor& socket, const Report& report) {
    sockaddr_in own{};
    socklen_t size = sizeof own;
    ::getsockname(socket.get(), reinterpret_cast<sockaddr*>(&own), &size);
    const in_addr reporter = report.reporter.sin_addr;
    return report.error.ee_code == ICMP_HOST_UNREACH &&
           (reporter.s_addr == own.sin_addr.s_addr || is_own_address(reporter));
}

}  // namespace

void collect_unreachable_reports(const runtime::Descriptor& socket) {
    const int on = 1;
    ::setsockopt(socket.get(), IPPROTO_IP, IP_RECVERR, &on, sizeof on);
}

bool take_unreachable_reports(const runtime::Descriptor& socket) {
    bool unreachable = false;
    Report report{};
    for (int i = 0; i < max_reports && take_report(socket, report); ++i) {
        if (report.error.ee_type == ICMP_DEST_UNREACH && !is_silent_neighbour(socket, report)) {
            unreachable = true;
        }
    }
    return unreachable;
}

}  // namespace kit
