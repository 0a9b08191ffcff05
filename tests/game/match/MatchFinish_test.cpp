// The level end: stars, the stored progress and backend fields, the event credits and their caps,
// the loss counters, the analytics property sets, the result lines and the windows that follow.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/data/LifeManager.h"
#include "game/data/PlayerData.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/CupRaceMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/LavaMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/meta/SkyRaceMgr.h"
#include "game/meta/TeamBattleMgr.h"
#include "game/meta/WinStreakManager.h"
#include "game/services/BackendSession.h"
#include "tests/game/match/MatchFixture.h"

namespace game::testing {
namespace {

// Plays small levels to a win or a loss and checks what the level end stores, credits, reports and
// opens. Fake event managers and a fake backend are installed in place of the global ones; they
// share one EventWorld, whose flags a test sets before the level starts and whose counters it
// reads afterwards. A win goes through Win, which taps the last goal items and then steps time for
// the victory routine, while a loss calls FinishLevel directly. Progress is read back from
// LocalStore and PlayerData, and windows, sounds and analytics events from the records of the
// fixture.
constexpr const char* kApple = "family_apple_red";
constexpr const char* kCup = "family_cup_blue";

// The events a test switches on, and what the level end handed them.
struct EventWorld {
    bool battleOpen = false;
    bool cupRunning = false;
    int cupMultiplier = 1;
    bool skyRaceJoined = false;
    bool winStreakOn = false;
    bool lavaOpen = false;
    std::map<std::string, int> saved;  // cloud record and group fields by key, last value
    std::map<MissionTaskKind, int> missions;
    int cupAdvances = 0;
    int cupResets = 0;
    int lavaAdvances = 0;
    int lavaEnds = 0;
    int streakResets = 0;
};

// Like the other fakes, it keeps only a reference to the world of the fixture, so it must be
// uninstalled before that world is destroyed.
struct FakeBattle : TeamBattleMgr {
    explicit FakeBattle(EventWorld& w) : w(w) {}
    TeamBattleJoinStatus GetJoinStatusWithBan() override {
        return w.battleOpen ? TeamBattleJoinStatus::OK : TeamBattleJoinStatus::NotOpen;
    }
    EventWorld& w;
};
struct FakeCup : CupRaceMgr {
    explicit FakeCup(EventWorld& w) : w(w) {}
    bool IsActive() override { return w.cupRunning; }
    bool IsFinished() override { return false; }
    bool HasJoinedGroup() override { return w.cupRunning; }
    // The same multiplier comes back for any argument, so a test controls the cup credit with one
    // number.
    int GetMultiplier(int) override { return w.cupMultiplier; }
    void ResetMultiplierIndex() override { ++w.cupResets; }
    void AdvanceMultiplier() override { ++w.cupAdvances; }
    EventWorld& w;
};
struct FakeSkyRace : SkyRaceMgr {
    explicit FakeSkyRace(EventWorld& w) : w(w) {}
    bool IsActive() override { return w.skyRaceJoined; }
    bool IsFinished() override { return false; }
    bool HasJoinedGroup() override { return w.skyRaceJoined; }
    EventWorld& w;
};
struct FakeStreak : WinStreakManager {
    explicit FakeStreak(EventWorld& w) : w(w) {}
    bool IsActive() override { return w.winStreakOn; }
    // Only counts the call. The stored WinStreakStage is left as it is, so tests of the stage
    // after a loss need the real manager.
    void ResetOnLoss() override { ++w.streakResets; }
    EventWorld& w;
};
struct FakeLava : LavaMgr {
    explicit FakeLava(EventWorld& w) : w(w) {}
    bool IsOpen() override { return w.lavaOpen; }
    void AdvanceStage() override { ++w.lavaAdvances; }
    void EndOnLoss() override { ++w.lavaEnds; }
    EventWorld& w;
};
struct FakeMissions : MissionPursuitMgr {
    explicit FakeMissions(EventWorld& w) : w(w) {}
    // A negative amount stands for a restart of the task and is kept as -1, whatever was there
    // before. Other amounts add up: 1 and then 1 gives 2, and a following negative amount gives
    // -1.
    void AddTaskProgress(MissionTaskKind kind, int amount, bool) override {
        w.missions[kind] = amount < 0 ? -1 : w.missions[kind] + amount;
    }
    EventWorld& w;
};
// The three ways to save end in the same map, so tests can check what was sent without depending
// on the route it took. The group id is dropped.
struct FakeBackend : BackendSession {
    explicit FakeBackend(EventWorld& w) : w(w) {}
    void SaveData(const SaveFields& fields) override { Keep(fields); }
    void SaveDataWithCallback(const SaveFields& fields) override { Keep(fields); }
    void SaveGroupData(int, const SaveFields& fields) override { Keep(fields); }
    // Keeps integer fields only and skips fields of other types. A key that is saved twice holds
    // the later value.
    void Keep(const SaveFields& fields) {
        for (const SaveField& field : fields)
            if (const auto* i = std::get_if<IntDataField>(&field)) w.saved[i->Key] = i->Value;
    }
    EventWorld& w;
};

class MatchFinishTest : public MatchPlayTest {
protected:
    // The world is a member, so it is already built when this body hands out references to it.
    MatchFinishTest() {
        TeamBattleMgr::Install(std::make_unique<FakeBattle>(world));
        CupRaceMgr::Install(std::make_unique<FakeCup>(world));
        SkyRaceMgr::Install(std::make_unique<FakeSkyRace>(world));
        WinStreakManager::Install(std::make_unique<FakeStreak>(world));
        LavaMgr::Install(std::make_unique<FakeLava>(world));
        MissionPursuitMgr::Install(std::make_unique<FakeMissions>(world));
        BackendSession::Install(std::make_unique<FakeBackend>(world));
    }
    // This body runs before the members are destroyed, so no installed fake is left with a
    // reference to a dead world.
    ~MatchFinishTest() override {
        TeamBattleMgr::Install(nullptr);
        CupRaceMgr::Install(nullptr);
        SkyRaceMgr::Install(nullptr);
        WinStreakManager::Install(nullptr);
        LavaMgr::Install(nullptr);
        MissionPursuitMgr::Install(nullptr);
        BackendSession::Install(nullptr);
    }

