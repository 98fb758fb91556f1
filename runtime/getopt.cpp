#include "runtime/getopt.h"

#include <cstring>
#include <utility>

#include "runtime/output.h"

namespace runtime {

int optind = 1;
const char* optarg = nullptr;

namespace {

// The letters still unread in the word before optind.
const char* unread = "";

// Moves on to the next word. Returns false where the options end.
bool begin_word(int argc, char* const* argv) {
    if (optind >= argc || argv[optind][0] != '-' || argv[optind][1] == '\0') {
        return false;
    }
    const char* const word = argv[optind++];
    if (word[1] == '-') {
        return false;
    }
    unread = word + 1;
    return true;
}

int complain(const char* program, const char* problem, char letter) {
    const char* const slash = std::strrchr(program, '/');
    runtime::fprintf(stderr, "%s: %s -- %c\n", slash != nullptr ? slash + 1 : program, problem,
                     letter);
    return '?';
}

}  // namespace

int getopt(int argc, char* const* argv, const char* letters) {
    if (*unread == '\0' && !begin_word(argc, argv)) {
        return -1;
    }
    const char letter = *unread++;
    const char* const known = std::strchr(letters, letter);
    if (known == nullptr || letter == ':') {
        return complain(argv[0], "illegal option", letter);
    }
    if (known[1] != ':') {
        return letter;
    }
    if (*unread != '\0') {
        optarg = std::exchange(unread, "");
    } else if (optind < argc) {
        optarg = argv[optind++];
    } else {
        return complain(argv[0], "option requires an argument", letter);
    }
    return letter;
}

}  // namespace runtime
