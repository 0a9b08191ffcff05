// The graduate cycles' own rules on the test's clock: the round list, when a cycle may start and
// when it ends, the join of the graduate group and the end of a cycle with its award.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/FormatComposite.h"
#include "game/data/PlayerData.h"
#include "tests/game/events/competitive/GraduateFixture.h"

namespace graduatetest {
namespace {

using game::GraduateCycle;
using game::GraduateRoundLevel;
using game::LevelHardness;
using game::PropType;

// Comparing times as text drops everything below a second and makes a failed check print two
// readable dates.
std::string Stamp(DateTime t) {
    return game::FormatComposite("{0}-{1}-{2} {3}:{4}:{5}", t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second());
}

std::string LevelJson(int id) {
    return "{\"Ver\":\"1.0.0\",\"Id\":" + std::to_string(id) +
           ",\"Duration\":120,\"Hard\":0,\"Fail\":0,\"Items\":[{\"Name\":\"family_cup_blue\",\"Num\":3}],"
           "\"Targets\":[{\"Name\":\"family_apple_red\",\"Num\":6}]}";
}

TEST_F(GraduateTest, TheRoundListSkipsJunkLinesAndRepeatsFromTheTop) {
    struct Round {
        int round;
        std::optional<int> level;  // none: no line
        LevelHardness hardness;
    };
    struct Case {
        const char* name;
        const char* text;
        int length;
        std::vector<Round> rounds;
    };
    const Case cases[] = {
        {"codes, junk and CRLF", "1203\nword,1\n1204,3\r\n12,1\r\n\r\n13,2\n", 4,
         {{0, 1203, LevelHardness::Normal},
          {1, 1204, LevelHardness::Normal},
          {2, 12, LevelHardness::Hard},
          {3, 13, LevelHardness::ExtremeHard},
          {4, 1203, LevelHardness::Normal},
          {-1, std::nullopt, LevelHardness::Normal}}},
        {"round 7 of five lines", "1\n2\n3\n4\n5", 5, {{7, 3, LevelHardness::Normal}, {5, 1, LevelHardness::Normal}}},
    };
    for (const Case& c : cases) {
        assets->RegisterBytes("graduate_level", c.text);
        // A new object for each row, so no list loaded for an earlier row can answer for this one.
        GraduateCycle cycle;
        EXPECT_EQ(cycle.LoadGraduateLevels(), c.length) << c.name;
        for (const Round& r : c.rounds) {
            const std::optional<GraduateRoundLevel> line = cycle.GetRoundLevel(r.round);
            ASSERT_EQ(line.has_value(), r.level.has_value()) << c.name << " round " << r.round;
            if (line) {
                EXPECT_EQ(line->LevelId, *r.level) << c.name << " round " << r.round;
            }
            EXPECT_EQ(cycle.GetRoundDifficulty(r.round), r.hardness) << c.name << " round " << r.round;
        }
    }
}

TEST_F(GraduateTest, ARoundPlaysItsLineLevelAtOnceAndAsAFrameTask) {
    assets->RegisterBytes("graduate_level", "4\n3,1\n");
    assets->RegisterBytes("Levels/3", LevelJson(3));
    GraduateCycle cycle;
    game::LevelPtr atOnce = cycle.GetRoundLevelData(3);  // 3 % 2: the second line
    ASSERT_NE(atOnce, nullptr);
    EXPECT_EQ(atOnce->Id, 3);
    EXPECT_EQ(cycle.GetRoundLevelData(0), nullptr);  // level 4 has no file

    game::LevelPtr loaded;
    // Calls are counted apart from the level, so a callback that brings a null level still ends
    // the wait and then fails at the null check, not as a timeout.
    int calls = 0;
    game::Pool<game::CoroutineRunner>::Get()->Run(cycle.LoadRoundLevelAsync(1, [&](bool, int, bool, game::LevelPtr level) {
        ++calls;
        loaded = std::move(level);
    }), false);
    ASSERT_TRUE(testkit::StepUntil(app, [&] { return calls > 0; }));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Id, 3);
}

TEST_F(GraduateTest, AnEmptyRoundListHasNoRoundAndTheLoadNeverCallsBack) {
    // Logging has to be on before the lookups, because the test reads the error text back from the
    // log.
    game::GameLog::SetEnabled(true);
    assets->RegisterBytes("graduate_level", "");
    GraduateCycle cycle;
    EXPECT_EQ(cycle.LoadGraduateLevels(), 0);
    EXPECT_FALSE(cycle.GetRoundLevel(0));
    EXPECT_TRUE(logs.Contains("GetRoundLevelFailed, no level"));
    EXPECT_EQ(cycle.GetRoundDifficulty(0), LevelHardness::Normal);
    EXPECT_EQ(cycle.GetRoundLevelData(0), nullptr);
    bool ended = false;
    int calls = 0;
    // The wrapper sets its flag after the inner load returns, which shows that the load ended
    // without a callback and is not merely still waiting. Its variables come in as parameters
    // because the lambda is a temporary: captures would die with it while the suspended coroutine
    // still used them.
    game::Pool<game::CoroutineRunner>::Get()->Run(
        [](GraduateCycle& c, int& n, bool& end) -> engine::Coroutine {
            co_await c.LoadRoundLevelAsync(0, [&n](bool, int, bool, game::LevelPtr) { ++n; });
            end = true;
        }(cycle, calls, ended),
        false);
    app.Step(3);
    EXPECT_TRUE(ended);
    EXPECT_EQ(calls, 0);
    logs.Clear();  // the error above is the expected one
}

TEST_F(GraduateTest, ACycleMayStartWhileTheScheduleHasATurnLeftAndTheTurnsGoOnPastTheConfiguredRound) {
    struct Case {
        const char* name;
        int cycles;
        DateTime now;
        bool available;
        const char* schedule = nullptr;  // none: the fixture's
        int level = LevelMax + 1;
    };
    // Turn n, counted from 0, ends at D + 14n days, and a cycle can still take a turn until the
    // second before that end. The entry is looked up by the app's version code, 7 in the fixture.
    // The levels count as all won only once CurLevel is past LevelMax, so 5 of 5 is not enough.
    const Case cases[] = {
        {"first cycle, a second before D", 0, D - TimeSpan::FromSeconds(1), true},
        {"first cycle at D 00:00, the next turn", 0, D, true},
        {"second cycle before D + 14 days", 1, AfterD(14) - TimeSpan::FromSeconds(1), true},
        {"second cycle at D + 14 days, the next turn", 1, AfterD(14), true},
        {"after the configured three, the next round", 3, AfterD(40), true},
        {"a year after D", 3, AfterD(365), true},
        {"levels not all won", 0, AfterD(-20), false, nullptr, LevelMax},
        {"no entry for this version", 0, AfterD(-20), false, R"({"8":{"end_time":"2027-3-1","max_cycle":3}})"},
        {"an entry that is not an object", 0, AfterD(-20), false, R"({"7":5})"},
        {"max_cycle as text", 0, AfterD(-20), false, R"({"7":{"end_time":"2027-3-1","max_cycle":"3"}})"},
        // An unreadable date is no date: every cycle may start, to end fourteen days on.
        {"end date with a word", 2, AfterD(100), true, R"({"7":{"end_time":"2027-x-1","max_cycle":3}})"},
        {"no such calendar day", 2, AfterD(100), true, R"({"7":{"end_time":"2027-2-30","max_cycle":3}})"},
        {"two parts only", 2, AfterD(100), true, R"({"7":{"end_time":"2027-3","max_cycle":3}})"},
    };
    // Schedule, cycle count and level are written for every row, the defaults too, since a value
    // set by one row would otherwise carry over to the next.
    for (const Case& c : cases) {
        if (c.schedule) Schedule(c.schedule);
        else Schedule(R"({"7":{"end_time":"2027-3-1","max_cycle":3}})");
        LocalStore::SetInt(PrefKey::GraduateActivityCycle, c.cycles);
        LocalStore::SetInt(PrefKey::CurLevel, c.level);
        At(c.now);
        EXPECT_EQ(Graduate().IsAvailable(), c.available) << c.name;
    }
    // The clock still stands at D + 100 from the last row. With an unreadable date the end is
    // fourteen days from now, D + 114, and the join window starts now.
    Schedule(R"({"7":{"end_time":"2027-x-1","max_cycle":3}})");
    EXPECT_EQ(Stamp(GraduateCycle::GetCycleEndTime()), Stamp(AfterD(114)));
    EXPECT_EQ(Stamp(GraduateCycle::GetJoinWindowStart()), Stamp(AfterD(100)));

    // Which turn the cycle that would start now takes, and the group window it joins: the turns
    // go on in rounds of max_cycle, each round with its own window.
    struct Turn {
        const char* name;
        int cycles;
        DateTime now;
        DateTime end, window;
    };
    Schedule(R"({"7":{"end_time":"2027-3-1","max_cycle":3}})");
    // The turn is the later of the cycles played and the first turn not yet over; its window opens
    // 14 days before the end of its round's first turn. At D + 365 that is turn 27, ending at D +
    // 378. With three turns to a round, 27 also opens a round, so the window starts at D + 364.
    const Turn turns[] = {
        {"the first turn", 0, AfterD(-20), D, AfterD(-14)},
        {"the second turn", 1, AfterD(2), AfterD(14), AfterD(-14)},
        {"a missed turn is skipped", 1, AfterD(15), AfterD(28), AfterD(-14)},
        {"never before the cycles already played", 2, AfterD(-20), AfterD(28), AfterD(-14)},
        {"the second round's first turn", 3, AfterD(30), AfterD(42), AfterD(28)},
        {"the second round's last turn", 5, AfterD(60), AfterD(70), AfterD(28)},
        {"a year on", 3, AfterD(365), AfterD(378), AfterD(364)},
    };
    for (const Turn& t : turns) {
        LocalStore::SetInt(PrefKey::GraduateActivityCycle, t.cycles);
        At(t.now);
        EXPECT_EQ(Stamp(GraduateCycle::GetCycleEndTime()), Stamp(t.end)) << t.name;
        EXPECT_EQ(Stamp(GraduateCycle::GetJoinWindowStart()), Stamp(t.window)) << t.name;
    }

    // A running cycle stays available, past its end and with the levels no longer all won.
    Schedule(R"({"7":{"end_time":"2027-3-1","max_cycle":3}})");
    LocalStore::SetInt(PrefKey::GraduateActivityState, 1);
    LocalStore::SetDateTime(PrefKey::GraduateActivityEndTime, D);
    LocalStore::SetInt(PrefKey::CurLevel, 2);
    At(AfterD(30));
    EXPECT_TRUE(Graduate().IsAvailable());
    EXPECT_TRUE(Graduate().IsFinished());
}

// One cycle played and the clock at D + 13 give turn 1, which ends a day later at D + 14. Its
// window is still the first round's, from D - 14, the one Bob joined, so both must land in one
// group and the stored older group id must be replaced.
TEST_F(GraduateTest, ALateSecondCycleJoinsTheGroupOfTheWindowAndEndsAtItsTurn) {
    const int* refreshes = CountEvents(game::ZEventType::OnRefreshGraduate);
    LocalStore::SetInt(PrefKey::GraduateActivityCycle, 1);
    Helper().SetGroupId(GraduateMgr::GroupCategory, "an earlier cycle's group");
    const std::string bobs = JoinOther("Bob", 4, AfterD(-14));
    At(AfterD(13));

    // The join is run by hand here instead of through StartCycle, because the waiting window has
    // to be looked for on the frames in between. The flag stays set once the window was seen.
    bool waitingSeen = false;
    auto runner = game::Pool<game::CoroutineRunner>::Get();
    bool done = false;
    runner->Run([](bool* flag) -> engine::Coroutine {
        co_await GraduateMgr::GetInstance().StartAndJoin();
        *flag = true;
    }(&done), false);
    ASSERT_TRUE(testkit::StepUntil(app, [&] {
        engine::Transform* waiting = game::UIRoot::GetInstance()->transform()->Find("ui_syncing");
        waitingSeen = waitingSeen || (waiting && waiting->gameObject()->ActiveInHierarchy());
        return done;
    }));
    ASSERT_TRUE(SettleBackend());

    EXPECT_TRUE(waitingSeen);
    EXPECT_EQ(Helper().GroupId(GraduateMgr::GroupCategory), bobs);
    EXPECT_TRUE(Graduate().IsActive());
    EXPECT_EQ(Stamp(LocalStore::GetDateTime(PrefKey::GraduateActivityEndTime)), Stamp(AfterD(14)));
    // A running cycle starts from 0 rounds, whereas -1 is the value EndCycle leaves behind. The
    // cycle count goes up at the start, here from 1 to 2.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::RoundCompCnt), 0);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GraduateActivityCycle), 2);
    EXPECT_EQ(*refreshes, 1);
    EXPECT_NE(AnnInGroup().find("\"RoundCompCnt\":0"), std::string::npos) << AnnInGroup();
    EXPECT_NE(AnnCloudSave().find("\"RoundCompCnt\":0"), std::string::npos) << AnnCloudSave();
    EXPECT_EQ(Graduate().GetMyRank(), 2);  // behind Bob's four rounds

    // While it runs, a second start neither joins nor changes anything.
    Helper().SetGroupId(GraduateMgr::GroupCategory, "kept");
    ASSERT_TRUE(StartCycle());
    EXPECT_EQ(Helper().GroupId(GraduateMgr::GroupCategory), "kept");
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GraduateActivityCycle), 2);
    EXPECT_EQ(*refreshes, 1);
}