    // Three apples to collect among three cups.
    static LevelData AppleLevel(int id, LevelHardness hard = LevelHardness::Normal) {
        return MakeLevel(id, {{kApple, 3}}, {{kCup, 3}}, hard);
    }
    // Plays the level to a win after `seconds` of play, then lets the victory routine run.
    void Win(float seconds = 0) {
        if (seconds > 0) app.StepSeconds(seconds);
        Tap(kApple, 3);
        ASSERT_EQ(Mgr().State(), MatchState::End);
        app.StepSeconds(1.5);
    }
    // Joins the keys of all events with that name, in the order they were sent and with repeats.
    // To compare one property set, a test must have sent the event exactly once.
    std::vector<std::string> Keys(std::string_view event) const {
        std::vector<std::string> keys;
        for (const TrackedEvent& e : EventsNamed(event))
            for (const auto& [key, value] : e.properties) keys.push_back(key);
        return keys;
    }

    EventWorld world;
};

TEST(MatchStarsTest, ByTheShareOfTimeLeft) {
    struct Case {
        float left;
        int stars;
    };
    // With 120 seconds on the clock the limits are 72 (60 percent) for three stars and 36 (30
    // percent) for two. Both limits belong to the higher count, and a win with no time left still
    // earns one star.
    for (const Case& c : {Case{120, 3}, Case{72, 3}, Case{71.9f, 2}, Case{54, 2}, Case{36, 2}, Case{35.9f, 1}, Case{0, 1}})
        EXPECT_EQ(MatchMgr::StarsForTimeLeft(c.left, 120), c.stars) << c.left;
}

TEST_F(MatchFinishTest, NormalWinStoresProgressGivesTheLifeBackAndOpensVictory) {
    // The cap on CurStar is checked before the stars are added, so 19 takes all three and ends at
    // 22. From there nothing more is added, while TotalStar goes on from 43 to 46.
    LocalStore::SetInt(PrefKey::CurStar, 19);
    LocalStore::SetInt(PrefKey::TotalStar, 40);
    StartLevel(AppleLevel(12));
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Life), 2);
    end.goalNodeBusyFrames = 5;
    Win();

