#include "kit/break_keys.h"

#include <atomic>
#include <cstdlib>

#include "kit/trace.h"
#include "runtime/output.h"

namespace kit {
namespace {

constexpr int break_status = 255;

// The signal of the key that waits to be acted on, or 0.
std::atomic<int> pressed = 0;
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler writes it");

void record(int key) {
    pressed = key;
}

// Returns how `key` was handled until now.
struct sigaction start_recording(int key) {
    struct sigaction recording {};
    recording.sa_handler = record;
    recording.sa_flags = SA_RESTART;  // A key must not cut a line of output short.
    struct sigaction earlier {};
    ::sigaction(key, &recording, &earlier);
    return earlier;
}

bool is_programs_own(const struct sigaction& action) {
    return action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN &&
           action.sa_handler != record;
}

void announce_end(const char* message) {
    // The end is announced once, however often the key is pressed.
    std::signal(SIGINT, SIG_IGN);
    take_key();
    trace("break", message);
    runtime::printf("\n%s\n", message);
    runtime::flush_output();
}

}  // namespace

void catch_break_key() {
    const struct sigaction earlier = start_recording(SIGINT);
    if (is_programs_own(earlier)) {
        ::sigaction(SIGINT, &earlier, nullptr);
    }
    const sigset_t keys = key_signals();
    ::sigprocmask(SIG_UNBLOCK, &keys, nullptr);
}

sigset_t key_signals() {
    sigset_t keys;
    ::sigemptyset(&keys);
    ::sigaddset(&keys, SIGINT);
    ::sigaddset(&keys, SIGQUIT);
    return keys;
}

bool key_pressed() {
    return pressed != 0;
}

bool take_key() {
    return pressed.exchange(0) != 0;
}

void end_if_key_pressed() {
    if (key_pressed()) {
        announce_end("Terminating.");
        std::exit(break_status);
    }
}

void end_at_once_if_key_pressed() {
    if (key_pressed()) {
        announce_end("Terminating.");
        std::_Exit(break_status);
    }
}

KeyWatch::KeyWatch() {
    end_if_key_pressed();
    earlier_break_ = start_recording(SIGINT);
    earlier_quit_ = start_recording(SIGQUIT);
}

KeyWatch::~KeyWatch() {
    ::sigaction(SIGINT, &earlier_break_, nullptr);
    ::sigaction(SIGQUIT, &earlier_quit_, nullptr);
    const int key = pressed.exchange(0);
    if (key == 0) {
        return;
    }
    if (is_programs_own(key == SIGINT ? earlier_break_ : earlier_quit_)) {
        std::raise(key);
        return;
    }
    announce_end(key == SIGINT ? "Terminating on SIGINT" : "Terminating on SIGQUIT");
    std::exit(break_status);
}

}  // namespace kit
