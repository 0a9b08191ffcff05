// The lava run: the survivor draw, joining, a run's advance, loss, completion and expiry, the daily
// reopening at 08:00 UTC, the countdown and what bad stored values read as.
#include "game/meta/LavaMgr.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "game/core/GameRandom.h"
#include "game/data/DailyResetManager.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// The dates built here lie in March 2026 and are marked as UTC, so Utc(10, 12) is 10 March 2026 at
// 12:00 and Utc(11, 8, 0, 1) is one second past the next morning's reset.
DateTime Utc(int day, int hour, int minute = 0, int second = 0) {
    return DateTime(2026, 3, day, hour, minute, second, DateTimeKind::Utc);
}

// Hands out the scripted draws in order (the range's low end once they run out) and notes the
// ranges asked for.
class ScriptedRandom : public RandomSource {
public:
    std::deque<int> Ints;
    std::deque<float> Floats;
    // The recorded ranges are not cleared by Script(), so index 0 is the first draw made since the
    // source was installed. A test that checks it must do so for its first join.
    std::vector<std::pair<int, int>> IntRanges;
    std::vector<std::pair<float, float>> FloatRanges;

    int Range(int min, int max) override {
        IntRanges.emplace_back(min, max);
        return Next(Ints, min);
    }
    float Range(float min, float max) override {
        FloatRanges.emplace_back(min, max);
        return Next(Floats, min);
    }

private:
    // Shared by both Range overloads. Running out is not an error: a call that draws more often
    // than the test scripted still gets a value inside the range it asked for.
    template <class T>
    static T Next(std::deque<T>& script, T fallback) {
        if (script.empty()) return fallback;
        T value = script.front();
        script.pop_front();
        return value;
    }
};

// The weight draw of the final count 11 and the shares of the worked example.
constexpr int DrawEleven = 400;
// Each share lies inside the range it is drawn from: 0.08 and 0.09 in 0.07 to 0.1, 0.16 in 0.15 to
// 0.2. The scripted run is therefore one that a real draw could produce.
constexpr float A = 0.08f, C = 0.09f, E = 0.16f;

// Each test starts on 10 March 2026 at 12:00 UTC with the player on level 30 and the unlock level
// at 25, so the entry is free until the test changes something. Time moves by setting the clock,
// chance by Script(), and the results are read from the local store, the recorded service calls
// and the refresh counter.
class LavaTest : public PlayerStateTest {
protected:
    LavaTest() {
        app.Clock().SetUtcOffset(TimeSpan::FromHours(-7));  // the run follows UTC, not the zone
        app.Clock().SetUtcNow(Utc(10, 12));
        random = std::make_shared<ScriptedRandom>();
        // Held as a member so that the scripted source stays in place for the whole test and not
        // only for this constructor.
        scope = std::make_unique<ScopedRandomSource>(random);
        LocalStore::SetInt(PrefKey::CurLevel, 30);
        SetUnlock(R"({"lava": {"lv": 25}})");
        ZEventSystem::Regist(ZEventType::OnRefreshLava, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++refreshes; }));
    }
    // The handler captures this fixture, so it has to leave the event system before the fixture is
    // gone.
    ~LavaTest() override { ZEventSystem::UnRegist(ZEventType::OnRefreshLava, this); }

    static void SetUnlock(const char* gift) { RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift, gift, true); }
    // Replaces whatever an earlier script left over. Only one int is queued, so later int draws of
    // the same call fall back to the low end of their range.
    void Script(int weightDraw, std::vector<float> shares = {A, C, E}) {
        random->Ints = {weightDraw};
        random->Floats.assign(shares.begin(), shares.end());
    }
    // ASSERT_TRUE leaves only this helper. After a refused join the test body runs on and its own
    // expectations fail as well.
    void JoinEleven() {
        Script(DrawEleven);
        ASSERT_TRUE(mgr.Join());
    }
    void Win(int times) {
        for (int i = 0; i < times; ++i) mgr.AdvanceStage();
    }
    // Reads the first event of that name only, so tests that care about repeats check EventCount
    // too. An event that was not sent gives an empty list.
    std::vector<std::string> Properties(std::string_view event) const {
        for (const ServiceCalls::Event& e : calls.events)
            if (e.name == event) return Texts(e.properties);
        return {};
    }
    std::string Countdown() {
        engine::RichText label;
        mgr.ShowCountdown(&label);
        return label.GetText();
    }

    LavaMgr mgr;
    std::shared_ptr<ScriptedRandom> random;
    std::unique_ptr<ScopedRandomSource> scope;
    int refreshes = 0;
};

