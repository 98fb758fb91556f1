#pragma once

#include <optional>
#include <span>

// What the command line asks for.
struct Options {
    bool trace = false;      // -d
    bool set = false;        // -s
    bool print = false;      // -p, or no -s
    bool udp = false;        // -u
    std::span<char*> hosts;  // one or more
};

// Returns the options, and stores -m in max_tries. Returns none, after the usage line, for a wrong
// option and where no host follows.
std::optional<Options> parse_options(int argc, char** argv);
