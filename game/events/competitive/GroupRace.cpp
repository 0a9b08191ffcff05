/*
 * Keeps one timed group race whose durable state lives in the local store and whose members come
 * from the backend adapter, with places worked out here. Start opens a period, Join asks for a
 * group, and QueryRank runs a task whose callback is expected to rebuild the rows through
 * RefreshRankRows. MyRank, MyRow, HasWinner and SaveLocalData read those rows, so they show the
 * last rebuild and not the adapter's current list. Once the end has passed, EndIfOver switches the
 * state off, while ClearRace empties the results.
 */
#include "game/events/competitive/GroupRace.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "engine/core/Time.h"
#include "engine/json/Json.h"
#include "engine/json/JsonRecord.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CommonExtensions.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/TypeObjectPool.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"

namespace game {

// The field names become the JSON keys, and LoadLocalData looks the same names up as text.
// Renaming a field here alone makes the cache unreadable.
TRAYFALL_JSON_RECORD(RaceLocalData, UserIDMd5, Rank, Count)
TRAYFALL_JSON_RECORD(RaceLocalDataList, List)

namespace {

constexpr int StartHour = 8;

QuillmarkHelper& Adapter() { return QuillmarkHelper::GetInstance(); }

}  // namespace

// Shifting back by the start hour puts the early morning into the previous race day. At 07:30 on
// the 5th the shift gives 23:30 on the 4th, so the result is 08:00 on the 4th; at exactly 08:00 on
// the 5th it is that same moment.
engine::DateTime RaceDayStart(engine::DateTime now) {
    return CommonExtensions::StartOfDay(now.AddHours(-StartHour)).AddHours(StartHour);
}

engine::DateTime FridayRaceStart(engine::DateTime now) {
    return CommonExtensions::GetWeekDayInWeek(now, engine::DayOfWeek::Friday, StartHour, 0, 0).AddHours(StartHour);
}

// The required level itself is enough: with lv 20, a CurLevel of 19 fails and 20 passes.
bool FeatureUnlocked(const char* feature) {
    const int level = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {feature, "lv"}).GetInt();
    return LocalStore::GetInt(PrefKey::CurLevel) >= level;
}

GroupRace::GroupRace(Config config) : config_(std::move(config)) {}

// The routine works on this object after its wait, so a query still under way is stopped before
// the members are destroyed.
GroupRace::~GroupRace() {
    if (query_) query_->Stop();
}

// ---- State ----

bool GroupRace::IsActive() const { return LocalStore::GetInt(config_.State) > 0; }

bool GroupRace::IsFinished() const { return IsActive() && engine::DateTime::UtcNow() >= EndTime(); }

bool GroupRace::HasJoinedGroup() const { return !Adapter().GroupId(config_.Category).empty(); }

// The closing time only shuts out players without a group. With an end at 08:00 and a margin of
// two hours, an outsider loses the entry at 06:00, while a joined player keeps it, even past the
// end, until the state is set to 0.
bool GroupRace::IsEntryVisible() const {
    return IsActive() && (engine::DateTime::UtcNow() < EntryCloseTime() || HasJoinedGroup());
}

engine::DateTime GroupRace::StartTime() const { return LocalStore::GetDateTime(config_.StartTime); }

engine::DateTime GroupRace::EndTime() const { return LocalStore::GetDateTime(config_.EndTime); }

engine::DateTime GroupRace::EntryCloseTime() const { return EndTime() - config_.EntryCloseMargin; }

// Not clamped: the span turns negative once the end has passed.
engine::TimeSpan GroupRace::RemainingTime() const { return EndTime() - engine::DateTime::UtcNow(); }

void GroupRace::ShowRemainingTime(engine::RichText* label) const {
    GameUtil::SetCountdownText(label, static_cast<float>(RemainingTime().TotalSeconds()));
}

int GroupRace::Count() const { return LocalStore::GetInt(config_.Count); }

// ---- Rows ----

int GroupRace::MyRank() const {
    if (!HasJoinedGroup()) return 0;
    for (const RaceRow& row : rows_)
        if (row.Member.IsMe) return row.Place;
    return 0;
}

const RaceRow* GroupRace::MyRow() const {
    for (const RaceRow& row : rows_)
        if (row.Member.IsMe) return HasData(row.Member) ? &row : nullptr;
    return nullptr;
}

bool GroupRace::HasWinner(int target, bool& isMe) const {
    isMe = false;
    bool found = false;
    for (const RaceRow& row : rows_) {
        // Members without data are sorted and placed too, so place 1 alone does not prove a
        // result; the count must also reach the target.
        if (row.Place != 1 || !HasData(row.Member) || CountOf(row.Member) < target) continue;
        found = true;
        if (row.Member.IsMe) isMe = true;
    }
    return found;
}

