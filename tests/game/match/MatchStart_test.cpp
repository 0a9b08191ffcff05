// Level starts: the entry cost, the four start kinds, the start routine's counters and report,
// and the move from Prepare to Play.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/ZEventSystem.h"
#include "game/data/LifeManager.h"
#include "game/data/PlayerData.h"
#include "game/meta/GraduateMgr.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

using PropList = MatchMgr::PropList;

// Ten minutes of the timed entitlement, far longer than a test runs, so it can't lapse before the
// entry is paid.
void GiveInfinite(PropType type) { PlayerData::AddTimedSeconds(LifeManager::GetTimedKey(type), 600); }

// One entry attempt: the state before it, then the expected result. Both boosters start at two in
// each case, so an After value of 2 means not spent and 1 means one taken. An empty preProps means
// that no booster was chosen.
struct EntryCase {
    const char* name;
    int lives;
    bool infiniteLives;
    bool infinitePreProp1;
    int curLevel;
    PropList preProps;
    bool paid;  // the result
    int livesAfter;
    int preProp1After;
    int preProp2After;
    bool lifeTaken;
};

class EntryCostTest : public MatchTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryCostTest, TakesALifeAndTheBoostersThatAreNotFree) {
    const EntryCase& c = GetParam();
    LocalStore::SetInt(PrefKey::Life, c.lives);
    LocalStore::SetInt(PrefKey::PreProp1, 2);
    LocalStore::SetInt(PrefKey::PreProp2, 2);
    LocalStore::SetInt(PrefKey::CurLevel, c.curLevel);
    if (c.infiniteLives) GiveInfinite(PropType::InfinityLife);
    if (c.infinitePreProp1) GiveInfinite(PropType::InfinityPreProp1);

    // Starts as the opposite of the expected answer, so the check fails if PayLevelEntry leaves
    // the flag unwritten, also when it refuses the entry.
    bool lifeTaken = !c.lifeTaken;
    EXPECT_EQ(Mgr().PayLevelEntry(c.preProps, lifeTaken), c.paid);
    EXPECT_EQ(lifeTaken, c.lifeTaken);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Life), c.livesAfter);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::PreProp1), c.preProp1After);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::PreProp2), c.preProp2After);
    // Holds the count from before the payment, so it still reads 3 when a life has gone and 2 are
    // left. A refused entry records it as well.
    EXPECT_EQ(Mgr().LivesBefore(), c.lives);
    if (c.paid) {
        EXPECT_EQ(Mgr().PreProps(), c.preProps);
    }
}

const std::vector<PropType> kBoth = {PropType::PreProp1, PropType::PreProp2};

