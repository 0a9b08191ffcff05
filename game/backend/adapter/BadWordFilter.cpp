#include "game/backend/adapter/BadWordFilter.h"

#include <algorithm>

#include "engine/ui/Utf8.h"
#include "game/core/GameLog.h"
#include "game/core/ScriptLetters.h"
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

// A character that may stand between two letters of a found word: neither a letter of any
// script (a gap of letters would find words inside ordinary ones, "popcorn" holding "p_orn") nor
// white space (a gap over a space would join words, "top or not" holding "porn").
bool MayStandBetween(char32_t c) { return !IsScriptLetter(c) && !IsWhiteSpace(c); }

// The word's letters from `at` on, the first of them at `at` itself, each next one at most maxGap
// characters (all of which may stand between letters) after the previous one; `last` is where
// the word's last letter stands. Every placement is tried.
bool MatchFrom(const std::u32string& folded, const std::u32string& word, size_t letter, size_t at, int maxGap,
               size_t& last) {
    if (folded[at] != word[letter]) return false;
    if (letter + 1 == word.size()) {
        last = at;
        return true;
    }
    for (size_t next = at + 1; next < folded.size() && next <= at + 1 + static_cast<size_t>(std::max(maxGap, 0)); ++next) {
        if (MatchFrom(folded, word, letter + 1, next, maxGap, last)) return true;
        if (!MayStandBetween(folded[next])) break;
    }
    return false;
}

// The first span [first, last] of `text`, by its start, that holds the word; false when none does.
bool FindWord(const std::u32string& folded, const std::u32string& word, int maxGap, size_t& first, size_t& last) {
    for (size_t at = 0; at < folded.size(); ++at)
        if (MatchFrom(folded, word, 0, at, maxGap, last)) {
            first = at;
            return true;
        }
    return false;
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
