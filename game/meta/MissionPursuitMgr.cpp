/*
 * Opens the mission pursuit in one of two weekly windows, builds its stages from a template,
 * counts progress by kind of task and pays the claims. TryStart writes the window to the local
 * store and has CreateActivity fill data_. From then on AddTaskProgress raises the records,
 * CheckTaskNotices compares them with the targets, and the claim methods set flags in data_.
 * Nearly every reader goes through LoadData first, which parses the stored JSON once. Credits only
 * bump changes_ and wait for Tick, while claims call Save themselves. CloseIfDone has to switch
 * the active flag off before TryStart can open another window.
 */
#include "game/meta/MissionPursuitMgr.h"

#include <algorithm>
#include <array>

#include "engine/json/Json.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/LocalizationMgr.h"
#include "game/core/TextKey.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

using K = MissionTaskKind;
using P = PropType;

// The two windows of a week: (weekday counted from Monday = 1, days, variant).
struct ScheduleEntry {
    int weekday;
    int days;
    // Selects the pair of templates in CreateActivity: 0 leads to 1 or 3, 1 leads to 2 or 4.
    int variant;
};
// The windows touch without overlapping: four days from Monday end on Friday 08:00, where the
// three days up to the next Monday 08:00 begin.
constexpr std::array<ScheduleEntry, 2> Schedule{{{1, 4, 0}, {5, 3, 1}}};
constexpr int StartHour = 8;

// One row per stage, indexed by CreateActivity with the stage number and without a bounds check,
// so the row count must stay at least the four stages built there.
const std::vector<std::vector<PropConfig>>& StageAwards() {
    static const std::vector<std::vector<PropConfig>> awards{
        {{P::PreProp1, 1}, {P::Prop1, 1}},
        {{P::PreProp2, 1}, {P::Prop2, 1}},
        {{P::Coin, 200}, {P::Prop3, 1}},
        {{P::Coin, 300}, {P::PreProp1, 1}, {P::Prop4, 1}},
    };
    return awards;
}

const std::vector<PropConfig>& FinalAwardList() {
    static const std::vector<PropConfig> awards{{P::Prop1, 1},    {P::Prop2, 1}, {P::Prop3, 1},   {P::Prop4, 1},
                                                {P::PreProp1, 1}, {P::Coin, 1000}, {P::PreProp2, 1}};
    return awards;
}

// A template: the kinds of its four columns and each stage's targets.
struct Template {
    // Must equal the position in the templates table plus one, because CreateActivity looks a
    // template up by id - 1.
    int id;
    std::array<K, 4> kinds;
    // Indexed by stage first, then by column. Targets are totals for the whole event and not per
    // stage, since a kind has one record: with super hard targets 1, 2, 4 and 6, two such wins
    // reach both stage one and stage two.
    std::array<std::array<int, 4>, 4> targets;
};

// Swaps one kind for another in all stages, taking the new target by stage index; a stage beyond
// the list gets target 0. The new kind should not already be in the template, or two columns would
// share one progress record.
void Replace(MissionPursuitMgr::ActivityData& data, K from, K to, const std::vector<int>& targets) {
    for (std::size_t stage = 0; stage < data.Stages.size(); ++stage)
        for (MissionPursuitMgr::TaskData& task : data.Stages[stage].Tasks)
            if (task.Type == from) {
                task.Type = to;
                task.Count = stage < targets.size() ? targets[stage] : 0;
            }
}

// Gives 0 when no task has the kind.
int LargestTarget(const MissionPursuitMgr::ActivityData& data, K kind) {
    int largest = 0;
    for (const MissionPursuitMgr::StageData& stage : data.Stages)
        for (const MissionPursuitMgr::TaskData& task : stage.Tasks)
            if (task.Type == kind) largest = std::max(largest, task.Count);
    return largest;
}