    EXPECT_EQ(Mgr().Stars(), 3);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurStar), 22) << "19 is still below the cap";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalStar), 43);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 13);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CRScore), 1);
    // Compares the whole map, so an integer field that is sent without being expected fails the
    // test as much as a missing one.
    EXPECT_EQ(world.saved, (std::map<std::string, int>{{"BoxStar", 22}, {"Star", 43}, {"CRScore", 1}, {"CurLevel", 13}}));
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Life), 3) << "the entry life comes back";
    EXPECT_EQ(Mgr().LastLevelResult(), 1);
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::IsInGame));
    EXPECT_EQ(end.fadedOut, std::vector<AudioName>{AudioName::SOUND_GAME_BG});
    EXPECT_EQ(world.missions[MissionTaskKind::Win], 1);
    EXPECT_EQ(world.missions[MissionTaskKind::WinFirst], 1);
    EXPECT_EQ(world.missions[MissionTaskKind::WinStreak], 1);
    // Uses count because operator[] would insert a zero, and a mission that was never credited
    // would look like one credited with 0.
    EXPECT_EQ(world.missions.count(MissionTaskKind::WinHard), 0u);
    EXPECT_EQ(EventsNamed("level_success").size(), 1u);
    EXPECT_EQ(EventsNamed("level_fail").size(), 0u);

    ASSERT_EQ(end.openedWith.size(), 1u);
    EXPECT_EQ(end.openedWith[0].first, MatchWindow::Victory);
    EXPECT_FALSE(end.openedWith[0].second.GetBool(0, true)) << "no lava run shown";
    // Each block of the host must be matched by an unblock, or the host would stay blocked after
    // the level.
    EXPECT_EQ(host.blocks, host.unblocks);

    // A second level at CurStar 22 adds nothing to it.
    StartLevel(AppleLevel(13));
    Win();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurStar), 22);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalStar), 46);
}

// A running collect activity whose item is the donut.
struct DonutActivity : CollectActivityMgr {
    std::string GetCollectEntityId() override { return "family_donut_pink"; }
    bool IsInProgress() override { return true; }
};

// AppleLevel holds no donuts, so the three that are tapped come from the running activity. Each
// win adds its 3 to the stored number, 3 + 3 = 6; a level end that overwrote it would leave 3.
TEST_F(MatchFinishTest, TheCollectItemsOfTwoWinsBeforeAVisitHomeAddUp) {
    CollectActivityMgr::Install(std::make_unique<DonutActivity>());
    for (int level : {12, 13}) {
        SCOPED_TRACE(level);
        StartLevel(AppleLevel(level));
        Tap("family_donut_pink", 3);
        app.StepSeconds(1.0);  // the triple clears
        Win();
    }
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectEntityTmp), 6);
    EXPECT_EQ(world.saved["CollectEntityTmp"], 6);
    // The fixture destructor does not take out this manager, so the test removes it itself.
    CollectActivityMgr::Install(nullptr);
}

TEST_F(MatchFinishTest, RepeatedNumbersAdvanceFromTheNumberPlayed) {
    // Numbers above 20 are played from the repeat list. 22 is the second one above 20 and takes
    // the second line, level 12. The progress must then move from 22 to 23; counting from the
    // file's own id would throw the player back to 13.
    WriteAsset("level_config.json", R"({"level_repeat":20,"level_max":20})");
    WriteAsset("repeat_level.txt", "13\n12\n");
    // A config read earlier could still be cached, so the cache is emptied for the new files to
    // count.
    LevelConfigMgr::ClearCache();
    WriteLevel(AppleLevel(12));
    StartNormal(22);
    ASSERT_NE(Mgr().GetLevelData(), nullptr);
    ASSERT_EQ(Mgr().GetLevelData()->Id, 12) << "number 22 plays the file of 12";
    Win();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 23);
}

