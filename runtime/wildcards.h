#pragma once

#include <string>
#include <vector>

namespace runtime {

// Returns the sorted names of the files that `word` matches by "*", "?" and "[...]". Returns none
// if it has no wildcard, if nothing matches, or if the search is too deep or too vast to finish.
std::vector<std::string> match_files(const char* word);

}  // namespace runtime