// Tells whether the tasks of a kind can be fulfilled with the other events as they stand now.
// CreateActivity asks while building, so the answer is fixed for the whole event and is not
// revised if the other event ends later.
bool CanReach(const MissionPursuitMgr::ActivityData& data, K kind) {
    switch (kind) {
        case K::WinRacing: {
            RacingMgr& racing = RacingMgr::GetInstance();
            // A race that is running but started on a Thursday counts as out of reach too.
            return racing.IsActive() && racing.GetStartTime().GetDayOfWeek() != engine::DayOfWeek::Thursday;
        }
        case K::CollectStage: {
            CollectActivityMgr& collect = CollectActivityMgr::GetInstance();
            // The collect stages still ahead must cover the largest target, which is 12 in
            // templates 1 and 3. With 30 collect tasks and 18 done, 12 are left and the kind
            // stays; with 19 done, 11 are left and it is replaced.
            const int left = static_cast<int>(collect.GetTasks().size()) - LocalStore::GetInt(PrefKey::CollectStage);
            return collect.IsInProgress() && !collect.GetTasks().empty() && left >= LargestTarget(data, kind);
        }
        default: return true;
    }
}

// The engine's writer gives back what the reader took: text whose fields have the wrong type (or
// that is no object) reads differently from what it says, so it counts as unreadable.
bool ReadsBack(const engine::Json& written, const engine::Json& given) {
    if (given.is_object()) {
        if (!written.is_object()) return false;
        for (const auto& [key, value] : given.items()) {
            const auto it = written.find(key);
            // A key the records do not know is passed over, so text with extra fields still loads.
            // Fields missing from the text are not compared either, as the loop walks the given
            // keys only.
            if (it != written.end() && !ReadsBack(*it, value)) return false;
        }
        return true;
    }
    if (given.is_array()) {
        // Arrays are compared element by element, so a dropped or added element makes the whole
        // text unreadable.
        if (!written.is_array() || written.size() != given.size()) return false;
        for (std::size_t i = 0; i < given.size(); ++i)
            if (!ReadsBack(written[i], given[i])) return false;
        return true;
    }
    return written == given;
}

}  // namespace

MissionPursuitMgr::StageData& MissionPursuitMgr::StageData::AddTask(MissionTaskKind type, int target) {
    Tasks.emplace_back(type, target);
    return *this;
}

// Appends to the awards already there instead of replacing them, so a second call adds to the
// first.
MissionPursuitMgr::StageData& MissionPursuitMgr::StageData::SetAwards(const std::vector<PropConfig>& awards) {
    Awards.insert(Awards.end(), awards.begin(), awards.end());
    return *this;
}

MissionPursuitMgr::ActivityData& MissionPursuitMgr::ActivityData::AddStage(StageData stage) {
    Stages.push_back(std::move(stage));
    return *this;
}

// ---- Texts and icons ----

SpriteName MissionPursuitMgr::GetStageAwardSprite(int stage) {
    static constexpr std::array<SpriteName, 4> sprites{
        SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_AWARD_1, SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_AWARD_2,
        SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_AWARD_3, SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_AWARD_4};
    return stage >= 0 && stage < 4 ? sprites[static_cast<std::size_t>(stage)] : SpriteName::None;
}

// WinHard has no icon and ends at None. The switch has no default, which lets a compiler warn when
// a new kind is added without a case.
SpriteName MissionPursuitMgr::GetTaskTypeSprite(MissionTaskKind kind) {
    switch (kind) {
        case K::CollectStage: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_COLLECT;
        case K::Win: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WIN;
        case K::WinSuperHard: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WIN_SUPER_HARD;
        case K::WinFirst: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WIN_FIRST;
        case K::WinStreak: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WIN_STREAK;
        case K::WinRacing: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WIN_RACING;
        case K::CollectTeamTreasure: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_COLLECT_TEAM_TREASURE;
        case K::CollectTeamBattle: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_COLLECT_TEAM_BATTLE;
        case K::WinStreakStep: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WIN_STREAK_STEP;
        case K::WinSkyRace: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WIN_SKY_RACE;
        case K::CollectCup: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_COLLECT_CUP;
        case K::WatchVideo: return SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WATCH_VIDEO;
        case K::WinHard: break;
    }
    return SpriteName::None;
}

