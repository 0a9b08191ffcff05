// LevelResult: why an interstitial is asked for. The lower-case name is the `view_reason` of the
// interstitial "ad_start" event, the key of its daily maximum in ads_interstitial and the name its
// uses are counted under, beside the AdRewardReason names (the two share no name).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/services/EnumNameTable.h"

namespace game {

enum class LevelResult : int {
    success = 0,
    fail = 1,
    pause = 2,
};

inline constexpr std::array<std::string_view, 3> LevelResultNames = {"success", "fail", "pause"};

constexpr std::string_view EnumName(LevelResult result) { return NameInTable(LevelResultNames, result); }
constexpr std::optional<LevelResult> LevelResultFromName(std::string_view name) {
    return ValueInTable<LevelResult>(LevelResultNames, name);
}

}  // namespace game