// The adapter's list is taken by reference, so changes made by beforeSort stay in the adapter and
// reach both the places and the rows. Rows() is already empty while beforeSort runs.
void GroupRace::RefreshRankRows(const std::function<void(std::vector<Member>&)>& beforeSort) {
    std::vector<Member>& members = Adapter().GetGroupRankData(config_.Category);
    rows_.clear();
    if (beforeSort) beforeSort(members);
    sorted_ = members;

    // One total order: members with data by count, then the tie rule (the player first, or the
    // earlier time), then id; members without data after them, by id. The keys are read once: a
    // member's time is a text to parse.
    struct Key {
        bool data;
        int count;
        bool own;
        int64_t time;
        // Points into sorted_, which therefore must not change until the sort is done.
        const std::string* id;
    };
    const std::string& own = Adapter().UserIdMD5();
    std::vector<Key> keys;
    keys.reserve(sorted_.size());
    for (const Member& m : sorted_) {
        const bool data = HasData(m);
        // The empty check keeps a player without an id from matching a member whose id is empty
        // too.
        keys.push_back({data, data ? CountOf(m) : 0, !own.empty() && m.EncryptUserId == own,
                        data && !config_.PlayerWinsTies ? QuillmarkData::Str2Dt(m.Data.*config_.TimeField).Ticks() : 0,
                        &m.EncryptUserId});
    }
    std::vector<std::size_t> order(sorted_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool playerFirst = config_.PlayerWinsTies;
    // Indices are sorted, not members, so that keys stay aligned with sorted_. With the earlier
    // time winning, A with 5 at 10:00, B with 5 at 09:00, C with 7 and D without data come out as
    // C, B, A, D.
    std::sort(order.begin(), order.end(), [&](std::size_t i, std::size_t j) {
        const Key& a = keys[i];
        const Key& b = keys[j];
        if (a.data != b.data) return a.data;
        if (a.data) {
            if (a.count != b.count) return a.count > b.count;
            if (playerFirst) {
                if (a.own != b.own) return a.own;
            } else if (a.time != b.time) {
                return a.time < b.time;
            }
        }
        return *a.id < *b.id;
    });
    std::vector<Member> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order) sorted.push_back(std::move(sorted_[i]));
    sorted_ = std::move(sorted);

    rows_.reserve(members.size());
    for (const Member& m : members) {
        int place = 0;
        for (std::size_t i = 0; i < sorted_.size(); ++i)
            if (sorted_[i].EncryptUserId == m.EncryptUserId) {
                // Places count from 1. The match is by id, so entries sharing an id get the place
                // of the first one.
                place = static_cast<int>(i) + 1;
                break;
            }
        rows_.push_back({m, place});
    }
}

// ---- Backend ----

void GroupRace::QueryRank(bool force, std::function<void()> apply) {
    const double now = engine::Time::TimeSinceStart();
    if (now < nextQueryTime_ && !force) return;
    // Set before the request, so a failed query uses up the interval as well, and a forced one
    // moves it: after a query at 100 s the next is due at 130 s, but a forced one at 110 s makes
    // that 140 s.
    nextQueryTime_ = now + config_.QueryInterval;
    if (query_) {
        std::shared_ptr<CoroutineRunner> old = std::move(query_);
        old->Stop();
    }
    std::shared_ptr<CoroutineRunner> runner = Pool<CoroutineRunner>::Get();
    // Stored before Run, because the routine clears query_ at its end; stored afterwards, a
    // routine that ended inside Run would leave a finished runner behind.
    query_ = runner;
    runner->Run(QueryRoutine(std::move(apply)), false);
}

engine::Coroutine GroupRace::QueryRoutine(std::function<void()> apply) {
    co_await Adapter().QueryGroupMember(config_.Category);
    // Cleared before the callback, so that a QueryRank called from it does not stop the runner it
    // is running on.
    query_.reset();
    if (apply) apply();
}

// The fields callback is called unchecked and must be set; onJoined may be empty.
engine::Coroutine GroupRace::Join(int level, bool showWaiting, std::function<SaveFields()> fields,
                                  std::function<void()> onJoined) {
    if (HasJoinedGroup()) co_return;
    // An entry left open past the race's entry time joins nothing: the period is over.
    if (!IsEntryVisible()) co_return;
    LocalStore::SetDateTime(config_.Time, engine::DateTime::UtcNow());
    co_await Adapter().JoinGroup(config_.Category, StartTime(), EndTime(), true, level, showWaiting, fields());
    // A failed join stores no group id; the adapter has already reported it with its group event.
    if (HasJoinedGroup() && onJoined) onJoined();
}

