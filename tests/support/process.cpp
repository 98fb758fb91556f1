/*
 * Starts a program in a clean environment and its own process group, with both output streams on
 * pipes. The constructor returns only once the program has replaced the forked child, so a test
 * can signal or inspect it from then on. `finish` gathers the output and the exit status; a
 * process that was not finished is killed by the destructor.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "runtime/file.h"
#include "tests/support/checks.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int cannot_run = 127;

// Opens a pipe whose reading end never blocks, and returns its writing end.
runtime::Descriptor open_pipe(runtime::Descriptor& reader) {
    // Close-on-exec keeps stray pipe ends out of the program, which gets only the copies made by
    // `dup2`. Only the reader is set not to block, so the program's own writes behave as usual.
    std::array<int, 2> ends{};
    checked(::pipe2(ends.data(), O_CLOEXEC), "pipe2");
    ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    reader = runtime::Descriptor(ends[0]);
    return runtime::Descriptor(ends[1]);
}

// Being noexcept keeps an exception from carrying the new process back into the test.
[[noreturn]] void become(Command command, int out, int err) noexcept {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::dup2(::open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::clearenv();
    for (const auto& [name, value] : command.environment) {
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    if (::chdir(command.directory.c_str()) == 0) {
        // The hook comes after the redirections and the change of directory, so it can replace a
        // stream once more.
        if (command.before_exec) {
            command.before_exec();
        }
        ::execv(command.program.c_str(), to_argv(command.words).data());
    }
    // Reached only if the directory or the program cannot be used. `_Exit` skips the exit handlers
    // and buffers that the child copied from the test runner.
    std::_Exit(cannot_run);
}

std::string visible(const std::string& text) {
    const std::map<char, std::string> escapes = {{'\r', "\\r"}, {'\n', "\\n"}, {'\t', "\\t"}};
    std::string shown;
    for (const char c : text) {
        shown += escapes.contains(c) ? escapes.at(c) : std::string(1, c);
    }
    return '"' + shown + '"';
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const Outcome& outcome) {
    return stream << "status " << outcome.status << ", out " << visible(outcome.out) << ", err "
                  << visible(outcome.err);
}

std::vector<char*> to_argv(std::vector<std::string>& words) {
    // The pointers lead into `words`, which must outlive the result and stay unchanged.
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    return argv;
}

Process::Process(const Command& command) {
    runtime::Descriptor started;
    {
        // The block closes the parent's writing ends. If one stayed open, the readers would never
        // see the end of the stream.
        const runtime::Descriptor out = open_pipe(out_);
        const runtime::Descriptor err = open_pipe(err_);
        // Nothing is ever written to this pipe. A successful exec closes the child's end, and so
        // does an early exit, and either wakes the wait below.
        const runtime::Descriptor closed_by_exec = open_pipe(started);
        pid_ = checked(::fork(), "fork");
        if (pid_ == 0) {
            become(command, out.get(), err.get());
        }
    }
    await_input(started.get(), "the program to start");
}

Process::~Process() {
    // After `finish` the process has been reaped and its number may belong to another, so it must
    // not be signalled.
    if (!finished_) {
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

std::chrono::duration<double> Process::age() const {
    return Clock::now() - start_;
}

std::chrono::duration<double> Process::cpu_time() const {
    clockid_t clock{};
    timespec used{};
    // This call returns a positive error number, and the minus sign makes it negative for
    // `checked`.
    checked(-::clock_getcpuclockid(pid_, &clock), "clock_getcpuclockid");
    checked(::clock_gettime(clock, &used), "clock_gettime");
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

std::string Process::status(const std::string& field) const {
    const std::string path = "/proc/" + std::to_string(pid_) + "/status";
    const std::string text = runtime::read_file(path.c_str());
    // The line break before the name keeps it from matching inside another field. From "State:\tS
    // (sleeping)" this takes "S (sleeping)". The field must exist and cannot be the first in the
    // file.
    const std::size_t start = text.find('\t', text.find('\n' + field + ':')) + 1;
    return text.substr(start, text.find('\n', start) - start);
}

void Process::await_state(char state) const {
    const auto deadline = Clock::now() + patience;
    while (!status("State").starts_with(state)) {
        if (Clock::now() > deadline) {
            throw std::runtime_error(std::string("waited in vain for the state ") + state);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void Process::await_sleep() const {
    await_state('S');
}

void Process::press(int signal) const {
    // A sleeping program has got as far as waiting for something. The signal then goes to the
    // whole group, as a key pressed at a terminal would send it.
    await_sleep();
    checked(::kill(-pid_, signal), "kill");
}

void Process::suspend_during(const std::function<void()>& meanwhile) const {
    press(SIGSTOP);
    // The stop takes effect some time after `kill` returns, so `meanwhile` has to wait for it.
    await_state('T');
    meanwhile();
    checked(::kill(-pid_, SIGCONT), "kill");
}

Outcome Process::finish() {
    Outcome outcome{};
    const auto deadline = Clock::now() + patience;
    // Both streams are drained in turn. If one were read to its end first, a program that filled
    // the other pipe would block forever.
    for (;;) {
        // poll passes over the negative descriptor of a stream that has ended.
        const int out = runtime::read_rest(out_, outcome.out) == EAGAIN ? out_.get() : -1;
        const int err = runtime::read_rest(err_, outcome.err) == EAGAIN ? err_.get() : -1;
        if (out < 0 && err < 0) {
            break;
        }
        std::array<pollfd, 2> streams = {{{out, POLLIN, 0}, {err, POLLIN, 0}}};
        ::poll(streams.data(), streams.size(), static_cast<int>(patience.count()));
        if (Clock::now() > deadline) {
            throw std::runtime_error("waited in vain for the end, after " + visible(outcome.err));
        }
    }
    int status = 0;
    checked(::waitpid(pid_, &status, 0), "waitpid");
    finished_ = true;
    // A normal exit gives its status, and a death by signal the negative signal number: SIGKILL
    // becomes -9.
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return outcome;
}
