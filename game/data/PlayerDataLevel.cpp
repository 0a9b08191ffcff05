// PlayerData: level progress and counters.
#include <algorithm>

#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerLevelProgress.h"
#include "game/data/RemoteConfigMgr.h"

namespace game {

namespace {

// The store keys of one counter; Try uses Normal's.
struct ModeKeys {
    // Each counter keeps one stored number per field. The challenge slot takes the keys whose
    // names end in Copy.
    PrefKey normal, challenge, round;
};

constexpr ModeKeys FailTimesKeys{PrefKey::LevelFailTImesNormal, PrefKey::LevelFailTImesCopy,
                                 PrefKey::LevelFailTImesRound};
constexpr ModeKeys FailTimeUpKeys{PrefKey::LevelFailTimeUpTimesNormal, PrefKey::LevelFailTimeUpTimesCopy,
                                  PrefKey::LevelFailTimeUpTimesRound};
constexpr ModeKeys QuitTimesKeys{PrefKey::LevelQuitTImesNormal, PrefKey::LevelQuitTImesCopy,
                                 PrefKey::LevelQuitTImesRound};
constexpr ModeKeys GlobalWinKeys{PrefKey::GlobalLevelWinTimesNormal, PrefKey::GlobalLevelWinTimesCopy,
                                 PrefKey::GlobalLevelWinTimesRound};
constexpr ModeKeys GlobalFailKeys{PrefKey::GlobalLevelFailTimesNormal, PrefKey::GlobalLevelFailTimesCopy,
                                  PrefKey::GlobalLevelFailTimesRound};
constexpr ModeKeys WinStreakPropKeys{PrefKey::GlobalWinStreakUsePropNormal, PrefKey::GlobalWinStreakUsePropCopy,
                                     PrefKey::GlobalWinStreakUsePropRound};
constexpr ModeKeys WinStreakReviveKeys{PrefKey::GlobalWinStreakReviveNormal, PrefKey::GlobalWinStreakReviveCopy,
                                       PrefKey::GlobalWinStreakReviveRound};
constexpr ModeKeys FirstVariantKeys{PrefKey::LevelFirstVarientNormal, PrefKey::LevelFirstVarientCopy,
                                    PrefKey::LevelFirstVarientRound};

// Turns a mode into the key of one counter. Try and Normal come out as the same key, so a count
// made in one of them is seen in the other.
PrefKey KeyOf(const ModeKeys& keys, LevelMode mode) {
    switch (mode) {
        case LevelMode::Normal:
        case LevelMode::Try: return keys.normal;
        case LevelMode::Challenge: return keys.challenge;
        case LevelMode::Round: return keys.round;
    }
    // Reached for a mode value outside the four cases. Read turns None into 0 and Write drops it,
    // so such a mode touches no stored counter.
    return PrefKey::None;
}

// The variant keys follow the mode numbers: LevelVarientNormal .. LevelVarientTry.
PrefKey VariantKey(LevelMode mode) {
    // Works by arithmetic, so the four variant keys must stay adjacent and in mode order in
    // PrefKey. Mode 3 gives LevelVarientNormal + 2, which is LevelVarientRound.
    int m = static_cast<int>(mode);
    if (m < 1 || m > 4) return PrefKey::None;
    return static_cast<PrefKey>(static_cast<int>(PrefKey::LevelVarientNormal) + m - 1);
}

// LevelVarientSumNormal .. LevelVarientSumRound; Try has none.
PrefKey VariantSumKey(LevelMode mode) {
    int m = static_cast<int>(mode);
    // Mode 4 has to stop here: the key after LevelVarientSumRound is GameTime, so without the
    // check Try would read and overwrite that value.
    if (m < 1 || m > 3) return PrefKey::None;
    return static_cast<PrefKey>(static_cast<int>(PrefKey::LevelVarientSumNormal) + m - 1);
}

// The guard for None sits here and in Write, so the getters and setters below can pass on whatever
// key they were given.
int Read(PrefKey key) { return key == PrefKey::None ? 0 : LocalStore::GetInt(key); }

void Write(PrefKey key, int value) {
    if (key != PrefKey::None) LocalStore::SetInt(key, value);
}

void Increment(PrefKey key) { Write(key, Read(key) + 1); }

// A count of zero or less clears the tally instead of lowering it: a stored 3 becomes 5 with count
// 2, and 0 with count 0 or -1.
void AddOrReset(PrefKey key, int count) { Write(key, count <= 0 ? 0 : Read(key) + count); }

int MiscConfigInt(std::string_view name) {
    return RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::misc_config, {name}).GetInt();
}

// The levels whose variant follows the win streak.
bool IsStreakLevel(int level) {
    // Looks at the last digit alone: 13, 25 and 107 qualify, 20 does not, and neither do levels
    // ending in 1 such as 11 and 21.
    int digit = level % 10;
    return digit == 3 || digit == 5 || digit == 7 || digit == 9;
}

}  // namespace