struct CreditCase {
    LevelHardness hard;
    LevelMode mode;
    int credit;
};

class MatchCreditTest : public MatchFinishTest, public ::testing::WithParamInterface<CreditCase> {};

// Battle credit is 1, 3 or 5 by hardness, and the cup credit is that number times the multiplier:
// a hard level gives 3 and 2 * 3 = 6. The challenge row uses the highest hardness, so its 0 can
// only come from the mode.
TEST_P(MatchCreditTest, BattleAndCupFollowTheHardness) {
    const CreditCase& c = GetParam();
    world.battleOpen = true;
    world.cupRunning = true;
    world.cupMultiplier = 2;
    // A challenge level is found by an id made from its date, so the file has to be written under
    // that same id.
    const LevelData level = AppleLevel(c.mode == LevelMode::Challenge ? PlayerData::GetChallengeLevelId(2026, 1, 1) : 12, c.hard);
    WriteLevel(level);
    LocalStore::SetInt(PrefKey::Life, 3);
    LocalStore::SetInt(PrefKey::CurLevel, 12);
    if (c.mode == LevelMode::Challenge) Run(Mgr().StartChallengeLevel(true, 2026, 1, 1, std::nullopt));
    else Run(Mgr().StartNormalLevel(true, 12, std::nullopt));
    ASSERT_TRUE(StepUntilSettled(20.0));
    // The credits are already fixed while the level is running. They reach the stored counts only
    // after the win.
    EXPECT_EQ(Mgr().GetBattleCredit(), c.credit);
    EXPECT_EQ(Mgr().GetCupCredit(), 2 * c.credit);
    Win();

    EXPECT_EQ(LocalStore::GetInt(PrefKey::BattleCnt), c.credit);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalBattleCnt), c.credit);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CupCnt), 2 * c.credit);
    EXPECT_EQ(world.cupAdvances, c.credit > 0 ? 1 : 0) << "the multiplier moves on only when cups were credited";
    const bool counted = c.mode != LevelMode::Challenge;
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalStar), counted ? 3 : 0) << "a challenge changes no star count";
    // The two missions exclude each other: an extremely hard win counts for WinSuperHard and not
    // for WinHard as well.
    EXPECT_EQ(world.missions[MissionTaskKind::WinSuperHard], counted && c.hard == LevelHardness::ExtremeHard ? 1 : 0);
    EXPECT_EQ(world.missions[MissionTaskKind::WinHard], counted && c.hard == LevelHardness::Hard ? 1 : 0);
    if (c.mode == LevelMode::Challenge) {
        EXPECT_TRUE(PlayerData::IsChallengeCompleted(2026, 1, 1));
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CompleteChallengeDay), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchCreditTest,
                         ::testing::Values(CreditCase{LevelHardness::Normal, LevelMode::Normal, 1},
                                           CreditCase{LevelHardness::Hard, LevelMode::Normal, 3},
                                           CreditCase{LevelHardness::ExtremeHard, LevelMode::Normal, 5},
                                           CreditCase{LevelHardness::ExtremeHard, LevelMode::Challenge, 0}));

struct TicketCase {
    const char* name;
    LevelMode mode;
    bool win;
    int tickets;
};

// GoogleTest finds this overload through the namespace of the type and prints the name on a
// failure. Without it the message would show the raw bytes of the struct.
void PrintTo(const TicketCase& c, std::ostream* out) { *out << c.name; }

class MatchTicketTest : public MatchFinishTest, public ::testing::WithParamInterface<TicketCase> {};

// One round of the graduate event, playing `level`.
struct OneRound : GraduateMgr {
    explicit OneRound(LevelData level) : level(std::make_shared<const LevelData>(std::move(level))) {}
    // Only round 0 has a level; any other round gives null.
    LevelPtr GetRoundLevelData(int round) override { return round == 0 ? level : nullptr; }
    LevelPtr level;
};

