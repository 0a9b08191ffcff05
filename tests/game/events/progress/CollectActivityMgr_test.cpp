// The collect activity's manager: runs that start and restart on the local clock, won items moved
// into the stages with each finished stage paid at once, and every int change sent as one field.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/data/PlayerData.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;

// Drives one CollectActivityMgr through a key-value store, a settable local clock and recorded
// service calls. A test puts stage, progress and pending items straight into the store, calls the
// manager, then compares stored values, tracking reports and the order of cloud saves. The manager
// lives as long as the fixture yet sees what a test writes later, so its state is read from the
// store at call time. The mission pursuit is replaced by a recorder that notes the credits given
// for finished stages.
class CreditedPursuit : public MissionPursuitMgr {
public:
    std::vector<std::pair<MissionTaskKind, bool>> Credits;  // (kind, immediate), amount 1 each
    void AddTaskProgress(MissionTaskKind kind, int amount, bool immediate) override {
        EXPECT_EQ(amount, 1);
        Credits.emplace_back(kind, immediate);
    }
};

class CollectActivityTest : public PlayerStateTest {
protected:
    CollectActivityTest() {
        // With this offset local midnight is 05:00 UTC, so an end time worked out in UTC would
        // fail the date checks below.
        app.Clock().SetUtcOffset(engine::TimeSpan::FromHours(-5));  // the run follows the local clock
        auto pursuit = std::make_unique<CreditedPursuit>();
        // The raw pointer is taken before the move hands ownership to the installed slot; this->
        // is needed because the local variable hides the member.
        this->pursuit = pursuit.get();
        MissionPursuitMgr::Install(std::move(pursuit));
        // Level 12 is the lowest at which a run starts, so tests can start one without further
        // setup.
        LocalStore::SetInt(PrefKey::CurLevel, 12);
    }
    // Takes the recorder out of the shared slot so that no later test credits it.
    ~CollectActivityTest() override { MissionPursuitMgr::Install(nullptr); }

    // The "activities_level" of every "collection_activities" report, in order.
    std::vector<int> Tracked() const {
        std::vector<int> levels;
        for (const ServiceCalls::Event& e : calls.events)
            if (e.name == "collection_activities") {
                EXPECT_EQ(e.properties.size(), 1u);
                // std::get throws if the property is not an int, so a report of another type fails
                // the test too. Levels seen in these tests: 0 for a start, 999 for an expired run,
                // and the finished stage's zero-based index plus 2.
                levels.push_back(std::get<int>(e.properties.at(0).second.data));
            }
        return levels;
    }
    // The cloud saves of the activity's keys, in order (the item counts save fields of their own).
    std::vector<std::pair<std::string, int>> Saved() const {
        std::vector<std::pair<std::string, int>> saved;
        for (const IntDataField& f : calls.cloudFields)
            if (f.Key.starts_with("Collect")) saved.emplace_back(f.Key, f.Value);
        return saved;
    }
    // Writes to the store directly, which adds nothing to calls.cloudFields, so Saved() afterwards
    // shows just the manager's own writes. The stage is zero-based; pending is the number of won
    // items not yet moved into it. The end time is left as it was.
    static void At(int stage, int progress, int pending) {
        LocalStore::SetInt(PrefKey::CollectActivityState, 1);
        LocalStore::SetInt(PrefKey::CollectStage, stage);
        LocalStore::SetInt(PrefKey::CollectPro, progress);
        LocalStore::SetInt(PrefKey::CollectEntityTmp, pending);
    }

    CollectActivityMgr mgr;
    CreditedPursuit* pursuit = nullptr;
};

