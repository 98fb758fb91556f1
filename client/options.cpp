#include "client/options.h"

#include "client/udp_query.h"
#include "runtime/getopt.h"
#include "runtime/output.h"
#include "runtime/text.h"

namespace {

std::nullopt_t usage() {
    runtime::fwrite("Usage: tempik [-d] [-s] [-p] [-u] [-m max-try] <host> ...\n", stderr);
    return std::nullopt;
}

}  // namespace

std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int letter = 0; (letter = runtime::getopt(argc, argv, "?dspum:")) != -1;) {
        switch (letter) {
            case 'd':
                options.trace = true;
                break;
            case 'm':
                max_tries = runtime::atoi(runtime::optarg);
                break;
            case 'p':
                options.print = true;
                break;
            case 's':
                options.set = true;
                break;
            case 'u':
                options.udp = true;
                break;
            default:
                return usage();
        }
    }
    if (runtime::optind >= argc) {
        return usage();
    }
    if (!options.set) {
        options.print = true;
    }
    options.hosts = {argv + runtime::optind, argv + argc};
    return options;
}