// With 11 survivors 89 members fall. The steps of the list are 41, 8, 14, 5, 8, 6 and 7, which add
// up to those 89. The same list has to appear in the player data, in the stored text and in the
// log line.
TEST_F(LavaTest, TheDrawSplitsTheFallersOverTheStagesInSinglePrecision) {
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    JoinEleven();
    EXPECT_EQ(PlayerData::GetLavaStageMembers(), (std::vector<int>{100, 59, 51, 37, 32, 24, 18, 11}));
    EXPECT_EQ(LocalStore::GetString(PrefKey::LavaActivityStageMember), "100,59,51,37,32,24,18,11");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "LavaMember [100, 59, 51, 37, 32, 24, 18, 11]"), 1);
    // The pool of 10000 is shared by the 11 survivors: 10000 / 11 = 909.09, paid as 909 whole
    // coins.
    EXPECT_EQ(mgr.GetWinnerCoins(), 909);
    ASSERT_GE(random->IntRanges.size(), 1u);
    EXPECT_EQ(random->IntRanges[0], (std::pair<int, int>{0, 1006}));
    ASSERT_GE(random->FloatRanges.size(), 3u);
    EXPECT_EQ(random->FloatRanges[0], (std::pair<float, float>{0.07f, 0.1f}));
    EXPECT_EQ(random->FloatRanges[1], (std::pair<float, float>{0.07f, 0.1f}));
    EXPECT_EQ(random->FloatRanges[2], (std::pair<float, float>{0.15f, 0.2f}));

    Script(0);  // final count 1: 99 fall, the last one takes the whole pool
    // Called directly because the run is already open and Join() would refuse it. Without new
    // entries in the script the old shares would be used up, so Script() comes first again.
    LavaMgr::GenerateLavaMembers();
    EXPECT_EQ(PlayerData::GetLavaStageMembers(), (std::vector<int>{100, 50, 42, 27, 22, 14, 8, 1}));
    EXPECT_EQ(mgr.GetWinnerCoins(), 10000);
}

// The draw is compared with a running sum of weights. The rows sit on both sides of two borders:
// 77 still gives 6 and 78 gives 7, 140 still gives 7 and 141 gives 8, so the count 7 owns the 63
// values from 78 to 140. 0 and 1005 are the two ends of the drawn range.
TEST_F(LavaTest, TheFinalCountFollowsTheRunningWeights) {
    struct Case {
        int r;
        int final;
    };
    for (const Case& c : {Case{0, 1}, Case{77, 6}, Case{78, 7}, Case{140, 7}, Case{141, 8}, Case{1005, 15}}) {
        Script(c.r);
        LavaMgr::GenerateLavaMembers();
        EXPECT_EQ(PlayerData::GetLavaStageMember(7), c.final) << "r " << c.r;
    }
}

