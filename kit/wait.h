// The one wait under every call of the kit that blocks.
#pragma once

#include <poll.h>

#include <string>

#include "kit/deadline.h"
#include "runtime/descriptor.h"

namespace kit {

// From now on the time that the process spends suspended counts towards the deadline of a wait.
void count_suspended_time();

// Sleeps until `file` is ready for the poll `events`, and returns 0. Fails with ETIMEDOUT at the
// deadline, EINTR on a key (which stays recorded), or EIO. Other signals do not end the wait.
int wait_for(const runtime::Descriptor& file, short events, Deadline deadline);

// Appends all of `file` to `text`, waiting for a slow writer. Returns 0, or the error number of
// the read or the wait.
int read_to_end(const runtime::Descriptor& file, std::string& text, Deadline deadline);

}  // namespace kit
