// MissionPursuitMgr: the mission pursuit, an event that runs twice a week (from Monday 08:00 UTC for
// four days, from Friday 08:00 UTC for three). The player works through four stages of four tasks;
// each task counts one kind of achievement towards a target, credited by the level end, the other
// events and the ads facade. A reached task is claimed in the event window, a stage whose tasks are
// all claimed pays its award, and the four stages together pay a final award.
//
// The manager owns the schedule, the choice of stage template, the per-kind progress records, the
// reached notices, the claims and the event's data in the local store (JSON under
// "MissionPersuitData", saved by the activity ticker's pass after a change and at once after a
// claim). Main thread only. The boot installs it in its slot; tests may install a subclass.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/json/JsonRecord.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/define/ResourceNames.h"

namespace game {

// The kinds of task, as stored.
enum class MissionTaskKind : int {
    CollectStage = 0,
    Win = 1,
    WinHard = 2,
    WinSuperHard = 3,
    WinFirst = 4,
    WinStreak = 5,
    WinRacing = 6,
    CollectTeamTreasure = 7,
    CollectTeamBattle = 8,
    WinStreakStep = 9,
    WinSkyRace = 10,
    CollectCup = 11,
    WatchVideo = 12,
};

// A task target reached by a credit: what the notice window shows.
struct MissionPursuitNoticeData {
    MissionTaskKind Task = MissionTaskKind::CollectStage;
    int Stage = 0;  // 0-based stage index
    int Count = 0;  // the task's target
    int From = 0;   // the progress before the credit
    bool operator==(const MissionPursuitNoticeData&) const = default;
};

class MissionPursuitMgr : public IActivityTick {
public:
    // The stored records; their field names are the stored JSON's keys.
    struct TaskData {
        MissionTaskKind Type = MissionTaskKind::CollectStage;
        int Count = 0;  // the target
        bool Claimed = false;
        TaskData() = default;
        TaskData(MissionTaskKind type, int target) : Type(type), Count(target) {}
    };
    struct StageData {
        std::vector<TaskData> Tasks;
        std::vector<PropConfig> Awards;
        bool Calimed = false;  // the stage award was paid
        StageData& AddTask(MissionTaskKind type, int target);
        StageData& SetAwards(const std::vector<PropConfig>& awards);
    };
    struct TaskRecord {
        MissionTaskKind Type = MissionTaskKind::CollectStage;
        int Count = 0;  // the kind's progress in this event
    };
    struct ActivityData {
        int ID = 0;  // the template, 1 to 4
        std::vector<StageData> Stages;
        std::vector<PropConfig> FinalAwards;
        std::vector<TaskRecord> TaskRecords;  // in order of first credit
        bool Claimed = false;                 // the final award was claimed
        ActivityData& AddStage(StageData stage);
    };

    MissionPursuitMgr() = default;
    ~MissionPursuitMgr() override = default;

    static MissionPursuitMgr& GetInstance() { return ServiceSlot<MissionPursuitMgr>::Get(); }
    static void Install(std::unique_ptr<MissionPursuitMgr> manager) {
        ServiceSlot<MissionPursuitMgr>::Install(std::move(manager));
    }

    static SpriteName GetStageAwardSprite(int stage);
    static SpriteName GetTaskTypeSprite(MissionTaskKind kind);
    // The kind's text with {0} = target; popup picks the notice's wording where it has one.
    static std::string GetTaskText(MissionTaskKind kind, int target, bool popup);

    // Starts the event when a window is due and the player has reached the level threshold.
    virtual void TryStart();
    virtual bool IsActive();
    // On, and its end has passed (UTC).
    virtual bool IsEnded();
    virtual engine::TimeSpan GetRemainingTime();
    virtual void SetCountdownText(engine::RichText* label);
    // A claim would pay something: the final award, or a stage that claiming completes.
    virtual bool HasClaimable();
    // Closes the event when the final award is claimed, or when it has ended and either force is
    // set or nothing is claimable.
    virtual void CloseIfDone(bool force);

    // Stages and tasks; an index outside the stage list gives null, 0 or false.
    virtual int GetStageCount();
    virtual const StageData* GetStage(int stage);
    virtual std::vector<TaskData> GetStageTasks(int stage);
    virtual std::vector<PropConfig> GetStageAwards(int stage);
    virtual std::vector<PropConfig> GetFinalAwards();
    // The claimed tasks of the stage; total gets its task count.
    virtual int GetStageProgress(int stage, int& total);
    virtual bool IsStageComplete(int stage);
    virtual bool IsStageLocked(int stage);
    virtual bool AreAllStagesComplete();
    virtual bool IsFinalClaimed();
    virtual int GetTaskCount(MissionTaskKind kind);

    // Credits the kind (a negative amount starts it over at 0); a reached target makes a notice,
    // raised now when immediate, else kept until PostPendingNotices of its kind. Dropped while the
    // event is off.
    virtual void AddTaskProgress(MissionTaskKind kind, int amount, bool immediate);
    // Raises the kept notices of the kind (OnMissionPursuitAddNotice each, in order).
    virtual void PostPendingNotices(MissionTaskKind kind);
    virtual bool ClaimTask(int stage, int task);
    // Pays the complete stage's award once; awards gets the list (emptied when refused).
    virtual bool ClaimStage(int stage, std::vector<PropConfig>& awards);
    virtual bool ClaimFinal(std::vector<PropConfig>& awards);

    // Saves the event's data when it changed.
    void Tick() override;

protected:
    void LoadData();
    void CreateActivity(bool oddWeek, int variant);
    void CheckTaskNotices(MissionTaskKind kind, int from, int to, bool immediate);
    void Save();

    ActivityData data_;
    bool loaded_ = false;
    int changes_ = 0;
    std::vector<MissionPursuitNoticeData> pending_;
};

TRAYFALL_JSON_RECORD(MissionPursuitMgr::TaskData, Type, Count, Claimed)
TRAYFALL_JSON_RECORD(MissionPursuitMgr::StageData, Tasks, Awards, Calimed)
TRAYFALL_JSON_RECORD(MissionPursuitMgr::TaskRecord, Type, Count)
TRAYFALL_JSON_RECORD(MissionPursuitMgr::ActivityData, ID, Stages, FinalAwards, TaskRecords, Claimed)

}  // namespace game
