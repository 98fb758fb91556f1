#include "kit/services.h"

#include <algorithm>
#include <string>

#include "kit/address.h"
#include "kit/trace.h"
#include "runtime/file.h"
#include "runtime/text.h"

namespace kit {
namespace {

std::string file_text;
std::vector<ServiceEntry> entries;

const ServiceEntry* find_service(std::string_view name, std::string_view protocol) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ServiceEntry& entry) {
        return entry.s_name == name && entry.s_proto == protocol;
    });
    return found != entries.end() ? &*found : nullptr;
}

}  // namespace

std::vector<ServiceEntry> parse_services(std::string_view text) {
    std::vector<ServiceEntry> services;
    while (!text.empty()) {
        std::string_view line = runtime::take_line(text, "#");
        std::string_view name = runtime::take_word(line);
        std::string_view protocol = runtime::take_word(line);
        const std::optional<in_port_t> port = parse_port(runtime::take_until(protocol, '/'));
        if (!port || protocol.empty()) {
            continue;
        }
        for (; !name.empty() && services.size() < runtime::max_words;
             name = runtime::take_word(line)) {
            services.push_back({name, protocol, *port});
        }
    }
    return services;
}

void load_services(const char* path) {
    file_text = runtime::read_file(path);
    entries = parse_services(file_text);
}

const ServiceEntry* getservbyname(const char* name, const char* protocol) {
    const ServiceEntry* const entry = find_service(name, protocol);
    trace("lookup", std::string(name) + '/' + protocol,
          entry != nullptr ? "port " + std::to_string(ntohs(entry->s_port)) : "unknown");
    return entry;
}

}  // namespace kit
