/*
 * Decides whether a banner, an interstitial or a rewarded video may go out now, and keeps the
 * counts and times those answers rest on. The CanPlay methods only read; the Record methods go
 * through CountUse, which changes the record and writes it to the local store at once. Load has to
 * run first: until then both CanPlay methods refuse and uses are not counted. Limits are asked of
 * the online configuration at each question, so none is held here. The time of the last video and
 * the list of interstitial times live in memory only and start afresh with each launch.
 */
#include "game/data/AdPolicy.h"

#include <array>
#include <exception>

#include "engine/core/DateTime.h"
#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

// Indexed by the value of AdBlockReason, so the order must follow the enumeration.
constexpr std::array<std::string_view, 5> BlockNames = {"None", "RemoveAds", "NotEnable", "LevelProtect",
                                                        "DeviceNotAllow"};

// The campaign's level for the kind (0 banner, 1 interstitial, 2 video) can only raise the
// configured first level.
int LevelThreshold(int configured, int campaignKind) {
    int campaignLevel = 0;
    // With a configured level of 10, a campaign level of 15 gives 15, while a campaign level of 5
    // leaves 10.
    if (PlayerData::GetCampaignAdPolicy(campaignKind, campaignLevel) && campaignLevel >= configured)
        return campaignLevel;
    return configured;
}

GlboalConfigData Config(RemoteConfigKey key, const std::vector<std::string_view>& path) {
    return RemoteConfigMgr::GetInstance().GetValue(key, path);
}

bool HasPaid() { return LocalStore::GetFloat(PrefKey::TotalPay) > 0; }
std::string_view Segment() { return HasPaid() ? "pay" : "free"; }

}  // namespace

std::string_view EnumName(AdBlockReason reason) {
    // A negative value turns into a huge index here, so it also ends in the empty name.
    auto index = static_cast<size_t>(reason);
    return index < BlockNames.size() ? BlockNames[index] : std::string_view();
}

void AdPolicy::StartUpdate() {
    UpdatableSingleton<AdPolicy>::StartUpdate();
    Load();
}

void AdPolicy::Load() {
    if (loaded_) return;
    data_ = AdData{};
    std::string raw = LocalStore::GetString(PrefKey::UserAdData);
    if (!raw.empty()) {
        try {
            engine::JsonParseResult parsed = engine::JsonParse(raw);
            // Thrown into the catch below, so that bad syntax and a missing or mistyped field end
            // the same way.
            if (!parsed.Ok()) throw std::runtime_error(parsed.Error);
            for (const engine::Json& entry : parsed.Value.at("Datas"))
                data_.Datas.push_back({entry.at("Type").get<std::string>(), entry.at("UseCount").get<int>()});
        } catch (const std::exception& e) {
            GameLog::LogErrorFormat("解析用户广告数据失败，msg:{0} raw:\n{1}", std::string(e.what()), raw);
            // Drops the entries read before the failure, so a half-read record is never used.
            data_ = AdData{};
        }
    }
    // The interstitial cooldown starts at loading, whatever time the record holds: with a cooldown
    // of 60, a load at second 1000 holds interstitials back until 1060 while the times control is
    // above 0.
    data_.LastInterstitialTime = GameUtil::GetNowSeconds();
    loaded_ = true;
}

void AdPolicy::Save() const {
    engine::Json datas = engine::Json::array();
    for (const SingleAdData& entry : data_.Datas) datas.push_back({{"Type", entry.Type}, {"UseCount", entry.UseCount}});
    engine::Json root = {{"Datas", datas}, {"LastInterstitialTime", data_.LastInterstitialTime}};
    LocalStore::SetString(PrefKey::UserAdData, engine::JsonDump(root));
}

AdBlockReason AdPolicy::GetDeviceBlock() const {
    return SDKInterface::GetInstance().DeviceAllowsAds() ? AdBlockReason::None : AdBlockReason::DeviceNotAllow;
}

