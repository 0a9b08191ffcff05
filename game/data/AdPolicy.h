// AdPolicy: whether an ad may show. A gate per ad kind (device, purchases, online switch,
// starting level) and, for interstitials and rewarded videos, the cooldowns, the rate limit and
// the daily maximums of the online-configuration sections ads_interstitial, ads_video and
// ads_banner. Uses per reason are counted in a record of the local store ("UserAdData"), cleared
// on the first tick after local midnight.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/core/UpdatableSingleton.h"
#include "game/services/AdRewardReason.h"
#include "game/services/LevelResult.h"

namespace game {

enum class AdBlockReason : int {
    None = 0,
    RemoveAds = 1,
    NotEnable = 2,
    LevelProtect = 3,
    DeviceNotAllow = 4,
};

std::string_view EnumName(AdBlockReason reason);

// Uses of one reason today.
struct SingleAdData {
    std::string Type;  // an AdRewardReason or LevelResult name
    int UseCount = 0;
};

struct AdData {
    std::vector<SingleAdData> Datas;
    double LastInterstitialTime = 0;  // seconds of the last allowed interstitial request
};

class AdPolicy : public UpdatableSingleton<AdPolicy> {
public:
    ~AdPolicy() { StopUpdate(); }

    // Starts ticking, then loads the stored record.
    void StartUpdate() override;
    void Load();
    bool IsLoaded() const { return loaded_; }

    AdBlockReason GetDeviceBlock() const;
    AdBlockReason GetInterstitialBlock() const;
    AdBlockReason GetBannerBlock() const;
    // Each refusal is logged with its cause.
    bool CanPlayInterstitial(LevelResult result) const;
    bool CanPlayVideo(AdRewardReason reason) const;

    void RecordVideo(AdRewardReason reason);
    void RecordInterstitial(LevelResult result);
    int GetReviveTimes(AdRewardReason reason) const;
    int GetUseCount(std::string_view name) const;

    // The daily check, at most once per second of engine time.
    void Tick() override;

    const AdData& Data() const { return data_; }

private:
    void CountUse(std::string_view name, bool isInterstitial);
    void ClearCounters();
    void Save() const;

    AdData data_;
    bool loaded_ = false;
    double lastVideoTime_ = 0;
    std::vector<double> interstitialTimes_;  // allowed requests of this launch
    double lastTick_ = 0;
};

}  // namespace game
