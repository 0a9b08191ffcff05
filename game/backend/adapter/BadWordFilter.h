// BadWordFilter: tests text a player typed (the player's name, team names and descriptions, team
// chat) against the forbidden words shipped with the game, the text asset "BlackListSym": words
// separated by line feeds or commas (a carriage return before a line feed belongs to the break).
// The list is loaded on the first check and kept for the run; without the asset every text passes.
//
// A listed word is found when its letters occur in the text in order, case-blind (TextCompare's
// folding), with at most `maxGap` other characters between two consecutive letters, from any start
// in the text. The characters between two letters are neither letters nor white space (the dots
// of "f.u.c.k"), so a found word never joins two words of the text nor hides in an ordinary one by
// skipping its letters. Every caller of the game passes maxGap 1,
// stopAtFirst true, trim false and the mask "*", and refuses the text when the answer is true.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"

namespace game {

class BadWordFilter : public Singleton<BadWordFilter> {
public:
    static constexpr std::string_view AssetAddress = "BlackListSym";

    // True when the text holds a listed word. `result` is the (trimmed) text; without
    // stopAtFirst every word found in it is replaced by copies of `mask`, one per character.
    // A mask holding a letter of a listed word would be found again and again: such a mask is
    // refused (logged), and the text is only judged, not masked.
    static bool FilterBadWords(std::string_view text, std::string& result, int maxGap, bool stopAtFirst, bool trim,
                               std::string_view mask);

    // The words of a list's text, in file order, empty pieces dropped.
    static std::vector<std::string> SplitWords(std::string_view text);

    // Uses this list text instead of the shipped asset (none: no list), as if it had been loaded.
    void UseList(std::optional<std::string_view> text);

private:
    void EnsureLoaded();

    struct Word {
        std::u32string Raw;
        std::u32string Folded;
    };

    bool loaded_ = false;
    // Absent when the list is missing.
    std::optional<std::vector<Word>> words_;
};

}  // namespace game
