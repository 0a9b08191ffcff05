/*
 * Holds the item economy: finds the store key of an item kind, applies grants and spendings to the
 * stored count, and reports what changed. AddProp is the centre: timed kinds only gain seconds,
 * while a counted kind is range-checked, then reported, then stored, then announced through an
 * event. Spending also feeds a daily counter with milestones and a per-day list covering the first
 * seven days after install. Those lists are cached in a singleton that adding and reading share,
 * so a spend is visible to the three-day check that follows it.
 */
#include "game/data/PlayerData.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameUtil.h"
#include "game/core/Singleton.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/BackendSession.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

// Searched from front to back by GetPropKey. A kind missing here has no key, so its count reads 0
// and AddProp refuses it, unless it is a timed kind.
constexpr std::array<std::pair<PropType, PrefKey>, 16> PropKeys = {{
    {PropType::Coin, PrefKey::Coin},
    {PropType::Life, PrefKey::Life},
    {PropType::PreProp1, PrefKey::PreProp1},
    {PropType::PreProp2, PrefKey::PreProp2},
    {PropType::Prop1, PrefKey::Prop1},
    {PropType::Prop2, PrefKey::Prop2},
    {PropType::Prop3, PrefKey::Prop3},
    {PropType::Prop4, PrefKey::Prop4},
    {PropType::InfinityLife, PrefKey::InfinityLife},
    {PropType::InfinityPreProp1, PrefKey::InfinityPreProp1},
    {PropType::InfinityPreProp2, PrefKey::InfinityPreProp2},
    {PropType::InfinityProp1, PrefKey::InfinityProp1},
    {PropType::InfinityProp2, PrefKey::InfinityProp2},
    {PropType::InfinityProp3, PrefKey::InfinityProp3},
    {PropType::InfinityProp4, PrefKey::InfinityProp4},
    {PropType::BuildTicket, PrefKey::BuildTicket},
}};

constexpr std::array<int, 6> ItemMilestones = {1, 2, 3, 5, 7, 9};
constexpr std::array<int, 5> CoinMilestones = {100, 200, 300, 500, 1000};

// What the spending of one family of kinds counts toward.
struct SpendTrack {
    // Store counter that each tracked spend adds to; its value before and after the spend decides
    // which milestones were crossed.
    PrefKey dailyKey;
    std::span<const int> milestones;
    DailyRecordKind record;
    // The {0} in both event names is replaced by the milestone, so 5 in the item track gives
    // "1_1d_item5_act".
    std::string_view dailyEvent;
    std::string_view threeDayEvent;
};

constexpr SpendTrack ItemTrack{PrefKey::DailyUseItem, ItemMilestones, DailyRecordKind::UseItem, "1_1d_item{0}_act",
                               "1_3d_item{0}_act"};
constexpr SpendTrack CoinTrack{PrefKey::DailyUseCoin, CoinMilestones, DailyRecordKind::UseCoin,
                               "1_1d_cost_coin{0}_act", "1_3d_cost_coin{0}_act"};

// The loaded 7-day records; a singleton so that a test's reset starts from the store again.
struct DailyRecords : Singleton<DailyRecords> {
    std::map<DailyRecordKind, std::vector<int>> lists;

    // Loads a kind's list on the first request and returns the cached one afterwards. Callers may
    // hold the reference while other kinds are loaded, because std::map does not move its elements
    // on insertion.
    std::vector<int>& Get(DailyRecordKind kind) {
        auto found = lists.find(kind);
        if (found != lists.end()) return found->second;
        std::vector<int>& list = lists[kind];
        LocalStore::GetIntList(list, GetDailyRecordKey(kind));
        return list;
    }
};

// Selects the item track for spendings and, together with Coin, the kinds whose count is saved to
// the cloud. Life, BuildTicket and the Infinity kinds give false.
bool IsBoosterOrProp(PropType type) {
    switch (type) {
        case PropType::PreProp1:
        case PropType::PreProp2:
        case PropType::Prop1:
        case PropType::Prop2:
        case PropType::Prop3:
        case PropType::Prop4: return true;
        default: return false;
    }
}

}  // namespace

PrefKey PlayerData::GetPropKey(PropType type) {
    for (const auto& [kind, key] : PropKeys)
        if (kind == type) return key;
    return PrefKey::None;
}

int PlayerData::GetPropCount(PropType type) {
    PrefKey key = GetPropKey(type);
    return key == PrefKey::None ? 0 : LocalStore::GetInt(key);
}

bool PlayerData::AddProp(PropType type, int count, RewardReason reason, bool silent, bool noEvent) {
    // Timed kinds must leave here, before the integer path: their value is kept as float seconds
    // and none of the reports below apply to them.
    if (LifeManager::IsTimedType(type)) {
        AddTimedSeconds(LifeManager::GetTimedKey(type), count);
        if (type == PropType::InfinityLife) {
            int cap = GameUtil::GetMaxLives();
            if (LocalStore::GetInt(PrefKey::Life) < cap) LocalStore::SetInt(PrefKey::Life, cap);
        }
        return true;
    }
    PrefKey key = GetPropKey(type);
    if (key == PrefKey::None) return false;
    int before = GetPropCount(type);
    // Added in 64 bits so that a large grant cannot overflow before the check. Holding 3 and
    // spending 5 gives -2, which is refused with nothing changed.
    int64_t sum = static_cast<int64_t>(before) + count;
    if (sum < 0 || sum > std::numeric_limits<int>::max()) return false;
    int after = static_cast<int>(sum);

    if (!silent) {
        int level = LocalStore::GetInt(PrefKey::CurLevel);
        SDKInterface::GetInstance().TrackTA("resource_change", [&](TaProperties& p) {
            p.emplace_back("resource_id", EnumName(type));
            p.emplace_back("change_type", count < 0 ? "cost" : "get");
            p.emplace_back("change_num", std::abs(count));
            p.emplace_back("change_before", before);
            p.emplace_back("change_after", after);
            p.emplace_back("change_reason", EnumName(reason));
            p.emplace_back("level_id", level);
        });
        // The store still holds the old count at this point, so the helpers are handed the new
        // count instead of reading it.
        ReportHeldCount(type, after);
        if (count < 0) TrackSpendMilestones(type, count);
        SaveHeldCount(type, after);
    }
    LocalStore::SetInt(key, after);
    // Raised after the store is written, so a listener reading GetPropCount sees the new count. It
    // depends on noEvent alone; a silent change still raises it.
    if (!noEvent) ZEventSystem::Dispatch(ZEventType::OnAddProp, engine::Args{type, after});
    return true;
}