TEST_F(CollectActivityTest, ARunStartsAtLevelTwelveAndRestartsAtItsLocalMidnightEnd) {
    bool started = true;
    LocalStore::SetInt(PrefKey::CurLevel, 11);
    // started goes in as true to show that a refused start overwrites it with false.
    mgr.CheckAndStart(started);
    EXPECT_FALSE(started);
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::CollectActivityState));

    LocalStore::SetInt(PrefKey::CurLevel, 12);
    app.Clock().SetLocalNow(DateTime(2026, 1, 5, 15, 0, 0));  // a Monday
    mgr.CheckAndStart(started);
    EXPECT_TRUE(started);
    // The end is midnight three dates after the start date, whatever the hour: from 5 January
    // 15:00 it is 8 January 00:00, not 15:00.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::CollectEndTime), DateTime(2026, 1, 8, 0, 0, 0));
    EXPECT_EQ(Tracked(), std::vector<int>{0});
    EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"CollectActivityState", 1}}));
    EXPECT_TRUE(mgr.IsInProgress());

    // Nonzero stage and progress make it visible that the running event is left alone now and
    // reset at its end.
    At(4, 7, 0);
    // One minute before the end locally is already 04:59 UTC on the 8th, so a comparison in UTC
    // would restart the run too early.
    app.Clock().SetLocalNow(DateTime(2026, 1, 7, 23, 59, 0));
    mgr.CheckAndStart(started);
    EXPECT_FALSE(started);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectStage), 4);

    calls.events.clear();
    calls.cloudFields.clear();
    // The end moment itself no longer belongs to the run.
    app.Clock().SetLocalNow(DateTime(2026, 1, 8, 0, 0, 0));
    mgr.CheckAndStart(started);
    EXPECT_TRUE(started);
    EXPECT_EQ(Tracked(), (std::vector<int>{999, 0}));
    // The state goes to 0 first and back to 1 last, with index, stage and progress reset in
    // between. The new end time is a date, not an int field, so it does not show up here.
    EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"CollectActivityState", 0},
                                                                 {"CollectActivityIdx", 0},
                                                                 {"CollectStage", 0},
                                                                 {"CollectPro", 0},
                                                                 {"CollectActivityState", 1}}));
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::CollectEndTime), DateTime(2026, 1, 11, 0, 0, 0));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectPro), 0);
}

TEST_F(CollectActivityTest, AnIndexOutsideTheListReadsTheOnlyDefinitionAndRestartsAtZero) {
    ASSERT_EQ(mgr.GetActivities().size(), 1u);
    // An index outside the list gives an empty definition here, while the stored index below falls
    // back to the existing one.
    EXPECT_TRUE(mgr.GetActivityAt(1).Tasks.empty());
    EXPECT_TRUE(mgr.GetActivityAt(-1).CollectEntityId.empty());
    for (int stored : {5, -1}) {
        SCOPED_TRACE(stored);
        LocalStore::SetInt(PrefKey::CollectActivityIdx, stored);
        EXPECT_EQ(mgr.GetActivityName(), "CollectActivity1");
        EXPECT_EQ(mgr.GetCollectEntityId(), "family_rubberduck_yellow");
        EXPECT_EQ(mgr.GetTasks().size(), 30u);
        mgr.StartNextCollectActivity();
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectActivityIdx), 0);
    }
}

