#pragma once

namespace runtime {

// Prepares the process and expands its command line; main calls it first. Afterwards the quit key
// is ignored, and output that cannot be written is an error and not a signal. Never fails.
void start_up(int& argc, char**& argv);

}  // namespace runtime
