// AdFormat: the three kinds of ad of the mediation service. The name is sent as text in the
// attribution ad-revenue event.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/services/EnumNameTable.h"

namespace game {

enum class AdFormat : int {
    Interstitial = 0,
    RewardedVideo = 1,
    Banner = 2,
};

inline constexpr std::array<std::string_view, 3> AdFormatNames = {"Interstitial", "RewardedVideo", "Banner"};

constexpr std::string_view EnumName(AdFormat format) { return NameInTable(AdFormatNames, format); }
constexpr std::optional<AdFormat> AdFormatFromName(std::string_view name) {
    return ValueInTable<AdFormat>(AdFormatNames, name);
}

}  // namespace game
