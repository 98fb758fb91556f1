#pragma once

namespace runtime {

// The index of the next word to read; after the options, that of the first other word.
extern int optind;

// The value of the option that getopt has just returned, if it takes one.
extern const char* optarg;

// Returns the next option letter, or -1 at the first word that is no option, at a lone "-", and
// past a word that begins with "--". In `letters`, ':' follows each letter that takes a value.
// Returns '?', after a message on standard error, for any other letter and for a missing value.
int getopt(int argc, char* const* argv, const char* letters);

}  // namespace runtime
