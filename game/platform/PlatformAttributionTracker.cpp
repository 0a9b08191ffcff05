/*
 * Turns game moments and play time into attribution events by looking up a token for a name and
 * handing both to SDKInterface. Names limited to once, or once a day, pass through TrackListed,
 * which keeps the sent names in LocalStore; repeat, level and value events skip that record. Tick
 * compares the play time of PlayTimeTracker with its value at the previous check and reports the
 * milestones passed in between. StartUpdate has to run after the play-time tracker has loaded its
 * stored totals, since it takes them as the starting point.
 */
#include "game/platform/PlatformAttributionTracker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/core/CommonExtensions.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/PropType.h"
#include "game/core/UpdateDispatcher.h"
#include "game/data/DailyRecordKind.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/platform/AttributionTokenTable.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

// These minutes are also put into the event names, so a changed number asks for a different name,
// and that name needs its own token.
constexpr std::array<int, 7> FirstDayMinutes = {20, 25, 30, 45, 60, 75, 90};
constexpr std::array<int, 5> SecondDayMinutes = {30, 60, 90, 120, 150};
constexpr std::array<int, 7> DailyMinutes = {20, 25, 30, 45, 60, 75, 90};
constexpr std::array<int, 7> ThreeDayMinutes = {20, 25, 30, 45, 60, 70, 90};
constexpr int RecordedDays = 7;

// The lower end is open and the upper end closed, so consecutive checks report a threshold once.
// For 20 minutes the threshold is 1200: going from 1199.4 to 1200.5 crosses it, and the next
// check, from 1200.5, does not.
bool Crossed(float before, float now, int minutes) {
    float threshold = static_cast<float>(minutes * 60);
    return before < threshold && threshold <= now;
}

const char* CoinBalanceEvent(int coins) {
    if (coins < 100) return "2_coins_less100_pay_act";
    if (coins < 200) return "2_coins_100to199_pay_act";
    if (coins < 300) return "2_coins_200to299_pay_act";
    if (coins < 400) return "2_coins_300to399_pay_act";
    if (coins < 500) return "2_coins_400to500_pay_act";
    return "2_coins_more500_pay_act";
}

// Upper bounds are inclusive here, unlike the coin bands above: 5 items stay in the second band
// and 6 move to the third.
const char* ItemCountEvent(int items) {
    if (items <= 0) return "2_item_0_pay_act";
    if (items <= 5) return "2_item_1to5_pay_act";
    if (items <= 10) return "2_item_6to10_pay_act";
    if (items <= 20) return "2_item_11to20_pay_act";
    return "2_item_more20_pay_act";
}

// A null result means that no source event is sent. For Main the product decides, with the
// gift-package test made first.
const char* SourceEvent(PayProduct product, AdPlacement source) {
    switch (source) {
        case AdPlacement::AddLife: return "2_addlife_pay_act";
        case AdPlacement::Main:
            if (CommonExtensions::IsGiftPackage(product)) return "2_pack_pay_act";
            if (CommonExtensions::IsCoinPack(product)) return "2_addcoins_pay_act";
            return nullptr;
        case AdPlacement::PreProp: return "2_staritem_pay_act";
        case AdPlacement::GameProp: return "2_gameingitem_pay_act";
        case AdPlacement::ReviveSlot:
        case AdPlacement::RevieveTime: return "2_revive_pay_act";
        default: return nullptr;
    }
}

}  // namespace

PlatformAttributionTracker::PlatformAttributionTracker(TimeSource engineTime)
    : time_(engineTime ? std::move(engineTime) : TimeSource([] { return engine::Time::TimeSinceStart(); })) {}

PlatformAttributionTracker& PlatformAttributionTracker::InstallInstance(TimeSource engineTime) {
    auto tracker = std::make_unique<PlatformAttributionTracker>(std::move(engineTime));
    PlatformAttributionTracker& installed = *tracker;
    AttributionEventTracker::Install(std::move(tracker));
    return installed;
}

void PlatformAttributionTracker::TrackListed(std::string_view name, PrefKey list, std::string_view logFormat) {
    std::vector<std::string> sent;
    LocalStore::GetStringList(sent, list);
    if (std::find(sent.begin(), sent.end(), name) != sent.end()) return;
    std::string token = AttributionTokenTable::GetToken(name);
    if (token.empty()) return;
    GameLog::LogFormat(logFormat, name);
    SDKInterface::GetInstance().SendAttributionEvent(name, token);
    // Recorded after the token test and the send, and written back at once, so the next call with
    // this name stops at the search above.
    sent.emplace_back(name);
    LocalStore::SetStringList(sent, list);
}

void PlatformAttributionTracker::TrackOnce(std::string_view name) {
    TrackListed(name, PrefKey::AdjustEventSingle, "打点单次, key:{0}");
}

