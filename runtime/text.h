// Taking text apart. Blanks are white space, NUL, and the Ctrl-Z that ends a DOS file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// The most words that are kept of one file. Each takes far more memory than its few bytes.
inline constexpr std::size_t max_words = 2'000'000;

// Returns what stands before the first `separator`, or all, and drops it and that from `text`.
std::string_view take_until(std::string_view& text, char separator);

// Returns the next line up to the first of `comment_marks`, and drops the whole line from `text`.
std::string_view take_line(std::string_view& text, std::string_view comment_marks);

// Returns the next word and drops it from `text`; empty when only blanks are left.
std::string_view take_word(std::string_view& text);

// Returns `text` without the blanks at its ends.
std::string_view trim(std::string_view text);

// Returns `text` with its ASCII letters in lower case.
std::string lower_case(std::string_view text);

// Returns the number that the decimal digits of `text` spell; none for other text or on overflow.
std::optional<int> parse_number(std::string_view text);

// Returns the number after white space and a sign, held to the range of int; 0 without digits.
int atoi(const char* text);

}  // namespace runtime
