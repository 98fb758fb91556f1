#include "runtime/text.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

namespace runtime {
namespace {

constexpr char dos_end_of_file = '\x1a';
constexpr int decimal = 10;

bool is_blank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0' || c == dos_end_of_file;
}

}  // namespace

std::string_view take_until(std::string_view& text, char separator) {
    const std::string_view head = text.substr(0, text.find(separator));
    text.remove_prefix(std::min(head.size() + 1, text.size()));
    return head;
}

std::string_view take_line(std::string_view& text, std::string_view comment_marks) {
    std::string_view line = take_until(text, '\n');
    for (const char mark : comment_marks) {
        line = line.substr(0, line.find(mark));
    }
    return line;
}

std::string_view take_word(std::string_view& text) {
    const auto* const begin = std::find_if_not(text.begin(), text.end(), is_blank);
    const auto* const end = std::find_if(begin, text.end(), is_blank);
    text = {end, text.end()};
    return {begin, end};
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string lower_case(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

std::optional<int> parse_number(std::string_view text) {
    int number = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || stop != end || text.starts_with('-')) {
        return std::nullopt;
    }
    return number;
}

int atoi(const char* text) {
    const long number = std::strtol(text, nullptr, decimal);
    return static_cast<int>(std::clamp<long>(number, INT_MIN, INT_MAX));
}

}  // namespace runtime