// Kinds with a single wording ignore popup. WinHard has no text, so its key stays empty and the
// result is an empty string.
std::string MissionPursuitMgr::GetTaskText(MissionTaskKind kind, int target, bool popup) {
    std::string_view key;
    switch (kind) {
        case K::CollectStage:
            key = popup ? TextKey("MissionPursuitPop_CollectStage") : TextKey("MissionPursuit_CollectStage");
            break;
        case K::Win: key = TextKey("MissionPursuit_Win"); break;
        case K::WinSuperHard: key = TextKey("MissionPursuit_WinSuperHard"); break;
        case K::WinFirst: key = popup ? TextKey("MissionPursuitPop_WinFirst") : TextKey("MissionPursuit_WinFirst"); break;
        case K::WinStreak:
            key = popup ? TextKey("MissionPursuitPop_WinStreak") : TextKey("MissionPursuit_WinStreak");
            break;
        case K::WinRacing:
            key = popup ? TextKey("MissionPursuitPop_WinRacing") : TextKey("MissionPursuit_WinRacing");
            break;
        case K::CollectTeamTreasure:
            key = popup ? TextKey("MissionPursuitPop_CollectTeamTreasure") : TextKey("MissionPursuit_CollectTeamTreasure");
            break;
        case K::CollectTeamBattle: key = TextKey("MissionPursuit_CollectTeamBattle"); break;
        case K::WinStreakStep:
            key = popup ? TextKey("MissionPursuitPop_WinStreakStep") : TextKey("MissionPursuit_WinStreakStep");
            break;
        case K::WinSkyRace:
            key = popup ? TextKey("MissionPursuitPop_WinSkyRace") : TextKey("MissionPursuit_WinSkyRace");
            break;
        case K::CollectCup: key = TextKey("MissionPursuit_CollectCup"); break;
        case K::WatchVideo: key = TextKey("MissionPursuit_WatchVideo"); break;
        case K::WinHard: break;
    }
    if (key.empty()) return {};
    // The target is used twice: to choose the wording for that count and to fill {0}.
    return FormatComposite(LocalizationMgr::GetCountText(key, target), target);
}

// ---- Event state ----

void MissionPursuitMgr::TryStart() {
    // The stored flag stays on after the end time has passed, so an ended event blocks a new
    // window until CloseIfDone clears it.
    if (IsActive()) return;
    const engine::DateTime now = engine::DateTime::UtcNow();
    // A week runs from Monday 08:00 UTC: the day of that week is found from eight hours earlier.
    const engine::DateTime shifted = now.AddHours(-StartHour);
    // Sunday is 0 in the enum but has to be the seventh day here, or Sunday would be reckoned into
    // the following week.
    const int weekday = shifted.GetDayOfWeek() == engine::DayOfWeek::Sunday ? 7 : static_cast<int>(shifted.GetDayOfWeek());
    const engine::DateTime stored = LocalStore::GetDateTime(PrefKey::MissionPersuitStartTime);
    for (const ScheduleEntry& entry : Schedule) {
        // Example: on Monday 07:00 UTC the shifted time is Sunday 23:00, weekday 7. The Friday
        // entry then gives 5 - 7 = -2 days, so Friday 08:00, and its end is Monday 08:00, one hour
        // ahead: the window is still open.
        const engine::DateTime start = shifted.Date().AddDays(entry.weekday - weekday).AddHours(StartHour);
        const engine::DateTime end = start.AddDays(entry.days);
        // Comparing with the stored start lets each window open once: after an early close the
        // same start is no longer later than the stored one. The end is exclusive, so at Friday
        // 08:00 sharp only the second entry fits.
        if (!(start > stored && now >= start && now < end)) continue;
        const int threshold =
            RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"missioin_pursuit", "lv"}).GetInt();
        // Nothing has been stored yet at this point, so a player who reaches the level later in
        // the window can still start the event with a further call.
        if (LocalStore::GetInt(PrefKey::CurLevel) < threshold) continue;
        LocalStore::SetBool(PrefKey::MissionPersuitState, true);
        LocalStore::SetDateTime(PrefKey::MissionPersuitStartTime, start);
        LocalStore::SetDateTime(PrefKey::MissionPersuitEndTime, end);
        LocalStore::SetInt(PrefKey::MissionPersuitIndex, entry.variant);
        LocalStore::SetBool(PrefKey::MissionPersuitHasPoped, false);
        const engine::DateTime epochMonday(1970, 1, 5, 0, 0, 0, engine::DateTimeKind::Utc);
        // Counts whole weeks from a Monday, so both windows of a week get the same parity: a
        // Friday start 11 days after the base gives 11 / 7 = 1, as does the Monday start 7 days
        // after it.
        const int weeks = (start - epochMonday).Days() / 7;
        CreateActivity(weeks % 2 == 1, LocalStore::GetInt(PrefKey::MissionPersuitIndex));
        Save();
        ZEventSystem::Dispatch(ZEventType::OnRefreshMissionPursuit, {});
        return;
    }
}

