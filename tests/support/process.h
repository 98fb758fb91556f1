// Runs a program and watches it. Every call throws if what it waits for does not come.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "runtime/descriptor.h"

struct Command {
    std::string program;
    std::vector<std::string> words;  // from argv[0] on
    std::string directory = ".";
    std::map<std::string, std::string> environment;  // all of it
    std::function<void()> before_exec;               // run in the new process
};

struct Outcome {
    int status;  // or the number of the fatal signal, negated
    std::string out;
    std::string err;

    bool operator==(const Outcome&) const = default;
};

// Writes `outcome` with its control characters made visible.
std::ostream& operator<<(std::ostream& stream, const Outcome& outcome);

// Returns `words` as exec takes them, valid as long as they are.
std::vector<char*> to_argv(std::vector<std::string>& words);

// A process with pipes for its output, in a process group that ends with this object.
class Process {
public:
    explicit Process(const Command& command);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Returns the process number, which is also that of the group.
    pid_t pid() const { return pid_; }

    // Returns the time since just before the start.
    std::chrono::duration<double> age() const;

    // Returns the processor time used so far.
    std::chrono::duration<double> cpu_time() const;

    // Returns the value of `field` in the kernel's account of the process.
    std::string status(const std::string& field) const;

    // Returns once the process sleeps in a wait.
    void await_sleep() const;

    // Sends `signal` to the whole group, as a terminal does, once the process sleeps.
    void press(int signal) const;

    // Stops the process, once it sleeps, for the length of `meanwhile`.
    void suspend_during(const std::function<void()>& meanwhile) const;

    // Waits for the end of the process, and returns all that it wrote.
    Outcome finish();

private:
    void await_state(char state) const;

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    runtime::Descriptor out_;
    runtime::Descriptor err_;
    pid_t pid_ = 0;
    bool finished_ = false;
};