TEST_P(MatchTicketTest, OnlyAWonNormalOrRoundLevelEarnsAPendingBuildTicket) {
    const TicketCase& c = GetParam();
    const LevelData level = AppleLevel(c.mode == LevelMode::Challenge ? PlayerData::GetChallengeLevelId(2026, 1, 1) : 12);
    WriteLevel(level);
    LocalStore::SetInt(PrefKey::Life, 3);
    LocalStore::SetInt(PrefKey::CurLevel, 12);
    // Starting from 2 shows that a ticket is added to the pending ones: a win gives 3, and the
    // cases without a ticket must leave 2.
    MissionStatusManager::GetInstance().SetPendingTickets(2);
    switch (c.mode) {
        case LevelMode::Normal: Run(Mgr().StartNormalLevel(true, 12, std::nullopt)); break;
        case LevelMode::Challenge: Run(Mgr().StartChallengeLevel(true, 2026, 1, 1, std::nullopt)); break;
        case LevelMode::Round:
            // The manager has to be installed before the round starts, since it supplies the level
            // data. It stays until the level has ended.
            GraduateMgr::Install(std::make_unique<OneRound>(level));
            Run(Mgr().StartRoundLevel(true, 0, std::nullopt));
            break;
        case LevelMode::Try: Mgr().StartTryLevel(level, 0); break;
    }
    ASSERT_TRUE(StepUntilSettled(20.0));
    ASSERT_EQ(Mgr().GetLevelMode(), c.mode);
    // The arguments of FinishLevel are win, quit and tray full, so three times false is a loss by
    // running out of time.
    if (c.win) Win();
    else Mgr().FinishLevel(false, false, false);
    GraduateMgr::Install(nullptr);

    EXPECT_EQ(MissionStatusManager::GetInstance().PendingTickets(), 2 + c.tickets);
    // Reads the stored value as well as the one in memory, so a ticket that is only held until
    // some later save would fail here.
    EXPECT_EQ(LocalStore::GetIntByName(MissionStatusManager::KeyTicketNum), 2 + c.tickets) << "stored at once";
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchTicketTest,
                         ::testing::Values(TicketCase{"NormalWon", LevelMode::Normal, true, 1},
                                           TicketCase{"RoundWon", LevelMode::Round, true, 1},
                                           TicketCase{"TryWon", LevelMode::Try, true, 0},
                                           TicketCase{"ChallengeWon", LevelMode::Challenge, true, 0},
                                           TicketCase{"NormalLost", LevelMode::Normal, false, 0}),
                         [](const ::testing::TestParamInfo<TicketCase>& info) { return std::string(info.param.name); });

