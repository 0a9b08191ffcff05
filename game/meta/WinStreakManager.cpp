/*
 * Moves the win streak between its stored states when callers ask, in UTC and without a timer.
 * StartIfDue opens a window of the schedule, clears the previous progress and records the window's
 * start date, so that an event closed early does not open again in the same window. The award
 * lookups read a fixed table and the claims held by PlayerData. EndIfDone closes the event, while
 * ResetOnLoss takes the stage to 0 and leaves the event running.
 */
#include "game/meta/WinStreakManager.h"

#include <algorithm>
#include <string_view>

#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/services/SDKInterface.h"

namespace game {

namespace {

engine::DateTime UtcNow() { return engine::DateTime::UtcNow(); }

int CurLevel() { return LocalStore::GetInt(PrefKey::CurLevel); }

}  // namespace

const std::vector<WinStreakScheduleEntry>& WinStreakManager::Schedule() {
    // The windows do not overlap, and from Thursday 08:00 to Friday 08:00 neither is open.
    static const std::vector<WinStreakScheduleEntry> rows{
        {engine::DayOfWeek::Monday, 3},  // Monday 08:00 to Thursday 08:00
        {engine::DayOfWeek::Friday, 3},  // Friday 08:00 to Monday 08:00
    };
    return rows;
}

const std::vector<WinStreakStageAward>& WinStreakManager::StageAwards() {
    using P = PropType;
    constexpr SpriteName Box14 = SpriteName::ICON_WIN_STREAK_BOX_14;
    constexpr SpriteName Box15 = SpriteName::ICON_WIN_STREAK_BOX_15;
    constexpr SpriteName Box16 = SpriteName::ICON_WIN_STREAK_BOX_16;
    // Rows are found by their exact stage number, not by position. The row for MaxStage has to
    // exist, because the early end waits for that stage's box to be claimed.
    static const std::vector<WinStreakStageAward> rows{
        {2, Box14, {{P::InfinityLife, 1200}, {P::PreProp1, 1}}},
        {5, Box14, {{P::Coin, 100}, {P::PreProp1, 1}, {P::PreProp2, 1}}},
        {8, Box14, {{P::Prop3, 1}, {P::PreProp1, 1}}},
        {11, Box14, {{P::Coin, 100}, {P::Prop2, 1}, {P::PreProp1, 1}, {P::PreProp2, 1}}},
        {14, Box15, {{P::Prop2, 1}, {P::Prop4, 1}, {P::PreProp2, 1}}},
        {17, Box15, {{P::Coin, 150}, {P::Prop2, 1}, {P::Prop3, 1}, {P::PreProp1, 2}}},
        {20, Box15, {{P::Coin, 200}, {P::Prop4, 1}, {P::PreProp1, 1}, {P::PreProp2, 1}}},
        {25, Box15, {{P::Coin, 300}, {P::Prop2, 2}, {P::PreProp2, 3}}},
        {30, Box15, {{P::Prop2, 2}, {P::Prop4, 1}, {P::PreProp1, 3}}},
        {35, Box16, {{P::Coin, 500}, {P::Prop3, 1}, {P::PreProp1, 3}, {P::PreProp2, 1}}},
        {40, Box16, {{P::Prop2, 1}, {P::Prop4, 3}, {P::PreProp2, 3}}},
        {45, Box16, {{P::Coin, 500}, {P::Prop2, 2}, {P::Prop4, 2}, {P::Prop3, 1}, {P::PreProp1, 3}}},
        {50, Box16, {{P::Coin, 2000}, {P::Prop2, 5}, {P::Prop3, 5}, {P::Prop4, 5}, {P::PreProp1, 5}, {P::PreProp2, 5}}},
    };
    return rows;
}

int WinStreakManager::GetStage() { return std::clamp(LocalStore::GetInt(PrefKey::WinStreakStage), 0, MaxStage); }

bool WinStreakManager::IsActive() { return LocalStore::GetInt(PrefKey::WinStreakActivityState) > 0; }

// The end time counts as finished, matching StartIfDue, where a window is open from its start up
// to but not including its end.
bool WinStreakManager::IsFinished() {
    return IsActive() && UtcNow() >= LocalStore::GetDateTime(PrefKey::WinStreakActivityEndTime);
}

void WinStreakManager::StartIfDue() {
    if (IsActive()) return;
    const engine::DateTime now = UtcNow();
    // On Monday at 07:30 UTC the week is still the previous one: the Monday row gives a window
    // that closed on Thursday, and the Friday row gives the one that ends at 08:00 today and can
    // still be joined.
    for (const WinStreakScheduleEntry& row : Schedule()) {
        // Weeks begin on Monday at the start hour, so the week is that of eight hours ago.
        const engine::DateTime start =
            CommonExtensions::GetWeekDayInWeek(now, row.Weekday, StartHourUtc, 0, 0).AddHours(StartHourUtc);
        // EndIfDone can clear the active state days before the window closes; this record is then
        // what prevents a second start.
        if (PlayerData::HasWinStreakTimeRecord(start.Year(), start.Month(), start.Day())) continue;
        const engine::DateTime end = start.AddDays(row.Days);
        if (now < start || now >= end) continue;
        const int gate = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"win_streak", "lv"}).GetInt();
        // No record is written for a player below the gate, so reaching the level later in the
        // window still starts the event, with only the remaining time to play.
        if (CurLevel() < gate) continue;