AdBlockReason AdPolicy::GetInterstitialBlock() const {
    SDKInterface& sdk = SDKInterface::GetInstance();
    if (!sdk.DeviceAllowsAds()) return AdBlockReason::DeviceNotAllow;
    if (sdk.IsAdsRemoved()) return AdBlockReason::RemoveAds;
    // Without the record this gate stays open; CanPlayInterstitial tests loaded_ itself and
    // refuses.
    if (!loaded_) return AdBlockReason::None;
    int threshold = LevelThreshold(Config(RemoteConfigKey::ads_interstitial, {"level"}).GetInt(), 1);
    if (threshold > 0 && LocalStore::GetInt(PrefKey::CurLevel) < threshold) return AdBlockReason::LevelProtect;
    return AdBlockReason::None;
}

AdBlockReason AdPolicy::GetBannerBlock() const {
    SDKInterface& sdk = SDKInterface::GetInstance();
    if (!sdk.DeviceAllowsAds()) return AdBlockReason::DeviceNotAllow;
    if (sdk.IsAdsRemoved()) return AdBlockReason::RemoveAds;
    if (!Config(RemoteConfigKey::ads_banner, {"enable"}).GetBool()) return AdBlockReason::NotEnable;
    int threshold = LevelThreshold(Config(RemoteConfigKey::ads_banner, {"level"}).GetInt(), 0);
    if (LocalStore::GetInt(PrefKey::CurLevel) < threshold) return AdBlockReason::LevelProtect;
    return AdBlockReason::None;
}

bool AdPolicy::CanPlayInterstitial(LevelResult result) const {
    double now = GameUtil::GetNowSeconds();
    AdBlockReason block = GetInterstitialBlock();
    if (block != AdBlockReason::None) {
        GameLog::LogFormat("can't play interstitial, reason:{0}", EnumName(block));
        return false;
    }
    if (!loaded_) return false;

    auto section = RemoteConfigKey::ads_interstitial;
    float cooldown = Config(section, {"interstitial_cd"}).GetFloat();
    int timesControl = LocalStore::GetInt(PrefKey::InterstitialTimesControl);
    // The cooldown counts only while the stored times control is above 0; at 0 the remaining
    // limits decide alone.
    if (now - data_.LastInterstitialTime < cooldown && timesControl > 0) {
        GameLog::LogFormat("can't play interstitial, now {0:F} lasttime {1:F} cd:{2} and in times control {3}", now,
                           data_.LastInterstitialTime, cooldown, timesControl);
        return false;
    }
    float afterVideo = Config(section, {"after_video_cd"}).GetFloat();
    if (now - lastVideoTime_ < afterVideo) {
        GameLog::LogFormat("can't play interstitial, now {0:F} lastVideoTime {1:F} cd:{2}", now, lastVideoTime_,
                           afterVideo);
        return false;
    }
    int rateTimes = Config(section, {"rate_times"}).GetInt();
    float rateInterval = Config(section, {"rate_interval"}).GetFloat();
    int count = 0;
    // A sliding window over this launch's requests. With an interval of 600 and now at 800,
    // requests at 100, 400 and 650 are 700, 400 and 150 seconds old, so two count; a rate_times of
    // 3 lets the next one through, a rate_times of 2 does not. A rate_times of 0 refuses every
    // request.
    for (double t : interstitialTimes_)
        if (now - t < rateInterval) ++count;
    if (static_cast<float>(count) >= static_cast<float>(rateTimes)) {
        GameLog::LogFormat("can't play interstitial, rate count {0} rate times {1} rate interval {2}", count, rateTimes,
                           rateInterval);
        return false;
    }
    // The same name is the configuration key and the key of the use count.
    std::string_view name = EnumName(result);
    // Negative switches the ad off for this result, 0 means no daily limit, and a positive value
    // is the limit: with 3, the request after two uses passes and the one after three is refused.
    int max = Config(section, {name, "max"}).GetInt();
    if (max < 0) {
        GameLog::LogFormat("can't play interstitial, useMax {0}", max);
        return false;
    }
    if (max == 0) return true;
    int uses = GetUseCount(name);
    if (uses < max) return true;
    GameLog::LogFormat("can't play interstitial cur use:{0} useMax {1}", uses, max);
    return false;
}