// The lava run and the win streak with their real managers, through a whole level of each mode.
struct RunCase {
    const char* name;
    LevelMode mode;
    bool win;
    int lavaStage;  // after the level; -1: the run ended
    int streakStage;
    int streakSteps;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class MatchEventRunTest : public MatchFinishTest, public ::testing::WithParamInterface<RunCase> {
protected:
    // The base constructor has already installed fakes for these two, and the real managers
    // replace them. The counters for lava and streak in the world therefore stay at 0, and the
    // tests read LocalStore instead. The base destructor takes the real ones out too.
    MatchEventRunTest() {
        LavaMgr::Install(std::make_unique<LavaMgr>());
        WinStreakManager::Install(std::make_unique<WinStreakManager>());
        // The clock is fixed before anything starts, so that joining the lava run and starting the
        // streak do not depend on the day the tests run.
        app.Clock().SetUtcNow(engine::DateTime(2026, 1, 12, 9, 0, 0, engine::DateTimeKind::Utc));  // a Monday
    }
};

// Each case begins at lava stage 2 and streak stage 5. A normal win moves them to 3 and 6 with one
// mission step. A normal loss ends the run and sets the streak to 0. Challenge and try levels must
// leave 2 and 5 untouched.
TEST_P(MatchEventRunTest, OnlyAWonOrLostNormalLevelMovesTheLavaRunAndTheStreak) {
    const RunCase& c = GetParam();
    const LevelData level = AppleLevel(c.mode == LevelMode::Challenge ? PlayerData::GetChallengeLevelId(2026, 1, 1) : 12);
    WriteLevel(level);
    LocalStore::SetInt(PrefKey::Life, 3);
    LocalStore::SetInt(PrefKey::CurLevel, 12);
    LavaMgr& lava = LavaMgr::GetInstance();
    ASSERT_TRUE(lava.Join());
    lava.AdvanceStage();
    lava.AdvanceStage();
    WinStreakManager& streak = WinStreakManager::GetInstance();
    streak.StartIfDue();
    ASSERT_TRUE(streak.IsActive());
    // Written after the streak has started, so the start cannot replace it and the level end finds
    // stage 5.
    LocalStore::SetInt(PrefKey::WinStreakStage, 5);
    switch (c.mode) {
        case LevelMode::Challenge: Run(Mgr().StartChallengeLevel(true, 2026, 1, 1, std::nullopt)); break;
        case LevelMode::Try: Mgr().StartTryLevel(level, 0); break;
        default: Run(Mgr().StartNormalLevel(true, 12, std::nullopt)); break;
    }
    ASSERT_TRUE(StepUntilSettled(20.0));
    ASSERT_EQ(Mgr().GetLevelMode(), c.mode);
    if (c.win) Win();
    else Mgr().FinishLevel(false, false, false);

    EXPECT_EQ(lava.IsOpen(), c.lavaStage >= 0);
    // A run that ended has no stage to compare. The cooldown is checked instead, with a lower
    // bound so that the time played since does not matter.
    if (c.lavaStage >= 0) EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaActivityStage), c.lavaStage);
    else EXPECT_GT(lava.GetCooldownRemaining(), engine::TimeSpan::FromMinutes(29));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::WinStreakStage), c.streakStage);
    EXPECT_EQ(world.missions[MissionTaskKind::WinStreakStep], c.streakSteps);
    // The event belongs to the end of a streak, so it is expected once in the lost case and in no
    // other.
    EXPECT_EQ(EventsNamed("end_win_streak").size(), c.streakStage == 0 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MatchEventRunTest,
                         ::testing::Values(RunCase{"NormalWon", LevelMode::Normal, true, 3, 6, 1},
                                           RunCase{"ChallengeWon", LevelMode::Challenge, true, 2, 5, 0},
                                           RunCase{"TryWon", LevelMode::Try, true, 2, 5, 0},
                                           RunCase{"NormalLost", LevelMode::Normal, false, -1, 0, 0}),
                         [](const ::testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

// The counters start one below their caps, 14 of 15, 49 of 50 and 4 of 5, so the first win reaches
// the caps and the second must change nothing. The streak mission follows the stage: it gets a
// step for 49 to 50 and none once the stage stands still.
TEST_F(MatchFinishTest, CountersStopAtTheirCaps) {
    SetMiscConfig(R"({"drop_ab_test_rate":0,"free_revive_lv":5,"crown_open_lv":1})");
    world.skyRaceJoined = true;
    world.winStreakOn = true;
    LocalStore::SetInt(PrefKey::SkyRaceCnt, 14);
    LocalStore::SetInt(PrefKey::WinStreakStage, 49);
    LocalStore::SetInt(PrefKey::CrownLv, 4);
    StartLevel(AppleLevel(12));
    Win();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SkyRaceCnt), 15);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::WinStreakStage), 50);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CrownLv), 5);
    EXPECT_EQ(world.missions[MissionTaskKind::WinStreakStep], 1);

    StartLevel(AppleLevel(13));
    Win();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SkyRaceCnt), 15);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::WinStreakStage), 50);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CrownLv), 5);
    EXPECT_EQ(world.missions[MissionTaskKind::WinStreakStep], 1) << "no step at the last stage";

    StartLevel(AppleLevel(14));
    Mgr().FinishLevel(false, false, false);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CrownLv), 0) << "a loss drops the crown";
    // Counted by the fake; the stored stage itself is not reset in this test.
    EXPECT_EQ(world.streakResets, 1);
    EXPECT_EQ(world.missions[MissionTaskKind::WinStreak], -1) << "the streak task starts over";
}