void PlatformAttributionTracker::TrackDaily(std::string_view name) {
    TrackListed(name, PrefKey::AdjustEventDaily, "打点每日, key:{0}");
}

void PlatformAttributionTracker::TrackRepeat(std::string_view name) {
    std::string token = AttributionTokenTable::GetToken(name);
    if (token.empty()) return;
    GameLog::LogFormat("打点重复, key:{0}", name);
    SDKInterface::GetInstance().SendAttributionEvent(name, token);
}

void PlatformAttributionTracker::TrackLevel(std::string_view name, int level) {
    std::string token = AttributionTokenTable::GetToken(name);
    if (token.empty()) return;
    GameLog::LogFormat("打点通关，key:{0} level:{1}", name, level);
    SDKInterface::GetInstance().SendAttributionLevelEvent(name, token, level);
}

void PlatformAttributionTracker::TrackValue(std::string_view name, float value) {
    std::string token = AttributionTokenTable::GetToken(name);
    if (token.empty()) return;
    GameLog::LogFormat("打点价值，key:{0} price:{1}", name, value);
    SDKInterface::GetInstance().SendAttributionValueEvent(name, token, value);
}

void PlatformAttributionTracker::TrackPurchase(PayProduct product, AdPlacement source) {
    if (const char* event = SourceEvent(product, source)) TrackRepeat(event);
    // The balance is read before PaySuccess adds the coins of RemoveAdsAward, so it shows what the
    // player held when paying.
    TrackRepeat(CoinBalanceEvent(PlayerData::GetPropCount(PropType::Coin)));
    int items = 0;
    for (PropType prop : {PropType::Prop1, PropType::Prop2, PropType::Prop3, PropType::Prop4})
        items += PlayerData::GetPropCount(prop);
    TrackRepeat(ItemCountEvent(items));
}

void PlatformAttributionTracker::StartUpdate() {
    PlayTimeTracker& playTime = PlayTimeTracker::GetInstance();
    // Starting from the stored times keeps old milestones quiet: with 1500 seconds already played,
    // the 20-minute mark is not crossed again. Starting from zero would also add today's earlier
    // seconds to the daily record a second time.
    previousTotal_ = playTime.TotalSeconds();
    previousDaily_ = playTime.DailySeconds();
    installTime_ = LocalStore::GetDateTime(PrefKey::AppInstallTime);
    if (registered_) return;
    registered_ = true;
    UpdateDispatcher::Register(this, UpdateDispatcher::DefaultPriority);
}

void PlatformAttributionTracker::Tick() {
    double now = time_();
    if (now - lastCheck_ < 1) return;
    PlayTimeTracker& playTime = PlayTimeTracker::GetInstance();
    float total = playTime.TotalSeconds();
    float daily = playTime.DailySeconds();
    engine::TimeSpan sinceInstall = engine::DateTime::Now() - installTime_;
    int hours = static_cast<int>(std::floor(sinceInstall.TotalHours()));
    int days = sinceInstall.Days();

    if (hours < 24) {
        for (int n : FirstDayMinutes)
            if (Crossed(previousTotal_, total, n)) TrackOnce(FormatComposite("1_24h_playing{0}min_act", n));
    } else if (hours <= 47) {
        // The total since the install counts here, not the second day alone: 40 minutes on the
        // first day and 20 on the second cross the 60-minute mark.
        for (int n : SecondDayMinutes)
            if (Crossed(previousTotal_, total, n)) TrackOnce(FormatComposite("1_48h_playing{0}min_act", n));
    }
    for (int n : DailyMinutes)
        if (Crossed(previousDaily_, daily, n)) TrackDaily(FormatComposite("1_playing{0}min_act", n));

    if (days >= 0 && days < RecordedDays) {
        // Flooring both ends keeps fractions from getting lost: 10.4 to 11.6 adds 1 second, and
        // 11.6 to 13.1 adds 2. After a daily reset the difference is not positive and nothing is
        // added.
        int added = static_cast<int>(std::floor(daily)) - static_cast<int>(std::floor(previousDaily_));
        if (added > 0) PlayerData::AddDailyRecord(DailyRecordKind::PlayTime, days, added);
        if (days >= 2) {
            for (int n : ThreeDayMinutes) {
                bool allDays = true;
                // With days at 4 and n at 20, slots 2, 3 and 4 must each hold at least 1200
                // seconds. Today's slot was updated just above, so it counts at once.
                for (int d = days - 2; d <= days; ++d)
                    allDays = allDays && PlayerData::GetDailyRecord(DailyRecordKind::PlayTime, d) >= n * 60;
                if (allDays) TrackOnce(FormatComposite("1_3d_playing{0}min_act", n));
            }
        }
    }
    previousTotal_ = total;
    previousDaily_ = daily;
    lastCheck_ = now;
}

}  // namespace game
