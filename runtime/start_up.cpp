#include "runtime/start_up.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

#include "runtime/arguments.h"

namespace runtime {
namespace {

// A socket or the trace must not take the number of a closed stream and receive its text.
// The stand-in is read-only, so that writing to the stream still fails.
void reserve_standard_streams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) < 0) {
            ::open("/dev/null", O_RDONLY);
        }
    }
}

}  // namespace

void start_up(int& argc, char**& argv) {
    for (const int ignored : {SIGQUIT, SIGPIPE, SIGXFSZ}) {
        std::signal(ignored, SIG_IGN);
    }
    reserve_standard_streams();
    expand_arguments(argc, argv);
}

}  // namespace runtime
