#include "kit/errors.h"

#include <cerrno>
#include <cstring>

#include "runtime/output.h"

namespace kit {

std::string error_text(int error) {
    const char* const name = error > 0 ? ::strerrorname_np(error) : nullptr;
    if (name == nullptr) {
        return "Unknown error: " + std::to_string(error);
    }
    // The one text in which the kit and the C library differ.
    const std::string text =
        error == EISCONN ? "Socket is already connected" : ::strerrordesc_np(error);
    return text + " (" + name + ")";
}

void perror(const char* prefix) {
    const std::string text = error_text(errno);
    runtime::fprintf(stderr, "%s%s%s\n", prefix, *prefix != '\0' ? ": " : "", text.c_str());
}

}  // namespace kit
