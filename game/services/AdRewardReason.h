// AdRewardReason: why a rewarded video is asked for. The name is the `view_reason` of the video
// analytics events and the key of that reason's limits in the section ads_video, so the members
// keep their lower-case names.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/services/EnumNameTable.h"

namespace game {

enum class AdRewardReason : int {
    None = 0,
    clear_slot = 1,
    add_game_time = 2,
    add_life = 3,
    challenge_unlock = 4,
    open_box_retry = 5,
    level_add_preprop = 6,
    prop_ad = 7,
    victory_award = 8,
    video_coin = 9,
    lucky_wheel = 10,
    shop_free_coin = 11,
    buy_prop = 12,
};

inline constexpr std::array<std::string_view, 13> AdRewardReasonNames = {
    "None",    "clear_slot",    "add_game_time", "add_life",    "challenge_unlock", "open_box_retry", "level_add_preprop",
    "prop_ad", "victory_award", "video_coin",    "lucky_wheel", "shop_free_coin",   "buy_prop",
};

constexpr std::string_view EnumName(AdRewardReason reason) { return NameInTable(AdRewardReasonNames, reason); }
constexpr std::optional<AdRewardReason> AdRewardReasonFromName(std::string_view name) {
    return ValueInTable<AdRewardReason>(AdRewardReasonNames, name);
}

}  // namespace game
