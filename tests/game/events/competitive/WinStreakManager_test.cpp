// The win streak: its two weekly windows on the UTC clock, the start once per window from the level
// gate on, the loss rule, the end rules and the stage boxes.
#include "game/meta/WinStreakManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;

// January 2026: Mondays the 12th and 19th, Fridays the 9th and 16th.
DateTime Utc(int day, int hour, int minute = 0) { return DateTime(2026, 1, day, hour, minute, 0, DateTimeKind::Utc); }

// The manager is a plain member, but the streak's state lives in LocalStore and PlayerData, which
// the tests write directly to set up a situation and read back to check it.
class WinStreakTest : public PlayerStateTest {
protected:
    WinStreakTest() {
        // Ten hours ahead, Monday 08:00 UTC is 18:00 local time, so a window computed in local
        // time would miss the expected bounds.
        app.Clock().SetUtcOffset(TimeSpan::FromHours(10));  // the windows follow UTC, not the zone
        SetGate(R"({"win_streak": {"lv": 20}})");
        // Exactly the gate's level, so a player at 20 already qualifies and 19 is the highest that
        // does not.
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        ZEventSystem::Regist(ZEventType::OnRefreshWinStreak, this,
                             ZeventHandler(this, [this](const engine::Args&) { ++refreshes; }));
    }
    // The handler captures this fixture, so it has to be gone before the fixture is.
    ~WinStreakTest() override { ZEventSystem::UnRegist(ZEventType::OnRefreshWinStreak, this); }

    static void SetGate(const char* gift) { RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift, gift, true); }
    // Begins a run only when none is active, because StartIfDue does nothing while one runs; a
    // second call in a test needs the first run ended.
    void StartAt(DateTime utc) {
        app.Clock().SetUtcNow(utc);
        mgr.StartIfDue();
        ASSERT_TRUE(mgr.IsActive());
    }
    // Gives one list of "key=value" texts per matching event in sending order, so a comparison
    // covers both the number of events and their contents.
    std::vector<std::vector<std::string>> Sent(std::string_view event) const {
        std::vector<std::vector<std::string>> sent;
        for (const ServiceCalls::Event& e : calls.events)
            if (e.name == event) sent.push_back(Texts(e.properties));
        return sent;
    }

    WinStreakManager mgr;
    int refreshes = 0;
};

TEST_F(WinStreakTest, EachWindowOpensAtEightUtcForThreeDays) {
    struct Case {
        const char* name;
        DateTime now;
        bool starts;
        DateTime start, end;
    };
    // Each window lasts 72 hours. Friday's ends at the minute Monday's opens, which is why 07:59
    // and 08:00 fall into different ones, and from Thursday 08:00 to Friday 08:00 there is none.
    const Case cases[] = {
        {"Monday 07:59 lies in Friday's window", Utc(12, 7, 59), true, Utc(9, 8), Utc(12, 8)},
        {"Monday 08:00 opens Monday's", Utc(12, 8), true, Utc(12, 8), Utc(15, 8)},
        {"Wednesday night", Utc(21, 23, 30), true, Utc(19, 8), Utc(22, 8)},
        {"Thursday 08:00: nothing", Utc(15, 8), false, {}, {}},
        {"Friday 07:59: nothing", Utc(16, 7, 59), false, {}, {}},
        {"Sunday night lies in Friday's", Utc(18, 23), true, Utc(16, 8), Utc(19, 8)},
    };
    // Every case lies in a window of its own: a recorded window would not start again.
    for (const Case& c : cases) {
        // Drops the previous case's run by hand, since an active run would keep StartIfDue from
        // looking at the new time.
        LocalStore::SetInt(PrefKey::WinStreakActivityState, 0);
        app.Clock().SetUtcNow(c.now);
        mgr.StartIfDue();
        EXPECT_EQ(mgr.IsActive(), c.starts) << c.name;
        if (!c.starts) continue;
        EXPECT_EQ(mgr.GetStartTime(), c.start) << c.name;
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::WinStreakActivityEndTime), c.end) << c.name;
        // Measured from the case's clock, not from the opening: Monday 07:59 leaves one minute of
        // Friday's window.
        EXPECT_EQ(mgr.GetRemainingTime(), c.end - c.now) << c.name;
    }
}

