// tempik asks hosts for the time, prints their answers, and can set the clock from them.

#include <cerrno>
#include <cstdlib>

#include "client/options.h"
#include "client/set_clock.h"
#include "client/tcp_query.h"
#include "client/udp_query.h"
#include "kit/break_keys.h"
#include "kit/errors.h"
#include "kit/start_up.h"
#include "runtime/output.h"
#include "runtime/start_up.h"

namespace {

constexpr int tcp_record_size = 4470;
constexpr int udp_record_size = 1740;

// Returns the exit status. A host that gives no answer does not change it.
int ask_hosts(const Options& options) {
    const auto query_time = options.udp ? query_time_udp : query_time_tcp;
    for (const char* const host : options.hosts) {
        const TimeValue time = query_time(host);
        if (time == no_time) {
            continue;
        }
        if (options.print) {
            runtime::printf("[%s]\t%s", host, runtime::ctime(&time));
        }
        if (options.set) {
            runtime::flush_output();    // The line comes first, also in a pipe.
            kit::end_if_key_pressed();  // That may have taken long enough for a change of mind.
            if (set_clock(&time) < 0) {
                kit::perror("tempik");
                return EXIT_FAILURE;
            }
        }
        if (runtime::output_error() != 0) {
            break;
        }
    }
    return EXIT_SUCCESS;
}

// Returns whether all output has been written, and says why if not.
bool deliver_output() {
    runtime::flush_output();
    if (runtime::output_error() == 0) {
        return true;
    }
    errno = runtime::output_error();
    kit::perror("tempik");
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    runtime::start_up(argc, argv);
    const std::optional<Options> options = parse_options(argc, argv);
    if (!options) {
        return EXIT_FAILURE;
    }
    if (options->trace) {
        kit::dbug_init();
    }
    kit::sock_init(tcp_record_size, udp_record_size);
    const int status = ask_hosts(*options);
    return deliver_output() ? status : EXIT_FAILURE;
}
