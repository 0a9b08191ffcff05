// The online-configuration sections. Each name is also the default's text-asset name (under
// "OnlineParam") and the key of the remote-configuration service.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class RemoteConfigKey : int {
    ads_interstitial = 0,
    ads_video = 1,
    ads_banner = 2,
    gift = 3,
    misc_config = 4,
    version = 5,
    graduate_activity_endtime = 6,
    orders = 7,
    campaign_ad_policy = 8,
    team_treasure = 9,
    generate_level_param = 10,
    device_level_policy = 11,
    level_revive_extra_time = 12,
};

// Every section in enumeration order.
inline constexpr std::array<RemoteConfigKey, 13> AllRemoteConfigKeys = {
    RemoteConfigKey::ads_interstitial, RemoteConfigKey::ads_video,
    RemoteConfigKey::ads_banner,       RemoteConfigKey::gift,
    RemoteConfigKey::misc_config,      RemoteConfigKey::version,
    RemoteConfigKey::graduate_activity_endtime, RemoteConfigKey::orders,
    RemoteConfigKey::campaign_ad_policy, RemoteConfigKey::team_treasure,
    RemoteConfigKey::generate_level_param, RemoteConfigKey::device_level_policy,
    RemoteConfigKey::level_revive_extra_time,
};

std::string_view EnumName(RemoteConfigKey key);
std::optional<RemoteConfigKey> RemoteConfigKeyFromName(std::string_view name);

}  // namespace game