bool MissionPursuitMgr::IsActive() { return LocalStore::GetBool(PrefKey::MissionPersuitState); }

// Ended is not closed: the event still counts as active, and rewards can be claimed until
// CloseIfDone switches it off.
bool MissionPursuitMgr::IsEnded() {
    return IsActive() && engine::DateTime::UtcNow() >= LocalStore::GetDateTime(PrefKey::MissionPersuitEndTime);
}

// Negative once the end has passed.
engine::TimeSpan MissionPursuitMgr::GetRemainingTime() {
    return LocalStore::GetDateTime(PrefKey::MissionPersuitEndTime) - engine::DateTime::UtcNow();
}

void MissionPursuitMgr::SetCountdownText(engine::RichText* label) {
    GameUtil::SetCountdownText(label, static_cast<float>(GetRemainingTime().TotalSeconds()));
}

bool MissionPursuitMgr::HasClaimable() {
    LoadData();
    // With all stages complete no task is left unclaimed, so the loop below would find nothing and
    // only the final award can be open.
    if (AreAllStagesComplete()) return !data_.Claimed;
    for (const StageData& stage : data_.Stages) {
        bool unclaimed = false;
        bool allReached = true;
        // A stage counts only if all its unclaimed tasks are reached. With two tasks claimed, one
        // reached and one short of its target, the stage gives nothing yet.
        for (const TaskData& task : stage.Tasks) {
            if (task.Claimed) continue;
            unclaimed = true;
            if (GetTaskCount(task.Type) < task.Count) allReached = false;
        }
        if (unclaimed && allReached) return true;
    }
    return false;
}

void MissionPursuitMgr::CloseIfDone(bool force) {
    if (!IsActive()) return;
    LoadData();
    // A claimed final award closes the event at once, even before its end. Otherwise the end must
    // have passed, and without force an open claim keeps the event alive so the player can still
    // collect it.
    if (!data_.Claimed && !(IsEnded() && (force || !HasClaimable()))) return;
    // Only the flag changes. The stored start time stays, which keeps TryStart from reopening this
    // window, and the data stays until the next CreateActivity replaces it.
    LocalStore::SetBool(PrefKey::MissionPersuitState, false);
    LocalStore::Save();
    ZEventSystem::Dispatch(ZEventType::OnRefreshMissionPursuit, {});
}

// ---- Building ----

