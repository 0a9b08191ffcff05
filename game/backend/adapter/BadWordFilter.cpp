#include "game/backend/adapter/BadWordFilter.h"

#include <algorithm>

#include "engine/ui/Utf8.h"
#include "game/core/GameLog.h"
#include "game/core/TextCompare.h"
#include "game/level/ContentAsset.h"

namespace game {

namespace {

bool IsWhiteSpace(char32_t c) { return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x85 || c == 0xA0 || c == 0x3000; }

std::u32string Trimmed(std::u32string text) {
    auto first = std::find_if_not(text.begin(), text.end(), IsWhiteSpace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), IsWhiteSpace).base();
    return first < last ? std::u32string(first, last) : std::u32string();
}

std::u32string Decode(std::string_view utf8) {
    std::vector<char32_t> points = engine::Utf8::Decode(utf8);
    return std::u32string(points.begin(), points.end());
}

std::u32string FoldAll(const std::u32string& text) {
    std::u32string folded = text;
    for (char32_t& c : folded) c = TextCompare::FoldCase(c);
    return folded;
}

// Every occurrence of `mask` taken out of `word` (exact comparison).
std::u32string WithoutMask(std::u32string word, const std::u32string& mask) {
    if (mask.empty()) return word;
    for (size_t at = word.find(mask); at != std::u32string::npos; at = word.find(mask, at)) word.erase(at, mask.size());
    return word;
}

// The span [first, last] of `text` where the word's letters stand, each at its first occurrence
// after the previous one and at most maxGap characters after it; false when the word is not there.
bool FindWord(const std::u32string& folded, const std::u32string& word, int maxGap, size_t& first, size_t& last) {
    long long begin = -1;
    long long end = -1;
    for (size_t k = 0; k < word.size(); ++k) {
        const size_t from = static_cast<size_t>(end + 1);
        if (from >= folded.size()) return false;
        const size_t p = folded.find(word[k], from);
        if (p == std::u32string::npos) return false;
        if (k > 0 && static_cast<long long>(p) - end > maxGap + 1) return false;
        if (begin < 0) begin = static_cast<long long>(p);
        end = static_cast<long long>(p);
    }
    first = static_cast<size_t>(begin);
    last = static_cast<size_t>(end);
    return true;
}

}  // namespace

std::vector<std::string> BadWordFilter::SplitWords(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find_first_of("\n,", start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view entry = text.substr(start, end - start);
        if (end < text.size() && text[end] == '\n' && !entry.empty() && entry.back() == '\r') entry.remove_suffix(1);
        if (!entry.empty()) words.emplace_back(entry);
        start = end + 1;
    }
    return words;
}

void BadWordFilter::UseList(std::optional<std::string_view> text) {
    loaded_ = true;
    words_.reset();
    if (!text) return;
    std::vector<Word> words;
    for (const std::string& word : SplitWords(*text)) {
        std::u32string raw = Decode(word);
        std::u32string folded = FoldAll(raw);
        words.push_back({std::move(raw), std::move(folded)});
    }
    words_ = std::move(words);
}

void BadWordFilter::EnsureLoaded() {
    if (loaded_) return;
    std::optional<std::string> text = LoadContentAsset(AssetAddress);
    UseList(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

bool BadWordFilter::FilterBadWords(std::string_view text, std::string& result, int maxGap, bool stopAtFirst, bool trim,
                                   std::string_view mask) {
    BadWordFilter& filter = GetInstance();
    filter.EnsureLoaded();
    std::u32string current = Decode(text);
    if (trim) current = Trimmed(std::move(current));
    result = trim ? engine::Utf8::Encode(std::vector<char32_t>(current.begin(), current.end())) : std::string(text);
    if (!filter.words_) return false;

    const std::u32string maskPoints = Decode(mask);
    // The word as this mask leaves it (usually the word itself): a word of mask characters alone
    // is empty and never matches.
    auto effective = [&](const Word& word, std::u32string& stripped) -> const std::u32string& {
        if (maskPoints.empty() || word.Raw.find(maskPoints) == std::u32string::npos) return word.Folded;
        stripped = FoldAll(WithoutMask(word.Raw, maskPoints));
        return stripped;
    };
    if (!stopAtFirst) {
        const std::u32string foldedMask = FoldAll(maskPoints);
        std::u32string stripped;
        const bool maskHasLetter = std::any_of(filter.words_->begin(), filter.words_->end(), [&](const Word& word) {
            const std::u32string& letters = effective(word, stripped);
            return std::any_of(letters.begin(), letters.end(),
                               [&](char32_t c) { return foldedMask.find(c) != std::u32string::npos; });
        });
        if (maskHasLetter) {
            GameLog::LogErrorFormat(
                "BadWordFilter: the mask \"{0}\" holds a letter of a listed word; the text is not masked", mask);
            stopAtFirst = true;
        }
    }

    std::u32string folded = FoldAll(current);
    bool found = false;
    std::u32string stripped;
    for (const Word& entry : *filter.words_) {
        const std::u32string& word = effective(entry, stripped);
        if (word.empty()) continue;
        size_t first = 0;
        size_t last = 0;
        while (FindWord(folded, word, maxGap, first, last)) {
            if (stopAtFirst) return true;
            std::u32string masked;
            for (size_t i = first; i <= last; ++i) masked += maskPoints;
            current.replace(first, last - first + 1, masked);
            folded.replace(first, last - first + 1, FoldAll(masked));
            found = true;
        }
    }
    result = engine::Utf8::Encode(std::vector<char32_t>(current.begin(), current.end()));
    return found;
}

}  // namespace game