// Life and boosters are charged separately. With infinite PreProp1 and both chosen, the life goes
// from 3 to 2, PreProp1 stays at 2 and PreProp2 drops to 1. The free boosters depend on the saved
// current level: 11 frees only PreProp1 and 13 only PreProp2, so both at level 13 cost one
// PreProp1. Infinite lives let a player in with none held, and the count stays at 0. Without a
// life nothing is charged, boosters included.
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryCostTest,
    ::testing::Values(
        EntryCase{"InfiniteLivesSpendNoLife", 3, true, false, 20, std::nullopt, true, 3, 2, 2, false},
        EntryCase{"InfiniteLivesWithNoLivesHeld", 0, true, false, 20, std::nullopt, true, 0, 2, 2, false},
        EntryCase{"InfiniteBoosterIsNotSpent", 3, false, true, 20, kBoth, true, 2, 2, 1, true},
        EntryCase{"Level11PreProp1IsFree", 3, false, false, 11, std::vector{PropType::PreProp1}, true, 2, 2, 2, true},
        EntryCase{"Level13PreProp2IsFree", 3, false, false, 13, std::vector{PropType::PreProp2}, true, 2, 2, 2, true},
        EntryCase{"Level12PreProp1SpendsOne", 3, false, false, 12, std::vector{PropType::PreProp1}, true, 2, 1, 2, true},
        EntryCase{"Level13PreProp1SpendsOne", 3, false, false, 13, kBoth, true, 2, 1, 2, true},
        EntryCase{"NoLivesPaysNothing", 0, false, false, 12, kBoth, false, 0, 2, 2, false}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(MatchTest, NoLivesStartsNothingOfAnyKind) {
    // Both level files exist, so the missing life is the reason that neither start goes ahead.
    WriteLevel(MakeLevel(12, {{"family_apple_red", 3}}, {}));
    // A challenge is stored as a level file whose number is worked out from its date, so the file
    // has to be written under that same number for the start to find it.
    const int challengeId = PlayerData::GetChallengeLevelId(2024, 6, 1);
    WriteLevel(MakeLevel(challengeId, {{"family_cup_blue", 3}}, {}, LevelHardness::Hard));
    LocalStore::SetInt(PrefKey::Life, 0);
    LocalStore::SetInt(PrefKey::CurLevel, 12);
    LocalStore::SetInt(PrefKey::PreProp1, 2);
    EXPECT_FALSE(Mgr().CanStartLevel(-1));

    Run(Mgr().StartNormalLevel(true, -1, std::vector{PropType::PreProp1}));
    Run(Mgr().StartChallengeLevel(true, 2024, 6, 1, std::vector{PropType::PreProp1}));
    // A refused start leaves no trace: no level loaded, no booster spent, no event sent, no window
    // opened and no change of game state.
    EXPECT_EQ(Mgr().GetLevelData(), nullptr);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::PreProp1), 2);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(host.opened.empty());
    EXPECT_EQ(host.gameStates, 0);

    // With a life the same challenge starts, numbered by its file.
    LocalStore::SetInt(PrefKey::Life, 1);
    Run(Mgr().StartChallengeLevel(false, 2024, 6, 1, std::nullopt));
    EXPECT_EQ(host.gameStates, 1);
    EXPECT_EQ(Mgr().GetLevelMode(), LevelMode::Challenge);
    EXPECT_EQ(Mgr().LevelNumber(), challengeId);
    EXPECT_EQ(Mgr().Hardness(), LevelHardness::Hard);
    EXPECT_EQ(Mgr().ChallengeMonth(), 6);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Life), 0);
}

TEST_F(MatchTest, NormalLevelStartsInPlaceOrThroughTheGameState) {
    WriteLevel(MakeLevel(7, {{"family_apple_red", 3}}, {{"family_cup_blue", 3}}, LevelHardness::Hard));
    LocalStore::SetInt(PrefKey::Life, 2);

    // With false the start goes through the game state: it loads the level and takes the life, but
    // the level only begins when the scene is entered. With true, as in the tests below, it begins
    // at once and level_enter is sent by the same call.
    Run(Mgr().StartNormalLevel(false, 7, std::nullopt));
    EXPECT_EQ(host.gameStates, 1);
    // The block has to be lifted again by the time the start task ends, so the two counts must
    // match.
    EXPECT_EQ(host.blocks, 1);
    EXPECT_EQ(host.unblocks, 1);
    EXPECT_TRUE(EventsNamed("level_enter").empty()) << "the scene entry starts the level, not the start task";
    ASSERT_NE(Mgr().GetLevelData(), nullptr);
    EXPECT_EQ(Mgr().LevelNumber(), 7);
    EXPECT_EQ(Mgr().Hardness(), LevelHardness::Hard);
    // The life is paid by the start task, before the scene is entered.
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Life), 1);

    // Picks up the level that the start task loaded: three apples and three cups make the six
    // items.
    Mgr().EnterGameScene(false);
    EXPECT_EQ(EventsNamed("level_enter").size(), 1u);
    EXPECT_EQ(Mgr().BoardEntities().size(), 6u);
    EXPECT_EQ(host.opened, std::vector<MatchWindow>{MatchWindow::Game});
    EXPECT_EQ(host.musicStarts, 1);
}

