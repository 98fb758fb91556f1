// Reading whole files, whatever a path turns out to name.
#pragma once

#include <string>

#include "runtime/descriptor.h"

namespace runtime {

// Returns `path` opened so that neither this call nor a read waits; empty, with errno, on failure.
Descriptor open_to_read(const char* path);

// Appends what is left of `file` to `text`. Returns 0 at its end, else an error number: EAGAIN if
// more may come later, EFBIG once `text` has outgrown 64 MiB, ENXIO for a named pipe that has had
// no writer, or that of the read.
int read_rest(const Descriptor& file, std::string& text);

// Returns the contents of `path` without waiting; nothing if it cannot be read to its end.
std::string read_file(const char* path);

}  // namespace runtime