TEST_F(GraduateTest, AFailedJoinChangesNothing) {
    const int* refreshes = CountEvents(game::ZEventType::OnRefreshGraduate);
    LocalStore::SetInt(PrefKey::RoundCompCnt, -1);
    Helper().SetUserId("no such player");  // the backend refuses the join
    // This only proves that the coroutine ran to its end, which it does after a refused join too.
    // The checks below tell that no cycle began.
    ASSERT_TRUE(StartCycle());
    EXPECT_FALSE(Graduate().IsActive());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::RoundCompCnt), -1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::GraduateActivityCycle), 0);
    EXPECT_EQ(*refreshes, 0);
    logs.Clear();  // the adapter logs the failed request
}

// The group's window stays put while later cycles end further out: a cycle that would outlive it
// joins the window of its own last fourteen days.
TEST_F(GraduateTest, ACycleEndingPastTheGroupWindowJoinsAWindowOfItsOwn) {
    // With six turns to a round, turn 4 ends at D + 56, 26 April, but the round's window from D -
    // 14, 15 February, lasts two months, to 15 April. The cycle therefore takes a window from D +
    // 42. With the usual three turns the last end, D + 28, still fits.
    Schedule(R"({"7":{"end_time":"2027-3-1","max_cycle":6}})");
    LocalStore::SetInt(PrefKey::GraduateActivityCycle, 4);
    // Both windows get a group beforehand, so the id Ann ends up with tells which of the two she
    // joined.
    const std::string fixedWindow = JoinOther("Bob", 1, AfterD(-14));
    const std::string ownWindow = JoinOther("Cid", 2, AfterD(42));
    At(AfterD(50));
    ASSERT_TRUE(StartCycle());
    ASSERT_TRUE(Graduate().IsActive());
    EXPECT_EQ(Stamp(LocalStore::GetDateTime(PrefKey::GraduateActivityEndTime)), Stamp(AfterD(56)));
    EXPECT_EQ(Helper().GroupId(GraduateMgr::GroupCategory), ownWindow);
    EXPECT_NE(ownWindow, fixedWindow);
}

