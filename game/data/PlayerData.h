// PlayerData: the player's state over the local store.
//  - Economy: which store key holds each item kind, and AddProp, the one way every grant and every
//    spending of items passes, with what it reports (the "resource_change" analytics event, the
//    held-count user properties, the one-field cloud save of a held count, the spending milestones
//    for attribution and the 7-day records). The Infinity kinds are kept in seconds with the lives
//    manager.
//  - Level progress: counters kept per level mode (one store key per mode, Try sharing Normal's
//    except for the variant), the win streak that steers some variants, the revive bonus, the
//    level-chest schedule and the progress snapshot ("before" values the windows animate from).
//  - Feature records: small lists of claims, calendar days, joined runs and sent events.
//  - What is handed outside: cloud-save field sets, install attribution, the campaign ad policy and
//    the developer overrides of online-configuration sections.
//
// Lists are loaded from the store on first use, kept in memory and written back whole at every
// change. Main thread only.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/PropType.h"
#include "game/data/DailyRecordKind.h"
#include "game/data/FeatureRecords.h"
#include "game/data/GameConst.h"
#include "game/data/PrefKey.h"
#include "game/level/LevelRecords.h"
#include "game/services/DataField.h"
#include "game/services/RewardReason.h"

namespace game {

class PlayerData {
public:
    PlayerData() = delete;

    // The store key of an item kind; None for a kind without one.
    static PrefKey GetPropKey(PropType type);
    // The held count of a counted kind; 0 for a kind without a key. Timed kinds are read with
    // LifeManager::GetInfinityTime.
    static int GetPropCount(PropType type);

    // Adds count (negative to spend). A counted kind fails, changing and reporting nothing, when
    // the result would be below 0 or the kind has no key. Unless silent it reports the change
    // (analytics event, user property, spending milestones, cloud field); unless noEvent it raises
    // OnAddProp with [type, new count]. A timed kind adds seconds without any report or event and
    // counts as applied; InfinityLife also fills lives up to the cap, never taking lives away.
    static bool AddProp(PropType type, int count, RewardReason reason, bool silent = false, bool noEvent = false);
    static bool AddPropConfig(const PropConfig& award, RewardReason reason, bool silent = false, bool noEvent = false);
    // The seconds under a timed key += seconds.
    static void AddTimedSeconds(PrefKey key, int seconds);

    // The reports of a non-silent AddProp.
    static void ReportHeldCount(PropType type, int count);
    static void SaveHeldCount(PropType type, int count);
    static void TrackSpendMilestones(PropType type, int count);

    // Adds amount to the record's element of that day (days counted from the install, from 0),
    // growing the list with zeros; nothing for a negative day.
    static void AddDailyRecord(DailyRecordKind kind, int day, int amount);
    // 0 for a day outside the record.
    static int GetDailyRecord(DailyRecordKind kind, int day);

    // The pre-level booster tiles report their toggles here; nothing is kept.
    static void SetPrePropSelected(PropType type, bool selected);

    // The set-up of the boot, right after LocalStore::OnLaunch: takes the progress snapshot and
    // registers the stored variant counters with the level catalogue (PlayerLevelProgress).
    static void Init();

    // ---- Level progress ----
    // A mode outside Normal..Try reads 0 and is not written.

    static int GetLevelFailTimes(LevelMode mode);
    static void AddLevelFailTimes(LevelMode mode);
    static void ClearLevelFailTimes(LevelMode mode);
    // Failures by running out of time.
    static int GetFailTimeUpTimes(LevelMode mode);
    static void AddFailTimeUpTimes(LevelMode mode);
    static void ClearFailTimeUpTimes(LevelMode mode);
    static int GetLevelQuitTimes(LevelMode mode);
    static void AddLevelQuitTimes(LevelMode mode);
    static void ClearLevelQuitTimes(LevelMode mode);

    // Consecutive wins and losses: a win adds one win and ends the loss run, and the other way round.
    static int GetGlobalWinTimes(LevelMode mode);
    static int GetGlobalFailTimes(LevelMode mode);
    static void RecordGlobalResult(LevelMode mode, bool win);

    // Props and revives used in the current win run: a count of 0 or less starts over at 0.
    static int GetWinStreakUseProp(LevelMode mode);
    static void AddWinStreakUseProp(LevelMode mode, int count);
    static int GetWinStreakRevive(LevelMode mode);
    static void AddWinStreakRevive(LevelMode mode, int count);