// GetEntryState() has three answers: true while a run is open, false when one can be joined, and
// no value when the entry is not offered.
TEST_F(LavaTest, AJoinOpensADayLongRunWithTwelveFacesAndIsRefusedWhileOpenOrCoolingDown) {
    LocalStore::SetInt(PrefKey::LavaJoinCount, 4);
    // Leftovers of an earlier run. The join has to set both stage values back to 0, while the join
    // count goes on from 4 to 5.
    LocalStore::SetInt(PrefKey::LavaActivityStage, 5);
    PlayerData::LavaStageBefore = 5;
    EXPECT_EQ(mgr.GetEntryState(), std::optional<bool>(false));
    JoinEleven();
    EXPECT_TRUE(mgr.IsOpen());
    EXPECT_EQ(mgr.GetEntryState(), std::optional<bool>(true));
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::LavaActivityEndTime), Utc(11, 12));
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::LavaActivityHasOpened));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaActivityStage), 0);
    EXPECT_EQ(PlayerData::LavaStageBefore, 0);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaJoinCount), 5);
    const std::vector<LavaActivityShowData>& faces = PlayerData::GetLavaShowList();
    ASSERT_EQ(faces.size(), 12u);
    EXPECT_EQ(faces[0], (LavaActivityShowData{-1, -1})) << "the player first";
    for (std::size_t i = 1; i < faces.size(); ++i) EXPECT_GE(faces[i].PortraitId, 0) << i;
    EXPECT_EQ(Properties("join_lava"), (std::vector<std::string>{"level_id=30", "join_count=5"}));

    // Refused while open, and 29 minutes after a loss: nothing changes.
    Win(2);
    // Reads the stored texts and not the parsed values, so even a rewrite in another form would
    // show up as a change.
    const auto snapshot = [] {
        return std::vector<std::string>{LocalStore::GetString(PrefKey::LavaActivityOpenState),
                                        LocalStore::GetString(PrefKey::LavaActivityEndTime),
                                        LocalStore::GetString(PrefKey::LavaActivityStage),
                                        LocalStore::GetString(PrefKey::LavaActivityCd),
                                        LocalStore::GetString(PrefKey::LavaJoinCount),
                                        LocalStore::GetString(PrefKey::LavaActivityStageMember),
                                        LocalStore::GetString(PrefKey::LavaActivityShowData)};
    };
    std::vector<std::string> before = snapshot();
    // A join that went through by mistake would now store a list ending in 1 instead of 11, so the
    // snapshot would differ.
    Script(0);
    EXPECT_FALSE(mgr.Join());
    EXPECT_EQ(snapshot(), before);
    mgr.EndOnLoss();
    app.Clock().SetUtcNow(Utc(10, 12, 29));
    // Taken again because the loss itself has changed the open state and the cooldown.
    before = snapshot();
    EXPECT_FALSE(mgr.Join());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(calls.EventCount("join_lava"), 1);
}

// The loss at 15:00 sets the cooldown end to 15:30. The end itself is already free: 15:29:59 still
// gives no entry, 15:30:00 does. A lost run reports 0 completing users, whatever the survivor list
// says.
TEST_F(LavaTest, ALossEndsTheRunWithAHalfHourCooldown) {
    JoinEleven();
    Win(3);
    app.Clock().SetUtcNow(Utc(10, 15));
    mgr.EndOnLoss();
    EXPECT_FALSE(mgr.IsOpen());
    EXPECT_EQ(Properties("complete_lava"),
              (std::vector<std::string>{"level_id=30", "lava_stage=3", "complete_user_count=0"}));
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::LavaActivityCd), Utc(10, 15, 30));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaActivityStage), 3) << "kept until the next join";
    EXPECT_EQ(mgr.GetEntryState(), std::nullopt);
    app.Clock().SetUtcNow(Utc(10, 15, 29, 59));
    EXPECT_EQ(mgr.GetEntryState(), std::nullopt);
    app.Clock().SetUtcNow(Utc(10, 15, 30));
    EXPECT_EQ(mgr.GetEntryState(), std::optional<bool>(false)) << "the same day, once the cooldown is over";
    mgr.EndOnLoss();
    EXPECT_EQ(calls.EventCount("complete_lava"), 1) << "no run open, nothing ends";
}

