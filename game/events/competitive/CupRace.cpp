/*
 * Runs one timed race at a time as a small state machine kept in the local store. StartIfDue picks
 * a start day whose window contains the present moment and writes the race's state, times and
 * starting level; the getters then work from those keys and from the backend's group rows. A race
 * that has passed its end stays active, and so blocks a new start, until SettleAndGrantAwards
 * clears the state and pays out. The multiplier index is stored beside this and goes back to 0 at
 * each start.
 */
#include "game/events/competitive/CupRace.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/events/competitive/EventExclusion.h"
#include "game/services/SDKInterface.h"
#include "game/ui/UIMgr.h"

namespace game {

namespace {

QuillmarkHelper& Backend() { return QuillmarkHelper::GetInstance(); }

int StartLevel() { return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::gift, {"cup_race", "lv"}).GetInt(); }

}  // namespace

bool CupRace::IsActive() { return LocalStore::GetInt(PrefKey::CupActivityState) > 0; }

bool CupRace::IsFinished() { return IsActive() && engine::DateTime::UtcNow() >= GetEndTime(); }

bool CupRace::HasJoinedGroup() { return !Backend().GroupId(GroupCategory).empty(); }

void CupRace::StartIfDue() {
    if (IsActive()) return;                // this race, also ended and not settled yet
    if (IsExclusiveEventActive()) return;  // the sky race or the space mission still runs
    const engine::DateTime now = engine::DateTime::UtcNow();
    // The first weekday that passes the tests wins, and the return at the end of the body keeps
    // one call from starting a second race.
    for (engine::DayOfWeek weekday : StartWeekdays) {
        // The candidate's week starts on Monday at 08:00, so a race still runs past midnight.
        const engine::DateTime start =
            CommonExtensions::GetWeekDayInWeek(now, weekday, StartHour, 0, 0) + engine::TimeSpan::FromHours(StartHour);
        // A start day already on record is skipped, so a settled race cannot begin a second time
        // for the same day.
        if (PlayerData::HasCupRaceTimeRecord(start.Year(), start.Month(), start.Day())) continue;
        const engine::DateTime end = start + engine::TimeSpan::FromDays(DurationDays);
        // The window includes its start and excludes its end, which fits IsFinished: at the end
        // instant a race counts as over.
        if (now < start || now >= end) continue;
        const int level = LocalStore::GetInt(PrefKey::CurLevel);
        if (level < StartLevel()) continue;

        SDKInterface::GetInstance().TrackTA("start_cup_tournament", [level](TaProperties& p) { p.emplace_back("level_id", level); });
        // HasJoinedGroup looks only at this id, so a group left from an earlier race has to be
        // cleared or the player would seem to have joined already.
        Backend().SetGroupId(GroupCategory, "");
        LocalStore::SetInt(PrefKey::CupActivityState, 1);
        LocalStore::SetDateTime(PrefKey::CupActivityStartTime, start);
        LocalStore::SetDateTime(PrefKey::CupActivityEndTime, end);
        LocalStore::SetInt(PrefKey::CupCnt, 0);
        LocalStore::SetBool(PrefKey::HasTryJoinCupRace, false);
        LocalStore::SetInt(PrefKey::CupMultipleIndex, 0);
        PlayerData::CupMultipleBefore = 0;
        LocalStore::SetInt(PrefKey::CupRaceStartLevel, level);
        ZEventSystem::Dispatch(ZEventType::OnRefreshCup, {});
        PlayerData::AddCupRaceTimeRecord(start.Year(), start.Month(), start.Day());
        return;
    }
}

void CupRace::SettleAndGrantAwards(int place) {
    if (!IsFinished()) return;
    if (place < 0) place = GetMyRank();
    const int level = LocalStore::GetInt(PrefKey::CurLevel);
    // Levels passed during the race: a start at 50 and a current level of 57 give 7.
    const int passed = level - LocalStore::GetInt(PrefKey::CupRaceStartLevel);
    SDKInterface::GetInstance().TrackTA("end_cup_tournament", [&](TaProperties& p) {
        p.emplace_back("level_id", level);
        p.emplace_back("rank_num", place);
        p.emplace_back("pass_level_count", passed);
    });
    // The state is cleared before the event goes out and the awards are granted, so a further
    // call, even one made by a listener, stops at IsFinished and grants nothing twice.
    LocalStore::SetInt(PrefKey::CupActivityState, 0);
    ZEventSystem::Dispatch(ZEventType::OnRefreshCup, {});
    const std::vector<PropConfig>* awards = GetRankAwards(place);
    // Null means no awards for this place; the race is settled all the same.
    if (!awards) return;
    for (const PropConfig& award : *awards) PlayerData::AddProp(award.Type, award.Count, RewardReason::CupRace);
    UIMgr::GetInstance().Open(UIId::Awards, {engine::Value::Payload(std::make_shared<const std::vector<PropConfig>>(*awards))});
}

int CupRace::GetMyRank() {
    // The rows of an earlier race stay with the adapter until this race's group answers: without
    // a group in this race the player has no place.
    if (!HasJoinedGroup()) return 0;
    const std::vector<QuillmarkDefine::RankField>& rows = Backend().GetGroupRankData(GroupCategory);
    const auto me = std::find_if(rows.begin(), rows.end(), [](const QuillmarkDefine::RankField& row) { return row.IsMe; });
    // Relies on the rows being in ranking order: a match at index 2 is place 3, and 0 means the
    // player is not among them.
    return me == rows.end() ? 0 : static_cast<int>(me - rows.begin()) + 1;
}

int CupRace::GetMultiplierIndex() {
    return std::clamp(LocalStore::GetInt(PrefKey::CupMultipleIndex), 0, MaxMultiplierIndex);
}

void CupRace::AdvanceMultiplier() {
    // The index stays at MaxMultiplierIndex once reached, and reading it through the clamped
    // getter also repairs a stored value out of range.
    LocalStore::SetInt(PrefKey::CupMultipleIndex, std::min(GetMultiplierIndex() + 1, MaxMultiplierIndex));
}

void CupRace::ResetMultiplierIndex() { LocalStore::SetInt(PrefKey::CupMultipleIndex, 0); }

engine::DateTime CupRace::GetStartTime() { return LocalStore::GetDateTime(PrefKey::CupActivityStartTime); }

engine::DateTime CupRace::GetEndTime() { return LocalStore::GetDateTime(PrefKey::CupActivityEndTime); }

// Negative once the race has passed its end.
engine::TimeSpan CupRace::GetRemainingTime() { return GetEndTime() - engine::DateTime::UtcNow(); }

void CupRace::ShowRemainingTime(engine::RichText* label) {
    GameUtil::SetCountdownText(label, static_cast<float>(GetRemainingTime().TotalSeconds()));
}

}  // namespace game
