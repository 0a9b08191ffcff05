// SeasonPassMgr: the monthly season pass. While a season runs, won levels bring tickets home; the
// tickets fill a track of 31 stages (0 to 30), each with a free award and a paid award, and after
// the last stage the season bank. The pass (product SeasonPass) makes the paid awards claimable
// and grants the life and gold-portrait privileges until the season ends; at the end, every
// reached and unclaimed award (and the bank's coins for a pass holder) is paid at once.
//
// Seasons change at 08:00 UTC on the 1st of every month; every season time is on the UTC clock.
// All state is in the local store; the home tab's popup queue starts and closes seasons, the home's
// ticket arrival credits them, the level end reads whether a season earns tickets. Main thread
// only. The boot installs the manager in its slot; tests may install a subclass.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/ui/RichText.h"
#include "game/core/IActivityTick.h"
#include "game/core/PropType.h"
#include "game/data/DayRules.h"
#include "game/data/PrefKey.h"

namespace game {

enum class SeasonAwardType : int { Privilege = 0, Prop = 1, Box = 2 };

struct SeasonAward {
    SeasonAwardType AwardType = SeasonAwardType::Privilege;
    PropType AwardPropType = PropType::None;
    int Count = 0;                     // seconds for the timed kinds
    int BoxLv = 0;                     // 1 to 6: the box's picture
    std::vector<PropConfig> BoxAwards;  // a box's contents, in order

    static SeasonAward Prop(PropType type, int count) { return {SeasonAwardType::Prop, type, count, 0, {}}; }
    static SeasonAward Box(int level, std::vector<PropConfig> contents) {
        return {SeasonAwardType::Box, PropType::None, 0, level, std::move(contents)};
    }
    // The items: the box's list, one entry for a prop, none for the privilege.
    std::vector<PropConfig> GetAwards() const;
};

struct SeasonStageConfig {
    int Need = 0;  // tickets that complete this stage after the previous one
    SeasonAward FreeAward;
    SeasonAward PayAward;
};

struct SeasonConfig {
    std::vector<SeasonStageConfig> Stages;  // the index is the stage
};

class SeasonPassMgr : public IActivityTick {
public:
    static constexpr int TicketsPerBankStep = 10;
    static constexpr int CoinsPerBankStep = 100;
    static constexpr int BankCoinCap = 5000;
    static constexpr int BoundaryHours = DayRules::SeasonChangeHourUtc;

    SeasonPassMgr();
    ~SeasonPassMgr() override = default;

    // Out of line: the local store reads the schedule below without linking the manager.
    static SeasonPassMgr& GetInstance();
    static void Install(std::unique_ptr<SeasonPassMgr> manager);

    // The end of the season that holds the UTC time: 08:00 UTC on the 1st of the next month (a
    // time before 08:00 on the 1st still belongs to the month before).
    static engine::DateTime GetSeasonEndTime(engine::DateTime utc) { return DayRules::SeasonEndTime(utc); }
    static engine::DateTime GetCurrentSeasonEndTime() { return GetSeasonEndTime(engine::DateTime::UtcNow()); }

    // A season runs (it may have reached its end and wait to be closed).
    virtual bool IsSeasonActive();
    // The running season's end has not come (only then do won levels earn tickets).
    virtual bool HasTimeLeft();
    virtual engine::TimeSpan GetRemainingTime();
    // The time left, or the finished text once it is up.
    virtual void ShowRemainingTime(engine::RichText* label);

    // Starts a season when none runs and the player has reached the level of "gift" match_pass lv.
    virtual void TryStartSeason();
    // Credits tickets to the stages, then to the bank. Nothing outside a running season.
    virtual void AddCollect(int count);
    // The fill of the stage in progress, 0 to 1 (1 while a stage-up waits to be animated).
    virtual float GetStageProgress();
    // Bank steps (10 tickets each) not yet animated in the season window.
    virtual int GetUnshownBankSteps();
    // Reached stages' awards not claimed (the paid ones only with the pass).
    virtual int GetClaimableCount();
    // Applies a bought pass: the paid track, both privileges until the season's end.
    virtual void ActivatePass();
    // The seller named on the pass's purchase record (the buy-pass window).
    static constexpr const char* PassSeller = "BuyPass";
    // Makes every grant of the pass's purchase record apply the pass through the installed
    // manager, also when the buy-pass window is gone or the payment came before a restart.
    static void InstallPurchaseStep();
    // Ends a season whose time is up and returns what it pays, merged by kind and sorted by code
    // (possibly empty); before the end nothing changes and it returns none. Granting is the
    // caller's.
    virtual std::optional<std::vector<PropConfig>> CloseSeason();

    const std::vector<SeasonStageConfig>& Stages() const { return config_.Stages; }
    int StageCount() const { return static_cast<int>(config_.Stages.size()); }
    // The tickets a stage takes as the season window counts them: at least 1, and 1 outside the
    // table.
    int StageNeed(int stage) const;
    // Where the season stands as its window's header shows it: the stage number and the tickets
    // "{have}/{need}" of the stage (past the last stage, of the bank's step).
    std::pair<std::string, std::string> StageProgressTexts() const;

    // The once-a-second activity tick: the season needs none.
    void Tick() override {}

protected:
    // The stored stage, clamped to 1..stage count; a count, clamped to 0 or more (both logged
    // while a season runs).
    int ReadStage() const;
    static int ReadCount(PrefKey key);
    static void TrackProgress(int level);

private:
    SeasonConfig config_;
};

}  // namespace game
