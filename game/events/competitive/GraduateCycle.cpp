/*
 * Runs a repeating event in cycles of CycleDays counted from a configured first end date, with a
 * ranking group on the backend. The schedule functions turn that date and the stored cycle count
 * into the end of the next cycle and the start of its group window; StartAndJoin uses both, and
 * records a cycle only after the join has succeeded. The levels come from a cached round list that
 * repeats. After the end, IsResultDue and PutOffResult pace the attempts at the result, and
 * EndCycle closes the cycle and grants the award.
 */
#include "game/events/competitive/GraduateCycle.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/core/GameLog.h"
#include "game/core/GameUtil.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/ContentAsset.h"
#include "game/services/SDKInterface.h"
#include "game/ui/GameFlowUtil.h"

namespace game {

namespace {

QuillmarkHelper& Backend() { return QuillmarkHelper::GetInstance(); }

// Looks the key up under the app's version code, so one app version can carry a different schedule
// from another.
GlboalConfigData VersionEntry(std::string_view key) {
    const std::string version = std::to_string(SDKInterface::GetInstance().GetAppVersionCode());
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::graduate_activity_endtime, {version, key});
}

// Accepts a text only when the number fills it entirely: "07" gives 7, while "7x", " 7" and an
// empty text give nothing.
std::optional<int> WholeInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The end falls at 00:00 UTC, the beginning of the named day, so that day itself is no longer
// included.
engine::DateTime EndDateTime(const GraduateEndDate& date) {
    return engine::DateTime(date.Year, date.Month, date.Day, 0, 0, 0, engine::DateTimeKind::Utc);
}

SaveFields RoundCountFields(int rounds) { return {IntDataField{"RoundCompCnt", rounds}}; }

}  // namespace