TEST_F(CollectActivityTest, WonItemsFinishStagesThatArePaidBeforeAnyWindow) {
    At(0, 2, 10);
    const int coins = PlayerData::GetPropCount(PropType::Coin);
    // Stage 0 needs 3 and has 2, stage 1 needs 5: of the 10 pending items 1 + 5 are used, and the
    // remaining 4 do not fill stage 2.
    EXPECT_EQ(mgr.CountFinishingStages(), 2);

    std::vector<PropConfig> paid;
    // The home tab's order: items into the stage, then the stage paid once it has its need.
    while (mgr.IsStageReached() || mgr.AddPendingToStage() > 0) {
        CollectActivityTaskData stage;
        // A full stage is paid before more items are moved, because IsStageReached short-circuits
        // the move. The third round moves 4 items and pays nothing; the next finds none left and
        // ends the loop.
        if (mgr.FinishStage(stage)) paid.push_back(stage.Awards);
    }
    EXPECT_EQ(paid, (std::vector<PropConfig>{{PropType::InfinityLife, 900}, {PropType::Coin, 200}}));
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), coins + 200);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectStage), 2);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectPro), 4);
    EXPECT_EQ(Tracked(), (std::vector<int>{2, 3}));
    EXPECT_EQ(pursuit->Credits, (std::vector<std::pair<MissionTaskKind, bool>>{{MissionTaskKind::CollectStage, true},
                                                                               {MissionTaskKind::CollectStage, true}}));
    // Each move saves the progress before the reduced pending count, and each finished stage saves
    // the new stage before the zeroed progress.
    EXPECT_EQ(Saved(), (std::vector<std::pair<std::string, int>>{{"CollectPro", 3},
                                                                 {"CollectEntityTmp", 9},
                                                                 {"CollectStage", 1},
                                                                 {"CollectPro", 0},
                                                                 {"CollectPro", 5},
                                                                 {"CollectEntityTmp", 4},
                                                                 {"CollectStage", 2},
                                                                 {"CollectPro", 0},
                                                                 {"CollectPro", 4},
                                                                 {"CollectEntityTmp", 0}}));

    // Short of the next stage: the items count, nothing is paid.
    calls.events.clear();
    At(0, 0, 2);
    EXPECT_EQ(mgr.CountFinishingStages(), 0);
    // The return value is the number of items moved, here both, though the stage needs 3.
    EXPECT_EQ(mgr.AddPendingToStage(), 2);
    EXPECT_FALSE(mgr.IsStageReached());
    CollectActivityTaskData none;
    EXPECT_FALSE(mgr.FinishStage(none));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectEntityTmp), 0);
    EXPECT_TRUE(Tracked().empty());
}

TEST_F(CollectActivityTest, TheLastStageEndsTheTrackAndTheSurplusIsDropped) {
    // Index 29 is the last of the 30 stages.
    At(29, 0, 250);
    EXPECT_EQ(mgr.CountFinishingStages(), 1);
    // The move stops at the stage's need of 200, so 50 items stay pending.
    EXPECT_EQ(mgr.AddPendingToStage(), 200);
    CollectActivityTaskData last;
    ASSERT_TRUE(mgr.FinishStage(last));
    EXPECT_EQ(last.Awards, (PropConfig{PropType::Coin, 10000}));
    EXPECT_TRUE(last.AwardMore);
    EXPECT_FALSE(mgr.IsInProgress());
    // With no stage left the 50 items cannot move; they stay stored until DropPending clears them.
    EXPECT_EQ(mgr.AddPendingToStage(), 0);
    mgr.DropPending();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectEntityTmp), 0);
    EXPECT_EQ(Tracked(), std::vector<int>{31});
}

TEST_F(CollectActivityTest, BadStoredValuesApplyNothingOrCountAsPassed) {
    // 30 is what finishing the last stage leaves behind; -1 and 45 can come only from bad data.
    // All three are treated as no run in progress.
    for (int stage : {-1, 30, 45}) {
        SCOPED_TRACE(stage);
        At(stage, 0, 6);
        calls.cloudFields.clear();
        CollectActivityTaskData paid;
        EXPECT_FALSE(mgr.IsInProgress());
        EXPECT_EQ(mgr.CountFinishingStages(), 0);
        EXPECT_EQ(mgr.AddPendingToStage(), 0);
        EXPECT_FALSE(mgr.FinishStage(paid));
        EXPECT_TRUE(Saved().empty());
        // The bad stage is left in the store as it is, not clamped.
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CollectStage), stage);
    }
    // An end time that cannot be read has passed: the next check starts a run.
    LocalStore::SetInt(PrefKey::CollectActivityState, 1);
    LocalStore::SetString(PrefKey::CollectEndTime, "tomorrow");
    bool started = false;
    mgr.CheckAndStart(started);
    EXPECT_TRUE(started);
    // The unreadable text has been replaced by a real end time in the future.
    EXPECT_GT(LocalStore::GetDateTime(PrefKey::CollectEndTime), DateTime::Now());
}

}  // namespace
}  // namespace game::testing
