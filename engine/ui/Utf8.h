// UTF-8 helpers. Text is UTF-8 std::string everywhere; length limits count code points, the
// characters a player sees, never bytes. A malformed byte decodes as U+FFFD and counts as one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::Utf8 {

std::vector<char32_t> Decode(std::string_view text);
std::string Encode(char32_t codepoint);
std::string Encode(const std::vector<char32_t>& codepoints);
// Number of code points.
std::size_t Length(std::string_view text);
// The first `count` code points.
std::string Truncate(std::string_view text, std::size_t count);
// Removes the last code point.
std::string DropLast(std::string_view text);

}  // namespace engine::Utf8