// Splits at each dash and reads the first three parts as year, month and day; further parts are
// ignored, so "2-3-4-5" is year 2, month 3, day 4.
std::optional<GraduateEndDate> GraduateCycle::ParseEndDate(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = text.find('-', start);
        parts.push_back(text.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (parts.size() < 3) return std::nullopt;
    // The test below relies on its order: the values are checked for presence before use, and the
    // month for its range before DaysInMonth receives it.
    const std::optional<int> year = WholeInt(parts[0]), month = WholeInt(parts[1]), day = WholeInt(parts[2]);
    // A part that is not a number, or numbers that name no calendar day, count as no date at all.
    if (!year || !month || !day || *year < 1 || *year > 9999 || *month < 1 || *month > 12 || *day < 1 ||
        *day > engine::DateTime::DaysInMonth(*year, *month))
        return std::nullopt;
    return GraduateEndDate{*year, *month, *day};
}

std::optional<GraduateEndDate> GraduateCycle::GetGraduateEndDate() {
    const std::string text = VersionEntry("end_time").GetString();
    if (text.empty()) return std::nullopt;
    return ParseEndDate(text);
}

int GraduateCycle::GetMaxCycle() { return VersionEntry("max_cycle").GetInt(); }

// Gives the number of cycle lengths to add to firstEnd: the greater of the cycles already joined
// and the turn the clock has reached. With 14-day cycles, 30 days past firstEnd gives 30 / 14 = 2
// whole turns, so at least 3, and the end falls 42 days after firstEnd. The + 1 is what keeps that
// end ahead of the clock.
int GraduateCycle::TurnOfNextCycle(engine::DateTime firstEnd) {
    const int cycles = std::max(0, LocalStore::GetInt(PrefKey::GraduateActivityCycle));
    const engine::DateTime now = engine::DateTime::UtcNow();
    if (now < firstEnd) return cycles;
    const auto passed = static_cast<int>((now - firstEnd).Ticks() / engine::TimeSpan::FromDays(CycleDays).Ticks());
    return std::max(cycles, passed + 1);
}

engine::DateTime GraduateCycle::GetCycleEndTime() {
    const std::optional<GraduateEndDate> date = GetGraduateEndDate();
    // Without a date a full cycle is counted from now, so the result moves with the time of the
    // call.
    if (!date) return engine::DateTime::UtcNow() + engine::TimeSpan::FromDays(CycleDays);
    const engine::DateTime firstEnd = EndDateTime(*date);
    return firstEnd + engine::TimeSpan::FromDays(static_cast<double>(CycleDays) * TurnOfNextCycle(firstEnd));
}

engine::DateTime GraduateCycle::GetJoinWindowStart() {
    const std::optional<GraduateEndDate> date = GetGraduateEndDate();
    if (!date) return engine::DateTime::UtcNow();
    // The turns come in rounds of max_cycle, each round with a group window of its own that
    // opens fourteen days before the round's first end.
    const engine::DateTime firstEnd = EndDateTime(*date);
    // With max_cycle 3, turns 6, 7 and 8 give round 2, whose first end lies 14 * 3 * 2 = 84 days
    // after firstEnd. The max keeps the division valid when max_cycle is 0.
    const int round = TurnOfNextCycle(firstEnd) / std::max(1, GetMaxCycle());
    const engine::DateTime roundEnd =
        firstEnd + engine::TimeSpan::FromDays(static_cast<double>(CycleDays) * GetMaxCycle() * round);
    const engine::DateTime start = roundEnd - engine::TimeSpan::FromDays(CycleDays);
    // Later cycles end further out while the window stays put: one that would outlive the
    // window gets the window of its own last fourteen days.
    const engine::DateTime cycleEnd = GetCycleEndTime();
    if (cycleEnd > start.AddMonths(GroupWindowMonths)) return cycleEnd - engine::TimeSpan::FromDays(CycleDays);
    return start;
}

bool GraduateCycle::IsActive() { return LocalStore::GetInt(PrefKey::GraduateActivityState) > 0; }

bool GraduateCycle::IsAvailable() {
    // A joined cycle stays available past its end, until EndCycle clears the state.
    if (IsActive()) return true;
    if (!GameFlowUtil::IsAllCompleted()) return false;
    // Without a readable entry for the app's version (no max_cycle) the event does not run.
    if (GetMaxCycle() <= 0) return false;
    return engine::DateTime::UtcNow() < GetCycleEndTime();
}

bool GraduateCycle::IsFinished() {
    return IsActive() && engine::DateTime::UtcNow() >= LocalStore::GetDateTime(PrefKey::GraduateActivityEndTime);
}

bool GraduateCycle::IsResultDue() {
    // The first attempt is due as soon as the cycle ends; the retry time counts only after a
    // failure.
    return IsFinished() && (resultFailures_ == 0 || engine::DateTime::UtcNow() >= resultRetryAt_);
}

void GraduateCycle::PutOffResult() {
    // The wait doubles with each failure, 1, 2, 4 and so on times FirstRetryMinutes, up to
    // LongestRetryMinutes. Capping the exponent at 10 keeps the shift within int after many
    // failures.
    const double minutes = std::min(LongestRetryMinutes, FirstRetryMinutes * (1 << std::min(resultFailures_, 10)));
    ++resultFailures_;
    resultRetryAt_ = engine::DateTime::UtcNow() + engine::TimeSpan::FromMinutes(minutes);
}

engine::TimeSpan GraduateCycle::GetRemainingTime() {
    return LocalStore::GetDateTime(PrefKey::GraduateActivityEndTime) - engine::DateTime::UtcNow();
}

void GraduateCycle::ShowRemainingTime(engine::RichText* label) {
    GameUtil::SetCountdownText(label, static_cast<float>(GetRemainingTime().TotalSeconds()));
}

engine::Coroutine GraduateCycle::StartAndJoin() {
    if (IsActive() || !IsAvailable()) co_return;
    // Cleared so that a group id left from an earlier cycle cannot pass for a successful join
    // below.
    Backend().SetGroupId(GroupCategory, "");
    const engine::DateTime start = GetJoinWindowStart();
    co_await Backend().JoinGroup(GroupCategory, start, start.AddMonths(GroupWindowMonths), false, 0, true,
                                 PlayerData::GetGraduateSaveFields());
    if (Backend().GroupId(GroupCategory).empty()) co_return;  // the join failed: nothing changes

    LocalStore::SetInt(PrefKey::GraduateActivityState, 1);
    // The end time must be taken before the cycle count is raised further down: TurnOfNextCycle
    // reads that count, and a raised one could move the end a whole cycle later.
    LocalStore::SetDateTime(PrefKey::GraduateActivityEndTime, GetCycleEndTime());
    LocalStore::SetInt(PrefKey::RoundCompCnt, 0);
    Backend().SaveData(RoundCountFields(0));
    Backend().SaveGroupData(GroupCategory, RoundCountFields(0));
    LocalStore::SetInt(PrefKey::GraduateActivityCycle, LocalStore::GetInt(PrefKey::GraduateActivityCycle) + 1);
    ZEventSystem::Dispatch(ZEventType::OnRefreshGraduate, {});
}

void GraduateCycle::EndCycle(int place) {
    // Without this reset the next cycle's first failure would start from the old, longer retry
    // wait.
    resultFailures_ = 0;
    LocalStore::SetInt(PrefKey::GraduateActivityState, 0);
    LocalStore::SetInt(PrefKey::RoundCompCnt, -1);
    Backend().SaveData(RoundCountFields(-1));
    ZEventSystem::Dispatch(ZEventType::OnRefreshGraduate, {});
    const PropConfig award = GetRankAward(place);
    if (award.Type != PropType::None) PlayerData::AddProp(award.Type, award.Count, RewardReason::Graduate);
}

int GraduateCycle::GetMyRank() {
    const std::vector<QuillmarkDefine::RankField>& rows = Backend().GetGroupRankData(GroupCategory);
    const auto me = std::find_if(rows.begin(), rows.end(), [](const QuillmarkDefine::RankField& row) { return row.IsMe; });
    return me == rows.end() ? 0 : static_cast<int>(me - rows.begin()) + 1;
}

const std::vector<GraduateRoundLevel>& GraduateCycle::RoundLevels() {
    if (!roundLevels_) {
        roundLevels_.emplace();  // kept empty when the asset is missing: it is not looked for again
        if (const std::optional<std::string> text = LoadContentAsset("graduate_level"))
            for (const RepeatLevelEntry& line : LevelConfigMgr::ParseRepeatList(*text))
                roundLevels_->push_back({line.LevelId, line.Hardness});
    }
    return *roundLevels_;
}

int GraduateCycle::LoadGraduateLevels() { return static_cast<int>(RoundLevels().size()); }

std::optional<GraduateRoundLevel> GraduateCycle::GetRoundLevel(int round) {
    if (round < 0) return std::nullopt;
    const std::vector<GraduateRoundLevel>& levels = RoundLevels();
    // An empty list has to stop here, as the modulo below would otherwise divide by zero.
    if (levels.empty()) {
        GameLog::LogError("GetRoundLevelFailed, no level");
        return std::nullopt;
    }
    // Rounds wrap around the list: with 5 levels, round 7 takes index 2.
    return levels[static_cast<std::size_t>(round) % levels.size()];
}

LevelPtr GraduateCycle::GetRoundLevelData(int round) {
    const std::optional<GraduateRoundLevel> line = GetRoundLevel(round);
    if (!line) return nullptr;
    bool fromServer = false;
    bool last = false;
    int variant = 0;
    return LevelConfigMgr::LoadLevelVariant(LevelMode::Round, line->LevelId, fromServer, variant, last);
}

engine::Coroutine GraduateCycle::LoadRoundLevelAsync(int round, LoadedCallback done) {
    const std::optional<GraduateRoundLevel> line = GetRoundLevel(round);
    // Ends without calling done when the round has no level.
    if (!line) co_return;
    co_await LevelConfigMgr::LoadLevelAsync(LevelMode::Round, line->LevelId, std::move(done));
}

}  // namespace game