// Six wins leave the run open without a report, the seventh closes it, pays 10000 / 11 = 909 coins
// and reports the 11 survivors. No entry is offered after that until the daily reset, which the
// running DailyResetManager has to notice by itself.
TEST_F(LavaTest, TheSeventhWinPaysTheSurvivorsShareAndBarsTheEntryUntilEightUtc) {
    DailyResetManager::GetInstance().StartUpdate();
    app.StepSeconds(1.5);  // the first check after installation
    JoinEleven();
    Win(6);
    EXPECT_TRUE(mgr.IsOpen());
    EXPECT_EQ(calls.EventCount("complete_lava"), 0);
    const int coins = PlayerData::GetPropCount(PropType::Coin);
    // Cleared after the join so that the check below sees only what the winning stage adds.
    calls.addPropEvents.clear();
    Win(1);
    EXPECT_FALSE(mgr.IsOpen());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LavaActivityStage), 7);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), coins + 909);
    EXPECT_TRUE(calls.addPropEvents.empty()) << "the completion window shows the coins itself";
    ASSERT_EQ(calls.EventCount("resource_change"), 1);
    EXPECT_EQ(Properties("complete_lava"),
              (std::vector<std::string>{"level_id=30", "lava_stage=7", "complete_user_count=11"}));
    Win(1);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), coins + 909) << "a closed run pays once";

    EXPECT_EQ(mgr.GetEntryState(), std::nullopt);
    // Ten seconds before the reset hour, so the 1.5 seconds of steps that follow still end ahead
    // of 08:00.
    app.Clock().SetUtcNow(Utc(11, 7, 59, 50));
    app.StepSeconds(1.5);
    EXPECT_EQ(mgr.GetEntryState(), std::nullopt);
    // Set by hand so that the final check proves that the reset clears it.
    LocalStore::SetBool(PrefKey::LavaHasPopped, true);
    app.Clock().SetUtcNow(Utc(11, 8, 0, 1));
    app.StepSeconds(1.5);
    EXPECT_EQ(mgr.GetEntryState(), std::optional<bool>(false));
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::LavaHasPopped)) << "the entry may pop again";
}

// The run joined at 12:00 ends at 12:00 the next day: one second earlier it is still open, at the
// full hour it closes. The second tick finds it closed and must not send another refresh.
TEST_F(LavaTest, TheTickClosesAnExpiredRunOnceWithoutCooldownOrAnalytics) {
    JoinEleven();
    app.Clock().SetUtcNow(Utc(11, 11, 59, 59));
    mgr.Tick();
    EXPECT_TRUE(mgr.IsOpen());
    app.Clock().SetUtcNow(Utc(11, 12));
    mgr.Tick();
    mgr.Tick();
    EXPECT_FALSE(mgr.IsOpen());
    // The counter has run since the fixture was built, so this also shows that the join sends no
    // refresh of its own.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(calls.EventCount("complete_lava"), 0);
    EXPECT_LE(mgr.GetCooldownRemaining(), TimeSpan());
    EXPECT_EQ(mgr.GetEntryState(), std::nullopt) << "the day's run is used up";

    // Opened before a daily reset, the day is given back: an expiry leaves the entry free.
    LavaMgr::ResetOpenFlags();
    JoinEleven();
    // This reset falls inside the second run, which lasts from 12:00 on the 11th to 12:00 on the
    // 12th. The first reset only made joining it possible.
    LavaMgr::ResetOpenFlags();
    app.Clock().SetUtcNow(Utc(12, 12));
    mgr.Tick();
    EXPECT_EQ(mgr.GetEntryState(), std::optional<bool>(false));
}

// The reset has already given the day back, so the loss closes and reports the run as usual but
// leaves the player free to join at once.
TEST_F(LavaTest, ALossAfterADailyResetInsideTheRunSetsNoCooldown) {
    JoinEleven();
    Win(2);
    LavaMgr::ResetOpenFlags();
    mgr.EndOnLoss();
    EXPECT_FALSE(mgr.IsOpen());
    EXPECT_LE(mgr.GetCooldownRemaining(), TimeSpan());
    EXPECT_EQ(mgr.GetEntryState(), std::optional<bool>(false));
    EXPECT_EQ(Properties("complete_lava"),
              (std::vector<std::string>{"level_id=30", "lava_stage=2", "complete_user_count=0"}));
}