// Offers a level for round 4 only. Its file id of 300 differs from the round and from the level
// number, so the test can tell the three apart in the event.
class RoundLevels : public GraduateMgr {
public:
    LevelPtr GetRoundLevelData(int round) override {
        if (round != 4) return nullptr;
        LevelData level;
        level.Id = 300;
        level.Duration = 90;
        level.Targets = {{"family_block_blue", 3}};
        return std::make_shared<const LevelData>(level);
    }
    LevelHardness GetRoundDifficulty(int round) override { return round == 4 ? LevelHardness::ExtremeHard : LevelHardness::Normal; }
};

TEST_F(MatchTest, RoundFourPlaysAsLevel200005) {
    GraduateMgr::Install(std::make_unique<RoundLevels>());
    LocalStore::SetInt(PrefKey::Life, 1);
    // A start with -1 takes its round from this count, which is how the call below comes to play
    // round 4.
    LocalStore::SetInt(PrefKey::RoundCompCnt, 4);
    // There is a life to spend, but the installed source has no data for round 3.
    EXPECT_FALSE(Mgr().CanStartRoundLevel(3));

    Run(Mgr().StartRoundLevel(true, -1, std::nullopt));
    // Taken out before the checks, because a failing ASSERT leaves the test at once and would keep
    // the source installed for the tests that follow.
    GraduateMgr::Install(nullptr);
    EXPECT_EQ(Mgr().GetLevelMode(), LevelMode::Round);
    EXPECT_EQ(Mgr().LevelNumber(), 200005);
    EXPECT_EQ(Mgr().Hardness(), LevelHardness::ExtremeHard);
    const std::vector<TrackedEvent> enter = EventsNamed("level_enter");
    ASSERT_EQ(enter.size(), 1u);
    EXPECT_EQ(enter[0].properties[0].first, "level_id");
    EXPECT_EQ(ValueAs<int>(enter[0].properties[0].second), 200005);
    EXPECT_EQ(ValueAs<int>(enter[0].properties[1].second), 300) << "level_file_id";
    EXPECT_EQ(host.opened, std::vector<MatchWindow>{MatchWindow::Game});
}

// The properties are sent as an ordered list, and the values below are read by index. A property
// added or moved in the middle shifts all the indices after it, so the key list and the numbers
// have to change together.
TEST_F(MatchTest, LevelEnterPropertiesInTheirOrder) {
    WriteLevel(MakeLevel(9, {{"family_apple_red", 3}}, {{"family_cup_blue", 3}}, LevelHardness::Hard));
    LocalStore::SetInt(PrefKey::Life, 2);
    LocalStore::SetInt(PrefKey::Coin, 450);
    LocalStore::SetInt(PrefKey::CrownLv, 2);
    LocalStore::SetInt(PrefKey::ActiveDays, 6);
    // One is held so that the chosen booster can be paid for; front_prop1 at index 9 is then true,
    // while front_prop2, not chosen, is false.
    LocalStore::SetInt(PrefKey::PreProp1, 1);
    // Two wins in a row, which come back as the combo_success_count of 2 at index 16.
    PlayerData::RecordGlobalResult(LevelMode::Normal, true);
    PlayerData::RecordGlobalResult(LevelMode::Normal, true);

    Run(Mgr().StartNormalLevel(true, 9, std::vector{PropType::PreProp1}));
    const std::vector<TrackedEvent> enter = EventsNamed("level_enter");
    ASSERT_EQ(enter.size(), 1u);
    const std::vector<std::string> keys = {
        "level_id",      "level_file_id", "level_id_index", "level_id_first_index", "level_version",
        "level_type",    "level_mode",    "level_seed",     "level_assist",         "front_prop1",
        "front_prop2",   "crown_grade",   "gold_count",     "activity_day",         "combo_success_use_props_count",
        "combo_success_revive_count",     "combo_success_count", "fail_count"};
    std::vector<std::string> sent;
    for (const auto& [key, value] : enter[0].properties) sent.push_back(key);
    EXPECT_EQ(sent, keys);
    const TaProperties& p = enter[0].properties;
    EXPECT_EQ(ValueAs<int>(p[0].second), 9);
    EXPECT_EQ(ValueAs<std::string>(p[4].second), "");
    // The level's type is sent as the name of its hardness.
    EXPECT_EQ(ValueAs<std::string>(p[5].second), "Hard");
    EXPECT_EQ(ValueAs<int>(p[6].second), 1);
    EXPECT_EQ(ValueAs<bool>(p[9].second), true);
    EXPECT_EQ(ValueAs<bool>(p[10].second), false);
    EXPECT_EQ(ValueAs<int>(p[11].second), 2);
    EXPECT_EQ(ValueAs<int>(p[12].second), 450);
    EXPECT_EQ(ValueAs<int>(p[13].second), 6);
    EXPECT_EQ(ValueAs<int>(p[16].second), 2) << "combo_success_count";
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::IsInGame));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GameType), static_cast<int>(LevelMode::Normal));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::EnterLevelCountLogin), 1);
}

