// Preloaded, this gives the program handlers of its own, which write their signal's name.

#include <unistd.h>

#include <csignal>
#include <string_view>

namespace {

void announce(int signal) {
    const std::string_view name = signal == SIGINT ? "<SIGINT>" : "<SIGALRM>";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, name.data(), name.size());
}

[[gnu::constructor]] void install() {
    std::signal(SIGINT, announce);
    std::signal(SIGALRM, announce);
}

}  // namespace