// Level and maximum are looked up per segment, paying or free, and then per reason. Neither the
// device nor the removal of ads is tested here; GetDeviceBlock answers for the device.
bool AdPolicy::CanPlayVideo(AdRewardReason reason) const {
    if (!loaded_) return false;
    bool hasPay = HasPaid();
    std::string_view segment = Segment();
    std::string_view name = EnumName(reason);
    auto section = RemoteConfigKey::ads_video;
    int threshold = LevelThreshold(Config(section, {segment, name, "lv"}).GetInt(), 2);
    if (LocalStore::GetInt(PrefKey::CurLevel) < threshold) {
        GameLog::LogFormat("can't play video, hasPay:{0} useLevel:{1}", hasPay, threshold);
        return false;
    }
    int max = Config(section, {segment, name, "max"}).GetInt();
    if (max < 0) {
        GameLog::LogFormat("can't play video, hasPay{0} useMax:{1}", hasPay, max);
        return false;
    }
    if (max == 0) return true;
    int uses = GetUseCount(name);
    if (uses < max) return true;
    GameLog::LogFormat("can't play video, hasPay{0} curUse:{1} useMax:{2}", hasPay, uses, max);
    return false;
}

void AdPolicy::RecordVideo(AdRewardReason reason) {
    CountUse(EnumName(reason), false);
    // Set even when CountUse returned early because nothing is loaded, so the pause after a video
    // holds in any case.
    lastVideoTime_ = GameUtil::GetNowSeconds();
}

void AdPolicy::RecordInterstitial(LevelResult result) {
    // This also restarts the cooldown; the line after it feeds the rate limit.
    CountUse(EnumName(result), true);
    interstitialTimes_.push_back(GameUtil::GetNowSeconds());
}

int AdPolicy::GetReviveTimes(AdRewardReason reason) const {
    return Config(RemoteConfigKey::ads_video, {Segment(), EnumName(reason), "revive_times"}).GetInt();
}

// Video reasons and level results share one list, told apart by name alone.
int AdPolicy::GetUseCount(std::string_view name) const {
    for (const SingleAdData& entry : data_.Datas)
        if (entry.Type == name) return entry.UseCount;
    return 0;
}

void AdPolicy::CountUse(std::string_view name, bool isInterstitial) {
    // Counting before the load would save a nearly empty record over the stored one.
    if (!loaded_) return;
    // Must come before Save, which writes this time together with the counts.
    if (isInterstitial) data_.LastInterstitialTime = GameUtil::GetNowSeconds();
    bool found = false;
    for (SingleAdData& entry : data_.Datas) {
        if (entry.Type == name) {
            ++entry.UseCount;
            found = true;
            break;
        }
    }
    if (!found) data_.Datas.push_back({std::string(name), 1});
    Save();
}

// Only the counts go; the cooldown time and the rate-limit list carry on over midnight.
void AdPolicy::ClearCounters() {
    data_.Datas.clear();
    Save();
}

void AdPolicy::Tick() {
    double engineTime = engine::Time::UnscaledTime();
    if (engineTime - lastTick_ < 1) return;
    engine::DateTime now = engine::DateTime::Now();
    engine::DateTime last = LocalStore::GetDateTime(PrefKey::UserAdDataRefreshTime);
    engine::DateTime midnight = now.Date();
    // With the last check at 23:59:59 and now at 00:00:00, the last check lies before today's
    // midnight and the counts go. The time stored next is no longer before it, so the following
    // ticks leave them alone. The time is stored on each check, which also covers a midnight that
    // passed while the app was closed.
    if (last < midnight && midnight <= now) ClearCounters();
    LocalStore::SetDateTime(PrefKey::UserAdDataRefreshTime, now);
    lastTick_ = engineTime;
}

}  // namespace game
