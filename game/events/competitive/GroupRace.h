// GroupRace: the one design behind racing, the sky race and the space mission, configured by each
// manager: the running state and its dates in the local store, the backend group of a category
// (joined while the adapter holds its id), the rows in the adapter's order with their places from
// a sorted copy, the rank query of at most one task and one request per 30 s of game time, the
// join, the row cache and the clearing of a finished race. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/PropType.h"
#include "game/core/ZEventType.h"
#include "game/data/PrefKey.h"
#include "game/meta/RaceRows.h"
#include "game/services/DataField.h"
#include "game/services/QuillmarkData.h"
#include "game/services/RewardReason.h"

namespace game {

class CoroutineRunner;

class GroupRace {
public:
    using Member = QuillmarkDefine::RankField;

    struct Config {
        // The local-store keys.
        PrefKey State, StartTime, EndTime, Count, Time, Claimed, LocalData, Cycle, CycleDay;
        int Category = 0;
        std::vector<int> ClearedCategories;  // the category and the ones cleared with it
        ZEventType RefreshEvent, QueryOverEvent, RankEvent, HintEvent;
        // The member record's count and time of this race.
        int QuillmarkData::*CountField = nullptr;
        std::string QuillmarkData::*TimeField = nullptr;
        // Ties at equal counts: the player first (racing), else the earlier time.
        bool PlayerWinsTies = false;
        // How long before the end the entry closes for a player who has not joined.
        engine::TimeSpan EntryCloseMargin;
        // The cache's writes are logged ("SaveLocalData", "ClearLocalData").
        bool LogCacheWrites = false;
        // The query interval in game seconds.
        double QueryInterval = 30;
    };

    explicit GroupRace(Config config);
    ~GroupRace();
    GroupRace(const GroupRace&) = delete;
    GroupRace& operator=(const GroupRace&) = delete;

    const Config& Settings() const { return config_; }

    // ---- State ----
    bool IsActive() const;
    bool IsFinished() const;
    bool HasJoinedGroup() const;
    bool IsEntryVisible() const;
    engine::DateTime StartTime() const;
    engine::DateTime EndTime() const;
    engine::DateTime EntryCloseTime() const;
    engine::TimeSpan RemainingTime() const;
    void ShowRemainingTime(engine::RichText* label) const;
    int Count() const;

    // ---- Rows ----
    const std::vector<RaceRow>& Rows() const { return rows_; }
    // The first own row's place when joined; 0 otherwise.
    int MyRank() const;
    // A member with a readable record (the player's own row always is: the adapter fills it).
    static bool HasData(const Member& member) { return member.HasData || member.IsMe; }
    int CountOf(const Member& member) const { return member.Data.*config_.CountField; }
    // A row in place 1 holds `target`; isMe when such a row is the player's.
    bool HasWinner(int target, bool& isMe) const;
    // The first own row with data, or null.
    const RaceRow* MyRow() const;
    // Rebuilds the rows from the adapter's members; `beforeSort` may change the adapter's records
    // first (the fake racer). Nothing when the adapter has no list.
    void RefreshRankRows(const std::function<void(std::vector<Member>&)>& beforeSort = {});
    void ClearRows() { rows_.clear(); }

    // ---- Backend ----
    // Starts a query unless one began less than the interval ago (force: always); `apply` runs
    // when it has ended, whether it succeeded or not.
    void QueryRank(bool force, std::function<void()> apply);
    // Sets the race's time to now and joins the group of the stored period at `level` with the
    // fields `fields` gives (read after the time is set); `onJoined` runs when a group id came back.
    // Nothing once the entry has closed (or the race is not active).
    engine::Coroutine Join(int level, bool showWaiting, std::function<SaveFields()> fields,
                           std::function<void()> onJoined);
    void ClearGroupIds() const;
    // After a lost level: the count 0 and the time now, also in the group when joined; true
    // when joined (the caller then forces a query).
    bool ResetCount() const;

    // ---- Lifecycle ----
    // The common start: groups cleared, state 1, the period, count 0, time now, unclaimed, joins
    // 0, no cache.
    void Start(engine::DateTime start, engine::DateTime end);
    // The common reset of a decided race: rows, group and cache cleared, count 0, unclaimed.
    void ClearRace();
    // Grants the awards for `reason` and marks the race claimed; the coins among them.
    int Claim(const std::vector<PropConfig>& awards, RewardReason reason) const;
    // Sets the state to 0 when finished; true when it did.
    bool EndIfOver() const;
    void Dispatch(ZEventType event) const;

    // ---- Row cache ----
    std::optional<std::vector<RaceLocalData>> LoadLocalData() const;
    void SaveLocalData() const;
    void ClearLocalData() const;

private:
    engine::Coroutine QueryRoutine(std::function<void()> apply);

    Config config_;
    std::vector<RaceRow> rows_;
    std::vector<Member> sorted_;
    double nextQueryTime_ = 0;
    std::shared_ptr<CoroutineRunner> query_;
};

// The operations the three managers' interfaces share, answered by their race.
template <class Interface>
class GroupRaceMgr : public Interface {
public:
    explicit GroupRaceMgr(GroupRace::Config config) : race_(std::move(config)) {}

    bool IsActive() override { return race_.IsActive(); }
    bool IsFinished() override { return race_.IsFinished(); }
    bool IsEntryVisible() override { return race_.IsEntryVisible(); }
    bool HasJoinedGroup() override { return race_.HasJoinedGroup(); }
    int GetMyRank() override { return race_.MyRank(); }
    const std::vector<RaceRow>& GetRows() override { return race_.Rows(); }
    engine::DateTime GetStartTime() override { return race_.StartTime(); }
    engine::DateTime GetEndTime() override { return race_.EndTime(); }
    engine::DateTime GetEntryCloseTime() override { return race_.EntryCloseTime(); }
    engine::TimeSpan GetRemainingTime() override { return race_.RemainingTime(); }
    void ShowRemainingTime(engine::RichText* label) override { race_.ShowRemainingTime(label); }
    void QueryRank(bool force) override {
        race_.QueryRank(force, [this] { this->ApplyRankQuery(); });
    }
    std::optional<std::vector<RaceLocalData>> LoadLocalData() override { return race_.LoadLocalData(); }
    void SaveLocalData() override { race_.SaveLocalData(); }
    void ClearLocalData() override { race_.ClearLocalData(); }

protected:
    GroupRace race_;
};

// The race day that holds `now`: the latest 08:00 UTC at or before it.
engine::DateTime RaceDayStart(engine::DateTime now);
// The Friday 08:00 UTC of the Monday-first week that holds now - 8 h.
engine::DateTime FridayRaceStart(engine::DateTime now);
// The unlock level of the feature (online configuration gift -> feature -> lv; 0 when absent)
// is reached.
bool FeatureUnlocked(const char* feature);

}  // namespace game
