#pragma once

namespace runtime {

// Replaces the command line by one that lasts for the run: the program's path in lower case with
// "/" separators, each "@file" by the words of that file, and each wildcard word by the names that
// it matches. A word that cannot be replaced stays, and no replacement is expanded again.
void expand_arguments(int& argc, char**& argv);

}  // namespace runtime