struct LossCase {
    const char* name;
    // Quit and trayFull go straight to FinishLevel. With both false the loss counts as time up.
    bool quit;
    bool trayFull;
    int fails;
    int timeUpFails;
    int quits;
    // The number of level_fail events, which is 0 for a quit: leaving a level is counted but not
    // reported as a failure.
    size_t failEvents;
};

class MatchLossTest : public MatchFinishTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(MatchLossTest, CountsTheKindOfLossAndOpensFail) {
    const LossCase& c = GetParam();
    world.lavaOpen = true;
    // The lava window stays open for 3 frames, so the fail window has to wait for it. The 0.2
    // seconds stepped further down are enough for that wait.
    end.lavaOpenFrames = 3;
    StartLevel(AppleLevel(12));
    // Counts a revive first, so the 0 expected after the loss shows a reset and not merely a count
    // that never moved.
    Mgr().CountRevive(false);
    Mgr().FinishLevel(false, c.quit, c.trayFull);
    EXPECT_EQ(Mgr().State(), MatchState::End);
    EXPECT_EQ(Mgr().Stars(), 0);
    EXPECT_EQ(Mgr().LastLevelResult(), 2);
    EXPECT_EQ(PlayerData::GetLevelFailTimes(LevelMode::Normal), c.fails);
    EXPECT_EQ(PlayerData::GetFailTimeUpTimes(LevelMode::Normal), c.timeUpFails);
    EXPECT_EQ(PlayerData::GetLevelQuitTimes(LevelMode::Normal), c.quits);
    EXPECT_EQ(EventsNamed("level_fail").size(), c.failEvents);
    EXPECT_EQ(PlayerData::GetWinStreakRevive(LevelMode::Normal), 0) << "a loss ends the win run's revives";
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 12);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Life), 2) << "no life back after a loss";
    EXPECT_EQ(std::count(host.sounds.begin(), host.sounds.end(), AudioName::SOUND_LOSE), 1);
    EXPECT_EQ(world.lavaEnds, 1);

    EXPECT_EQ(Opened(MatchWindow::LavaActivity), 1);
    EXPECT_EQ(Opened(MatchWindow::Fail), 0) << "the lava window comes first";
    app.StepSeconds(0.2);
    EXPECT_EQ(Opened(MatchWindow::Fail), 1);
    // The first window opened is the lava one. It receives 2, the same number that LastLevelResult
    // gives for a loss.
    EXPECT_EQ(end.openedWith.at(0).second.GetInt(0), 2);
}

// Running out of time raises both the fail count and the time-up count, a full tray only the fail
// count, and a quit only its own count.
INSTANTIATE_TEST_SUITE_P(Cases, MatchLossTest,
                         ::testing::Values(LossCase{"TimeUp", false, false, 1, 1, 0, 1},
                                           LossCase{"TrayFull", false, true, 1, 0, 0, 1},
                                           LossCase{"Quit", true, false, 0, 0, 1, 0}),
                         [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// With endless lives no life is taken on entry, so the count stays at 3. Giving one back after the
// win would make it 4.
TEST_F(MatchFinishTest, InfiniteLivesGetNoLifeBack) {
    PlayerData::AddTimedSeconds(LifeManager::GetTimedKey(PropType::InfinityLife), 600);
    StartLevel(AppleLevel(12));
    Win();
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Life), 3);
}