void MissionPursuitMgr::CreateActivity(bool oddWeek, int variant) {
    static const Template templates[] = {
        {1, {K::CollectStage, K::CollectCup, K::WinRacing, K::WinSuperHard}, {{{3, 10, 1, 1}, {5, 60, 2, 2}, {8, 180, 3, 4}, {12, 360, 4, 6}}}},
        {2, {K::WinStreak, K::CollectTeamBattle, K::WatchVideo, K::WinSkyRace}, {{{3, 5, 2, 1}, {5, 25, 4, 2}, {15, 50, 6, 3}, {25, 80, 8, 5}}}},
        {3, {K::CollectStage, K::CollectCup, K::WinRacing, K::WinSuperHard}, {{{3, 10, 1, 1}, {5, 60, 2, 2}, {8, 180, 3, 4}, {12, 360, 4, 6}}}},
        {4, {K::WinFirst, K::CollectTeamBattle, K::WatchVideo, K::WinSkyRace}, {{{5, 5, 2, 1}, {15, 25, 4, 2}, {30, 50, 6, 3}, {60, 80, 8, 5}}}},
    };
    // Odd weeks use 1 and then 2, even weeks 3 and then 4. Templates 1 and 3 hold the same table
    // and differ in what replaces an unreachable race task.
    const int id = variant == 1 ? (oddWeek ? 2 : 4) : (oddWeek ? 1 : 3);
    const Template& chosen = templates[id - 1];
    // Template 4 keeps the full video targets for everyone. In template 2 a payer's 2, 4, 6, 8
    // become 1, 2, 3, 4, the same numbers as in the replacement list below.
    const bool payer = id != 4 && LocalStore::GetFloat(PrefKey::TotalPay) > 0;

    data_ = ActivityData{};
    data_.ID = id;
    for (std::size_t s = 0; s < 4; ++s) {
        StageData stage;
        for (std::size_t t = 0; t < 4; ++t) {
            int target = chosen.targets[s][t];
            // A payer's videos count double: half the target of the table (which is the other's).
            if (payer && chosen.kinds[t] == K::WatchVideo) target /= 2;
            stage.AddTask(chosen.kinds[t], target);
        }
        data_.AddStage(std::move(stage.SetAwards(StageAwards()[s])));
    }
    // Only these two templates contain kinds that hang on another event's state as CanReach checks
    // it. The replacements are kinds they do not otherwise contain, so each column keeps a record
    // of its own.
    if (id == 1 || id == 3) {
        if (!CanReach(data_, K::CollectStage))
            Replace(data_, K::CollectStage, K::WatchVideo, payer ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{2, 4, 6, 8});
        if (!CanReach(data_, K::WinRacing))
            Replace(data_, K::WinRacing, id == 1 ? K::WinFirst : K::WinStreak,
                    id == 1 ? std::vector<int>{5, 10, 20, 40} : std::vector<int>{3, 5, 15, 25});
    }
    data_.FinalAwards = FinalAwardList();
    // Marks the new data as loaded; without it the LoadData inside Save would read the previous
    // event's text over it.
    loaded_ = true;
    ++changes_;
}

// ---- Stages and tasks ----

int MissionPursuitMgr::GetStageCount() {
    LoadData();
    return static_cast<int>(data_.Stages.size());
}

// The pointer leads into data_ and is valid only until the data is rebuilt or loaded;
// GetStageTasks and GetStageAwards return copies.
const MissionPursuitMgr::StageData* MissionPursuitMgr::GetStage(int stage) {
    LoadData();
    if (stage < 0 || stage >= static_cast<int>(data_.Stages.size())) return nullptr;
    return &data_.Stages[static_cast<std::size_t>(stage)];
}

std::vector<MissionPursuitMgr::TaskData> MissionPursuitMgr::GetStageTasks(int stage) {
    const StageData* found = GetStage(stage);
    return found ? found->Tasks : std::vector<TaskData>{};
}

std::vector<PropConfig> MissionPursuitMgr::GetStageAwards(int stage) {
    const StageData* found = GetStage(stage);
    return found ? found->Awards : std::vector<PropConfig>{};
}

std::vector<PropConfig> MissionPursuitMgr::GetFinalAwards() {
    LoadData();
    return data_.FinalAwards;
}

// Sets total on every path, to 0 for an unknown stage, so a caller may pass an uninitialised
// variable.
int MissionPursuitMgr::GetStageProgress(int stage, int& total) {
    total = 0;
    const StageData* found = GetStage(stage);
    if (!found) return 0;
    total = static_cast<int>(found->Tasks.size());
    return static_cast<int>(std::count_if(found->Tasks.begin(), found->Tasks.end(), [](const TaskData& t) { return t.Claimed; }));
}

bool MissionPursuitMgr::IsStageComplete(int stage) {
    const StageData* found = GetStage(stage);
    return found && std::all_of(found->Tasks.begin(), found->Tasks.end(), [](const TaskData& t) { return t.Claimed; });
}

// Depends on the tasks of the stage before being claimed, not on its award being paid. The first
// stage and an index outside the list are never locked.
bool MissionPursuitMgr::IsStageLocked(int stage) {
    return stage > 0 && GetStage(stage) && !IsStageComplete(stage - 1);
}

