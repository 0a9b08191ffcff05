// AdPlacement: the screen or offer from which a purchase was started. The purchase flow reports
// the name to analytics and picks the attribution purchase events by it; the number is stored.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/services/EnumNameTable.h"

namespace game {

enum class AdPlacement : int {
    UnKnown = 0,
    AddLife = 1,
    Main = 2,
    PreProp = 3,
    GameProp = 4,
    ReviveSlot = 5,
    RevieveTime = 6,
    Endless = 7,
    BottomBanner = 8,
    BottomBannerSlotFull = 9,
    BottomBannerTimeUp = 10,
    RemoveAdsUI = 11,
    LevelGift = 12,
    BuyPass = 13,
    WeekendGift = 14,
    PickOneGift = 15,
};

inline constexpr std::array<std::string_view, 16> AdPlacementNames = {
    "UnKnown",      "AddLife",      "Main",         "PreProp",           "GameProp",   "ReviveSlot",
    "RevieveTime",  "Endless",      "BottomBanner", "BottomBannerSlotFull", "BottomBannerTimeUp",
    "RemoveAdsUI",  "LevelGift",    "BuyPass",      "WeekendGift",       "PickOneGift",
};

constexpr std::string_view EnumName(AdPlacement placement) { return NameInTable(AdPlacementNames, placement); }
constexpr std::optional<AdPlacement> AdPlacementFromName(std::string_view name) {
    return ValueInTable<AdPlacement>(AdPlacementNames, name);
}

}  // namespace game