    // The variant to play; Try has a key of its own.
    static int GetLevelVariant(LevelMode mode);
    static void SetLevelVariant(LevelMode mode, int index);
    // The sum of the failure thresholds passed at the current level; Normal, Challenge and Round only.
    static int GetLevelVariantSum(LevelMode mode);
    static void SetLevelVariantSum(LevelMode mode, int value);
    // The variant of the first attempt at the current level.
    static int GetLevelFirstVariant(LevelMode mode);
    static void SetLevelFirstVariant(LevelMode mode, int index);

    // From misc_config's game_win_streak_lv on: GameWinStreak + 1 on a win, 0 on a loss.
    static void UpdateGameWinStreak(bool win);
    // From misc_config's game_win_streak_use_lv on, the Normal variant follows the win streak at
    // levels ending in 3, 5, 7 or 9 (0 after more than 8 wins, 2 under 5, else 1) and is 0 elsewhere.
    static void UpdateLevelVariantByWinStreak();
    // After a purchase, levels ending in 3, 5, 7 or 9 (from game_win_streak_use_lv on) play variant 2.
    static void SetVariantAfterPurchase();

    // Extra seconds of a revive, from level_revive_extra_time: min(extra_time_max,
    // extra_time_ratio * (time-up failures beyond extra_start)); 0 unless enabled.
    static int GetReviveExtraTime(LevelMode mode);

    // The next multiple of 10 above LvChestClaimLv.
    static int GetNextLevelChestLevel();
    // need = the next chest level - LvChestClaimLv; done = the stored CurLevel - LvChestClaimLv.
    static void GetLevelChestProgress(int& done, int& need);

    // Copies the stored progress into the "before" values below (at boot and at each level start).
    static void TakeProgressSnapshot();
    static inline int LevelBefore = 0;             // CurLevel
    static inline int StarBefore = 0;              // CurStar
    static inline int RoundCompCntBefore = 0;      // RoundCompCnt
    static inline int CupCntBefore = 0;            // CupCnt
    static inline int CupMultipleBefore = 0;       // CupMultipleIndex
    static inline int BattleCntBefore = 0;         // TotalBattleCnt
    static inline int TeamTreasureCntBefore = 0;   // TotalTeamTreasureCnt
    static inline int SkyRaceCntBefore = 0;        // SkyRaceCnt
    static inline int SpaceMissionCntBefore = 0;   // SpaceMissionCnt
    static inline int RacingCntBefore = 0;         // RacingCnt
    static inline int LavaStageBefore = 0;         // LavaActivityStage
    static inline int WinStreakStageBefore = 0;    // WinStreakStage

    // The crown level the level windows showed last; set from CrownLv at each launch.
    static inline int ShownCrownLv = 0;
    // How the last level ended, for the home screen: 0 while one runs, 1 won, 2 lost or quit.
    static inline int LastLevelResult = 0;

    // What the home tab's popup queue showed since the app started (memory only).
    static inline bool RemoveAdsPopped = false;
    static inline int InterstitialsSinceRemoveAds = 0;  // the ad layer counts every interstitial shown
    static inline bool EndlessPoppedThisSession = false;
    static inline bool SignStepArmed = false;
    static inline int WeekendGiftPopCount = 0;
    static inline int PickOneDealPopCount = 0;
    static inline int FestivalGiftPopCount = 0;
    static inline bool FestivalDealPopped = false;
    // A festival deal was bought since the app started (memory only: the home tab hides the
    // deal's entry until the next start).
    static inline bool FestivalDealBought = false;
    // Back to the app start's values (the boot, and tests that play one app run after another).
    static void ResetPopupMarks();

    // ---- Feature records ----

    static bool IsLevelGiftClaimed(int level);
    static void SetLevelGiftClaimed(int level);
    // Some row of the level-gift table is reached (level <= CurLevel) and not claimed.
    static bool HasClaimableLevelGift(std::span<const LevelGiftData> rows = GameConst::LevelGifts());
    static bool IsLevelGiftPopped(int level);
    static void SetLevelGiftPopped(int level);

    // Season stage flags: 1 the free award claimed, 2 the pass award claimed.
    static bool IsSeasonAwardClaimed(int stage, bool free);
    static void SetSeasonAwardClaimed(int stage, bool free);
    static void ClearSeasonClaims();

    // Daily-challenge days are (year, month, day) triples.
    static bool IsChallengeCompleted(int year, int month, int day);
    static void SetChallengeCompleted(int year, int month, int day);
    static bool IsChallengeShown(int year, int month, int day);
    // Every completed day counts as shown.
    static void MarkChallengesShown();
    static bool IsChallengeUnlocked(int year, int month, int day);
    static void SetChallengeUnlocked(int year, int month, int day);
    // The level bound to the day. A new day takes the next challenge level; when that level has no
    // file the sequence starts over at the first challenge level.
    static int GetChallengeLevelId(int year, int month, int day);
    // Bit k of the month's claimed milestone awards.
    static bool IsChallengeAwardClaimed(int year, int month, int k);
    static void SetChallengeAwardClaimed(int year, int month, int k);