void GroupRace::ClearGroupIds() const {
    for (int category : config_.ClearedCategories) Adapter().SetGroupId(category, "");
}

// One moment is used for both writes, so the store and the group record agree on the time that can
// decide ties.
bool GroupRace::ResetCount() const {
    const engine::DateTime now = engine::DateTime::UtcNow();
    LocalStore::SetInt(config_.Count, 0);
    LocalStore::SetDateTime(config_.Time, now);
    if (!HasJoinedGroup()) return false;
    // The record's field names are the store's key names.
    Adapter().SaveGroupData(config_.Category, {IntDataField{std::string(EnumName(config_.Count)), 0},
                                               DataTimeDataField{std::string(EnumName(config_.Time)), now}});
    return true;
}

// ---- Lifecycle ----

void GroupRace::Start(engine::DateTime start, engine::DateTime end) {
    ClearGroupIds();
    LocalStore::SetInt(config_.State, 1);
    LocalStore::SetInt(config_.Cycle, 0);
    LocalStore::SetInt(config_.CycleDay, 0);
    LocalStore::SetDateTime(config_.StartTime, start);
    LocalStore::SetDateTime(config_.EndTime, end);
    LocalStore::SetInt(config_.Count, 0);
    LocalStore::SetDateTime(config_.Time, engine::DateTime::UtcNow());
    LocalStore::SetBool(config_.Claimed, false);
    ClearLocalData();
}

// State and dates stay as they are, so IsActive does not change here.
void GroupRace::ClearRace() {
    rows_.clear();
    ClearGroupIds();
    ClearLocalData();
    LocalStore::SetInt(config_.Count, 0);
    LocalStore::SetBool(config_.Claimed, false);
}

// Claimed is set but not read, so each call grants the awards; the caller checks the flag first.
// Coin awards of 100 and 50 beside another prop return 150.
int GroupRace::Claim(const std::vector<PropConfig>& awards, RewardReason reason) const {
    int coins = 0;
    for (const PropConfig& award : awards) {
        PlayerData::AddProp(award.Type, award.Count, reason);
        if (award.Type == PropType::Coin) coins += award.Count;
    }
    LocalStore::SetBool(config_.Claimed, true);
    return coins;
}

// True once per race: with the state at 0, IsFinished fails on the next call.
bool GroupRace::EndIfOver() const {
    if (!IsFinished()) return false;
    LocalStore::SetInt(config_.State, 0);
    return true;
}

void GroupRace::Dispatch(ZEventType event) const { ZEventSystem::Dispatch(event, {}); }

// ---- Row cache ----

std::optional<std::vector<RaceLocalData>> GroupRace::LoadLocalData() const {
    const std::string text = LocalStore::GetString(config_.LocalData);
    if (text.empty()) return std::nullopt;
    const engine::JsonParseResult parsed = engine::JsonParse(text);
    if (!parsed.Ok() || !parsed.Value.is_object()) return std::nullopt;
    const auto list = parsed.Value.find("List");
    if (list == parsed.Value.end() || !list->is_array()) return std::nullopt;
    // Read strictly: a row of the wrong shape makes the whole cache unreadable rather than a row
    // of zeros.
    std::vector<RaceLocalData> rows;
    for (const engine::Json& item : *list) {
        if (!item.is_object()) return std::nullopt;
        const auto id = item.find("UserIDMd5");
        const auto rank = item.find("Rank");
        const auto count = item.find("Count");
        if (id == item.end() || !id->is_string() || rank == item.end() || !rank->is_number_integer() ||
            count == item.end() || !count->is_number_integer())
            return std::nullopt;
        rows.push_back({id->get<std::string>(), rank->get<int>(), count->get<int>()});
    }
    return rows;
}

void GroupRace::SaveLocalData() const {
    RaceLocalDataList list;
    for (const RaceRow& row : rows_)
        list.List.push_back({row.Member.EncryptUserId, row.Place, HasData(row.Member) ? CountOf(row.Member) : 0});
    LocalStore::SetString(config_.LocalData, engine::JsonDump(engine::JsonWrite(list)));
    if (config_.LogCacheWrites) GameLog::Log("SaveLocalData");
}

void GroupRace::ClearLocalData() const {
    LocalStore::SetString(config_.LocalData, "");
    if (config_.LogCacheWrites) GameLog::Log("ClearLocalData");
}

}  // namespace game
