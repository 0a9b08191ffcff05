// WinStreakManager: the win streak, a timed event that runs twice a week (from Monday 08:00 UTC and
// from Friday 08:00 UTC, three days each). While it runs every won level lifts the player one stage
// up a ladder of 50 and a lost level drops the player back to 0; thirteen stages carry a box of
// awards. It ends when its time is up or once stage 50 is reached and its box received.
//
// The manager owns the schedule, the stored state, the stage award table, the start and end rules
// and the analytics. It draws nothing and has no instance state: the ladder hands out the boxes,
// match play's level end raises the stored stage, the home tab's popup queue calls the start and
// end checks. Main thread only. The slot's default is this manager; tests may install a subclass.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/core/ServiceSlot.h"
#include "game/define/ResourceNames.h"

namespace game {

struct WinStreakScheduleEntry {
    engine::DayOfWeek Weekday = engine::DayOfWeek::Monday;
    int Days = 0;
};

struct WinStreakStageAward {
    int Stage = 0;
    SpriteName BoxIcon = SpriteName::None;
    std::vector<PropConfig> Awards;  // granted and shown in this order
};

class WinStreakManager : public IActivityTick {
public:
    static constexpr int StartHourUtc = 8;
    static constexpr int MaxStage = 50;
    // The windows, tried in this order.
    static const std::vector<WinStreakScheduleEntry>& Schedule();
    static const std::vector<WinStreakStageAward>& StageAwards();

    WinStreakManager() = default;
    ~WinStreakManager() override = default;

    static WinStreakManager& GetInstance() { return ServiceSlot<WinStreakManager>::Get(); }
    static void Install(std::unique_ptr<WinStreakManager> manager) {
        ServiceSlot<WinStreakManager>::Install(std::move(manager));
    }

    // The stored stage, read as 0 to 50 whatever the store holds.
    static int GetStage();

    virtual bool IsActive();
    // Running, and its end time has come.
    virtual bool IsFinished();
    // Starts the window that is open now, once per window, from the level gate on.
    virtual void StartIfDue();
    // Ends the running event once its time is up or the box of stage 50 is received.
    virtual void EndIfDone();
    // A lost level below stage 50 drops the streak to 0.
    virtual void ResetOnLoss();

    // The row of the stage: its awards, or null with the icon None when the stage has no box.
    static const std::vector<PropConfig>* GetStageAwards(int stage, SpriteName& boxIcon);
    static const std::vector<PropConfig>* GetStageAwardList(int stage);
    // True for a box stage whose box is still waiting; awards gets its list (null otherwise).
    virtual bool TryGetStageAwards(int stage, const std::vector<PropConfig>*& awards);
    bool TryGetStageAwards(int stage) {
        const std::vector<PropConfig>* awards = nullptr;
        return TryGetStageAwards(stage, awards);
    }

    virtual engine::TimeSpan GetRemainingTime();
    virtual void ShowRemainingTime(engine::RichText* label);
    virtual engine::DateTime GetStartTime();

    void TrackJoin();
    void TrackEnd(bool failed);

    // The activity ticker does not call it; nothing runs on the clock.
    void Tick() override {}
};

}  // namespace game