    // Event runs joined, by the date of the run's start ("{year}-{month}-{day}").
    static bool HasWinStreakTimeRecord(int year, int month, int day);
    static void AddWinStreakTimeRecord(int year, int month, int day);
    static bool HasCupRaceTimeRecord(int year, int month, int day);
    static void AddCupRaceTimeRecord(int year, int month, int day);
    static bool HasTeamTreasureRecord(int year, int month, int day);
    static void AddTeamTreasureRecord(int year, int month, int day);

    static bool IsWinStreakStageClaimed(int stage);
    static void SetWinStreakStageClaimed(int stage);
    static void ClearWinStreakClaims();

    // 0 outside the list; above 0 means claimed.
    static int GetTeamTreasureClaimState(int index);
    static void SetTeamTreasureClaimState(int index, int value);
    static void ClearTeamTreasureClaimState();
    // One of the first three rewards is claimed.
    static bool HasClaimedTeamTreasure();

    // Generated names of rank opponents by entry id; at most 50 are kept.
    static std::string GetRankFakeName(std::string_view id);
    static void AddRankFakeName(std::string_view id, std::string_view name);

    // The lava event's participants shown (the player's entry has PortraitId and Border -1).
    static const std::vector<LavaActivityShowData>& GetLavaShowList();
    // A competitor has a random default portrait and a gold border one time in ten.
    static LavaActivityShowData CreateLavaShowData(bool isPlayer);
    // The player, then 11 competitors.
    static void ResetLavaShowData();
    // Adds competitors until the list holds count.
    static void FillLavaShowData(int count);
    // Null outside the list. The entry stays valid until the list changes.
    static const LavaActivityShowData* GetLavaShowData(int index);
    // Removes that very entry of the list; nothing for null or an entry not in it.
    static void RemoveLavaShowData(const LavaActivityShowData* entry);
    // Members of each lava stage; change the live list, then save it.
    static std::vector<int>& GetLavaStageMembers();
    static int GetLavaStageMember(int index);
    static void SaveLavaStageMembers();

    // The player's recent pick times of a category, kept in the save folder's "pick_time_record.save".
    // The record is added when missing (the file is written at the next AddPickTime); the reference
    // stays valid until a record of another category is added.
    static PickTimeRecord& GetPickTimeRecord(int category);
    // Keeps the last 10 values; nothing for seconds not above 0.
    static void AddPickTime(int category, float seconds);
    static float GetAveragePickTime(int category);

    // The first three ad revenues: returns the count before this one, or 3 once full (then nothing
    // is added).
    static int AddVideoAdAmount(float amount);
    static int AddInterstitialAdAmount(float amount);

    // Attribution events already sent: once per install, and today (emptied at local midnight).
    static bool HasAttributionEventOnce(std::string_view key);
    static void AddAttributionEventOnce(std::string_view key);
    static bool HasAttributionEventToday(std::string_view key);
    static void AddAttributionEventToday(std::string_view key);
    static void ClearAttributionEventsToday();

    // ---- Cloud-save fields and install attribution ----

    // The full player record.
    static SaveFields GetFullSaveFields();
    // Event-group member records: portrait, name, social id and gold portrait, then the event's own.
    static SaveFields GetGraduateSaveFields();
    static SaveFields GetCupSaveFields();
    static SaveFields GetRacingSaveFields();
    static SaveFields GetSpaceMissionSaveFields();
    static SaveFields GetSkyRaceSaveFields();

    // The install campaign, network, ad group and creative, stored and sent as user properties
    // (campaign and network set once).
    static void SetCampaignInfo(std::string_view name);
    static void SetChannelInfo(std::string_view name);
    static void SetAdGroupInfo(std::string_view name);
    static void SetCreativeInfo(std::string_view name);
    // False and the empty text when nothing is stored.
    static bool TryGetCampaignInfo(std::string& name);
    static bool TryGetChannelInfo(std::string& name);
    static bool TryGetAdGroupInfo(std::string& name);
    static bool TryGetCreativeInfo(std::string& name);

    // The ad setting of the install campaign from campaign_ad_policy (kind 0 banner, 1
    // interstitial, else video), by the "pay" or "free" branch of the player; value is 0 when
    // anything is missing. False only when campaign_keys is not an array.
    static bool GetCampaignAdPolicy(int kind, int& value);

    // The developer's override text of an online-configuration section; empty when none.
    static std::string GetOnlineParamTest(std::string_view section);
    static void SetOnlineParamTest(std::string_view section, std::string_view text);
};

}  // namespace game