bool MissionPursuitMgr::AreAllStagesComplete() {
    const int count = GetStageCount();
    for (int stage = 0; stage < count; ++stage)
        if (!IsStageComplete(stage)) return false;
    return true;
}

bool MissionPursuitMgr::IsFinalClaimed() {
    LoadData();
    return data_.Claimed;
}

// A kind without a record has not been credited yet and counts as 0.
int MissionPursuitMgr::GetTaskCount(MissionTaskKind kind) {
    LoadData();
    for (const TaskRecord& record : data_.TaskRecords)
        if (record.Type == kind) return record.Count;
    return 0;
}

// ---- Progress and claims ----

void MissionPursuitMgr::AddTaskProgress(MissionTaskKind kind, int amount, bool immediate) {
    if (!IsActive()) return;
    LoadData();
    auto it = std::find_if(data_.TaskRecords.begin(), data_.TaskRecords.end(),
                           [kind](const TaskRecord& r) { return r.Type == kind; });
    // Records are made on the first credit, a reset included, so CreateActivity has none to
    // prepare.
    if (it == data_.TaskRecords.end()) {
        data_.TaskRecords.push_back({kind, 0});
        it = std::prev(data_.TaskRecords.end());
    }
    // Starting over raises no notice. Claimed tasks stay claimed, but an unclaimed target can be
    // crossed again later and then gives another notice.
    if (amount < 0) {
        it->Count = 0;
    } else {
        const int from = it->Count;
        // The new count is in place before the notices go out, so a listener that asks
        // GetTaskCount sees the progress that caused them.
        it->Count = from + amount;
        CheckTaskNotices(kind, from, it->Count, immediate);
    }
    ++changes_;
}

void MissionPursuitMgr::CheckTaskNotices(MissionTaskKind kind, int from, int to, bool immediate) {
    for (std::size_t s = 0; s < data_.Stages.size(); ++s)
        for (const TaskData& task : data_.Stages[s].Tasks) {
            // Passes only for targets crossed by this very credit. Going from 2 to 5 with targets
            // 3, 5 and 8 gives notices for 3 and 5; the next credit starts from 5 and does not
            // repeat them. A credit of 0 crosses nothing.
            if (task.Claimed || task.Type != kind || !(from < task.Count && task.Count <= to)) continue;
            // The hint event goes out only when the stored flag turns on; while it stays set,
            // further reached targets add notices but no second hint.
            if (!LocalStore::GetBool(PrefKey::MissionPersuitHint)) {
                LocalStore::SetBool(PrefKey::MissionPersuitHint, true);
                ZEventSystem::Dispatch(ZEventType::OnRefreshMissionPursuitHint, {});
            }
            const MissionPursuitNoticeData notice{kind, static_cast<int>(s), task.Count, from};
            if (immediate)
                ZEventSystem::Dispatch(ZEventType::OnMissionPursuitAddNotice,
                                       {engine::Value::Payload(std::make_shared<const MissionPursuitNoticeData>(notice))});
            else
                pending_.push_back(notice);
        }
}

void MissionPursuitMgr::PostPendingNotices(MissionTaskKind kind) {
    // The notices leave pending_ before any is dispatched, so a listener that credits progress and
    // adds new ones cannot disturb the list being walked.
    std::vector<MissionPursuitNoticeData> posted;
    std::erase_if(pending_, [&](const MissionPursuitNoticeData& n) {
        if (n.Task != kind) return false;
        posted.push_back(n);
        return true;
    });
    for (const MissionPursuitNoticeData& notice : posted)
        ZEventSystem::Dispatch(ZEventType::OnMissionPursuitAddNotice,
                               {engine::Value::Payload(std::make_shared<const MissionPursuitNoticeData>(notice))});
}

