#include "kit/hosts.h"

#include "kit/address.h"
#include "kit/break_keys.h"
#include "kit/config.h"
#include "kit/dns.h"
#include "kit/machine.h"
#include "kit/trace.h"
#include "runtime/file.h"
#include "runtime/text.h"

namespace kit {
namespace {

// The addresses of a name, if any, and for the trace who said so.
struct Finding {
    std::vector<in_addr> addresses;
    const char* source;
};

// Read on first use: the file can be large, and a run by address does not need it.
HostList& host_list() {
    static HostList list = parse_hosts(runtime::read_file(config.hosts_file.c_str()));
    return list;
}

Finding look_up(const char* name) {
    const std::optional<in_addr> dotted = parse_address(name);
    if (*name == '\0' || (dotted && dotted->s_addr == INADDR_ANY)) {
        return {{}, "names no host"};
    }
    if (dotted) {
        return {{*dotted}, "dotted address"};
    }
    const std::string key = runtime::lower_case(name);
    if (const auto listed = host_list().find(key); listed != host_list().end()) {
        return {listed->second, "host list"};
    }
    if (const auto own = is_own_name(key) ? own_address() : std::nullopt) {
        return {{*own}, "own name"};
    }
    if (const auto answer = ask_dns(name)) {
        host_list()[key] = *answer;
        return {*answer, "DNS"};
    }
    return {{}, "no word from DNS"};
}

std::string describe(const Finding& finding) {
    std::string text = finding.addresses.empty() ? "unknown " : "";
    for (const in_addr address : finding.addresses) {
        text += to_text(address) + ' ';
    }
    return text + '(' + finding.source + ')';
}

}  // namespace

HostList parse_hosts(std::string_view text) {
    HostList hosts;
    while (!text.empty()) {
        std::string_view line = runtime::take_line(text, "#");
        const std::optional<in_addr> address = parse_address(runtime::take_word(line));
        if (!address) {
            continue;
        }
        std::string_view name = runtime::take_word(line);
        for (; !name.empty() && hosts.size() < runtime::max_words;
             name = runtime::take_word(line)) {
            hosts.try_emplace(runtime::lower_case(name), 1, *address);
        }
    }
    return hosts;
}

const HostEntry* gethostbyname(const char* name) {
    static HostEntry entry;
    end_if_key_pressed();
    const Finding finding = look_up(name);
    if (tracing()) {
        trace("lookup", name, describe(finding));
    }
    entry.h_addr_list = finding.addresses;
    return entry.h_addr_list.empty() ? nullptr : &entry;
}

}  // namespace kit
