// The level-end half of MatchMgr: FinishLevel with everything a won, lost or quit level records
// (stars, store and backend fields, event credits, reports), the result lines and the routines
// that lead to the victory or fail window.
#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/DateTime.h"
#include "game/core/CoroutineHost.h"
#include "game/core/FormatComposite.h"
#include "game/core/FpsCounter.h"
#include "game/core/GameUtil.h"
#include "game/core/ResRef.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/EntityPicker.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchInputBlock.h"
#include "game/match/MatchMgr.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/TeamTreasureMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/BackendSession.h"
#include "game/ui/GameFlowUtil.h"

namespace game {

namespace {

constexpr float SoundGuard = 0.01f;
// Group index under which the cup total goes to SaveGroupData; the graduate index below does the
// same for finished rounds.
constexpr int CupGroup = 1;
constexpr int GraduateGroup = 0;
// Window argument LoseRoutine passes when it opens the lava window after a loss.
constexpr int LavaWindowLoseMode = 2;

// The win counts before which a milestone is reported, and the keys reported.
constexpr std::array<int, 6> MilestoneBefore{9, 19, 24, 29, 39, 49};
// Runs parallel to MilestoneBefore, as does DailyKeys: the index found there picks the key here. A
// count of 9 before this win makes it the tenth and gives index 0, so the three arrays must keep
// the same order and length.
constexpr std::array<const char*, 6> FirstDayKeys{"1_24h_palying10_act", "1_24h_palying20_act", "1_24h_palying25_act",
                                                  "1_24h_palying30_act", "1_24h_palying40_act", "1_24h_palying50_act"};
constexpr std::array<const char*, 6> DailyKeys{"1_1d_palying10_act", "1_1d_palying20_act", "1_1d_palying25_act",
                                               "1_1d_palying30_act", "1_1d_palying40_act", "1_1d_palying50_act"};
// Wins that each of three days in a row must reach; the number is also written into the event key.
constexpr std::array<int, 6> ThreeDayCounts{10, 20, 25, 30, 40, 50};
// Last day index, counted from the install date as day 0, on which victories are recorded, so
// seven days in total.
constexpr int RecordedDays = 6;

void SaveInt(std::string_view key, int value) {
    BackendSession::GetInstance().SaveData({IntDataField{std::string(key), value}});
}

// A pending counter: the adapter hears whether the backend took it.
void SaveCounter(std::string_view key, int value) {
    BackendSession::GetInstance().SaveDataWithCallback({IntDataField{std::string(key), value}});
}

// Returns the new total so that the caller can send the backend the same value that was just
// stored.
int AddToInt(PrefKey key, int amount) {
    const int value = LocalStore::GetInt(key) + amount;
    LocalStore::SetInt(key, value);
    return value;
}

void AddMission(MissionTaskKind kind, int amount) { MissionPursuitMgr::GetInstance().AddTaskProgress(kind, amount, false); }

void SetUserProperty(std::string_view name, engine::Value value) {
    SDKInterface::GetInstance().SetTa([&](TaProperties& p) { p.emplace_back(std::string(name), value); });
}

// One win of a race counted toward its stage target, stamped now; saved in its group when joined.
template <class Race>
void CreditRace(Race& race, PrefKey countKey, PrefKey timeKey, const char* countField, const char* timeField) {
    const int target = race.GetStageTarget();
    const int count = LocalStore::GetInt(countKey);
    if (count >= target) return;
    const int next = std::min(count + 1, target);
    const engine::DateTime now = engine::DateTime::UtcNow();  // the races' times are UTC
    LocalStore::SetInt(countKey, next);
    LocalStore::SetDateTime(timeKey, now);
    if (!race.IsActive() || !race.HasJoinedGroup()) return;
    // Count and time go out in one call, and the time is the same value that was stored locally.
    BackendSession::GetInstance().SaveGroupData(
        race.GetGroupIndex(), {IntDataField{countField, next}, DataTimeDataField{timeField, now}});
    race.QueryRank(false);
}

float FloorTo2(float value) { return GameUtil::FloorToDecimals(value, 2); }

}  // namespace

// ---- Credits ----

int MatchMgr::HardnessCredit() const {
    // The switch has no default, so a compiler that warns about unhandled enum values can point
    // here when a hardness is added.
    switch (hardness_) {
        case LevelHardness::Normal: return 1;
        case LevelHardness::Hard: return 3;
        case LevelHardness::ExtremeHard: return 5;
    }
    return 1;
}

// The credit getters change nothing. CreditWonLevel uses them to book a win and
// BuildCollectSummary to list it, so both work from one formula. Challenge levels and a missing
// level give 0.
int MatchMgr::GetSeasonCredit() const {
    if (levelMode_ == LevelMode::Challenge || !levelData_) return 0;
    SeasonPassMgr& season = SeasonPassMgr::GetInstance();
    return season.IsSeasonActive() && season.HasTimeLeft() ? HardnessCredit() : 0;
}

int MatchMgr::GetCupCredit() const {
    if (levelMode_ == LevelMode::Challenge || !levelData_) return 0;
    CupRaceMgr& cup = CupRaceMgr::GetInstance();
    // The multiplier scales the hardness credit: a multiplier of 2 on a Hard level gives 2 * 3 = 6
    // cups.
    return cup.IsActive() && !cup.IsFinished() ? cup.GetMultiplier(-1) * HardnessCredit() : 0;
}

int MatchMgr::GetBattleCredit() const {
    if (levelMode_ == LevelMode::Challenge || !levelData_) return 0;
    return TeamBattleMgr::GetInstance().GetJoinStatusWithBan() == TeamBattleJoinStatus::OK ? HardnessCredit() : 0;
}

int MatchMgr::GetTreasureCredit() const {
    if (levelMode_ == LevelMode::Challenge || !levelData_) return 0;
    return TeamTreasureMgr::GetInstance().GetCreditStatus() == TeamTreasureJoinStatus::OK ? HardnessCredit() : 0;
}

// Unlike the credits above, the races count one per win whatever the hardness, so a yes or no is
// enough. Without a joined group nothing is counted.
bool MatchMgr::CanCreditSkyRace() const {
    if (levelMode_ == LevelMode::Challenge || !levelData_) return false;
    SkyRaceMgr& race = SkyRaceMgr::GetInstance();
    return race.IsActive() && !race.IsFinished() && race.HasJoinedGroup();
}

bool MatchMgr::CanCreditSpaceMission() const {
    if (levelMode_ == LevelMode::Challenge || !levelData_) return false;
    SpaceMissionMgr& race = SpaceMissionMgr::GetInstance();
    return race.IsActive() && !race.IsFinished() && race.HasJoinedGroup();
}

bool MatchMgr::CanCreditRacing() const {
    if (levelMode_ == LevelMode::Challenge || !levelData_) return false;
    RacingMgr& race = RacingMgr::GetInstance();
    return race.IsActive() && !race.IsFinished() && race.HasJoinedGroup();
}

// ---- The level end ----

int MatchMgr::LastLevelResult() const { return PlayerData::LastLevelResult; }

// Stars follow the share of time left. Of 100 seconds, 60 left gives 3 stars, 45 gives 2 and 10
// gives 1. A duration of 0 counts as a ratio of 0, so the result stays between 1 and 3.
int MatchMgr::StarsForTimeLeft(float timeLeft, int duration) {
    const float ratio = duration > 0 ? timeLeft / static_cast<float>(duration) : 0.0f;
    if (ratio >= 0.6f) return 3;
    if (ratio >= 0.3f) return 2;
    return 1;
}

// Ends the level in a fixed order: stars, event credits or resets, streaks and crown, then the End
// state, then the records of a loss or a win, and last the coroutine that opens the window. The
// flags quit and trayFull matter on a loss alone: they choose which counters grow and whether
// level_fail is sent.
void MatchMgr::FinishLevel(bool win, bool quit, bool trayFull) {
    // The state is set to End further down, so a second call would otherwise credit the same level
    // twice.
    if (state_ == MatchState::End) return;
    // Every record, counter and credit of the level's end reaches the disk in one write as this
    // ends (the managers' own saves inside wait for it): a kill never leaves half a level end.
    LocalStore::SaveBatch oneWrite;
    MatchHost& host = MatchHost::GetInstance();
    // Read before RecordWinOfMode can raise CurLevel, so the pass event, the crown test and the
    // group time below all use the number from before the win.
    const int cur = LocalStore::GetInt(PrefKey::CurLevel);
    const LevelMode mode = levelMode_;
    // Modes whose result touches the events; Challenge and Try levels neither credit nor reset
    // them.
    const bool counted = mode == LevelMode::Normal || mode == LevelMode::Round;

    StopFreeze();
    const FpsRecord fps = FpsCounter::GetInstance().StopRecord();
    // StopRecord answers the largest int as the minimum only when no sample was taken.
    const bool hasFpsSamples = fps.Min != std::numeric_limits<int>::max();
    // Without samples the minimum is still the largest int here, which is why hasFpsSamples is
    // handed to UpdateShadowSetting separately.
    fpsStats_ = {static_cast<float>(fps.Min), static_cast<float>(fps.Max), static_cast<float>(fps.Average)};
    isWin_ = win;
    host.FadeOutSound(AudioName::SOUND_GAME_BG);
    // 1 stands for a win and 2 for a loss, a quit included.
    PlayerData::LastLevelResult = win ? 1 : 2;

    stars_ = win && levelData_ ? StarsForTimeLeft(timeLeft_, levelData_->Duration) : 0;
    if (mode == LevelMode::Normal) {
        // The cap is tested on the count before this level's stars are added, so the last addition
        // may carry the count past it. The total below has no cap.
        if (LocalStore::GetInt(PrefKey::CurStar) <= CurStarCap) SaveInt("BoxStar", AddToInt(PrefKey::CurStar, stars_));
        SaveInt("Star", AddToInt(PrefKey::TotalStar, stars_));
    }

    // Filled in by the crediting or the reset and carried to the end routine, which runs after the
    // events have already changed.
    bool lavaShown = false;
    bool cupCredited = false;
    bool lavaLost = false;
    if (counted && win) {
        AttributionEventTracker::GetInstance().TrackLevel("each_pass", cur);
        // Has to run before the fail and quit counts are cleared at the end of this method,
        // because the first-try mission reads them.
        CreditWonLevel(lavaShown, cupCredited);
    } else if (counted) {
        lavaLost = ResetEventsOnLoss(false);
    }

    LocalStore::SetBool(PrefKey::IsInGame, false);
    // A win raises the crown by one up to CrownMaxLevel, and a loss or quit drops it to 0. It is
    // stored before the end routine starts, and BuildCollectSummary reads the stored value.
    if (GameFlowUtil::IsCrownOpen(cur, mode))
        LocalStore::SetInt(PrefKey::CrownLv, win ? std::min(LocalStore::GetInt(PrefKey::CrownLv) + 1, CrownMaxLevel) : 0);
    PlayerData::UpdateGameWinStreak(win);
    PlayerData::RecordGlobalResult(mode, win);
    if (!win) {
        PlayerData::AddWinStreakUseProp(mode, 0);
        PlayerData::AddWinStreakRevive(mode, 0);
    }
    ReportGroupTime(cur);
    state_ = MatchState::End;
    Unregister();
    // Existing may answer null, in which case there is no picker to stop.
    if (EntityPicker* picker = EntityPicker::Existing()) picker->StopUpdate();

    if (!win) {
        host.PlaySound(AudioName::SOUND_LOSE, SoundGuard);
        // A quit raises the quit count and sends no level_fail. Other losses raise the fail count,
        // and those without a full tray count as time running out too.
        if (quit) {
            PlayerData::AddLevelQuitTimes(mode);
        } else {
            PlayerData::AddLevelFailTimes(mode);
            if (!trayFull) PlayerData::AddFailTimeUpTimes(mode);
            SDKInterface::GetInstance().TrackTA("level_fail", [this](TaProperties& p) { FillLevelFailParams(p); });
        }
        AddToInt(PrefKey::FailCountLogin, 1);
        RunEndTask(LoseRoutine(lavaLost));
        return;
    }

    RecordWinOfMode();
    // Gives back the life the level took, unless the count is already back. With 5 lives before
    // and a maximum of 5, the 4 left become 5. With 7 before, the 6 left become 7, since the
    // larger of the two numbers is the limit.
    if (lifeTaken_ && PlayerData::GetPropCount(PropType::Life) < std::max(livesBefore_, GameUtil::GetMaxLives()))
        PlayerData::AddProp(PropType::Life, 1, RewardReason::VictoryAddLife);
    ReportVictoryMilestones();
    PlayerData::AddPickTime(kindCount_, GameUtil::Average(tapIntervals_));
    SDKInterface::GetInstance().TrackTA("level_success", [this](TaProperties& p) { FillLevelSuccessParams(p); });
    AddToInt(PrefKey::WinCountLogin, 1);
    UpdateShadowSetting(hasFpsSamples);

    // A win starts the mode's tries afresh. This comes after CreditWonLevel, which needs the old
    // counts.
    PlayerData::ClearLevelFailTimes(mode);
    PlayerData::ClearFailTimeUpTimes(mode);
    PlayerData::ClearLevelQuitTimes(mode);
    if (mode == LevelMode::Normal) PlayerData::UpdateLevelVariantByWinStreak();
    else PlayerData::SetLevelVariant(mode, 0);
    PlayerData::SetLevelVariantSum(mode, 0);

    RunEndTask(ShowVictoryRoutine(lavaShown, cupCredited));
}

// Books a counted win with every event that is running. The two out values are raised here but not
// lowered at the start, apart from cupCredited being set at the end, so the caller passes them in
// as false.
void MatchMgr::CreditWonLevel(bool& lavaShown, bool& cupCredited) {
    SaveCounter("CRScore", AddToInt(PrefKey::CRScore, 1));

    // The level started its count from the items still waiting for the home tab, so the count
    // replaces them: two wins before a visit home both count.
    const std::string collectId = CollectActivityMgr::GetInstance().GetCollectEntityId();
    for (const CollectEntityData& row : collected_) {
        if (row.EntityId != collectId) continue;
        LocalStore::SetInt(PrefKey::CollectEntityTmp, row.Count);
        SaveInt("CollectEntityTmp", row.Count);
        break;
    }

    // Kept in the local store alone; no backend field is sent for it here.
    if (const int season = GetSeasonCredit(); season > 0) AddToInt(PrefKey::SeasonCollectTmp, season);

    const int cups = GetCupCredit();
    if (cups > 0) {
        const int total = AddToInt(PrefKey::CupCnt, cups);
        CupRaceMgr& cup = CupRaceMgr::GetInstance();
        // The group receives the running total and not this win's cups, so a later save replaces
        // an earlier one.
        if (cup.IsActive() && cup.HasJoinedGroup())
            BackendSession::GetInstance().SaveGroupData(CupGroup, {IntDataField{"CupCnt", total}});
        AddMission(MissionTaskKind::CollectCup, cups);
    }

    // One credit feeds three places: the pending counter that the backend is asked to take, the
    // lifetime total and the mission. The treasure below works the same way.
    if (const int shields = GetBattleCredit(); shields > 0) {
        SaveCounter("BattleCnt", AddToInt(PrefKey::BattleCnt, shields));
        AddToInt(PrefKey::TotalBattleCnt, shields);
        AddMission(MissionTaskKind::CollectTeamBattle, shields);
    }
    if (const int treasure = GetTreasureCredit(); treasure > 0) {
        SaveCounter("TeamTreasureCnt", AddToInt(PrefKey::TeamTreasureCnt, treasure));
        AddToInt(PrefKey::TotalTeamTreasureCnt, treasure);
        AddMission(MissionTaskKind::CollectTeamTreasure, treasure);
    }

    // The count grows by one and is tested first, so it lands exactly on FinishCount and then
    // stays there with its last time stamp.
    if (CanCreditSkyRace() && LocalStore::GetInt(PrefKey::SkyRaceCnt) < SkyRaceMgr::FinishCount) {
        const int count = AddToInt(PrefKey::SkyRaceCnt, 1);
        const engine::DateTime now = engine::DateTime::UtcNow();
        LocalStore::SetDateTime(PrefKey::SkyRaceTime, now);
        BackendSession::GetInstance().SaveGroupData(
            SkyRaceMgr::GroupIndex, {IntDataField{"SkyRaceCnt", count}, DataTimeDataField{"SkyRaceTime", now}});
        SkyRaceMgr::GetInstance().QueryRank(false);
    }
    if (CanCreditSpaceMission())
        CreditRace(SpaceMissionMgr::GetInstance(), PrefKey::SpaceMissionCnt, PrefKey::SpaceMissionTime, "SpaceMissionCnt",
                   "SpaceMissionTime");
    if (CanCreditRacing())
        CreditRace(RacingMgr::GetInstance(), PrefKey::RacingCnt, PrefKey::RacingTime, "RacingCnt", "RacingTime");

    if (LavaMgr& lava = LavaMgr::GetInstance(); lava.IsOpen()) {
        // The stage moves on now, while lavaShown is passed to the victory window later.
        lava.AdvanceStage();
        lavaShown = true;
    }

    if (WinStreakManager::GetInstance().IsActive()) {
        const int stage = WinStreakManager::GetStage();
        // A win at stage 0 begins a new streak, so the stage remembered from the previous one is
        // cleared.
        if (stage == 0 && LocalStore::GetInt(PrefKey::LastWinStreakStage) > 0) LocalStore::SetInt(PrefKey::LastWinStreakStage, 0);
        const int next = std::min(stage + 1, WinStreakManager::MaxStage);
        // At MaxStage the next stage equals the present one, so neither the store nor the mission
        // changes.
        if (next != stage) {
            LocalStore::SetInt(PrefKey::WinStreakStage, next);
            AddMission(MissionTaskKind::WinStreakStep, next - stage);
        }
    }

    MissionStatusManager& build = MissionStatusManager::GetInstance();
    build.SetPendingTickets(build.PendingTickets() + 1);

    AddMission(MissionTaskKind::Win, 1);
    if (hardness_ == LevelHardness::ExtremeHard) AddMission(MissionTaskKind::WinSuperHard, 1);
    else if (hardness_ == LevelHardness::Hard) AddMission(MissionTaskKind::WinHard, 1);
    // Both counts at 0 mean that no earlier try in this mode was lost or quit. This holds only
    // while FinishLevel has not yet cleared them.
    if (PlayerData::GetLevelFailTimes(levelMode_) == 0 && PlayerData::GetLevelQuitTimes(levelMode_) == 0)
        AddMission(MissionTaskKind::WinFirst, 1);
    AddMission(MissionTaskKind::WinStreak, 1);
    // Tells ShowVictoryRoutine whether to advance the cup multiplier; a win that earned no cups
    // leaves it where it is.
    cupCredited = cups > 0;
}

// Takes back what running events lose on a loss and answers whether the lava event was open at
// that moment. The answer has to be taken before EndOnLoss, as LoseRoutine uses it to show the
// lava window first.
bool MatchMgr::ResetEventsOnLoss(bool noticeAtOnce) {
    bool lavaLost = false;
    if (SpaceMissionMgr& space = SpaceMissionMgr::GetInstance(); space.IsActive()) space.ResetCount();
    if (RacingMgr& racing = RacingMgr::GetInstance(); racing.IsActive()) racing.ResetCount();
    if (LavaMgr& lava = LavaMgr::GetInstance(); lava.IsOpen()) {
        lava.EndOnLoss();
        lavaLost = true;
    }
    if (CupRaceMgr& cup = CupRaceMgr::GetInstance(); cup.IsActive()) cup.ResetMultiplierIndex();
    if (WinStreakManager& streak = WinStreakManager::GetInstance(); streak.IsActive()) streak.ResetOnLoss();
    MissionPursuitMgr::GetInstance().AddTaskProgress(MissionTaskKind::WinStreak, -1, noticeAtOnce);
    return lavaLost;
}

// Stores the progress that belongs to the mode itself, apart from the event credits. A Try level
// leaves no trace here.
void MatchMgr::RecordWinOfMode() {
    switch (levelMode_) {
        case LevelMode::Round: {
            // The same number goes to the group and to the player's own field, while the user
            // property reports the separate lifetime count.
            const int rounds = AddToInt(PrefKey::RoundCompCnt, 1);
            BackendSession::GetInstance().SaveGroupData(GraduateGroup, {IntDataField{"RoundCompCnt", rounds}});
            SaveInt("RoundCompCnt", rounds);
            SetUserProperty("round_comp_cnt", AddToInt(PrefKey::TotalRoundCompCnt, 1));
            break;
        }
        case LevelMode::Challenge:
            PlayerData::SetChallengeCompleted(challengeYear_, challengeMonth_, challengeDay_);
            LocalStore::SetInt(PrefKey::CompleteChallengeYear, challengeYear_);
            LocalStore::SetInt(PrefKey::CompleteChallengeMonth, challengeMonth_);
            LocalStore::SetInt(PrefKey::CompleteChallengeDay, challengeDay_);
            break;
        case LevelMode::Normal: {
            // From the number played, not the file's id: numbers past level_max repeat lower files.
            const int next = levelNumber_ + 1;
            // Progress moves forward only: winning number 5 while CurLevel is 9 gives 6 and
            // changes nothing.
            if (LocalStore::GetInt(PrefKey::CurLevel) >= next) break;
            LocalStore::SetInt(PrefKey::CurLevel, next);
            SaveInt("CurLevel", next);
            SetUserProperty("current_level", next);
            break;
        }
        case LevelMode::Try: break;
    }
}

void MatchMgr::ReportGroupTime(int level) {
    // Adds up the time used on levels 2 to 13, whether won or lost. Levels outside that range
    // leave the sum and the property as they are.
    if (level < 2 || level > 13) return;
    const float total = LocalStore::GetFloat(PrefKey::GroupTime) + TimeUsed;
    LocalStore::SetFloat(PrefKey::GroupTime, total);
    SetUserProperty("group_time", total);
}

// Counts this win in up to three series: the first day after install, the daily count, and days
// counted from the install date. Milestones are matched on the count before the win, so an event
// is sent on exactly the win that reaches it.
void MatchMgr::ReportVictoryMilestones() {
    AttributionEventTracker& tracker = AttributionEventTracker::GetInstance();
    const engine::DateTime now = engine::DateTime::Now();
    const engine::DateTime install = LocalStore::GetDateTime(PrefKey::AppInstallTime);
    // Gives the index of the milestone this win reaches, or -1 if it reaches none.
    const auto milestone = [](int before) {
        auto it = std::find(MilestoneBefore.begin(), MilestoneBefore.end(), before);
        return it == MilestoneBefore.end() ? -1 : static_cast<int>(it - MilestoneBefore.begin());
    };

    if ((now - install).Days() <= 0) {
        const int before = LocalStore::GetInt(PrefKey::AccVictoryIn24);
        LocalStore::SetInt(PrefKey::AccVictoryIn24, before + 1);
        if (const int i = milestone(before); i >= 0) tracker.TrackOnce(FirstDayKeys[static_cast<size_t>(i)]);
    }
    // Not tied to the test above, so a win on the first day grows this count as well.
    const int before = LocalStore::GetInt(PrefKey::DailyAccVictoryBeyond24);
    LocalStore::SetInt(PrefKey::DailyAccVictoryBeyond24, before + 1);
    if (const int i = milestone(before); i >= 0) tracker.TrackDaily(DailyKeys[static_cast<size_t>(i)]);

    // Measured from the start of the install date, not from the install time. An install at 23:00
    // and a win at 01:00 give day 1 here, though the first-day test above still sees 0 days.
    const int day = (now - install.Date()).Days();
    if (day > RecordedDays) return;
    PlayerData::AddDailyRecord(DailyRecordKind::Victory, day, 1);
    // Three days in a row need day - 2 to be at least 0, so the check starts on day 2.
    if (day < 2) return;
    for (int count : ThreeDayCounts) {
        bool reached = true;
        // On day 4 this asks for days 2, 3 and 4. Today's win was recorded just above and is part
        // of the sum.
        for (int d = day - 2; d <= day; ++d) reached = reached && PlayerData::GetDailyRecord(DailyRecordKind::Victory, d) >= count;
        // Wins after the mark is reached come here again with the same key, so the event goes
        // through TrackOnce.
        if (reached) tracker.TrackOnce(FormatComposite("1_3d_playing{0}_act", count));
    }
}

void MatchMgr::UpdateShadowSetting(bool hasFpsSamples) {
    // Without a sample the maximum says nothing about the device.
    if (!hasFpsSamples || !levelData_) return;
    const bool disabled = LocalStore::GetInt(PrefKey::DisableShadow) != 0;
    // Judged by the best rate of the level: a device counts as slow when even its maximum stays
    // below the threshold.
    const bool slow = fpsStats_.Max < static_cast<float>(ShadowFpsThreshold);
    // Levels below ShadowTestLevels can only turn shadows off, and later ones can only turn them
    // back on. A slow result on a later level therefore changes nothing.
    if (levelData_->Id < ShadowTestLevels) {
        if (!slow || disabled) return;
        LocalStore::SetInt(PrefKey::DisableShadow, 1);
        SetUserProperty("is_remove_shadow", true);
    } else if (disabled && !slow) {
        LocalStore::SetInt(PrefKey::DisableShadow, 0);
        SetUserProperty("is_remove_shadow", false);
    }
}

// ---- Routines ----

engine::Coroutine MatchMgr::ShowVictoryRoutine(bool lavaShown, bool cupCredited) {
    MatchHost& host = MatchHost::GetInstance();
    InputBlock block;
    co_await WaitSlotMovesDone();
    while (!host.AreGoalNodesIdle()) co_await engine::NextFrame();
    // Released before the window opens, so that the player can use it.
    block.Release();
    host.OpenWindowWith(MatchWindow::Victory, {lavaShown});
    // Advanced last, after the credit was booked with the old multiplier. Moving this up would
    // change what GetCupCredit answers while the window is being opened.
    if (cupCredited) CupRaceMgr::GetInstance().AdvanceMultiplier();
}

// Shows the lava loss first when there is one, and opens the fail window once that window has been
// closed.
engine::Coroutine MatchMgr::LoseRoutine(bool lavaLost) {
    MatchHost& host = MatchHost::GetInstance();
    if (lavaLost) {
        host.OpenWindowWith(MatchWindow::LavaActivity, {LavaWindowLoseMode});
        while (host.IsWindowOpen(MatchWindow::LavaActivity)) co_await engine::NextFrame();
    }
    host.OpenWindow(MatchWindow::Fail);
}

void MatchMgr::RunEndTask(engine::Coroutine routine) {
    CoroutineHost* host = CoroutineHost::GetInstance();
    // One end routine runs at a time: a routine still waiting is stopped, so it cannot open its
    // window on top of the new one.
    if (endTask_.IsRunning()) host->StopCoroutine(endTask_);
    endTask_ = host->StartCoroutine(std::move(routine));
}

// ---- Results ----

std::vector<CollectShowData> MatchMgr::BuildCollectSummary(bool crownHidden, int maxLines) const {
    std::vector<CollectShowData> lines;
    CollectActivityMgr& activity = CollectActivityMgr::GetInstance();
    for (const CollectEntityData& row : collected_)
        lines.push_back({CollectShowType::Collect, activity.GetCollectEntitySprite(row.EntityId), row.Count});

    const std::array<std::pair<CollectShowType, int>, 4> credits{{{CollectShowType::Season, GetSeasonCredit()},
                                                                 {CollectShowType::Cup, GetCupCredit()},
                                                                 {CollectShowType::BattleCnt, GetBattleCredit()},
                                                                 {CollectShowType::TreasureCnt, GetTreasureCredit()}}};
    const auto sprite = [](CollectShowType type) {
        switch (type) {
            case CollectShowType::Season: return ResRef::GetSprite(SpriteName::UI_COMMON_ICON_SEASON_TICKET);
            case CollectShowType::Cup: return ResRef::GetSprite(SpriteName::UI_COMMON_ICON_CUP);
            case CollectShowType::BattleCnt: return ResRef::GetSprite(SpriteName::UI_ICON_COMMON_SHIELD);
            case CollectShowType::TreasureCnt: return ResRef::GetSprite(SpriteName::UI_ICON_COMMON_LOLLIPOP);
            case CollectShowType::Graduate: return ResRef::GetSprite(SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WIN);
            default: return std::string();
        }
    };
    // Credits of 0 get no line, whereas collected items above are listed whatever their count.
    for (const auto& [type, count] : credits)
        if (count > 0) lines.push_back({type, sprite(type), count});
    if (levelMode_ == LevelMode::Round) lines.push_back({CollectShowType::Graduate, sprite(CollectShowType::Graduate), 1});

    const int crown = LocalStore::GetInt(PrefKey::CrownLv);
    // The test does not use CurLevel, which a won Normal level has already raised by then.
    if (!crownHidden && crown > 0 && GameFlowUtil::IsCrownOpen(PlayerData::LevelBefore, levelMode_)) {
        // Levels 3 and above share the third picture.
        const SpriteName grade = crown == 1   ? SpriteName::UI_ICON_COMMON_CROWN_LV_1
                                 : crown == 2 ? SpriteName::UI_ICON_COMMON_CROWN_LV_2
                                              : SpriteName::UI_ICON_COMMON_CROWN_LV_3;
        lines.push_back({CollectShowType::Crown, ResRef::GetSprite(grade), 0});
    }
    // Lines are cut from the end, so the crown is the first to go when room is short.
    if (maxLines >= 0 && static_cast<int>(lines.size()) > maxLines) lines.resize(static_cast<size_t>(maxLines));
    return lines;
}

// ---- Reports ----

void MatchMgr::FillLevelSuccessParams(TaProperties& properties) const { FillLevelResultParams(properties, true); }

void MatchMgr::FillLevelFailParams(TaProperties& properties) const { FillLevelResultParams(properties, false); }

// Shared by both reports so that their common fields stay alike. The starting count and the target
// and item totals are sent on success alone, and have_all_mode_count on failure alone.
void MatchMgr::FillLevelResultParams(TaProperties& p, bool success) const {
    const int boardCount = CountBoardEntities("");
    FillLevelHeadParams(p, levelData_ ? levelData_->Id : 0);
    FillLevelStockParams(p);
    if (success) p.emplace_back("init_all_mode_count", initEntityCount_);
    p.emplace_back("all_mode_count", boardEntityCount_);
    if (success) {
        p.emplace_back("total_gold_count", GetTotalTargetCount());
        p.emplace_back("total_item_count", GetTotalItemCount());
    }
    p.emplace_back("have_gold_count", GetGoalCount(""));
    p.emplace_back("have_item_count", boardCount);
    if (!success) p.emplace_back("have_all_mode_count", boardCount);
    p.emplace_back("video_revive", VideoRevives);
    p.emplace_back("gold_revive", CoinRevives);
    p.emplace_back("activity_day", LocalStore::GetInt(PrefKey::ActiveDays));
    FillLevelFpsParams(p);
    FillLevelStreakParams(p);
    // Averages are cut down to two decimals, not rounded: 1.239 is sent as 1.23.
    p.emplace_back("clear_avg_time", FloorTo2(GameUtil::Average(tapIntervals_)));
    p.emplace_back("category_count", kindCount_);
    p.emplace_back("calc_clear_avg_time", FloorTo2(expectedClearTime_));
}

}  // namespace game
