/*
 * Maps configuration sections to their names and back; the reverse lookup compares against
 * EnumName, so both directions share one set of spellings.
 */
#include "game/services/RemoteConfigKey.h"

namespace game {

std::string_view EnumName(RemoteConfigKey key) {
    switch (key) {
        case RemoteConfigKey::ads_interstitial: return "ads_interstitial";
        case RemoteConfigKey::ads_video: return "ads_video";
        case RemoteConfigKey::ads_banner: return "ads_banner";
        case RemoteConfigKey::gift: return "gift";
        case RemoteConfigKey::misc_config: return "misc_config";
        case RemoteConfigKey::version: return "version";
        case RemoteConfigKey::graduate_activity_endtime: return "graduate_activity_endtime";
        case RemoteConfigKey::orders: return "orders";
        case RemoteConfigKey::campaign_ad_policy: return "campaign_ad_policy";
        case RemoteConfigKey::team_treasure: return "team_treasure";
        case RemoteConfigKey::generate_level_param: return "generate_level_param";
        case RemoteConfigKey::device_level_policy: return "device_level_policy";
        case RemoteConfigKey::level_revive_extra_time: return "level_revive_extra_time";
    }
    // Reached only by a number that matches no enumerator.
    return "";
}

// Tries the keys in array order with an exact, case-sensitive comparison: "gift" matches at the
// fourth key, "Gift" gives nullopt. A new section must also enter AllRemoteConfigKeys to be found.
std::optional<RemoteConfigKey> RemoteConfigKeyFromName(std::string_view name) {
    for (RemoteConfigKey key : AllRemoteConfigKeys)
        if (EnumName(key) == name) return key;
    return std::nullopt;
}

}  // namespace game
