/*
 * Seeds counters in LocalStore, drives PlayerData's level-progress functions, then reads the
 * results back both through the getters and from the raw keys, so a getter and a setter that agree
 * on a wrong key still fail. The level mode decides which key a call reaches, and Try falls back
 * on Normal's keys for nearly everything. Remote config sections supply the thresholds for the win
 * streak and the revive bonus, and must be set before the call that uses them. PlayerData::Init
 * has to run before the level catalogue is asked for its progress source, because Init is what
 * connects the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/core/DevBuild.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/LevelConfigMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

class LevelProgressTest : public PlayerStateTest {
protected:
    // The source is static state in LevelConfigMgr and would outlive the test that installed it.
    // It is cleared after each test here, whether or not that test ran Init.
    ~LevelProgressTest() override { LevelConfigMgr::SetProgressSource(nullptr); }

    // Every key that holds a value, so a test sees exactly what an operation wrote.
    static std::vector<PrefKey> StoredKeys() {
        std::vector<PrefKey> keys;
        // Key 0 is skipped. Ascending order matters: the result can be compared directly with a
        // sorted list of expected keys.
        for (int k = 1; k < PrefKeyCount; ++k)
            if (LocalStore::HasKey(static_cast<PrefKey>(k))) keys.push_back(static_cast<PrefKey>(k));
        return keys;
    }
    static void SetSection(RemoteConfigKey key, const std::string& json) {
        RemoteConfigMgr::GetInstance().SetSection(key, json, true);
    }
};

TEST_F(LevelProgressTest, EachModeWritesItsOwnKeysAndTrySharesNormalButForTheVariant) {
    struct Case {
        LevelMode mode;
        // PrefKey::None in variantSum marks a mode that has no such key, so its setter must write
        // nothing.
        PrefKey fail, timeUp, quit, firstVariant, variant, variantSum;
    };
    const Case cases[] = {
        {LevelMode::Normal, PrefKey::LevelFailTImesNormal, PrefKey::LevelFailTimeUpTimesNormal,
         PrefKey::LevelQuitTImesNormal, PrefKey::LevelFirstVarientNormal, PrefKey::LevelVarientNormal,
         PrefKey::LevelVarientSumNormal},
        {LevelMode::Challenge, PrefKey::LevelFailTImesCopy, PrefKey::LevelFailTimeUpTimesCopy,
         PrefKey::LevelQuitTImesCopy, PrefKey::LevelFirstVarientCopy, PrefKey::LevelVarientCopy,
         PrefKey::LevelVarientSumCopy},
        {LevelMode::Round, PrefKey::LevelFailTImesRound, PrefKey::LevelFailTimeUpTimesRound,
         PrefKey::LevelQuitTImesRound, PrefKey::LevelFirstVarientRound, PrefKey::LevelVarientRound,
         PrefKey::LevelVarientSumRound},
        {LevelMode::Try, PrefKey::LevelFailTImesNormal, PrefKey::LevelFailTimeUpTimesNormal,
         PrefKey::LevelQuitTImesNormal, PrefKey::LevelFirstVarientNormal, PrefKey::LevelVarientTry, PrefKey::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.mode));
        // Try shares four keys with Normal, and the key check below looks at the whole store, so
        // values left by the previous mode would break both the counts and the key list.
        for (int k = 1; k < PrefKeyCount; ++k) LocalStore::DeleteKey(static_cast<PrefKey>(k));

        PlayerData::AddLevelFailTimes(c.mode);
        PlayerData::AddLevelFailTimes(c.mode);
        PlayerData::AddFailTimeUpTimes(c.mode);
        PlayerData::AddLevelQuitTimes(c.mode);
        PlayerData::SetLevelFirstVariant(c.mode, 1);
        PlayerData::SetLevelVariant(c.mode, 2);
        PlayerData::SetLevelVariantSum(c.mode, 5);

        // Six keys for Normal, Challenge and Round, five for Try. Comparing the complete list also
        // catches a write that strays into another mode's key.
        std::vector<PrefKey> expected = {c.fail, c.timeUp, c.quit, c.firstVariant, c.variant};
        if (c.variantSum != PrefKey::None) expected.push_back(c.variantSum);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(StoredKeys(), expected);
        // The raw read proves which key took the two additions; the getter on the next line proves
        // that reading uses the same one.
        EXPECT_EQ(LocalStore::GetInt(c.fail), 2);
        EXPECT_EQ(PlayerData::GetLevelFailTimes(c.mode), 2);
        EXPECT_EQ(PlayerData::GetFailTimeUpTimes(c.mode), 1);
        EXPECT_EQ(PlayerData::GetLevelQuitTimes(c.mode), 1);
        EXPECT_EQ(PlayerData::GetLevelFirstVariant(c.mode), 1);
        EXPECT_EQ(LocalStore::GetInt(c.variant), 2);
        EXPECT_EQ(PlayerData::GetLevelVariant(c.mode), 2);
        // For Try the 5 written above is dropped and the getter answers 0 instead of borrowing
        // Normal's sum.
        EXPECT_EQ(PlayerData::GetLevelVariantSum(c.mode), c.variantSum == PrefKey::None ? 0 : 5);

        PlayerData::ClearLevelFailTimes(c.mode);
        PlayerData::ClearFailTimeUpTimes(c.mode);
        PlayerData::ClearLevelQuitTimes(c.mode);
        EXPECT_EQ(PlayerData::GetLevelFailTimes(c.mode) + PlayerData::GetFailTimeUpTimes(c.mode) +
                      PlayerData::GetLevelQuitTimes(c.mode),
                  0);
    }

    // The last round leaves Try's variant and Normal's first variant behind, which would spoil the
    // empty-store check at the end.
    for (int k = 1; k < PrefKeyCount; ++k) LocalStore::DeleteKey(static_cast<PrefKey>(k));
    // Values 0 and 5 stand for no mode. Keys are computed from a base key plus the mode, so an
    // unchecked value could land on a neighbouring key; that is why the whole store is examined
    // afterwards and not just one counter.
    for (LevelMode outside : {static_cast<LevelMode>(0), static_cast<LevelMode>(5)}) {
        PlayerData::AddLevelFailTimes(outside);
        PlayerData::SetLevelVariant(outside, 3);
        PlayerData::RecordGlobalResult(outside, true);
        PlayerData::AddWinStreakRevive(outside, 2);
        EXPECT_EQ(PlayerData::GetLevelVariant(outside), 0);
    }
    EXPECT_TRUE(StoredKeys().empty());
}

TEST_F(LevelProgressTest, GlobalResultsAndWinRunCounters) {
    // Both seeds are on the side that the next results should clear or leave alone: a win must
    // wipe Normal's 3 failures, and Challenge's 4 wins must survive a result of another mode.
    LocalStore::SetInt(PrefKey::GlobalLevelFailTimesNormal, 3);
    LocalStore::SetInt(PrefKey::GlobalLevelWinTimesCopy, 4);
    // A Try result counts as Normal: wins go from 0 to 1 and failures from 3 to 0.
    PlayerData::RecordGlobalResult(LevelMode::Try, true);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GlobalLevelWinTimesNormal), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GlobalLevelFailTimesNormal), 0);
    EXPECT_EQ(PlayerData::GetGlobalWinTimes(LevelMode::Challenge), 4);

    // These are runs, not totals. The first loss ends Challenge's run of 4 wins, and the second
    // brings the failures to 2.
    PlayerData::RecordGlobalResult(LevelMode::Challenge, false);
    PlayerData::RecordGlobalResult(LevelMode::Challenge, false);
    EXPECT_EQ(PlayerData::GetGlobalFailTimes(LevelMode::Challenge), 2);
    EXPECT_EQ(PlayerData::GetGlobalWinTimes(LevelMode::Challenge), 0);
    EXPECT_EQ(PlayerData::GetGlobalWinTimes(LevelMode::Normal), 1);

    PlayerData::AddWinStreakUseProp(LevelMode::Round, 2);
    PlayerData::AddWinStreakUseProp(LevelMode::Round, 3);
    PlayerData::AddWinStreakRevive(LevelMode::Normal, 1);
    EXPECT_EQ(PlayerData::GetWinStreakUseProp(LevelMode::Round), 5);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GlobalWinStreakReviveNormal), 1);
    // Zero is a reset, not an addition of nothing: Round's 5 becomes 0. The revive call goes
    // through Try and brings Normal's shared counter from 1 to 0.
    PlayerData::AddWinStreakUseProp(LevelMode::Round, 0);
    PlayerData::AddWinStreakRevive(LevelMode::Try, -1);
    EXPECT_EQ(PlayerData::GetWinStreakUseProp(LevelMode::Round), 0);
    EXPECT_EQ(PlayerData::GetWinStreakRevive(LevelMode::Normal), 0);
}

TEST_F(LevelProgressTest, TheWinStreakSteersTheNormalVariantFromTheConfiguredLevel) {
    // Two separate thresholds: the streak is counted from level 10, but it influences the variant
    // only from level 20.
    SetSection(RemoteConfigKey::misc_config, R"({"game_win_streak_lv":10,"game_win_streak_use_lv":20})");
    // None of the expected variants is 7, so a call that writes nothing can be told apart from one
    // that writes 0.
    constexpr int Untouched = 7;
    struct Case {
        int level, streak, variant;
    };
    // Level 19 is below the threshold and keeps its variant. From 20 on both inputs matter: with
    // the same streak of 6, level 23 gets 1 and level 24 gets 0, while a streak of 4 at level 33
    // gives 2.
    for (const Case& c : {Case{23, 6, 1}, Case{24, 6, 0}, Case{19, 6, Untouched}, Case{25, 5, 1}, Case{27, 8, 1},
                          Case{29, 9, 0}, Case{33, 4, 2}, Case{20, 0, 0}}) {
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        LocalStore::SetInt(PrefKey::GameWinStreak, c.streak);
        // Reset in each round; otherwise the row for level 19 would see the 0 written by the row
        // before it.
        PlayerData::SetLevelVariant(LevelMode::Normal, Untouched);
        PlayerData::UpdateLevelVariantByWinStreak();
        EXPECT_EQ(PlayerData::GetLevelVariant(LevelMode::Normal), c.variant) << c.level << " streak " << c.streak;
    }

    struct Purchase {
        int level, variant;
    };
    // The streak is still 0 from the last row above. A purchase gives variant 2 at level 23, but
    // leaves the variant alone at 24 and below the threshold at 19.
    for (const Purchase& p : {Purchase{23, 2}, Purchase{24, Untouched}, Purchase{19, Untouched}}) {
        LocalStore::SetInt(PrefKey::CurLevel, p.level);
        PlayerData::SetLevelVariant(LevelMode::Normal, Untouched);
        PlayerData::SetVariantAfterPurchase();
        EXPECT_EQ(PlayerData::GetLevelVariant(LevelMode::Normal), p.variant) << p.level;
    }

    // At level 9 even a loss leaves the 3 in place, since the streak is not tracked yet. At level
    // 10 a win makes it 4 and a loss sets it to 0.
    LocalStore::SetInt(PrefKey::GameWinStreak, 3);
    LocalStore::SetInt(PrefKey::CurLevel, 9);
    PlayerData::UpdateGameWinStreak(false);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GameWinStreak), 3);
    LocalStore::SetInt(PrefKey::CurLevel, 10);
    PlayerData::UpdateGameWinStreak(true);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GameWinStreak), 4);
    PlayerData::UpdateGameWinStreak(false);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GameWinStreak), 0);
}

TEST_F(LevelProgressTest, ReviveBonusGrowsWithTimeUpFailuresUpToTheMaximum) {
    SetSection(RemoteConfigKey::level_revive_extra_time,
               R"({"enable":true,"extra_start":2,"extra_time_ratio":5,"extra_time_max":20})");
    struct Case {
        int fails, seconds;
    };
    // The bonus is (fails - 2) * 5 seconds, kept between 0 and 20: 3 failures give 5, 6 give
    // exactly 20, and 10 would give 40 but are capped. One failure must not yield a negative time.
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{3, 5}, Case{6, 20}, Case{10, 20}}) {
        LocalStore::SetInt(PrefKey::LevelFailTimeUpTimesCopy, c.fails);
        EXPECT_EQ(PlayerData::GetReviveExtraTime(LevelMode::Challenge), c.seconds) << c.fails << " fails";
    }
    // Only Challenge's time-up counter was filled, so Normal has no failures to earn a bonus from.
    EXPECT_EQ(PlayerData::GetReviveExtraTime(LevelMode::Normal), 0);

    // Only the enable flag differs. The counter still holds 10 failures, which earned 20 seconds a
    // moment ago.
    SetSection(RemoteConfigKey::level_revive_extra_time,
               R"({"enable":false,"extra_start":2,"extra_time_ratio":5,"extra_time_max":20})");
    EXPECT_EQ(PlayerData::GetReviveExtraTime(LevelMode::Challenge), 0);
}

TEST_F(LevelProgressTest, LevelChestsComeAtTheNextMultipleOfTenAboveTheLastClaim) {
    struct Case {
        int claimed, next;
    };
    // The result is (claimed / 10 + 1) * 10 in whole numbers. A claim exactly on a multiple moves
    // on to the next one, so 10 gives 20, not 10 again.
    for (const Case& c : {Case{0, 10}, Case{9, 10}, Case{10, 20}, Case{19, 20}, Case{25, 30}}) {
        LocalStore::SetInt(PrefKey::LvChestClaimLv, c.claimed);
        EXPECT_EQ(PlayerData::GetNextLevelChestLevel(), c.next) << c.claimed;
    }

    LocalStore::SetInt(PrefKey::LvChestClaimLv, 10);
    LocalStore::SetInt(PrefKey::CurLevel, 14);
    PlayerData::TakeProgressSnapshot();
    LocalStore::SetInt(PrefKey::CurLevel, 15);  // a level won since: the stored level counts, not the snapshot
    // Starting at -1 shows up an output that was left unfilled. With the last claim at 10 and the
    // next chest at 20, level 15 is 5 levels into a stretch of 10; the snapshot's 14 would give 4.
    int done = -1, need = -1;
    PlayerData::GetLevelChestProgress(done, need);
    EXPECT_EQ(done, 5);
    EXPECT_EQ(need, 10);
}

TEST_F(LevelProgressTest, InitSnapshotsProgressAndHandsTheStoredCountersToTheLevelCatalogue) {
    // Each stored key is paired with the address of the static that Init must fill from it, so a
    // new snapshot value needs just one more row.
    const std::vector<std::pair<PrefKey, int*>> snapshot = {
        {PrefKey::CurLevel, &PlayerData::LevelBefore},
        {PrefKey::CurStar, &PlayerData::StarBefore},
        {PrefKey::RoundCompCnt, &PlayerData::RoundCompCntBefore},
        {PrefKey::CupCnt, &PlayerData::CupCntBefore},
        {PrefKey::CupMultipleIndex, &PlayerData::CupMultipleBefore},
        {PrefKey::TotalBattleCnt, &PlayerData::BattleCntBefore},
        {PrefKey::TotalTeamTreasureCnt, &PlayerData::TeamTreasureCntBefore},
        {PrefKey::SkyRaceCnt, &PlayerData::SkyRaceCntBefore},
        {PrefKey::SpaceMissionCnt, &PlayerData::SpaceMissionCntBefore},
        {PrefKey::RacingCnt, &PlayerData::RacingCntBefore},
        {PrefKey::LavaActivityStage, &PlayerData::LavaStageBefore},
        {PrefKey::WinStreakStage, &PlayerData::WinStreakStageBefore},
    };
    // Each key gets its own number, from 100 for the level to 111 for the win streak stage, so two
    // swapped assignments cannot cancel out. The values must be in the store before Init copies
    // them.
    for (size_t i = 0; i < snapshot.size(); ++i) LocalStore::SetInt(snapshot[i].first, 100 + static_cast<int>(i));
    PlayerData::Init();
    for (size_t i = 0; i < snapshot.size(); ++i)
        EXPECT_EQ(*snapshot[i].second, 100 + static_cast<int>(i)) << EnumName(snapshot[i].first);

    ILevelProgressSource& source = LevelConfigMgr::ProgressSource();
    source.SetLevelVariant(LevelMode::Try, 3);
    source.SetLevelVariantSum(LevelMode::Round, 6);
    // Written after the source was obtained: the source has to read the store at the time of the
    // call, not a copy made by Init.
    LocalStore::SetInt(PrefKey::LevelFailTImesCopy, 2);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LevelVarientTry), 3);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LevelVarientSumRound), 6);
    EXPECT_EQ(source.GetLevelFailTimes(LevelMode::Challenge), 2);
    EXPECT_EQ(source.GetLevelVariant(LevelMode::Try), 3);
    EXPECT_EQ(source.GetDebugLevelVariant(), std::nullopt);
    // A stored 0 is a real choice of variant and must differ from a missing key, which is why the
    // result is an optional instead of a plain int.
    LocalStore::SetInt(PrefKey::DebugLevelVarient, 0);
    EXPECT_EQ(source.GetDebugLevelVariant(), IsDeveloperBuild ? std::optional<int>(0) : std::nullopt)
        << "only a developer build reads the developer's variant";
}

}  // namespace
}  // namespace game::testing