// The snapshot reads LocalStore, so the store must be ready before this is called.
void PlayerData::Init() {
    ResetPopupMarks();
    TakeProgressSnapshot();
    PlayerLevelProgress::Install();
}

// Normal and Try share this count, so clearing it for one mode clears it for the other.
int PlayerData::GetLevelFailTimes(LevelMode mode) { return Read(KeyOf(FailTimesKeys, mode)); }
void PlayerData::AddLevelFailTimes(LevelMode mode) { Increment(KeyOf(FailTimesKeys, mode)); }
void PlayerData::ClearLevelFailTimes(LevelMode mode) { Write(KeyOf(FailTimesKeys, mode), 0); }

int PlayerData::GetFailTimeUpTimes(LevelMode mode) { return Read(KeyOf(FailTimeUpKeys, mode)); }
void PlayerData::AddFailTimeUpTimes(LevelMode mode) { Increment(KeyOf(FailTimeUpKeys, mode)); }
void PlayerData::ClearFailTimeUpTimes(LevelMode mode) { Write(KeyOf(FailTimeUpKeys, mode), 0); }

int PlayerData::GetLevelQuitTimes(LevelMode mode) { return Read(KeyOf(QuitTimesKeys, mode)); }
void PlayerData::AddLevelQuitTimes(LevelMode mode) { Increment(KeyOf(QuitTimesKeys, mode)); }
void PlayerData::ClearLevelQuitTimes(LevelMode mode) { Write(KeyOf(QuitTimesKeys, mode), 0); }

int PlayerData::GetGlobalWinTimes(LevelMode mode) { return Read(KeyOf(GlobalWinKeys, mode)); }
int PlayerData::GetGlobalFailTimes(LevelMode mode) { return Read(KeyOf(GlobalFailKeys, mode)); }

// Keeps the length of the current run, not a lifetime total: a result adds to its own count and
// zeroes the opposite one. After win, win, loss the wins read 0 and the fails read 1.
void PlayerData::RecordGlobalResult(LevelMode mode, bool win) {
    PrefKey winKey = KeyOf(GlobalWinKeys, mode);
    PrefKey failKey = KeyOf(GlobalFailKeys, mode);
    if (win) {
        Increment(winKey);
        Write(failKey, 0);
    } else {
        Increment(failKey);
        Write(winKey, 0);
    }
}

int PlayerData::GetWinStreakUseProp(LevelMode mode) { return Read(KeyOf(WinStreakPropKeys, mode)); }
// The count is added to the tally, and passing 0 is how a caller ends it. AddWinStreakRevive
// follows the same rule.
void PlayerData::AddWinStreakUseProp(LevelMode mode, int count) { AddOrReset(KeyOf(WinStreakPropKeys, mode), count); }
int PlayerData::GetWinStreakRevive(LevelMode mode) { return Read(KeyOf(WinStreakReviveKeys, mode)); }
void PlayerData::AddWinStreakRevive(LevelMode mode, int count) { AddOrReset(KeyOf(WinStreakReviveKeys, mode), count); }

// Try has a variant slot of its own here, unlike the fail counts, where it shares Normal's.
int PlayerData::GetLevelVariant(LevelMode mode) { return Read(VariantKey(mode)); }
void PlayerData::SetLevelVariant(LevelMode mode, int index) { Write(VariantKey(mode), index); }
// For Try this gives 0, and SetLevelVariantSum stores nothing.
int PlayerData::GetLevelVariantSum(LevelMode mode) { return Read(VariantSumKey(mode)); }
void PlayerData::SetLevelVariantSum(LevelMode mode, int value) { Write(VariantSumKey(mode), value); }
int PlayerData::GetLevelFirstVariant(LevelMode mode) { return Read(KeyOf(FirstVariantKeys, mode)); }
void PlayerData::SetLevelFirstVariant(LevelMode mode, int index) { Write(KeyOf(FirstVariantKeys, mode), index); }

void PlayerData::UpdateGameWinStreak(bool win) {
    // Below the configured level the stored streak is left as it is; even a loss does not reset
    // it.
    if (LocalStore::GetInt(PrefKey::CurLevel) < MiscConfigInt("game_win_streak_lv")) return;
    LocalStore::SetInt(PrefKey::GameWinStreak, win ? LocalStore::GetInt(PrefKey::GameWinStreak) + 1 : 0);
}

