// LavaMgr: the lava run, a personal run of seven won levels among 100 competitors. Joining opens a
// run of 24 hours; after every won level competitors fall, following a survivor count per stage
// drawn once when the run opens; the seventh win completes the run and the survivors share 10000
// coins. A lost level ends the run and bars a new one for 30 minutes; opening a run uses up the day,
// which changes at 08:00 UTC.
//
// Everything lives in the local store (the survivor list and the shown competitors through the
// player data); nothing goes to the backend. The activity ticker's once-a-second pass closes an
// expired run. Main thread only. The slot's default is this manager; tests may install a subclass.
//
// The day change and its reset of the open marks are the player data's own (game/data/DayRules.h),
// which the daily reset applies without naming this class.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/data/DayRules.h"
#include "game/data/LocalStore.h"

namespace game {

class LavaMgr : public IActivityTick {
public:
    static constexpr int Competitors = 100;
    static constexpr int Stages = 7;
    static constexpr int AwardPool = 10000;
    static constexpr int RunHours = 24;
    static constexpr int CooldownMinutes = 30;
    static constexpr int DailyResetHourUtc = DayRules::LavaDayChangeHourUtc;
    // The final survivor counts 1 to 15 and their weights (1006 in all).
    static const std::vector<int>& FinalCounts();
    static const std::vector<int>& FinalCountWeights();

    LavaMgr() = default;
    ~LavaMgr() override = default;

    // Out of line, so the player data (which includes this header) needs nothing of the slot.
    static LavaMgr& GetInstance();
    static void Install(std::unique_ptr<LavaMgr> manager);

    // The 08:00 UTC day change: the entry may be offered (and popped) again.
    static void ResetOpenFlags() { DayRules::ResetLavaOpenFlags(); }

    virtual bool IsOpen();
    // True while a run is open; none while the entry is locked by the level, a cooldown runs or a
    // run was opened since the last daily reset; false when a run can be joined.
    virtual std::optional<bool> GetEntryState();
    // Opens a run unless one is open or a cooldown runs; the caller asks GetEntryState first.
    virtual bool Join();
    // A won level: one stage on; the seventh completes the run and grants the coins.
    virtual void AdvanceStage();
    // A lost or abandoned level ends the open run.
    virtual void EndOnLoss();
    // Closes an open run whose end time has come; true when it did.
    virtual bool CloseIfExpired();
    // The pool divided by the last survivor count (a count below 2 as 1); 0 without a list.
    virtual int GetWinnerCoins();

    // Time spans from UTC now, negative once past.
    virtual engine::TimeSpan GetCooldownRemaining();
    virtual engine::TimeSpan GetRemainingTime();
    virtual engine::TimeSpan GetTimeToDailyReset();
    // The cooldown while it runs, else the open run's time left, else the time to the daily reset.
    virtual void ShowCountdown(engine::RichText* label);

    // Draws and stores the survivor count of every stage (index 0 to 7).
    static void GenerateLavaMembers();

    // Closes an expired run and tells the lava views.
    void Tick() override;

private:
    static void TrackComplete(int stage, int survivors);
};

}  // namespace game