// Compares the keys as ordered lists, so a swapped, missing or extra property fails. The loss is
// played before the win so that the fail_count of 0 in the success event shows a reset after a
// real loss.
TEST_F(MatchFinishTest, ResultPropertiesComeInTheirOrder) {
    StartLevel(AppleLevel(12));
    Mgr().FinishLevel(false, false, false);
    StartLevel(AppleLevel(13));
    Win();
    const std::vector<std::string> common{"level_id", "level_file_id", "level_id_index", "level_id_first_index",
                                          "level_version", "level_type", "level_mode", "level_seed", "level_assist",
                                          "front_prop1", "front_prop2", "crown_grade", "gold_count", "game_prop1",
                                          "game_prop2", "game_prop3", "game_prop4", "user_time", "have_time", "level_time"};
    const std::vector<std::string> tail{"video_revive", "gold_revive", "activity_day", "min_fps", "max_fps", "avg_fpx",
                                        "combo_success_use_props_count", "combo_success_revive_count",
                                        "combo_success_count", "fail_count", "clear_avg_time", "category_count",
                                        "calc_clear_avg_time"};
    // Both events share their first and last properties and differ only in the middle: six keys
    // for a win and four for a loss.
    auto join = [&](std::vector<std::string> middle) {
        std::vector<std::string> all = common;
        all.insert(all.end(), middle.begin(), middle.end());
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    };
    EXPECT_EQ(Keys("level_success"), join({"init_all_mode_count", "all_mode_count", "total_gold_count", "total_item_count",
                                           "have_gold_count", "have_item_count"}));
    EXPECT_EQ(Keys("level_fail"), join({"all_mode_count", "have_gold_count", "have_item_count", "have_all_mode_count"}));

    const TaProperties success = EventsNamed("level_success").at(0).properties;
    // The order has been checked above, so the values can be looked up by key. The level had three
    // apples to collect: 3 in total, 0 left.
    std::map<std::string, engine::Value> byKey(success.begin(), success.end());
    EXPECT_EQ(ValueAs<int>(byKey["total_gold_count"]), 3);
    EXPECT_EQ(ValueAs<int>(byKey["have_gold_count"]), 0);
    EXPECT_EQ(ValueAs<int>(byKey["have_item_count"]), 3) << "the cups are left";
    EXPECT_EQ(ValueAs<int>(byKey["fail_count"]), 0) << "the win ended the loss run";
}

// The setting may change only when there are frame rate samples to judge by. The first win comes
// without any and leaves the 1 in place. The second plays for 2 seconds, which gives samples, and
// clears it to 0. The last again has none and must not switch shadows off.
TEST_F(MatchFinishTest, ShadowsComeBackOnlyWithFrameRateSamples) {
    LocalStore::SetInt(PrefKey::DisableShadow, 1);
    StartLevel(AppleLevel(12));
    Win();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DisableShadow), 1) << "won before the first sample";

    StartLevel(AppleLevel(13));
    Win(2.0f);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DisableShadow), 0) << "a fast device gets its shadows back";

    LevelData first = AppleLevel(2);
    StartLevel(first);
    Win();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DisableShadow), 0) << "no sample: nothing says the device is slow";
}

// The summary is built while the level is still running, from the credits it would earn: 3 for a
// hard level, with the cup multiplier at its default of 1.
TEST_F(MatchFinishTest, SummaryListsCreditsThenTheCrownUpToMaxLines) {
    SetMiscConfig(R"({"drop_ab_test_rate":0,"free_revive_lv":5,"crown_open_lv":1})");
    world.battleOpen = true;
    world.cupRunning = true;
    LocalStore::SetInt(PrefKey::CrownLv, 2);
    StartLevel(AppleLevel(12, LevelHardness::Hard));
    auto types = [](const std::vector<CollectShowData>& lines) {
        std::vector<CollectShowType> t;
        for (const CollectShowData& line : lines) t.push_back(line.ShowType);
        return t;
    };
    const std::vector<CollectShowData> lines = Mgr().BuildCollectSummary(false, -1);
    EXPECT_EQ(types(lines), (std::vector<CollectShowType>{CollectShowType::Cup, CollectShowType::BattleCnt, CollectShowType::Crown}));
    EXPECT_EQ(lines.at(0).CollectCnt, 3);
    EXPECT_EQ(lines.at(1).CollectCnt, 3);
    // The first argument leaves out the crown line. The second limits the number of lines, with -1
    // for no limit; a limit of 1 keeps the first line in the fixed order, the cup.
    EXPECT_EQ(types(Mgr().BuildCollectSummary(true, -1)), (std::vector<CollectShowType>{CollectShowType::Cup, CollectShowType::BattleCnt}));
    EXPECT_EQ(types(Mgr().BuildCollectSummary(false, 1)), std::vector<CollectShowType>{CollectShowType::Cup});
}

}  // namespace
}  // namespace game::testing