void PlayerData::UpdateLevelVariantByWinStreak() {
    int level = LocalStore::GetInt(PrefKey::CurLevel);
    // An early return keeps the variant already stored, which is different from storing 0.
    if (level < MiscConfigInt("game_win_streak_use_lv")) return;
    // Levels outside the streak digits go back to variant 0, whatever the streak is.
    int variant = 0;
    if (IsStreakLevel(level)) {
        int streak = LocalStore::GetInt(PrefKey::GameWinStreak);
        // A streak of 0 to 4 gives variant 2, 5 to 8 gives 1, and 9 or more gives 0. Level 17 with
        // a streak of 6 therefore gets variant 1.
        variant = streak > 8 ? 0 : streak < 5 ? 2 : 1;
    }
    SetLevelVariant(LevelMode::Normal, variant);
}

// Stores the variant that a streak below 5 would give, without touching the streak itself. It
// lasts until the Normal variant is next written, for instance by UpdateLevelVariantByWinStreak.
void PlayerData::SetVariantAfterPurchase() {
    int level = LocalStore::GetInt(PrefKey::CurLevel);
    if (level >= MiscConfigInt("game_win_streak_use_lv") && IsStreakLevel(level)) SetLevelVariant(LevelMode::Normal, 2);
}

int PlayerData::GetReviveExtraTime(LevelMode mode) {
    const RemoteConfigMgr& config = RemoteConfigMgr::GetInstance();
    auto value = [&](std::string_view name) { return config.GetValue(RemoteConfigKey::level_revive_extra_time, {name}); };
    if (!value("enable").GetBool()) return 0;
    // Time-outs up to extra_start earn nothing; the max keeps the difference from going negative.
    int beyondStart = std::max(0, GetFailTimeUpTimes(mode) - value("extra_start").GetInt());
    // With extra_start 2, ratio 5 and maximum 20, four time-outs give 10, and seven give 25, which
    // is cut to 20.
    return std::min(value("extra_time_max").GetInt(), value("extra_time_ratio").GetInt() * beyondStart);
}

int PlayerData::GetNextLevelChestLevel() {
    int claimed = LocalStore::GetInt(PrefKey::LvChestClaimLv);
    // Gives the next multiple of ten strictly above the claimed level: 0 and 9 give 10, 10 and 19
    // give 20, 25 gives 30. The integer division does the rounding down.
    return claimed < 10 ? 10 : (claimed - 10) / 10 * 10 + 20;
}

// Both results are distances from the last claimed level, not level numbers. With 10 claimed and
// the player at level 14, need is 10 and done is 4. Done is not capped, so it can exceed need.
void PlayerData::GetLevelChestProgress(int& done, int& need) {
    int claimed = LocalStore::GetInt(PrefKey::LvChestClaimLv);
    need = GetNextLevelChestLevel() - claimed;
    // The stored level, not the snapshot taken when the last level started: the chest counts the
    // level just won as soon as the home screen shows it, as it does after a restart.
    done = LocalStore::GetInt(PrefKey::CurLevel) - claimed;
}

// These marks live in memory, and nothing is written to the store here.
void PlayerData::ResetPopupMarks() {
    RemoveAdsPopped = false;
    InterstitialsSinceRemoveAds = 0;
    EndlessPoppedThisSession = false;
    SignStepArmed = false;
    WeekendGiftPopCount = 0;
    PickOneDealPopCount = 0;
    FestivalGiftPopCount = 0;
    FestivalDealPopped = false;
    FestivalDealBought = false;
}

// Copies stored values into the Before members, so later code can set old progress against new.
// The copies do not follow the store; they stay as they are until this runs again.
void PlayerData::TakeProgressSnapshot() {
    LevelBefore = LocalStore::GetInt(PrefKey::CurLevel);
    StarBefore = LocalStore::GetInt(PrefKey::CurStar);
    RoundCompCntBefore = LocalStore::GetInt(PrefKey::RoundCompCnt);
    CupCntBefore = LocalStore::GetInt(PrefKey::CupCnt);
    CupMultipleBefore = LocalStore::GetInt(PrefKey::CupMultipleIndex);
    // Taken from the running total, not from the separate BattleCnt key. The team treasure line
    // below likewise uses its total.
    BattleCntBefore = LocalStore::GetInt(PrefKey::TotalBattleCnt);
    TeamTreasureCntBefore = LocalStore::GetInt(PrefKey::TotalTeamTreasureCnt);
    SkyRaceCntBefore = LocalStore::GetInt(PrefKey::SkyRaceCnt);
    SpaceMissionCntBefore = LocalStore::GetInt(PrefKey::SpaceMissionCnt);
    RacingCntBefore = LocalStore::GetInt(PrefKey::RacingCnt);
    LavaStageBefore = LocalStore::GetInt(PrefKey::LavaActivityStage);
    WinStreakStageBefore = LocalStore::GetInt(PrefKey::WinStreakStage);
}

}  // namespace game