TEST_F(MatchTest, FreeReviveUpToTheConfiguredLevel) {
    SetMiscConfig(R"({"free_revive_lv":20})");
    // The limit itself is included: with 20 configured, level 20 still gets its free revive and
    // level 21 doesn't.
    for (auto [id, free] : {std::pair{20, 1}, std::pair{21, 0}, std::pair{1, 1}}) {
        Mgr().StartTryLevel(MakeLevel(id, {{"family_apple_red", 3}}, {}), 0);
        EXPECT_EQ(Mgr().FreeRevives(), free) << "level " << id;
        EXPECT_EQ(Mgr().LevelNumber(), id);
        EXPECT_EQ(Mgr().GetLevelMode(), LevelMode::Try);
    }
}

TEST_F(MatchTest, StartWithoutLevelDataLogsAndDoesNothing) {
    engine::LogCapture log;
    // False asks for the loaded level to be started, and here none is loaded. The entry has to end
    // with a single error, before it sends an event or opens a window.
    Mgr().EnterGameScene(false);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "没有关卡数据"), 1);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(host.opened.empty());
}

TEST_F(MatchTest, PauseHoldsNeverGoBelowZero) {
    // A release without a hold is ignored. If the count went to -1, the next pause would only
    // bring it back to 0 and the timer would keep running.
    Mgr().SetPaused(false);
    EXPECT_EQ(Mgr().PauseCount(), 0);
    Mgr().SetPaused(true);
    Mgr().SetPaused(true);
    Mgr().SetPaused(false);
    EXPECT_EQ(Mgr().PauseCount(), 1);
    // ResumePlay doesn't release the holds of others: two holds less one release leave one, and
    // the timer stays halted until that one is released as well.
    Mgr().ResumePlay();
    EXPECT_TRUE(Mgr().IsTimerHalted()) << "one hold left";
    Mgr().SetPaused(false);
    EXPECT_FALSE(Mgr().IsTimerHalted());
}

