/*
 * Checks the feature records that PlayerData keeps in the local store: award claims, challenge
 * days, gifts, rank names, ad revenues, sent events, pick times and the lava list. A case usually
 * writes through PlayerData, compares the exact stored text, drops the singletons and reads again,
 * so it covers both the saved format and the way back from it. The exact strings matter because
 * data saved earlier has to stay readable. Pick times go to a file of their own in the save
 * folder, the other records to preference keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/level/ConfigCipher.h"
#include "game/level/LevelConfigMgr.h"
#include "tests/game/data/PlayerStateFixture.h"
#include "tests/testkit/TempDir.h"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

class FeatureRecordsTest : public PlayerStateTest {
protected:
    // Forgets the loaded lists, as a new run of the app would; the store stays.
    static void Reload() { ResetSingletonsForTests(); }

    // Asks the store for the path instead of building it, so raw bytes land where PlayerData will
    // look.
    static fs::path PickTimePath() { return LocalStore::GetSaveFilePath("pick_time_record.save"); }
    // Puts bytes on disk past PlayerData, in binary mode so that they arrive unchanged.
    static void WriteRaw(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
};

TEST_F(FeatureRecordsTest, SeasonAndChallengeAwardClaimsAreStoredAsFlagLists) {
    // The list is indexed by stage and padded with zeros, so stage 3 makes four entries. Each
    // entry is a bit set: `true` adds 1 and `false` adds 2, so both claims on stage 3 give 3.
    PlayerData::SetSeasonAwardClaimed(3, true);
    EXPECT_EQ(LocalStore::GetString(PrefKey::SeasonClaimState), "0,0,0,1");
    PlayerData::SetSeasonAwardClaimed(3, false);
    EXPECT_EQ(LocalStore::GetString(PrefKey::SeasonClaimState), "0,0,0,3");
    PlayerData::SetSeasonAwardClaimed(1, false);
    EXPECT_EQ(LocalStore::GetString(PrefKey::SeasonClaimState), "0,2,0,3");

    // Here the list is flat triples of year, month and bits. Index 2 sets 1 << 2 = 4, index 0 then
    // adds 1 to make 5, and another month appends a triple of its own.
    PlayerData::SetChallengeAwardClaimed(2024, 5, 2);
    EXPECT_EQ(LocalStore::GetString(PrefKey::ChallengeAwards), "2024,5,4");
    PlayerData::SetChallengeAwardClaimed(2024, 5, 0);
    EXPECT_EQ(LocalStore::GetString(PrefKey::ChallengeAwards), "2024,5,5");
    PlayerData::SetChallengeAwardClaimed(2024, 6, 1);
    EXPECT_EQ(LocalStore::GetString(PrefKey::ChallengeAwards), "2024,5,5,2024,6,2");

    Reload();
    struct Season {
        int stage;
        bool free, claimed;
    };
    // Stage 4 lies past the stored list and -1 before it; both must read as not claimed.
    for (const Season& s : {Season{3, true, true}, Season{3, false, true}, Season{1, true, false},
                            Season{1, false, true}, Season{4, true, false}, Season{-1, true, false}})
        EXPECT_EQ(PlayerData::IsSeasonAwardClaimed(s.stage, s.free), s.claimed) << s.stage << " free " << s.free;
    struct Award {
        int year, month, k;
        bool claimed;
    };
    // The stored 5 is binary 101, so indexes 0 and 2 are claimed and 1 is not. 2023 has no triple
    // and reads as not claimed.
    for (const Award& a : {Award{2024, 5, 0, true}, Award{2024, 5, 1, false}, Award{2024, 5, 2, true},
                           Award{2024, 6, 1, true}, Award{2024, 6, 0, false}, Award{2023, 5, 0, false}})
        EXPECT_EQ(PlayerData::IsChallengeAwardClaimed(a.year, a.month, a.k), a.claimed) << a.month << " bit " << a.k;

    // The clear has to reach both the list in memory and the stored text, so both are checked
    // without a reload.
    PlayerData::ClearSeasonClaims();
    EXPECT_FALSE(PlayerData::IsSeasonAwardClaimed(3, true));
    EXPECT_EQ(LocalStore::GetString(PrefKey::SeasonClaimState), "");
}

TEST_F(FeatureRecordsTest, ChallengeDaysTakeConsecutiveLevelsAndStartOverWhereNoFileExists) {
    testkit::TempDir assets;
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets.Path());
    // The only challenge level with a file. The cases below turn on whether the stored next level
    // points at it.
    const int present = 100002;
    WriteRaw(assets.Path() / "Levels" / LevelConfigMgr::GetLevelFileName(present, 0, true),
             ConfigCipher::EncryptText(R"({"Id":100002,"Duration":120})", std::to_string(present)).Bytes);

    // 100007 has no file, so the numbering starts over: the day gets 100001 and the stored next
    // level becomes 100002. The first id is given out although it has no file either.
    LocalStore::SetInt(PrefKey::ChallengeLevel, 100007);
    EXPECT_EQ(PlayerData::GetChallengeLevelId(2024, 5, 1), 100001);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ChallengeLevel), 100002);
    EXPECT_EQ(LocalStore::GetString(PrefKey::ChallengeBindingLevel), "2024,5,1,100001");

    // The stored 100002 has a file, so it is used as it stands and the next level moves on to
    // 100003.
    EXPECT_EQ(PlayerData::GetChallengeLevelId(2024, 5, 2), present);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ChallengeLevel), present + 1);

    Reload();
    // The binding list answers for these days, so asking again must not use up another level; the
    // next level is still 100003 afterwards.
    EXPECT_EQ(PlayerData::GetChallengeLevelId(2024, 5, 1), 100001);  // a bound day keeps its level
    EXPECT_EQ(PlayerData::GetChallengeLevelId(2024, 5, 2), present);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::ChallengeLevel), present + 1);
    EXPECT_EQ(LocalStore::GetString(PrefKey::ChallengeBindingLevel), "2024,5,1,100001,2024,5,2,100002");

    // A number below the first id is made an id by adding 90000.
    LocalStore::SetInt(PrefKey::ChallengeLevel, 10002);
    // 10002 + 90000 = 100002, which has a file. Day 3 thus shares its level with day 2: bindings
    // are kept by day and a level may occur twice.
    EXPECT_EQ(PlayerData::GetChallengeLevelId(2024, 5, 3), present);
}

TEST_F(FeatureRecordsTest, ChallengeCalendarAndRunRecords) {
    PlayerData::SetChallengeCompleted(2024, 5, 1);
    PlayerData::SetChallengeCompleted(2024, 5, 3);
    // The same day again must not add a second triple.
    PlayerData::SetChallengeCompleted(2024, 5, 1);
    PlayerData::SetChallengeUnlocked(2024, 5, 2);
    EXPECT_EQ(LocalStore::GetString(PrefKey::ChallengeRecords), "2024,5,1,2024,5,3");
    // Completing a day does not mark it as shown; only the call below carries the completed days
    // over to the shown list.
    EXPECT_FALSE(PlayerData::IsChallengeShown(2024, 5, 3));
    PlayerData::MarkChallengesShown();
    EXPECT_EQ(LocalStore::GetString(PrefKey::ShowChallengeRecords), "2024,5,1,2024,5,3");

    // A repeated date is stored once. Dates are text without leading zeros, so "2024-05-03" would
    // be another record.
    PlayerData::AddWinStreakTimeRecord(2024, 5, 3);
    PlayerData::AddWinStreakTimeRecord(2024, 5, 3);
    PlayerData::AddCupRaceTimeRecord(2024, 12, 30);
    EXPECT_EQ(LocalStore::GetString(PrefKey::WinStreakTimeRecord), "2024-5-3");
    EXPECT_EQ(LocalStore::GetString(PrefKey::CupRaceTimeRecord), "2024-12-30");

    Reload();
    // Triples are matched whole: (5, 1, 2024) or a day that spans two triples are not there.
    EXPECT_TRUE(PlayerData::IsChallengeCompleted(2024, 5, 3));
    // In the stored "2024,5,1,2024,5,3" these numbers do occur side by side, starting at the
    // second and third places. A search that did not step by three would find them.
    EXPECT_FALSE(PlayerData::IsChallengeCompleted(5, 1, 2024));
    EXPECT_FALSE(PlayerData::IsChallengeCompleted(1, 2024, 5));
    EXPECT_TRUE(PlayerData::IsChallengeShown(2024, 5, 1));
    // Completed and unlocked are separate lists: day 2 is only unlocked, day 1 only completed.
    EXPECT_TRUE(PlayerData::IsChallengeUnlocked(2024, 5, 2));
    EXPECT_FALSE(PlayerData::IsChallengeUnlocked(2024, 5, 1));
    EXPECT_TRUE(PlayerData::HasWinStreakTimeRecord(2024, 5, 3));
    // Each date is in another feature's record, which shows that the three features do not share
    // one list.
    EXPECT_FALSE(PlayerData::HasCupRaceTimeRecord(2024, 5, 3));
    EXPECT_FALSE(PlayerData::HasTeamTreasureRecord(2024, 12, 30));
}

TEST_F(FeatureRecordsTest, ClaimListsAndLevelGifts) {
    // Writing index 4 first fills the places before it with zeros.
    PlayerData::SetTeamTreasureClaimState(4, 1);
    EXPECT_EQ(LocalStore::GetString(PrefKey::TeamTreasureClaimState), "0,0,0,0,1");
    // An entry at index 4 alone does not count as claimed, while adding index 2 turns the answer
    // to true. The check is therefore not simply whether some entry is set.
    EXPECT_FALSE(PlayerData::HasClaimedTeamTreasure());
    PlayerData::SetTeamTreasureClaimState(2, 1);
    EXPECT_TRUE(PlayerData::HasClaimedTeamTreasure());
    // An index past the end reads as 0 and does not fail.
    EXPECT_EQ(PlayerData::GetTeamTreasureClaimState(9), 0);
    PlayerData::ClearTeamTreasureClaimState();
    EXPECT_FALSE(PlayerData::HasClaimedTeamTreasure());

    // This list holds the stage numbers themselves, not flags by position, so claiming stage 2
    // twice must still store a single "2".
    PlayerData::SetWinStreakStageClaimed(2);
    PlayerData::SetWinStreakStageClaimed(2);
    EXPECT_EQ(LocalStore::GetString(PrefKey::WinStreakClaimRecord), "2");
    PlayerData::ClearWinStreakClaims();
    EXPECT_FALSE(PlayerData::IsWinStreakStageClaimed(2));

    // At level 20 the gifts of levels 10 and 20 are within reach and the one of 30 is not.
    LocalStore::SetInt(PrefKey::CurLevel, 20);
    const std::vector<game::LevelGiftData> gifts = {{10, 0, 1, game::PayProduct::LevelGift1, {}},
                                                    {20, 0, 1, game::PayProduct::LevelGift2, {}},
                                                    {30, 0, 1, game::PayProduct::LevelGift3, {}}};
    EXPECT_FALSE(PlayerData::HasClaimableLevelGift());  // no row is built in
    EXPECT_TRUE(PlayerData::HasClaimableLevelGift(gifts));
    PlayerData::SetLevelGiftClaimed(10);
    // With 10 claimed, 20 is still open; one open row within reach is enough.
    EXPECT_TRUE(PlayerData::HasClaimableLevelGift(gifts));
    PlayerData::SetLevelGiftClaimed(20);
    EXPECT_FALSE(PlayerData::HasClaimableLevelGift(gifts));  // 30 is not reached
    PlayerData::SetLevelGiftPopped(20);
    Reload();
    EXPECT_TRUE(PlayerData::IsLevelGiftClaimed(10));
    EXPECT_TRUE(PlayerData::IsLevelGiftPopped(20));
    // Popped and claimed are kept apart: 10 was claimed but never popped.
    EXPECT_FALSE(PlayerData::IsLevelGiftPopped(10));
}

TEST_F(FeatureRecordsTest, RankNamesKeepTheFirstNameOfAnIdAndTheNewestFiftyPairs) {
    PlayerData::AddRankFakeName("a", "Player_x1");
    // The first name holds, so a player does not change name between two views of the ranking.
    PlayerData::AddRankFakeName("a", "Player_x2");
    EXPECT_EQ(PlayerData::GetRankFakeName("a"), "Player_x1");
    // Ids and names alternate in one flat list. A search over every element would take the name
    // for an id and return its neighbour.
    EXPECT_EQ(PlayerData::GetRankFakeName("Player_x1"), "");  // names are not ids
    // Pair "a" and these 49 fill the store to exactly fifty, so the next new id is the first to
    // push one out.
    for (int i = 1; i < 50; ++i) PlayerData::AddRankFakeName("id" + std::to_string(i), "n" + std::to_string(i));
    // A full store gives up its oldest pair for a new one: the rows in view keep their names.
    PlayerData::AddRankFakeName("id50", "n50");
    EXPECT_EQ(PlayerData::GetRankFakeName("id50"), "n50");
    EXPECT_EQ(PlayerData::GetRankFakeName("a"), "") << "the oldest pair went";
    EXPECT_EQ(PlayerData::GetRankFakeName("id1"), "n1");
    // The oldest pair left is now id1, so that is the one to go.
    PlayerData::AddRankFakeName("id51", "n51");
    EXPECT_EQ(PlayerData::GetRankFakeName("id1"), "");
    // The id is already known, so the name stays and nothing is pushed out; that is why id2 still
    // has its name after the reload.
    PlayerData::AddRankFakeName("id51", "other");
    Reload();
    EXPECT_EQ(PlayerData::GetRankFakeName("id51"), "n51");
    EXPECT_EQ(PlayerData::GetRankFakeName("id2"), "n2");
    std::vector<std::string> stored;
    LocalStore::GetStringList(stored, PrefKey::RankFakeName);
    EXPECT_EQ(stored.size(), 100u) << "fifty pairs";
}

TEST_F(FeatureRecordsTest, OnlyTheFirstThreeAdRevenuesAreKept) {
    struct Step {
        float amount;
        int result;
    };
    // The result is the number of amounts held before the call: 0, 1, 2, then 3 for each later
    // one, which is no longer stored. The amounts are exact in binary, so their text is exact too.
    for (const Step& s : {Step{0.5f, 0}, Step{0.25f, 1}, Step{1.5f, 2}, Step{2.0f, 3}, Step{3.0f, 3}})
        EXPECT_EQ(PlayerData::AddVideoAdAmount(s.amount), s.result) << s.amount;
    EXPECT_EQ(LocalStore::GetString(PrefKey::VideoAdAmountRecord), "0.5,0.25,1.5");
    EXPECT_EQ(PlayerData::AddInterstitialAdAmount(0.125f), 0);
    Reload();
    // The limit must survive a restart: three video amounts are stored, so 9.0 is turned away,
    // while the interstitial list has its own count and held one.
    EXPECT_EQ(PlayerData::AddVideoAdAmount(9.0f), 3);
    EXPECT_EQ(PlayerData::AddInterstitialAdAmount(0.75f), 1);
    EXPECT_EQ(LocalStore::GetString(PrefKey::InterstitialAdAmountRecord), "0.125,0.75");
}

TEST_F(FeatureRecordsTest, AttributionEventsSentOnceAndToday) {
    PlayerData::AddAttributionEventOnce("1_star_game_act");
    PlayerData::AddAttributionEventToday("1_1d_item2_act");
    // Sending the same event twice on a day keeps one entry.
    PlayerData::AddAttributionEventToday("1_1d_item2_act");
    EXPECT_EQ(LocalStore::GetString(PrefKey::AdjustEventDaily), "1_1d_item2_act");
    Reload();
    EXPECT_TRUE(PlayerData::HasAttributionEventOnce("1_star_game_act"));
    // The two lists do not see each other's names, and clearing the daily one below must leave the
    // lasting one alone.
    EXPECT_FALSE(PlayerData::HasAttributionEventToday("1_star_game_act"));
    EXPECT_TRUE(PlayerData::HasAttributionEventToday("1_1d_item2_act"));
    PlayerData::ClearAttributionEventsToday();
    EXPECT_FALSE(PlayerData::HasAttributionEventToday("1_1d_item2_act"));
    EXPECT_TRUE(PlayerData::HasAttributionEventOnce("1_star_game_act"));
    EXPECT_EQ(LocalStore::GetString(PrefKey::AdjustEventDaily), "");
}

TEST_F(FeatureRecordsTest, PickTimesRoundTripThroughTheSaveFolderKeepingTheLastTen) {
    // Eleven times go in and ten are kept, so 1 drops out and 2 to 11 stay.
    for (int i = 1; i <= 11; ++i) PlayerData::AddPickTime(1, static_cast<float>(i));
    PlayerData::AddPickTime(2, 0.5f);
    // Zero and negative times are not recorded; category 2 keeps only 0.5.
    PlayerData::AddPickTime(2, 0.0f);
    PlayerData::AddPickTime(2, -1.0f);
    EXPECT_EQ(PickTimePath(), (app.DataDir() / "save" / "pick_time_record.save").string());
    // The file is there without any explicit save call, so adding a time writes it at once.
    ASSERT_TRUE(fs::exists(PickTimePath()));

    Reload();
    const std::vector<float> lastTen = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(PlayerData::GetPickTimeRecord(1).Records, lastTen);
    // 2 to 11 add up to 65, and 65 / 10 = 6.5.
    EXPECT_FLOAT_EQ(PlayerData::GetAveragePickTime(1), 6.5f);
    EXPECT_EQ(PlayerData::GetPickTimeRecord(2).Records, std::vector<float>{0.5f});
    // A category without records averages to 0 rather than dividing by an empty count.
    EXPECT_FLOAT_EQ(PlayerData::GetAveragePickTime(3), 0.0f);
}

TEST_F(FeatureRecordsTest, AnUnreadablePickTimeFileReadsAsEmptyAndIsReplacedByTheNextWrite) {
    GameLog::SetEnabled(true);
    // Three ways to be unreadable: JSON cut off midway, valid JSON that is an array instead of an
    // object, and bytes that are no JSON. The last needs its length of 10 spelled out, since a
    // plain C string would end at the zero byte after two.
    for (const std::string& bytes : {std::string("{\"Records\":[{\"Category\":1,"), std::string("[1,2,3]"),
                                    std::string("\xff\xfe\x00garbage", 10)}) {
        // Without the reload the list from the round before would answer from memory and the new
        // bytes would not be read.
        Reload();
        WriteRaw(PickTimePath(), bytes);
        engine::LogCapture log;
        EXPECT_TRUE(PlayerData::GetPickTimeRecord(1).Records.empty());
        EXPECT_FLOAT_EQ(PlayerData::GetAveragePickTime(1), 0.0f);
        // Two reads log one error, so the failed read is remembered as an empty record and not
        // tried again.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "pick_time_record.save"), 1) << bytes;
    }
    // Adding a time replaces the bad bytes with a valid file, and the reload proves that it can be
    // read.
    PlayerData::AddPickTime(1, 2.0f);
    Reload();
    EXPECT_EQ(PlayerData::GetPickTimeRecord(1).Records, std::vector<float>{2.0f});
}

TEST_F(FeatureRecordsTest, LavaShowListStartsWithThePlayerAndRemovesTheVeryEntry) {
    GameLog::SetEnabled(true);
    // Broken stored text must give an empty list and a log line with the raw text, not an
    // exception.
    LocalStore::SetString(PrefKey::LavaActivityShowData, "{broken");
    {
        engine::LogCapture log;
        EXPECT_TRUE(PlayerData::GetLavaShowList().empty());
        EXPECT_TRUE(log.Contains("Convert lava show data failed, raw json:{broken"));
    }

    PlayerData::ResetLavaShowData();
    ASSERT_EQ(PlayerData::GetLavaShowList().size(), 12u);
    // The first entry holds -1 in both fields; the borders of the other eleven are 0 or more, so
    // the two kinds can be told apart.
    EXPECT_EQ(PlayerData::GetLavaShowList()[0], (LavaActivityShowData{-1, -1}));
    for (size_t i = 1; i < 12; ++i) EXPECT_GE(PlayerData::GetLavaShowList()[i].Border, 0);

    // Filling adds entries until the list has the size asked for, here from 12 up to 14.
    PlayerData::FillLavaShowData(14);
    ASSERT_EQ(PlayerData::GetLavaShowList().size(), 14u);
    // A copy and not a reference, because the list shrinks below and the expected result is cut
    // from this state.
    const std::vector<LavaActivityShowData> before = PlayerData::GetLavaShowList();
    PlayerData::RemoveLavaShowData(PlayerData::GetLavaShowData(0));
    // There is no index 20 in a list of 13, so whatever the lookup returns for it must remove
    // nothing.
    PlayerData::RemoveLavaShowData(PlayerData::GetLavaShowData(20));
    // Removal goes by address, not by value: this copy equals the entry now at the front, and
    // comparing values would delete that one.
    PlayerData::RemoveLavaShowData(&before[1]);  // an equal copy, not an entry of the list
    std::vector<LavaActivityShowData> expected(before.begin() + 1, before.end());
    EXPECT_EQ(PlayerData::GetLavaShowList(), expected);

    Reload();
    EXPECT_EQ(PlayerData::GetLavaShowList(), expected);
}

}  // namespace
}  // namespace game::testing