TEST_F(GraduateTest, EndingACycleGrantsThePlacesAwardOnly) {
    struct Case {
        int place;
        int coins;
        int items;
    };
    // Third place pays coins, fourth an item, and sixth nothing. Place 0 pays nothing either, yet
    // the cycle still ends.
    const Case cases[] = {{3, 1000, 0}, {4, 0, 1}, {6, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        // EndCycle clears the state and sets the round count to -1, so both are set up again for
        // each place.
        LocalStore::SetInt(PrefKey::GraduateActivityState, 1);
        LocalStore::SetInt(PrefKey::RoundCompCnt, 5);
        // Awards add up over the rows, so each row compares with the amounts held just before its
        // own EndCycle.
        const int coins = game::PlayerData::GetPropCount(PropType::Coin);
        const int items = game::PlayerData::GetPropCount(PropType::Prop1);
        const int* refreshes = CountEvents(game::ZEventType::OnRefreshGraduate);
        Graduate().EndCycle(c.place);
        EXPECT_FALSE(Graduate().IsActive()) << c.place;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::RoundCompCnt), -1) << c.place;
        EXPECT_EQ(*refreshes, 1) << c.place;
        EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Coin) - coins, c.coins) << c.place;
        EXPECT_EQ(game::PlayerData::GetPropCount(PropType::Prop1) - items, c.items) << c.place;
    }
    ASSERT_TRUE(SettleBackend());
    EXPECT_NE(AnnCloudSave().find("\"RoundCompCnt\":-1"), std::string::npos) << AnnCloudSave();
}

TEST_F(GraduateTest, TheOwnPlacesAwardFollowsTheGroupsRows) {
    JoinOther("Bob", 9, AfterD(-14));
    JoinOther("Cid", 7, AfterD(-14));
    // At D - 20 with no cycle played, the join takes the window from D - 14 that Bob and Cid are
    // in. Ann starts with 0 rounds behind their 9 and 7, hence third.
    ASSERT_TRUE(StartCycle());
    ASSERT_EQ(Graduate().GetMyRank(), 3);
    // Place -1 stands for the player's own place, here 3, so it gives the third place's 1000
    // coins. Places reach down to 5 for an award; from 6 the type is None.
    EXPECT_EQ(Graduate().GetRankAward(-1), game::PropConfig(PropType::Coin, 1000));
    EXPECT_EQ(Graduate().GetRankAward(1), game::PropConfig(PropType::Coin, 3000));
    EXPECT_EQ(Graduate().GetRankAward(5), game::PropConfig(PropType::Prop1, 1));
    EXPECT_EQ(Graduate().GetRankAward(6).Type, PropType::None);
}

}  // namespace
}  // namespace graduatetest