TEST_F(MatchTest, PlayBeginsAndBoostersShowOnceTheHeapRests) {
    std::vector<engine::Args> shown;
    int started = 0;
    ZEventSystem::Regist(ZEventType::ShowExcutePreProp, this,
                         ZeventHandler(this, [&](const engine::Args& args) { shown.push_back(args); }));
    ZEventSystem::Regist(ZEventType::OnStartGame, this, ZeventHandler(this, [&](const engine::Args&) { ++started; }));
    WriteLevel(MakeLevel(8, {{"family_apple_red", 6}}, {{"family_cup_blue", 3}}));
    LocalStore::SetInt(PrefKey::Life, 1);
    LocalStore::SetInt(PrefKey::PreProp2, 1);

    // No level is loaded yet, so this entry starts none. OnStartGame comes once, from the start in
    // place that follows.
    Mgr().EnterGameScene(false);
    Run(Mgr().StartNormalLevel(true, 8, std::vector{PropType::PreProp2}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Mgr().State(), MatchState::Play);
    ASSERT_EQ(shown.size(), 1u);
    // The event's first argument is itself a list of booster types, so it is wrapped in Args again
    // to read its entries as enums.
    const engine::ValueList list = shown[0].GetList(0);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(engine::Args(list).GetEnum<PropType>(0), PropType::PreProp2);
    EXPECT_FALSE(Mgr().PreProps()) << "shown once";
    EXPECT_TRUE(Mgr().PreProp2Used());
    EXPECT_FALSE(Mgr().IsBoardSettled()) << "fresh items have not been measured yet";

    ASSERT_TRUE(StepUntilSettled(15.0));
    app.Step(2);  // the play routine's last steps
    const float before = Mgr().SinceLastTap();
    app.Step(10);
    EXPECT_NEAR(Mgr().SinceLastTap() - before, 10 * app.FrameSeconds(), 1e-4) << "the tick runs in Play";
    Mgr().SetPaused(true);
    app.Step(5);
    // Still ten frames' worth and not fifteen: the five frames under the hold add nothing.
    EXPECT_NEAR(Mgr().SinceLastTap() - before, 10 * app.FrameSeconds(), 1e-4) << "a pause hold stops it";

    Mgr().ExitGameScene();
    app.Step();
    EXPECT_TRUE(Mgr().BoardEntities().empty());
    EXPECT_FALSE(Mgr().Board().HasWalls());
    // The handlers refer to shown and started, which end with this function, so they must not stay
    // registered beyond it.
    ZEventSystem::UnRegist(ZEventType::ShowExcutePreProp, this);
    ZEventSystem::UnRegist(ZEventType::OnStartGame, this);
}

// The ad is offered when all three hold: at least one failed attempt, a video that is ready, and
// no booster granted by an ad already.
struct PropAdCase {
    int failTimes;
    bool videoReady;
    bool adGranted;
    bool offered;
};

class PropAdOfferTest : public MatchTest, public ::testing::WithParamInterface<PropAdCase> {};

TEST_P(PropAdOfferTest, OfferedOnlyOnARetryWithoutAGrantedBooster) {
    const PropAdCase& c = GetParam();
    for (int i = 0; i < c.failTimes; ++i) PlayerData::AddLevelFailTimes(LevelMode::Normal);
    host.videoReady = c.videoReady;
    host.propAdOpenFrames = 3;
    Mgr().AdPrePropGranted = c.adGranted;
    Mgr().Board().CreateEntityRoot();
    Mgr().StartTryLevel(MakeLevel(9, {{"family_apple_red", 3}}, {}), 0);
    // StartTryLevel plays in Try mode, which shares Normal's fail counts.
    app.Step(2);
    // Searched for in the whole list, since the start may open other windows too.
    const bool opened = std::find(host.opened.begin(), host.opened.end(), MatchWindow::PropAd) != host.opened.end();
    EXPECT_EQ(opened, c.offered);
    // The flag is cleared only when play begins, so the heap is given time to settle before the
    // check. It has to be gone in each case, also where it was set at the start.
    ASSERT_TRUE(StepUntilSettled(10.0));
    app.Step(2);
    EXPECT_FALSE(Mgr().AdPrePropGranted) << "cleared once play has begun";
}

// The first case meets all the conditions. The others each miss one: no failure yet, no video
// ready, or a booster already granted.
INSTANTIATE_TEST_SUITE_P(Cases, PropAdOfferTest,
                         ::testing::Values(PropAdCase{1, true, false, true}, PropAdCase{0, true, false, false},
                                           PropAdCase{2, false, false, false}, PropAdCase{1, true, true, false}));

}  // namespace
}  // namespace game::testing