TEST_F(WinStreakTest, AStartResetsTheLadderAndRecordsTheWindow) {
    // Leftovers of an earlier run, including a received box, which the start has to clear so that
    // the new run can hand it out again.
    LocalStore::SetInt(PrefKey::WinStreakStage, 17);
    LocalStore::SetInt(PrefKey::LastWinStreakStage, 14);
    PlayerData::WinStreakStageBefore = 14;
    PlayerData::SetWinStreakStageClaimed(14);
    StartAt(Utc(12, 9));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::WinStreakActivityState), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::WinStreakStage), 0);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::LastWinStreakStage), 0);
    EXPECT_EQ(PlayerData::WinStreakStageBefore, 0);
    EXPECT_FALSE(PlayerData::IsWinStreakStageClaimed(14));
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Sent("join_win_streak"), (std::vector<std::vector<std::string>>{{"level_id=20"}}));
    EXPECT_EQ(LocalStore::GetString(PrefKey::WinStreakTimeRecord), "2026-1-12");

    mgr.StartIfDue();
    EXPECT_EQ(calls.EventCount("join_win_streak"), 1) << "nothing while it runs";
}

TEST_F(WinStreakTest, AWindowStartsOnceEvenAfterAnEarlyEnd) {
    StartAt(Utc(12, 9));
    // Top stage and received box together allow an end on the first day, long before the window
    // closes.
    LocalStore::SetInt(PrefKey::WinStreakStage, 50);
    PlayerData::SetWinStreakStageClaimed(50);
    mgr.EndIfDone();
    ASSERT_FALSE(mgr.IsActive());
    // The 13th still lies in Monday's window, so only the recorded 2026-1-12 keeps a second run
    // from starting.
    app.Clock().SetUtcNow(Utc(13, 9));
    mgr.StartIfDue();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_EQ(calls.EventCount("join_win_streak"), 1);
    StartAt(Utc(16, 8));
    // A new window is added after a comma and the earlier one stays in the record.
    EXPECT_EQ(LocalStore::GetString(PrefKey::WinStreakTimeRecord), "2026-1-12,2026-1-16");
}

TEST_F(WinStreakTest, BelowTheLevelGateAPlayerJoinsAtALaterCheckWithTheWindowsTimes) {
    LocalStore::SetInt(PrefKey::CurLevel, 19);
    app.Clock().SetUtcNow(Utc(12, 9));
    mgr.StartIfDue();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_EQ(refreshes, 0);
    // A refused player leaves no record; otherwise the later check in the same window would be
    // turned away too.
    EXPECT_TRUE(LocalStore::GetString(PrefKey::WinStreakTimeRecord).empty());
    LocalStore::SetInt(PrefKey::CurLevel, 20);
    // Joining 14 hours before the close gives just those 14 hours, as start and end are the
    // window's own and do not shift to the joining time.
    StartAt(Utc(14, 18));
    EXPECT_EQ(mgr.GetStartTime(), Utc(12, 8));
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::WinStreakActivityEndTime), Utc(15, 8));

    mgr.EndIfDone();
    // The window is still open on the 14th and the ladder is at 0, so EndIfDone leaves the run
    // active and the state is cleared by hand.
    LocalStore::SetInt(PrefKey::WinStreakActivityState, 0);
    SetGate("{}");
    LocalStore::SetInt(PrefKey::CurLevel, 1);
    StartAt(Utc(16, 9));  // no gate: every level qualifies
}

TEST_F(WinStreakTest, ALossBelowTheTopDropsTheStreakAndKeepsTheLadderAndBoxes) {
    struct Case {
        int stored;
        int rank;  // reported; -1: nothing happens
    };
    // A stored -4 is reported as 0, and from 50 upwards a loss changes nothing and sends nothing.
    const Case cases[] = {{0, 0}, {3, 3}, {49, 49}, {-4, 0}, {50, -1}, {73, -1}};
    StartAt(Utc(12, 9));
    // The run stays active through all the cases, so only the values a loss may touch are written
    // again for each one.
    for (const Case& c : cases) {
        calls.events.clear();
        LocalStore::SetInt(PrefKey::WinStreakStage, c.stored);
        LocalStore::SetInt(PrefKey::LastWinStreakStage, 3);
        PlayerData::SetWinStreakStageClaimed(2);
        PlayerData::WinStreakStageBefore = 3;
        mgr.ResetOnLoss();
        if (c.rank < 0) {
            EXPECT_TRUE(calls.events.empty()) << c.stored;
            EXPECT_EQ(LocalStore::GetInt(PrefKey::WinStreakStage), c.stored) << "at the top nothing changes";
            continue;
        }
        EXPECT_EQ(Sent("end_win_streak"), (std::vector<std::vector<std::string>>{
                                              {"level_id=20", "end_type=fail", "rank_num=" + std::to_string(c.rank)}}))
            << c.stored;
        EXPECT_EQ(LocalStore::GetInt(PrefKey::WinStreakStage), 0) << c.stored;
        EXPECT_EQ(PlayerData::WinStreakStageBefore, 0) << c.stored;
        // The old stage is kept on purpose of the display: the stored stage is 0 while this still
        // says 3, and the difference is the fall to show.
        EXPECT_EQ(LocalStore::GetInt(PrefKey::LastWinStreakStage), 3) << "the ladder shows the fall";
        EXPECT_TRUE(PlayerData::IsWinStreakStageClaimed(2)) << "received stays received";
        EXPECT_TRUE(mgr.IsActive());
    }
    // The last case left 73 in the store, as a loss at the top does not write, so the limit is
    // applied on reading.
    EXPECT_EQ(WinStreakManager::GetStage(), 50) << "a stored 73 reads as the top";
}

