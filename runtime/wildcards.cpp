#include "runtime/wildcards.h"

#include <dirent.h>
#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

namespace runtime {
namespace {

// glob recurses for each "/", with a copy of the word on the stack each time.
constexpr int max_depth = 64;

bool fits_the_stack(std::string_view word) {
    return word.size() < PATH_MAX && std::count(word.begin(), word.end(), '/') <= max_depth;
}

// A word such as ".*/.*/.*/.*" doubles the search with each part, so the search has a budget.
constexpr long max_steps = 200'000;
long steps_left = 0;

bool take_step() {
    return --steps_left >= 0;
}

// Returns a search whose every look at the file system is paid from a fresh budget.
glob_t budgeted_search() {
    steps_left = max_steps;
    glob_t search{};
    search.gl_opendir = [](const char* path) -> void* {
        return take_step() ? ::opendir(path) : nullptr;
    };
    search.gl_readdir = [](void* directory) {
        return take_step() ? ::readdir(static_cast<DIR*>(directory)) : nullptr;
    };
    search.gl_closedir = [](void* directory) { ::closedir(static_cast<DIR*>(directory)); };
    search.gl_stat = [](const char* path, struct stat* status) {
        return take_step() ? ::stat(path, status) : -1;
    };
    search.gl_lstat = [](const char* path, struct stat* status) {
        return take_step() ? ::lstat(path, status) : -1;
    };
    return search;
}

}  // namespace

std::vector<std::string> match_files(const char* word) {
    if (std::strpbrk(word, "*?[") == nullptr || !fits_the_stack(word)) {
        return {};
    }
    std::vector<std::string> names;
    glob_t search = budgeted_search();
    if (::glob(word, GLOB_ALTDIRFUNC | GLOB_NOESCAPE, nullptr, &search) == 0 && steps_left >= 0) {
        names.assign(search.gl_pathv, search.gl_pathv + search.gl_pathc);
    }
    ::globfree(&search);
    return names;
}

}  // namespace runtime