// Level 24 is one short of the unlock level 25. Without a configured level the limit is 0, so the
// same player gets in.
TEST_F(LavaTest, TheEntryIsLockedBelowTheUnlockLevel) {
    LocalStore::SetInt(PrefKey::CurLevel, 24);
    EXPECT_EQ(mgr.GetEntryState(), std::nullopt);
    SetUnlock("{}");
    EXPECT_EQ(mgr.GetEntryState(), std::optional<bool>(false)) << "no unlock level reads 0";
}

// A running cooldown comes first, then the end of an open run, then the next 08:00 UTC. In the
// first row 30 seconds to the reset lose against 20 minutes 30 seconds of cooldown; in the second,
// 09:00 to 03:00 is 18 hours. At exactly 08:00 the next reset is a full day away.
TEST_F(LavaTest, TheCountdownShowsTheCooldownThenTheRunThenTheDailyReset) {
    struct Case {
        const char* name;
        bool open;
        DateTime cooldownEnd;  // stored LavaActivityCd; MinValue: never set
        DateTime end;
        DateTime now;
        float seconds;
    };
    const Case cases[] = {
        {"cooldown, reset nearer", false, Utc(10, 8, 20), Utc(9, 0), Utc(10, 7, 59, 30), 20 * 60 + 30},
        {"cooldown over, open run", true, Utc(10, 8, 20), Utc(11, 3), Utc(10, 9), 18 * 3600},
        {"no run, no cooldown", false, DateTime::MinValue(), Utc(9, 0), Utc(10, 7, 59, 30), 30},
        {"just after the reset", false, DateTime::MinValue(), Utc(9, 0), Utc(10, 8), 24 * 3600},
    };
    for (const Case& c : cases) {
        LocalStore::SetBool(PrefKey::LavaActivityOpenState, c.open);
        // The store outlives a row, so the cooldown of an earlier case has to be removed and not
        // just left alone.
        if (c.cooldownEnd == DateTime::MinValue()) LocalStore::DeleteKey(PrefKey::LavaActivityCd);
        else LocalStore::SetDateTime(PrefKey::LavaActivityCd, c.cooldownEnd);
        LocalStore::SetDateTime(PrefKey::LavaActivityEndTime, c.end);
        app.Clock().SetUtcNow(c.now);
        EXPECT_EQ(Countdown(), GameUtil::CountdownText(c.seconds)) << c.name;
    }
    // Makes sure that the formatter tells these two durations apart; otherwise the first row could
    // not show which time was chosen.
    EXPECT_NE(GameUtil::CountdownText(30), GameUtil::CountdownText(20 * 60 + 30));
}

TEST_F(LavaTest, WithoutASurvivorListTheWinnerGetsNothing) {
    GameLog::SetEnabled(true);
    engine::LogCapture log;
    EXPECT_EQ(mgr.GetWinnerCoins(), 0) << "no list before the first join";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "LavaMgr: no survivor list, no winner coins"), 1);
}

// The bad entries keep their places: "x" at index 1 reads 0 and 51 stays at index 2. The last
// entry 0 is raised to 1 before the division, so 10000 / 1 is paid and nothing is divided by zero.
TEST_F(LavaTest, BadStoredValuesReadAsNothing) {
    LocalStore::SetString(PrefKey::LavaActivityStageMember, "100,x,51,,0");
    EXPECT_EQ(PlayerData::GetLavaStageMember(1), 0);
    EXPECT_EQ(PlayerData::GetLavaStageMember(2), 51);
    EXPECT_EQ(PlayerData::GetLavaStageMember(7), 0) << "beyond a short list";
    EXPECT_EQ(mgr.GetWinnerCoins(), 10000) << "a last count of 0 counts as 1";

    // An open run without an end time closes at the next tick.
    LocalStore::SetBool(PrefKey::LavaActivityOpenState, true);
    LocalStore::SetString(PrefKey::LavaActivityEndTime, "soon");
    LocalStore::DeleteKey(PrefKey::LavaActivityCd);
    // A deleted cooldown reads as over, with nothing left to wait for.
    EXPECT_LE(mgr.GetCooldownRemaining(), TimeSpan());
    mgr.Tick();
    EXPECT_FALSE(mgr.IsOpen());
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace game::testing
