/*
 * Runs a timed collecting event whose whole position lives in the local store, so the methods read
 * it afresh on each call and the object itself holds just the definitions. CheckAndStart opens a
 * run, replacing an earlier one through StartNextCollectActivity. Items wait in CollectEntityTmp
 * until AddPendingToStage moves them into CollectPro, up to the current stage's need. FinishStage
 * then pays that stage and clears CollectPro, which makes room for the next move, so the two calls
 * alternate until the waiting items run out or the track ends. DropPending clears what is left
 * over.
 */
#include "game/meta/CollectActivityMgr.h"

#include <algorithm>

#include "engine/core/DateTime.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/ResRef.h"
#include "game/core/TextKey.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/services/BackendSession.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

constexpr int UnlockedAbove = 11;
constexpr int RunDays = 3;

// Stores the int and sends it to the backend as one field named by the key.
void StoreAndSave(PrefKey key, int value) {
    LocalStore::SetInt(key, value);
    BackendSession::GetInstance().SaveData({IntDataField{std::string(EnumName(key)), value}});
}

// A row's position is its stage number, the value kept in CollectStage, so inserting or reordering
// rows changes what a player in the middle of a run is working towards. InfinityLife counts are
// seconds: 900 is fifteen minutes.
std::vector<CollectActivityTaskData> DuckStages() {
    using P = PropType;
    struct Row {
        int pro;
        P type;
        int count;
    };
    static constexpr Row rows[] = {
        {3, P::InfinityLife, 900},       {5, P::Coin, 200},               {9, P::InfinityPreProp1, 900},
        {15, P::PreProp2, 1},            {20, P::InfinityLife, 900},      {15, P::InfinityPreProp2, 900},
        {25, P::Prop3, 1},               {35, P::Prop2, 1},               {40, P::InfinityLife, 1800},
        {80, P::Prop4, 1},               {40, P::Coin, 500},              {30, P::InfinityPreProp1, 1800},
        {60, P::InfinityLife, 1800},     {70, P::InfinityPreProp2, 1800}, {100, P::Prop1, 1},
        {80, P::Prop3, 1},               {90, P::InfinityLife, 3600},     {100, P::Prop2, 2},
        {120, P::InfinityPreProp1, 3600}, {150, P::Prop4, 2},             {110, P::InfinityLife, 3600},
        {140, P::Prop4, 1},              {150, P::Prop4, 2},              {140, P::Coin, 2000},
        {150, P::InfinityPreProp2, 3600}, {140, P::InfinityLife, 7200},   {150, P::Prop3, 3},
        {140, P::InfinityPreProp1, 7200}, {150, P::Prop1, 3},             {200, P::Coin, 10000},
    };
    std::vector<CollectActivityTaskData> stages;
    for (const Row& row : rows) stages.push_back({row.pro, PropConfig(row.type, row.count), false});
    // Marks just the final stage, the one that needs 200 items and pays 10000 coins.
    stages.back().AwardMore = true;
    return stages;
}

}  // namespace

// The order of this list matters: CollectActivityIdx stores a position in it. With a single
// definition, moving to the next one wraps back to index 0.
CollectActivityMgr::CollectActivityMgr() {
    activities_.push_back({TextKey("CollectActivity1"), TextKey("CollectActivityDesc1"), "family_rubberduck_yellow",
                           SpriteName::UI_COMMON_COLLECT_ACTIVITY_ENTITY_DUCK, SpriteName::UI_COMMON_LOSE_COLLECT_DUCK,
                           DuckStages()});
}

const CollectActivityData& CollectActivityMgr::GetActivityAt(int index) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const CollectActivityData none;
    if (index < 0 || index >= static_cast<int>(activities_.size())) return none;
    return activities_[static_cast<std::size_t>(index)];
}

const CollectActivityData& CollectActivityMgr::GetCurrentActivity() const {
    // With an empty list the upper bound below would be -1, and std::clamp is undefined when the
    // upper bound is less than the lower.
    if (activities_.empty()) return GetActivityAt(0);
    const int last = static_cast<int>(activities_.size()) - 1;
    return GetActivityAt(std::clamp(LocalStore::GetInt(PrefKey::CollectActivityIdx), 0, last));
}

const CollectActivityData* CollectActivityMgr::GetFirstActivity() {
    return activities_.empty() ? nullptr : &activities_.front();
}

std::string CollectActivityMgr::GetCollectEntitySprite(const std::string& entityId) {
    for (const CollectActivityData& activity : activities_)
        if (!entityId.empty() && activity.CollectEntityId == entityId) return ResRef::GetSprite(activity.SpName);
    return {};
}

bool CollectActivityMgr::IsUnlocked() { return LocalStore::GetInt(PrefKey::CurLevel) > UnlockedAbove; }

// Decided by the state and the stage alone; the end time is acted on in CheckAndStart.
bool CollectActivityMgr::IsInProgress() {
    const int stage = LocalStore::GetInt(PrefKey::CollectStage);
    return LocalStore::GetInt(PrefKey::CollectActivityState) == 1 && stage >= 0 &&
           stage < static_cast<int>(GetTasks().size());
}

