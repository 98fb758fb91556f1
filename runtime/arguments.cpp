#include "runtime/arguments.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/file.h"
#include "runtime/text.h"
#include "runtime/wildcards.h"

namespace runtime {
namespace {

std::vector<std::string> words;
std::vector<char*> word_pointers;

std::string program_path(const char* given) {
    std::string path = lower_case(given);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::optional<std::string> read_argument_file(const char* path) {
    const Descriptor file = open_to_read(path);
    struct stat status {};
    if (!file.is_open() || ::fstat(file.get(), &status) != 0) {
        return std::nullopt;
    }
    // A pipe's writer is worth waiting for, as in "list-hosts | tempik @/dev/stdin".
    if (S_ISFIFO(status.st_mode)) {
        ::fcntl(file.get(), F_SETFL, 0);
    }
    std::string text;
    if (read_rest(file, text) != 0) {
        return std::nullopt;
    }
    return text;
}

bool add_words_of_file(const char* path) {
    const std::optional<std::string> text = read_argument_file(path);
    if (!text) {
        return false;
    }
    std::vector<std::string_view> found;
    std::string_view rest = *text;
    for (auto word = take_word(rest); !word.empty(); word = take_word(rest)) {
        if (found.size() == max_words) {
            return false;
        }
        found.push_back(word);
    }
    words.insert(words.end(), found.begin(), found.end());
    return true;
}

bool add_matching_files(const char* word) {
    const std::vector<std::string> names = match_files(word);
    words.insert(words.end(), names.begin(), names.end());
    return !names.empty();
}

}  // namespace

void expand_arguments(int& argc, char**& argv) {
    words.push_back(program_path(argc > 0 ? argv[0] : ""));
    for (int i = 1; i < argc; ++i) {
        const char* const word = argv[i];
        const bool replaced =
            word[0] == '@' ? add_words_of_file(word + 1) : add_matching_files(word);
        if (!replaced) {
            words.emplace_back(word);
        }
    }

    for (std::string& word : words) {
        word_pointers.push_back(word.data());
    }
    word_pointers.push_back(nullptr);
    argc = static_cast<int>(words.size());
    argv = word_pointers.data();
}

}  // namespace runtime