TEST_F(WinStreakTest, ItEndsAtItsEndTimeOrOnceTheTopBoxIsReceived) {
    StartAt(Utc(12, 9));
    LocalStore::SetInt(PrefKey::WinStreakStage, 50);
    mgr.EndIfDone();
    EXPECT_TRUE(mgr.IsActive()) << "the top box is still waiting";
    EXPECT_FALSE(mgr.IsFinished());
    PlayerData::SetWinStreakStageClaimed(50);
    // The start has already raised one refresh, so the count begins anew to see the one from the
    // end.
    refreshes = 0;
    mgr.EndIfDone();
    EXPECT_FALSE(mgr.IsActive());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Sent("end_win_streak"),
              (std::vector<std::vector<std::string>>{{"level_id=20", "end_type=end", "rank_num=50"}}));

    calls.events.clear();
    StartAt(Utc(16, 9));
    // Set after the start, because a start puts the stage back to 0.
    LocalStore::SetInt(PrefKey::WinStreakStage, 10);
    // One minute before the close nothing ends; at 08:00 sharp the run counts as finished.
    app.Clock().SetUtcNow(Utc(19, 7, 59));
    mgr.EndIfDone();
    EXPECT_TRUE(mgr.IsActive());
    app.Clock().SetUtcNow(Utc(19, 8));
    EXPECT_TRUE(mgr.IsFinished());
    EXPECT_TRUE(mgr.IsActive()) << "only the check ends it";
    mgr.EndIfDone();
    EXPECT_FALSE(mgr.IsActive());
    // Finished describes an active run that is due to end, so it turns false again once the run
    // has ended.
    EXPECT_FALSE(mgr.IsFinished());
    EXPECT_EQ(Sent("end_win_streak"),
              (std::vector<std::vector<std::string>>{{"level_id=20", "end_type=end", "rank_num=10"}}));
}

TEST_F(WinStreakTest, OnlyABoxStageWhoseBoxWaitsHasAwards) {
    const std::vector<PropConfig>* awards = nullptr;
    EXPECT_FALSE(mgr.TryGetStageAwards(3, awards));
    EXPECT_EQ(awards, nullptr);
    // No run has been started in this test, so the lookup depends on the stage and its received
    // mark alone.
    ASSERT_TRUE(mgr.TryGetStageAwards(8, awards));
    ASSERT_NE(awards, nullptr);
    EXPECT_EQ(*awards, (std::vector<PropConfig>{{PropType::Prop3, 1}, {PropType::PreProp1, 1}}));
    PlayerData::SetWinStreakStageClaimed(8);
    EXPECT_FALSE(mgr.TryGetStageAwards(8, awards));
    // The pointer held stage 8's awards a moment ago, so a failed lookup has to reset it and not
    // just leave it alone.
    EXPECT_EQ(awards, nullptr);

    // Starts with a real icon to show that a stage without a box overwrites it with None.
    SpriteName icon = SpriteName::ICON_WIN_STREAK_BOX_1;
    EXPECT_EQ(WinStreakManager::GetStageAwards(3, icon), nullptr);
    EXPECT_EQ(icon, SpriteName::None);
    ASSERT_NE(WinStreakManager::GetStageAwards(50, icon), nullptr);
    EXPECT_EQ(icon, SpriteName::ICON_WIN_STREAK_BOX_16);
    EXPECT_EQ(WinStreakManager::GetStageAwards(50, icon)->front(), (PropConfig{PropType::Coin, 2000}));
}

TEST_F(WinStreakTest, TheCountdownShowsTheTimeLeft) {
    StartAt(Utc(12, 9));
    // The window closes on the 15th at 08:00, so ten hours are left, which is the 36000 seconds
    // expected below.
    app.Clock().SetUtcNow(Utc(14, 22));
    engine::RichText label;
    mgr.ShowRemainingTime(&label);
    EXPECT_EQ(label.GetText(), GameUtil::CountdownText(10 * 3600));
    // Makes sure the formatter tells ten hours from none, since the comparison above would also
    // hold if it gave the same text for both.
    EXPECT_NE(label.GetText(), GameUtil::CountdownText(0));
}

}  // namespace
}  // namespace game::testing