bool MissionPursuitMgr::ClaimTask(int stage, int task) {
    const StageData* found = GetStage(stage);
    if (!found || task < 0 || task >= static_cast<int>(found->Tasks.size())) return false;
    // GetStage hands out a const pointer, so the change goes through data_ with the indexes
    // checked above.
    TaskData& claimed = data_.Stages[static_cast<std::size_t>(stage)].Tasks[static_cast<std::size_t>(task)];
    // Claiming does not use up progress: the record keeps its count and goes on serving the later
    // stages.
    if (claimed.Claimed || GetTaskCount(claimed.Type) < claimed.Count) return false;
    claimed.Claimed = true;
    ++changes_;
    // Counted after the flag is set, so the tracked numbers include this claim. For the first
    // claim in stage two with stage one complete they are 5 tasks in all, 1 complete stage and 1
    // task in this stage.
    int all = 0;
    int complete = 0;
    for (int s = 0; s < GetStageCount(); ++s) {
        int total = 0;
        all += GetStageProgress(s, total);
        if (IsStageComplete(s)) ++complete;
    }
    int total = 0;
    const int inStage = GetStageProgress(stage, total);
    const std::string id = std::to_string(data_.ID);
    SDKInterface::GetInstance().TrackTA("mission_task_finish", [&](TaProperties& p) {
        p.emplace_back("mission_id", id);
        p.emplace_back("mission_stage_id", std::to_string(stage + 1));
        p.emplace_back("mission_task_id", std::to_string(task + 1));
        p.emplace_back("mission_progress", all);
        p.emplace_back("mission_stage_progress", complete);
        p.emplace_back("mission_task_progress", inStage);
    });
    Save();  // a claim is kept at once, so a kill cannot give it again
    return true;
}

bool MissionPursuitMgr::ClaimStage(int stage, std::vector<PropConfig>& awards) {
    awards.clear();
    if (!GetStage(stage) || !IsStageComplete(stage)) return false;
    StageData& paid = data_.Stages[static_cast<std::size_t>(stage)];
    // The stage's own flag makes the award a single payment; the claimed tasks alone would let it
    // through each time.
    if (paid.Calimed) return false;
    awards = paid.Awards;
    for (const PropConfig& award : awards) PlayerData::AddPropConfig(award, RewardReason::MissionPursuit);
    paid.Calimed = true;
    ++changes_;
    Save();
    return true;
}

bool MissionPursuitMgr::ClaimFinal(std::vector<PropConfig>& awards) {
    // Emptied before the checks, so a refused claim never leaves an earlier list with the caller.
    awards.clear();
    LoadData();
    if (data_.Claimed || !AreAllStagesComplete()) return false;
    data_.Claimed = true;
    ++changes_;
    awards = data_.FinalAwards;
    for (const PropConfig& award : awards) PlayerData::AddPropConfig(award, RewardReason::MissionPursuit, false, true);
    Save();
    return true;
}

// ---- Saving and loading ----

void MissionPursuitMgr::Tick() {
    // Gathers all credits since the last pass into one write.
    if (changes_ > 0) Save();
}

void MissionPursuitMgr::Save() {
    // Loads first, so a save before any read cannot overwrite the stored event with an empty one.
    LoadData();
    LocalStore::SetString(PrefKey::MissionPersuitData, engine::JsonDump(engine::JsonWrite(data_)));
    LocalStore::Save();
    changes_ = 0;
}

void MissionPursuitMgr::LoadData() {
    if (loaded_) return;
    // Set before parsing, so unreadable text is tried and logged once and not on every access.
    loaded_ = true;
    data_ = ActivityData{};
    const std::string text = LocalStore::GetString(PrefKey::MissionPersuitData);
    // No stored text is the normal state before the first event and is not logged.
    if (text.empty()) return;
    engine::JsonParseResult parsed = engine::JsonParse(text);
    // Read into a local first; data_ takes it over only after the comparison, so a partly read
    // record never becomes the event's data. On failure data_ stays empty, and the stored text
    // remains until the next Save.
    ActivityData read;
    if (parsed.Ok() && parsed.Value.is_object()) {
        engine::JsonRead(parsed.Value, read);
        if (ReadsBack(engine::JsonWrite(read), parsed.Value)) {
            data_ = std::move(read);
            return;
        }
    }
    GameLog::LogErrorFormat("解析Mission Persuit数据失败, {0}", text);
}

}  // namespace game
