#pragma once

#include <netinet/in.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kit {

inline constexpr std::chrono::seconds default_socket_delay{30};

// The kit's settings, with their defaults and the keys that change them.
struct Config {
    std::string services_file = "/etc/services";  // SERVICES
    std::string hosts_file = "/etc/hosts";        // HOSTS
    bool use_dns = true;                          // NAMESERVER is not empty
    std::optional<sockaddr_in> name_server;       // NAMESERVER; none for the machine's own
    std::chrono::seconds socket_delay = default_socket_delay;  // SOCKDELAY
    bool limit_reads = false;                                  // INACTIVE is not 0
    std::string trace_file = "WATTCP.DBG";                     // DEBUG.FILE
};

// A known key, as it was written, whose value makes no sense.
struct BadValue {
    std::string key;
    int line;
};

// Returns the settings that the "KEY = value" lines of `text` give, or the first bad value.
// Other lines and unknown keys are passed over. Of two values for a key, the later counts.
std::variant<Config, BadValue> parse_config(std::string_view text);

// The settings in force. Only sock_init changes them.
extern Config config;

}  // namespace kit