void CollectActivityMgr::CheckAndStart(bool& started) {
    started = false;
    if (!IsUnlocked()) return;
    // A missing or unreadable end time reads as the earliest date: passed.
    const engine::DateTime now = engine::DateTime::Now();
    if (now < LocalStore::GetDateTime(PrefKey::CollectEndTime)) return;
    started = true;
    // State 0 means no earlier run has to be closed, so a first run keeps the stored index and
    // reports only StartedLevel. Otherwise RestartedLevel is reported first and StartedLevel after
    // it. This call also sets the state to 0, so it has to come before the state is set to 1.
    if (LocalStore::GetInt(PrefKey::CollectActivityState) != 0) StartNextCollectActivity();
    StoreAndSave(PrefKey::CollectActivityState, 1);
    // Cutting the time of day makes the run end at midnight: a start on the 10th at 18:00 ends as
    // the 13th begins, after two days and six hours.
    LocalStore::SetDateTime(PrefKey::CollectEndTime, now.AddDays(RunDays).Date());
    TrackActivityLevel(StartedLevel);
    LocalStore::Save();
}

// Leaves LocalStore::Save to CheckAndStart, which calls it once the new end time is set.
void CollectActivityMgr::StartNextCollectActivity() {
    StoreAndSave(PrefKey::CollectActivityState, 0);
    int next = LocalStore::GetInt(PrefKey::CollectActivityIdx) + 1;
    if (next < 0 || next >= static_cast<int>(activities_.size())) next = 0;
    StoreAndSave(PrefKey::CollectActivityIdx, next);
    StoreAndSave(PrefKey::CollectStage, 0);
    StoreAndSave(PrefKey::CollectPro, 0);
    TrackActivityLevel(RestartedLevel);
}

void CollectActivityMgr::TrackActivityLevel(int level) {
    SDKInterface::GetInstance().TrackTA("collection_activities",
                                        [level](TaProperties& p) { p.emplace_back("activities_level", level); });
}

// A dry run that stores nothing. With stage 0, progress 1 and 10 items waiting, stage 0 takes 2,
// stage 1 takes 5, and the remaining 3 fall short of the 9 for stage 2, so the result is 2.
int CollectActivityMgr::CountFinishingStages() {
    const std::vector<CollectActivityTaskData>& tasks = GetTasks();
    const int count = static_cast<int>(tasks.size());
    int left = LocalStore::GetInt(PrefKey::CollectEntityTmp);
    int have = LocalStore::GetInt(PrefKey::CollectPro);
    int finishing = 0;
    // Stored progress belongs to the current stage only, so later stages are counted from 0.
    for (int stage = LocalStore::GetInt(PrefKey::CollectStage); stage >= 0 && stage < count; ++stage, have = 0) {
        // Floored at 0 so that progress beyond the need does not add to the items left.
        const int need = std::max(tasks[static_cast<std::size_t>(stage)].Pro - have, 0);
        if (left < need) break;
        left -= need;
        ++finishing;
    }
    return finishing;
}

int CollectActivityMgr::AddPendingToStage() {
    const std::vector<CollectActivityTaskData>& tasks = GetTasks();
    const int stage = LocalStore::GetInt(PrefKey::CollectStage);
    const int pending = LocalStore::GetInt(PrefKey::CollectEntityTmp);
    if (pending <= 0 || stage < 0 || stage >= static_cast<int>(tasks.size())) return 0;
    const int progress = LocalStore::GetInt(PrefKey::CollectPro);
    // Never moves more than the stage lacks: with 10 waiting and progress 1 of 3, it moves 2 and
    // leaves 8 for the stages after it.
    const int step = std::min(pending, tasks[static_cast<std::size_t>(stage)].Pro - progress);
    if (step <= 0) return 0;
    StoreAndSave(PrefKey::CollectPro, progress + step);
    StoreAndSave(PrefKey::CollectEntityTmp, pending - step);
    LocalStore::Save();
    return step;
}

bool CollectActivityMgr::IsStageReached() {
    const std::vector<CollectActivityTaskData>& tasks = GetTasks();
    const int stage = LocalStore::GetInt(PrefKey::CollectStage);
    if (stage < 0 || stage >= static_cast<int>(tasks.size())) return false;
    return LocalStore::GetInt(PrefKey::CollectPro) >= tasks[static_cast<std::size_t>(stage)].Pro;
}

bool CollectActivityMgr::FinishStage(CollectActivityTaskData& paid) {
    // Also proves the stage is within the track, which the indexing below relies on. On false,
    // paid is left untouched.
    if (!IsStageReached()) return false;
    const int stage = LocalStore::GetInt(PrefKey::CollectStage);
    paid = GetTasks()[static_cast<std::size_t>(stage)];
    if (paid.Pro <= 0)
        GameLog::LogError(FormatComposite("Collect activity stage {0} needs {1} items; counted as complete", stage,
                                          paid.Pro));
    // The award is the player's from the moment the stage is done: the claim window only shows it.
    PlayerData::AddPropConfig(paid.Awards, RewardReason::CollectActivity);
    StoreAndSave(PrefKey::CollectStage, stage + 1);
    MissionPursuitMgr::GetInstance().AddTaskProgress(MissionTaskKind::CollectStage, 1, true);
    // Reports the stage now being entered, counted from 1: finishing stage 0 stores 1 and reports
    // 2.
    TrackActivityLevel(stage + 2);
    StoreAndSave(PrefKey::CollectPro, 0);
    LocalStore::Save();
    return true;
}

// Past the last stage AddPendingToStage moves nothing, so leftover items would otherwise stay in
// the store.
void CollectActivityMgr::DropPending() {
    StoreAndSave(PrefKey::CollectEntityTmp, 0);
    LocalStore::Save();
}

}  // namespace game
