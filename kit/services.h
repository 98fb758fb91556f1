#pragma once

#include <netinet/in.h>

#include <string_view>
#include <vector>

namespace kit {

// A service under one of its names.
struct ServiceEntry {
    std::string_view s_name;
    std::string_view s_proto;
    in_port_t s_port;  // in network order
};

// Returns an entry, pointing into `text`, for each name and alias on its lines of the form
// "name port/protocol aliases". Other lines are passed over, and so are the names beyond
// runtime::max_words.
std::vector<ServiceEntry> parse_services(std::string_view text);

// Makes the file `path` the services database. A file that cannot be read has no entries.
void load_services(const char* path);

// Returns the database's first entry for `name` and `protocol`, or null.
const ServiceEntry* getservbyname(const char* name, const char* protocol);

}  // namespace kit
