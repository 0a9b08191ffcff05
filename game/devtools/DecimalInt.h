// The number fields of the developer windows read decimal ints: blanks around the number and a
// leading "+" are allowed, anything else reads as none.
#pragma once

#include <charconv>
#include <optional>
#include <string>

namespace game {

inline std::optional<int> ParseDecimalInt(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;
    int value = 0;
    const auto [at, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace game
