// Measures tempik against the bare program. scripts/bench runs it, with a time server on PORT.
// Usage: measure TEMPIK BARE PORT

#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "runtime/file.h"
#include "tests/support/checks.h"
#include "tests/support/loopback.h"
#include "tests/support/process.h"

namespace {

using Words = std::vector<std::string>;
using Milliseconds = std::chrono::duration<double, std::milli>;

constexpr std::size_t many_hosts = 1000;

Words with_hosts(Words words, std::size_t hosts) {
    words.insert(words.end(), hosts, "127.0.0.1");
    return words;
}

// Returns the milliseconds that the whole process takes. Throws unless every host answered.
// Process is not used here: its fork would add the same to both sides and flatter the ratio.
double time_run(const Words& program, std::size_t hosts) {
    Words words = with_hosts(program, hosts);
    const std::vector<char*> argv = to_argv(words);
    const runtime::Descriptor output(checked(::memfd_create("output", 0), "memfd_create"));
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, output.get(), STDOUT_FILENO);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        ::waitpid(pid, nullptr, 0);
    }
    const Milliseconds taken = std::chrono::steady_clock::now() - start;

    ::posix_spawn_file_actions_destroy(&actions);
    std::string lines;
    ::lseek(output.get(), 0, SEEK_SET);
    runtime::read_rest(output, lines);
    if (std::count(lines.begin(), lines.end(), '\n') != static_cast<std::ptrdiff_t>(hosts)) {
        throw std::runtime_error(program[0] + " did not print every answer");
    }
    return taken.count();
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void compare(const Words& tempik, const Words& bare, std::size_t hosts, int rounds) {
    std::vector<double> tempik_times;
    std::vector<double> bare_times;
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        tempik_times.push_back(time_run(tempik, hosts));
        bare_times.push_back(time_run(bare, hosts));
        ratios.push_back(tempik_times.back() / bare_times.back());
    }
    std::printf("%4zu x TCP: %.2f times the bare program (%.3f ms to %.3f ms, medians of %d)\n",
                hosts, median(ratios), median(tempik_times), median(bare_times), rounds);
}

// Looks into the process while it waits for a silent host that follows many others.
void inspect(const std::string& tempik, int port) {
    const TcpServer silent("127.0.0.2", port);
    Command command;
    command.program = tempik;
    command.words = with_hosts({tempik}, many_hosts);
    command.words.emplace_back("127.0.0.2");
    const char* const config = std::getenv("TEMPIK_CFG");
    command.environment["TEMPIK_CFG"] = config != nullptr ? config : "";
    const Process process(command);
    const Connection connection = silent.accept();
    process.await_sleep();

    const double kibibytes = std::stod(process.status("VmHWM"));
    std::printf("peak resident memory, %zu hosts: %.2f MiB\n", many_hosts, kibibytes / 1024);
    const auto before = process.cpu_time();
    std::this_thread::sleep_for(std::chrono::seconds(2));
    std::printf("processor time in a wait of 2 s: %.3f ms\n",
                Milliseconds(process.cpu_time() - before).count());
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const Words arguments(argv + 1, argv + argc);
        const std::string& tempik = arguments.at(0);
        const std::string& port = arguments.at(2);
        const Words bare = {arguments.at(1), port};
        compare({tempik}, bare, 1, 1001);
        compare({tempik}, bare, many_hosts, 31);
        inspect(tempik, std::stoi(port));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "measure: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
