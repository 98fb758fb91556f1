#include "kit/config.h"

#include "kit/address.h"
#include "runtime/text.h"

namespace kit {

Config config;

namespace {

constexpr in_port_t dns_port = 53;

std::optional<sockaddr_in> parse_name_server(std::string_view text) {
    const bool has_port = text.find(':') != std::string_view::npos;
    const std::optional<in_addr> address = parse_address(runtime::take_until(text, ':'));
    const std::optional<in_port_t> port = has_port ? parse_port(text) : htons(dns_port);
    if (!address || !port) {
        return std::nullopt;
    }
    return sockaddr_in{AF_INET, *port, *address, {}};
}

// A NUL would cut the path short, and it would name another file.
bool set_path(std::string& path, std::string_view value) {
    path = value;
    return value.find('\0') == std::string_view::npos;
}

// Returns false if `key` is known and `value` does not suit it.
bool set(Config& settings, std::string_view key, std::string_view value) {
    if (key == "services") {
        return set_path(settings.services_file, value);
    }
    if (key == "hosts") {
        return set_path(settings.hosts_file, value);
    }
    if (key == "nameserver") {
        settings.use_dns = !value.empty();
        settings.name_server = parse_name_server(value);
        return value.empty() || settings.name_server.has_value();
    }
    if (key == "sockdelay") {
        settings.socket_delay = std::chrono::seconds(runtime::parse_number(value).value_or(0));
        return settings.socket_delay.count() > 0;
    }
    if (key == "inactive") {
        const std::optional<int> number = runtime::parse_number(value);
        settings.limit_reads = number != 0;
        return number.has_value();
    }
    if (key == "debug.file") {
        return !value.empty() && set_path(settings.trace_file, value);
    }
    return true;
}

}  // namespace

std::variant<Config, BadValue> parse_config(std::string_view text) {
    Config settings;
    for (int number = 1; !text.empty(); ++number) {
        std::string_view line = runtime::take_line(text, "#;");
        if (line.find('=') == std::string_view::npos) {
            continue;
        }
        const std::string_view key = runtime::trim(runtime::take_until(line, '='));
        if (!set(settings, runtime::lower_case(key), runtime::trim(line))) {
            return BadValue{std::string(key), number};
        }
    }
    return settings;
}

}  // namespace kit
