// EndlessTreasureMgr: the weekly endless treasure, a path of 22 stages (free stages and paid packs
// alternating) that the player takes one after another. A week runs from Monday 00:00 to the next
// Monday 00:00 on the device's local clock, for players at or above the unlock level (gift
// "endless_treasure" "lv"); a player who reaches the level mid-week gets the rest of that week.
// The activity ticker calls Tick once a second: it ends a week at its end time, or starts one
// (stage back at 0, the home's once-a-week popup armed again) when none runs. A clock set back
// ends nothing early; one moved past the end ends the week at the next tick and starts the next.
//
// The state lives in the local store (EndLessTreasureState, EndlessTreasureStage,
// EndlessTreasureEndTime, HasPopEndless); the windows raise the stage. EndlessTreasureConfig
// holds the stage table and picks which of the two windows shows this week. The boot installs
// the manager in its slot; tests may install a subclass. Main thread only.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/core/UIId.h"
#include "game/services/PayProduct.h"

namespace game {

// One stage of the table: free (product None) or sold as a product, and what it grants (the
// timed kinds in seconds).
struct EndlessTreasureStage {
    PayProduct Product = PayProduct::None;
    std::vector<PropConfig> Awards;

    // Appends an award (building the table).
    EndlessTreasureStage& Add(PropType type, int count) {
        Awards.emplace_back(type, count);
        return *this;
    }
};

class EndlessTreasureConfig {
public:
    static constexpr engine::DayOfWeek StartDay = engine::DayOfWeek::Monday;
    static constexpr int DurationDays = 7;

    // The 22 stages in the order they are taken.
    static const std::vector<EndlessTreasureStage>& Stages();
    static int GetStageCount() { return static_cast<int>(Stages().size()); }
    // The week's window by the local now: weeks counted from the Monday on or before 1 January of
    // this year; EndlessTreasure in odd weeks, EndlessTreasure2 in even ones.
    static UIId GetWeekWindowId();
    static UIId GetWeekWindowId(engine::DateTime localNow);
};

class EndlessTreasureMgr : public IActivityTick {
public:
    ~EndlessTreasureMgr() override = default;

    static EndlessTreasureMgr& GetInstance();
    static void Install(std::unique_ptr<EndlessTreasureMgr> manager);

    // Ends the running week at its end, otherwise starts one when due.
    void Tick() override;
    // A week runs (EndLessTreasureState above 0).
    virtual bool IsActive();
    // Starts a week ending next Monday 00:00 local, once the player has reached the unlock level.
    virtual void TryStartEndlessTreasure();
    // Ends the running week when the local now is at or past its end.
    virtual void EndIfOver();
    // The stages of the table.
    virtual int GetStageCount() { return EndlessTreasureConfig::GetStageCount(); }
    // Stage `index` of the table; null outside it.
    virtual const EndlessTreasureStage* GetStage(int index);
    // This week's window: EndlessTreasure or EndlessTreasure2.
    virtual UIId GetWeekWindowId() { return EndlessTreasureConfig::GetWeekWindowId(); }
    // The time left until the week's end.
    virtual void ShowRemainingTime(engine::RichText* label);

    // The analytics of a claimed stage: its level (index + 1) and its price (0 when free); a week's
    // start sends (0, 0).
    void TrackCollect(int level, float price);
};

}  // namespace game
