// RandomNameBank: the bank of player names shipped as the binary asset "random_name_bin" (a signed
// 32-bit count, then that many ByteBuffer strings), loaded when the bank is first asked for. The
// names keep their file order. A missing asset is logged and leaves the bank empty; a count beyond
// the strings present gives empty names for the missing ones.
//
// The asset is built from the plain source content/names/random_names.txt by BuildBankFile, which
// the content tool calls: UTF-8, one name a line; surrounding spaces are trimmed, empty lines and
// lines starting with '#' are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Singleton.h"

namespace game {

class RandomNameBank : public Singleton<RandomNameBank> {
public:
    static constexpr std::string_view AssetAddress = "random_name_bin";

    RandomNameBank();

    // A name chosen uniformly; the empty text while the bank is empty.
    std::string GetRandomName() const;
    // The name at seed mod count; the empty text while the bank is empty.
    std::string GetNameBySeed(uint64_t seed) const;
    const std::vector<std::string>& Names() const { return names_; }

    // The bank's names from the asset's bytes.
    static std::vector<std::string> Decode(std::string bytes);

    struct BuildResult {
        std::string Bytes;
        std::vector<std::string> Errors;  // "line N: problem"
        bool Ok() const { return Errors.empty(); }
    };
    // The asset's bytes from the source text; nothing is produced when a line is not a valid name
    // (not UTF-8, or longer than a string can hold) or when no name is left.
    static BuildResult BuildBankFile(std::string_view sourceText);

private:
    std::vector<std::string> names_;
};

}  // namespace game
