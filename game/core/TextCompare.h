// The text comparisons that the game's rules call culture-aware (names "Z before A", words found
// "ignoring case"). A phone's culture would make them differ from device to device; here they are
// deterministic: code points are compared after a simple case folding (the capitals of ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic fold to their small letters), and texts that fold
// alike are ordered by their bytes, so the order is a strict weak ordering.
#pragma once

#include <string>
#include <string_view>

namespace game::TextCompare {

char32_t FoldCase(char32_t c);
// The text's code points, folded.
std::u32string Fold(std::string_view utf8);
// Below 0 when a comes first, 0 for equal texts, above 0 when b comes first.
int Compare(std::string_view a, std::string_view b);

}  // namespace game::TextCompare
