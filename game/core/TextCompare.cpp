/*
 * Orders UTF-8 texts by folded code points, then by raw bytes. ASCII pairs are compared in place
 * and other pairs are decoded first; both ways fold through FoldCase, so they agree on the order.
 */
#include "game/core/TextCompare.h"

#include <algorithm>

#include "engine/ui/Utf8.h"

namespace game::TextCompare {

char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;                                // À..Þ, not ×
    if (c >= 0x100 && c <= 0x17F) {                                               // Latin Extended-A pairs
        // Without this exit the parity rule would turn 0x130 into 0x131 and 0x138 into 0x139,
        // which are different letters.
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        // In these two ranges the capital has the odd code: 0x139 folds to 0x13A, while 0x100,
        // outside them, folds to 0x101.
        const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        return oddPairs ? (c % 2 == 1 ? c + 1 : c) : (c % 2 == 0 ? c + 1 : c);
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;                   // Greek capitals
    if (c >= 0x400 && c <= 0x40F) return c + 80;                                  // Ѐ..Џ
    if (c >= 0x410 && c <= 0x42F) return c + 32;                                  // А..Я
    return c;
}

std::u32string Fold(std::string_view utf8) {
    std::u32string folded;
    for (char32_t c : engine::Utf8::Decode(utf8)) folded.push_back(FoldCase(c));
    return folded;
}

namespace {

bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The folded comparison of two ASCII texts, without decoding them (ids and digests are ASCII,
// and groups sort them on every read).
int CompareFoldedAscii(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t x = FoldCase(static_cast<unsigned char>(a[i]));
        const char32_t y = FoldCase(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int Compare(std::string_view a, std::string_view b) {
    const int folded = IsAscii(a) && IsAscii(b) ? CompareFoldedAscii(a, b) : Fold(a).compare(Fold(b));
    if (folded != 0) return folded;
    // "ABC" and "abc" tie when folded; their bytes put "ABC" first, as 0x41 is below 0x61.
    return a.compare(b);
}

}  // namespace game::TextCompare
