#include "kit/dns.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <nss.h>
#include <resolv.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/break_keys.h"
#include "kit/config.h"
#include "kit/errors.h"
#include "kit/machine.h"
#include "kit/trace.h"
#include "kit/wait.h"
#include "runtime/output.h"

namespace kit {
namespace {

constexpr std::size_t max_addresses = 10;

// The resolver gives up sooner by itself, except on a server that lures it to TCP and falls silent.
constexpr std::chrono::seconds max_wait{60};

// Returns the bytes of the addresses that the C library's resolver finds.
std::string resolve(const char* name) {
    // The kit has a hosts file of its own, so the machine's other sources must not answer.
    ::__nss_configure_lookup("hosts", "dns");
    if (config.name_server) {
        if (res_init() != 0) {
            return {};
        }
        _res.nsaddr_list[0] = *config.name_server;
        _res.nscount = 1;
    }
    // Unlike getaddrinfo, this keeps the addresses in the order of the answer.
    const hostent* const host = ::gethostbyname(name);
    std::string bytes;
    for (std::size_t i = 0; host != nullptr && i < max_addresses; ++i) {
        if (host->h_addr_list[i] == nullptr) {
            break;
        }
        bytes.append(host->h_addr_list[i], sizeof(in_addr));
    }
    return bytes;
}

[[noreturn]] void run_child(const char* name, const runtime::Descriptor& to_parent, pid_t parent) {
    // The child must not outlive its parent, not even one that died before this line.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() == parent) {
        const std::string bytes = resolve(name);
        [[maybe_unused]] const ssize_t sent = ::write(to_parent.get(), bytes.data(), bytes.size());
    }
    std::_Exit(EXIT_SUCCESS);  // The exit functions and the buffered output are the parent's.
}

// The resolver does not return on a signal, so it runs in a process that can be ended.
// Returns 0 or an error number.
int resolve_in_child(const char* name, std::string& bytes) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        return errno;
    }
    const runtime::Descriptor from_child(ends[0]);
    runtime::Descriptor to_parent(ends[1]);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        return errno;
    }
    if (child == 0) {
        run_child(name, to_parent, parent);
    }
    to_parent = runtime::Descriptor();

    const int error = read_to_end(from_child, bytes, Clock::now() + max_wait);
    if (error != 0) {
        ::kill(child, SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    return error;
}

std::nullopt_t report(const char* name, const char* reason) {
    trace("error", name, reason);
    runtime::printf("%s\n", reason);
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<in_addr>> ask_dns(const char* name) {
    if (!config.use_dns) {
        return report(name, "No nameserver defined");
    }
    if (!own_address()) {
        return report(name, "Cannot resolve without IP");
    }
    // The resolver would ask nobody, and make up an address from a word such as "0" or "10.1".
    if (in_addr unused{}; ::inet_aton(name, &unused) != 0) {
        return std::nullopt;
    }

    end_if_key_pressed();
    std::string bytes;
    const int error = resolve_in_child(name, bytes);
    if (take_key()) {
        runtime::printf("\n");
        return report(name, "Interrupting");
    }
    if (error != 0 && error != ETIMEDOUT) {
        trace("error", name, error_text(error));
        return std::nullopt;
    }
    std::vector<in_addr> addresses(bytes.size() / sizeof(in_addr));
    for (std::size_t i = 0; i < addresses.size(); ++i) {
        std::memcpy(&addresses[i], &bytes[i * sizeof(in_addr)], sizeof(in_addr));
    }
    return addresses;
}

}  // namespace kit
