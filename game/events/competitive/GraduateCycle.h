// GraduateCycle: the graduate cycles as the boot installs them into GraduateMgr's slot. The state
// lives in the local store (GraduateActivityState, GraduateActivityEndTime, GraduateActivityCycle
// and RoundCompCnt); the schedule comes from the online section graduate_activity_endtime, keyed
// by the app's version code; the round list is the text asset "graduate_level", read once per
// process; the group and its rows are the backend adapter's (group category 0). Nothing runs by
// itself: the play entry, the home tab, the match manager and the graduate windows call it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/meta/GraduateMgr.h"

namespace game {

// The configured end date of the first cycle (year, month, day).
struct GraduateEndDate {
    int Year = -1;
    int Month = -1;
    int Day = -1;
};

class GraduateCycle final : public GraduateMgr {
public:
    bool IsActive() override;
    bool IsAvailable() override;
    bool IsFinished() override;
    bool IsResultDue() override;
    void PutOffResult() override;
    // The wait after the first failed ask for the result, doubled after each further failure
    // up to the longest.
    static constexpr double FirstRetryMinutes = 2;
    static constexpr double LongestRetryMinutes = 60;
    engine::TimeSpan GetRemainingTime() override;
    void ShowRemainingTime(engine::RichText* label) override;
    engine::Coroutine StartAndJoin() override;
    void EndCycle(int place) override;
    int GetMyRank() override;
    std::optional<GraduateRoundLevel> GetRoundLevel(int round) override;
    LevelPtr GetRoundLevelData(int round) override;
    engine::Coroutine LoadRoundLevelAsync(int round, LoadedCallback done) override;

    // The round list, read on first use and kept; its length.
    int LoadGraduateLevels();
    const std::vector<GraduateRoundLevel>& RoundLevels();
    // The end date of the app version's entry; none when it is missing, has fewer than three
    // parts, a part that is not a number, or does not name a calendar day.
    static std::optional<GraduateEndDate> GetGraduateEndDate();
    static std::optional<GraduateEndDate> ParseEndDate(std::string_view text);
    // "max_cycle" of the app version's entry (the cycles of one round of the schedule); 0
    // without one, and then no cycle starts.
    static int GetMaxCycle();
    // The schedule's turns end at D, D + 14 days, D + 28 days, ... and go on without end, in
    // rounds of max_cycle turns. The cycle that would start now takes the first turn that has
    // not ended yet, and none before the count of cycles started so far.
    static int TurnOfNextCycle(engine::DateTime firstEnd);
    // The end of the cycle that would start now: D + 14 days per turn; without a date now + 14
    // days.
    static engine::DateTime GetCycleEndTime();
    // The start of the backend group's window: the round's first end - 14 days (D - 14 days for
    // the first round), without a date now. When the cycle that would start now ends past that
    // window, its end - 14 days.
    static engine::DateTime GetJoinWindowStart();

private:
    std::optional<std::vector<GraduateRoundLevel>> roundLevels_;
    // The failed asks for the result since the cycle ended, and when the next may be made (kept
    // for this run of the game: a new launch asks at once).
    int resultFailures_ = 0;
    engine::DateTime resultRetryAt_{};
};

}  // namespace game