        TrackJoin();
        LocalStore::SetInt(PrefKey::WinStreakActivityState, 1);
        LocalStore::SetDateTime(PrefKey::WinStreakActivityStartTime, start);
        LocalStore::SetDateTime(PrefKey::WinStreakActivityEndTime, end);
        LocalStore::SetInt(PrefKey::WinStreakStage, 0);
        LocalStore::SetInt(PrefKey::LastWinStreakStage, 0);
        PlayerData::WinStreakStageBefore = 0;
        // With old claims left in place, TryGetStageAwards would refuse their boxes, and reaching
        // stage 50 would end the event before its box was received.
        PlayerData::ClearWinStreakClaims();
        ZEventSystem::Dispatch(ZEventType::OnRefreshWinStreak, {});
        // A listener of the event above that calls StartIfDue before this record exists is stopped
        // by the active state, which is already set.
        PlayerData::AddWinStreakTimeRecord(start.Year(), start.Month(), start.Day());
        return;
    }
}

void WinStreakManager::EndIfDone() {
    const int stage = GetStage();
    // At stage 50 with the box unclaimed the event goes on until its time is up; the time limit
    // ends it at any stage, claimed or not.
    if (!IsFinished() && (stage < MaxStage || !PlayerData::IsWinStreakStageClaimed(stage))) return;
    TrackEnd(false);
    // The stage is left in the store here; the next start sets it to 0.
    LocalStore::SetInt(PrefKey::WinStreakActivityState, 0);
    ZEventSystem::Dispatch(ZEventType::OnRefreshWinStreak, {});
}

void WinStreakManager::ResetOnLoss() {
    if (GetStage() >= MaxStage) return;  // at the top the streak can no longer be lost
    // TrackEnd reads the stored stage, so it must run before the reset: a loss at stage 17 is
    // reported as 17, not 0.
    TrackEnd(true);
    LocalStore::SetInt(PrefKey::WinStreakStage, 0);
    PlayerData::WinStreakStageBefore = 0;
}

// The icon is written on both paths, so a caller may reuse its variable: stage 5 gives a box,
// stage 6 gives None and null. The returned list belongs to the static table and must not be
// freed.
const std::vector<PropConfig>* WinStreakManager::GetStageAwards(int stage, SpriteName& boxIcon) {
    for (const WinStreakStageAward& row : StageAwards()) {
        if (row.Stage != stage) continue;
        boxIcon = row.BoxIcon;
        return &row.Awards;
    }
    boxIcon = SpriteName::None;
    return nullptr;
}

const std::vector<PropConfig>* WinStreakManager::GetStageAwardList(int stage) {
    SpriteName icon = SpriteName::None;
    return GetStageAwards(stage, icon);
}

bool WinStreakManager::TryGetStageAwards(int stage, const std::vector<PropConfig>*& awards) {
    // Whether the player has reached the stage is not tested; a caller that hands out the box must
    // compare it with GetStage.
    awards = PlayerData::IsWinStreakStageClaimed(stage) ? nullptr : GetStageAwardList(stage);
    return awards != nullptr;
}

engine::TimeSpan WinStreakManager::GetRemainingTime() {
    // Negative once the end has passed.
    return LocalStore::GetDateTime(PrefKey::WinStreakActivityEndTime) - UtcNow();
}

void WinStreakManager::ShowRemainingTime(engine::RichText* label) {
    GameUtil::SetCountdownText(label, static_cast<float>(GetRemainingTime().TotalSeconds()));
}

engine::DateTime WinStreakManager::GetStartTime() { return LocalStore::GetDateTime(PrefKey::WinStreakActivityStartTime); }

void WinStreakManager::TrackJoin() {
    const int level = CurLevel();
    SDKInterface::GetInstance().TrackTA("join_win_streak", [level](TaProperties& p) { p.emplace_back("level_id", level); });
}

void WinStreakManager::TrackEnd(bool failed) {
    const int level = CurLevel();
    const int stage = GetStage();
    // Both texts are literals, so the view captured below stays valid whenever the callback runs.
    const std::string_view type = failed ? "fail" : "end";
    SDKInterface::GetInstance().TrackTA("end_win_streak", [level, type, stage](TaProperties& p) {
        p.emplace_back("level_id", level);
        p.emplace_back("end_type", std::string(type));
        p.emplace_back("rank_num", stage);
    });
}

}  // namespace game