bool PlayerData::AddPropConfig(const PropConfig& award, RewardReason reason, bool silent, bool noEvent) {
    return AddProp(award.Type, award.Count, reason, silent, noEvent);
}

void PlayerData::AddTimedSeconds(PrefKey key, int seconds) {
    LocalStore::SetFloat(key, LocalStore::GetFloat(key) + static_cast<float>(seconds));
}

void PlayerData::ReportHeldCount(PropType type, int count) {
    std::string_view property;
    switch (type) {
        case PropType::Coin: property = "current_gold"; break;
        case PropType::PreProp1: property = "front_prop1"; break;
        case PropType::PreProp2: property = "front_prop2"; break;
        case PropType::Prop1: property = "game_prop1"; break;
        case PropType::Prop2: property = "game_prop2"; break;
        case PropType::Prop3: property = "game_prop3"; break;
        case PropType::Prop4: property = "game_prop4"; break;
        // Kinds without a user property, such as Life and BuildTicket, send nothing.
        default: return;
    }
    SDKInterface::GetInstance().SetTa([&](TaProperties& p) { p.emplace_back(std::string(property), count); });
}

void PlayerData::SaveHeldCount(PropType type, int count) {
    if (type != PropType::Coin && !IsBoosterOrProp(type)) return;
    BackendSession::GetInstance().SaveData({IntDataField{std::string(EnumName(type)), count}});
}

void PlayerData::TrackSpendMilestones(PropType type, int count) {
    const SpendTrack* track = IsBoosterOrProp(type) ? &ItemTrack : type == PropType::Coin ? &CoinTrack : nullptr;
    if (!track) return;
    // The result always fits when called from AddProp: the lowest int plus even the largest held
    // count is -1, which the range check has already refused.
    int amount = std::abs(count);
    // Whole 24-hour periods since the install, not calendar days; 30 hours after it gives day 1.
    int day = static_cast<int>(
        (engine::DateTime::Now() - LocalStore::GetDateTime(PrefKey::AppInstallTime)).TotalDays());
    AttributionEventTracker& tracker = AttributionEventTracker::GetInstance();

    int old = LocalStore::GetInt(track->dailyKey);
    LocalStore::SetInt(track->dailyKey, old + amount);
    // Fires each milestone in the half-open step from old to old + amount. Going from 4 to 8 items
    // sends 5 and 7, but not 3 or 9.
    for (int m : track->milestones)
        if (old < m && m <= old + amount) tracker.TrackDaily(FormatComposite(track->dailyEvent, m));

    if (day > 6) return;
    // Must come before the three-day check, which reads today's total including this spend.
    AddDailyRecord(track->record, day, amount);
    if (day >= 2) {
        // Each of the last three days must reach the milestone by itself. Item totals of 3, 5 and
        // 2 satisfy milestones 1 and 2 only.
        for (int m : track->milestones) {
            if (GetDailyRecord(track->record, day) >= m && GetDailyRecord(track->record, day - 1) >= m &&
                GetDailyRecord(track->record, day - 2) >= m)
                tracker.TrackOnce(FormatComposite(track->threeDayEvent, m));
        }
    }
    if (type == PropType::Prop3) {
        // Runs only up to day 6 because of the return above. The event belongs to the spend that
        // lifts the counter from 4 or less to 5 or more, such as 3 + 2.
        int fan = LocalStore::GetInt(PrefKey::D7UseFan);
        LocalStore::SetInt(PrefKey::D7UseFan, fan + amount);
        if (fan <= 4 && 4 < fan + amount) tracker.TrackOnce("1_7d_3item5_act");
    }
}

void PlayerData::AddDailyRecord(DailyRecordKind kind, int day, int amount) {
    PrefKey key = GetDailyRecordKey(kind);
    if (day < 0 || key == PrefKey::None) return;
    std::vector<int>& list = DailyRecords::GetInstance().Get(kind);
    // Days without spending are filled with 0: a first spend on day 3 makes a list of four
    // elements, the first three 0.
    if (static_cast<int>(list.size()) <= day) list.resize(static_cast<size_t>(day) + 1, 0);
    list[static_cast<size_t>(day)] += amount;
    LocalStore::SetIntList(list, key);
}

int PlayerData::GetDailyRecord(DailyRecordKind kind, int day) {
    if (day < 0 || GetDailyRecordKey(kind) == PrefKey::None) return 0;
    const std::vector<int>& list = DailyRecords::GetInstance().Get(kind);
    return day < static_cast<int>(list.size()) ? list[static_cast<size_t>(day)] : 0;
}

void PlayerData::SetPrePropSelected(PropType, bool) {}

}  // namespace game
