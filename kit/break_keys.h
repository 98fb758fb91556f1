// The break key (SIGINT) and the quit key (SIGQUIT). The handler only records a key; the kit acts
// on it in its next wait or call, or at exit. A key that ends the program gives status 255.
#pragma once

#include <csignal>

namespace kit {

// From now on records the break key, unless the program has a handler of its own for it.
void catch_break_key();

// Returns the signals of the two keys.
sigset_t key_signals();

// Returns whether a key has been recorded and not yet acted on.
bool key_pressed();

// Returns whether a key had been recorded, and forgets it.
bool take_key();

// Ends the program with "Terminating." if a key has been recorded; else returns.
void end_if_key_pressed();

// The same for an exit function, which may not call exit again.
void end_at_once_if_key_pressed();

// Watches both keys for the length of one socket call.
class KeyWatch {
public:
    // Acts first on a key from before the call, as end_if_key_pressed does.
    KeyWatch();
    // If a key came meanwhile, runs the program's own handler for it, or where there is none ends
    // the program with "Terminating on SIGINT" or "Terminating on SIGQUIT".
    ~KeyWatch();
    KeyWatch(const KeyWatch&) = delete;
    KeyWatch& operator=(const KeyWatch&) = delete;

private:
    struct sigaction earlier_break_ {};
    struct sigaction earlier_quit_ {};
};

}  // namespace kit
