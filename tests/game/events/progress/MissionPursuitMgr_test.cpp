// The mission pursuit's manager: the two weekly windows on the UTC clock, the template of each
// window and its replacements, credits and their notices, the claims and what is stored.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/meta/RacingMgr.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using K = MissionTaskKind;

// Checks MissionPursuitMgr from the start of a weekly window to its close, with the UTC clock,
// player level, racing event and collect run set by hand. The manager picks tasks when a window
// starts, counts credits per kind, and pays tasks, then stages, then the final award. Its data
// lives as JSON in the store, so replacing the manager object stands for a restart. The fixture
// counts refresh and hint events and collects notices, which arrive through the event system.
DateTime Utc(int month, int day, int hour, int minute = 0) { return DateTime(2026, month, day, hour, minute, 0, DateTimeKind::Utc); }

// Racing whose state and start time a test sets by hand; both bear on whether a new event gets
// WinRacing tasks.
class Racing : public RacingMgr {
public:
    bool Active = false;
    DateTime Start;
    bool IsActive() override { return Active; }
    DateTime GetStartTime() override { return Start; }
};

// The manager with its save at hand.
class Pursuit : public MissionPursuitMgr {
public:
    using MissionPursuitMgr::Save;
};

class MissionPursuitTest : public PlayerStateTest {
protected:
    MissionPursuitTest() {
        // Nine hours ahead, Monday 08:00 UTC is 17:00 local, so a schedule that used local time
        // would miss the window edges tested below.
        app.Clock().SetUtcOffset(engine::TimeSpan::FromHours(9));  // the schedule ignores the zone
        auto racing = std::make_unique<Racing>();
        this->racing = racing.get();
        RacingMgr::Install(std::move(racing));
        CollectActivityMgr::Install(std::make_unique<CollectActivityMgr>());
        // One handler serves three events and tells them apart by the captured id.
        for (ZEventType id : {ZEventType::OnRefreshMissionPursuit, ZEventType::OnRefreshMissionPursuitHint,
                              ZEventType::OnMissionPursuitAddNotice})
            ZEventSystem::Regist(id, this, ZeventHandler(this, [this, id](const engine::Args& args) {
                                     if (id == ZEventType::OnRefreshMissionPursuit) ++refreshes;
                                     if (id == ZEventType::OnRefreshMissionPursuitHint) ++hints;
                                     // One event can carry several notices, one per argument; they
                                     // are copied out so they can be compared after the call.
                                     if (id == ZEventType::OnMissionPursuitAddNotice)
                                         for (int i = 0; i < args.Size(); ++i)
                                             notices.push_back(*args.GetPayload<MissionPursuitNoticeData>(i));
                                 }));
        // The key has to be spelled exactly like this. Without a threshold under it the event
        // starts at any level, and the check at level 39 would fail.
        SetThreshold(R"({"missioin_pursuit": {"lv": 40}})");
        LocalStore::SetInt(PrefKey::CurLevel, 40);
        Fresh();
    }
    ~MissionPursuitTest() override {
        // The handlers capture this, so they have to go before the fixture does.
        for (ZEventType id : {ZEventType::OnRefreshMissionPursuit, ZEventType::OnRefreshMissionPursuitHint,
                              ZEventType::OnMissionPursuitAddNotice})
            ZEventSystem::UnRegist(id, this);
        RacingMgr::Install(nullptr);
        CollectActivityMgr::Install(nullptr);
    }

    static void SetThreshold(const char* gift) { RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift, gift, true); }
    // A manager that reads the store anew, as after a restart.
    void Fresh() { mgr = std::make_unique<Pursuit>(); }
    // Expects a start to succeed. A failed ASSERT leaves just this helper, and the calling test
    // runs on.
    void StartAt(DateTime utc) {
        app.Clock().SetUtcNow(utc);
        mgr->TryStart();
        ASSERT_TRUE(mgr->IsActive());
    }
    // Every task's (kind, target) of the stage.
    std::vector<std::pair<K, int>> Tasks(int stage) {
        std::vector<std::pair<K, int>> tasks;
        for (const MissionPursuitMgr::TaskData& t : mgr->GetStageTasks(stage)) tasks.emplace_back(t.Type, t.Count);
        return tasks;
    }
    // Credits every kind with enough for every task and claims what is left with the stages.
    void ClaimEverything() {
        // One count per kind serves all stages, so just the shortfall is credited: with WinStreak
        // at 5 and a target of 15 it adds 10. Crediting the full targets one after another would
        // overshoot.
        for (int s = 0; s < mgr->GetStageCount(); ++s)
            for (const MissionPursuitMgr::TaskData& t : mgr->GetStageTasks(s))
                if (mgr->GetTaskCount(t.Type) < t.Count) mgr->AddTaskProgress(t.Type, t.Count - mgr->GetTaskCount(t.Type), true);
        std::vector<PropConfig> awards;
        for (int s = 0; s < mgr->GetStageCount(); ++s) {
            if (mgr->GetStage(s)->Calimed) continue;
            for (int t = 0; t < 4; ++t) {
                // Claiming a task twice is refused, so tasks the test has already claimed are
                // skipped.
                if (mgr->GetStage(s)->Tasks[static_cast<std::size_t>(t)].Claimed) continue;
                ASSERT_TRUE(mgr->ClaimTask(s, t)) << s << " " << t;
            }
            // The stage comes after its four tasks: reaching their targets is not enough, they
            // must have been claimed.
            ASSERT_TRUE(mgr->ClaimStage(s, awards));
        }
    }

    // Owned by the RacingMgr slot; valid until the destructor installs null.
    Racing* racing = nullptr;
    std::unique_ptr<Pursuit> mgr;
    int refreshes = 0;
    int hints = 0;
    std::vector<MissionPursuitNoticeData> notices;
};

TEST_F(MissionPursuitTest, EachWindowStartsFromItsOwnStartWithTheTemplateOfItsWeek) {
    struct Case {
        const char* name;
        DateTime now;
        DateTime start, end;
        int variant, id;
    };
    // Monday 08:00 to Friday 08:00 is variant 0, the rest of the week variant 1; even weeks add 2
    // to the id. The week is that of the window's start: Monday 12 January 07:59 lies in an odd
    // week, but its window began on Friday the 9th in an even one, hence id 4 and not 2.
    const Case cases[] = {
        {"Monday 08:00, odd week", Utc(1, 12, 8), Utc(1, 12, 8), Utc(1, 16, 8), 0, 1},
        {"Friday 08:00, odd week", Utc(1, 16, 8), Utc(1, 16, 8), Utc(1, 19, 8), 1, 2},
        {"Monday 09:00, even week", Utc(1, 5, 9), Utc(1, 5, 8), Utc(1, 9, 8), 0, 3},
        {"Monday 07:59 is still Friday's", Utc(1, 12, 7, 59), Utc(1, 9, 8), Utc(1, 12, 8), 1, 4},
        {"Sunday night, even week", Utc(1, 11, 23), Utc(1, 9, 8), Utc(1, 12, 8), 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStore::ClearAll();
        LocalStore::SetInt(PrefKey::CurLevel, 40);
        // Set beforehand to show that a start clears it.
        LocalStore::SetBool(PrefKey::MissionPersuitHasPoped, true);
        Fresh();
        refreshes = 0;
        StartAt(c.now);
        // The window's own start is stored, not the moment of joining: a start at 09:00 still
        // stores 08:00.
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::MissionPersuitStartTime), c.start);
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::MissionPersuitEndTime), c.end);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::MissionPersuitIndex), c.variant);
        EXPECT_FALSE(LocalStore::GetBool(PrefKey::MissionPersuitHasPoped));
        EXPECT_EQ(refreshes, 1);
        EXPECT_EQ(mgr->GetStageCount(), 4);
        // No Tick has run in between, so the new manager finds the stages only if the start itself
        // stored them.
        Fresh();
        EXPECT_EQ(mgr->GetStageCount(), 4) << "stored at once";
        // For the start on 5 January at 09:00 this is 95 hours, up to the 9th at 08:00.
        EXPECT_DOUBLE_EQ(mgr->GetRemainingTime().TotalSeconds(), (c.end - c.now).TotalSeconds());
        const std::string json = LocalStore::GetString(PrefKey::MissionPersuitData);
        // ID has to be the first field, and the comma after it keeps id 1 from matching a longer
        // number.
        EXPECT_TRUE(json.starts_with("{\"ID\":" + std::to_string(c.id) + ",")) << json;
    }
}

TEST_F(MissionPursuitTest, AClosedEventWaitsForTheNextWindowAndAnEndedOneWithClaimsBlocksIt) {
    StartAt(Utc(1, 12, 9));
    ClaimEverything();
    std::vector<PropConfig> awards;
    EXPECT_TRUE(mgr->HasClaimable()) << "the final award";
    ASSERT_TRUE(mgr->ClaimFinal(awards));
    // False closes the event only if nothing is left to claim, which holds here.
    mgr->CloseIfDone(false);
    EXPECT_FALSE(mgr->IsActive());
    app.Clock().SetUtcNow(Utc(1, 14, 12));
    mgr->TryStart();
    EXPECT_FALSE(mgr->IsActive()) << "not again in its own window";

    // The next window opens at exactly 08:00 on Friday, so the start minute is already part of it.
    StartAt(Utc(1, 16, 8));
    EXPECT_EQ(mgr->GetTaskCount(K::WinStreak), 0) << "a new event starts empty";
    EXPECT_FALSE(mgr->IsFinalClaimed());
    // Stage 1 reached but not claimed when the window ends: the event stays on past its end.
    for (const MissionPursuitMgr::TaskData& t : mgr->GetStageTasks(0)) mgr->AddTaskProgress(t.Type, t.Count, false);
    // The end is exclusive: at 08:00 sharp the event counts as ended, though it is still active.
    app.Clock().SetUtcNow(Utc(1, 19, 8));
    EXPECT_TRUE(mgr->IsEnded());
    EXPECT_TRUE(mgr->HasClaimable());
    // Unclaimed rewards keep the event open here, and so TryStart may not replace it.
    mgr->CloseIfDone(false);
    mgr->TryStart();
    EXPECT_TRUE(mgr->IsActive());
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::MissionPersuitStartTime), Utc(1, 16, 8)) << "the next window waits";
    EXPECT_TRUE(mgr->ClaimTask(0, 0)) << "claims still work once ended";
    // True closes the event even though reached tasks are still unclaimed, which frees the way for
    // the window of the 19th.
    mgr->CloseIfDone(true);
    EXPECT_FALSE(mgr->IsActive());
    mgr->TryStart();
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::MissionPersuitStartTime), Utc(1, 19, 8));
}

TEST_F(MissionPursuitTest, ThePlayerBelowTheLevelSeesNothingUntilReachingItMidWindow) {
    LocalStore::SetInt(PrefKey::CurLevel, 39);
    app.Clock().SetUtcNow(Utc(1, 12, 9));
    mgr->TryStart();
    EXPECT_FALSE(mgr->IsActive());
    mgr->AddTaskProgress(K::Win, 1, false);
    EXPECT_EQ(mgr->GetTaskCount(K::Win), 0) << "a credit while off is dropped";

    LocalStore::SetInt(PrefKey::CurLevel, 40);
    StartAt(Utc(1, 14, 17));
    // Joining on Wednesday does not extend the event; it ends on Friday with the window.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::MissionPersuitEndTime), Utc(1, 16, 8));

    // Without the threshold in the online configuration the event starts at any level.
    LocalStore::ClearAll();
    LocalStore::SetInt(PrefKey::CurLevel, 1);
    SetThreshold("{}");
    // A new manager is needed after the store is cleared, since the old one may still hold data
    // read earlier.
    Fresh();
    StartAt(Utc(1, 14, 17));
}

TEST_F(MissionPursuitTest, UnreachableTasksAreReplacedByStage) {
    struct Case {
        const char* name;
        DateTime start;
        bool racing;
        DateTime racingStart;
        int collectStage;  // -1: no collect run
        float paid;
        int column;
        std::vector<std::pair<K, int>> byStage;  // the column's task in stages 1 to 4
    };
    // Two racing starts, both before the event of 12 January; the one on Monday keeps the
    // WinRacing tasks, the one on Thursday has them replaced by WinFirst.
    const DateTime monday = Utc(1, 5, 10);
    const DateTime thursday = Utc(1, 8, 10);
    // The collect limit follows from the last target: at stage 18 of 30 there are 12 left, just
    // enough for CollectStage 12, while at stage 19 there are 11 and the whole column becomes
    // WatchVideo. A paying player gets 1 to 4 videos in template 2, where others get 2, 4, 6 and
    // 8.
    const Case cases[] = {
        {"racing on", Utc(1, 12, 9), true, monday, 0, 0, 2, {{K::WinRacing, 1}, {K::WinRacing, 2}, {K::WinRacing, 3}, {K::WinRacing, 4}}},
        {"racing off", Utc(1, 12, 9), false, monday, 0, 0, 2, {{K::WinFirst, 5}, {K::WinFirst, 10}, {K::WinFirst, 20}, {K::WinFirst, 40}}},
        {"racing from a Thursday", Utc(1, 12, 9), true, thursday, 0, 0, 2, {{K::WinFirst, 5}, {K::WinFirst, 10}, {K::WinFirst, 20}, {K::WinFirst, 40}}},
        {"template 3, racing off", Utc(1, 5, 9), false, monday, 0, 0, 2, {{K::WinStreak, 3}, {K::WinStreak, 5}, {K::WinStreak, 15}, {K::WinStreak, 25}}},
        {"collect stages left", Utc(1, 12, 9), false, monday, 18, 0, 0, {{K::CollectStage, 3}, {K::CollectStage, 5}, {K::CollectStage, 8}, {K::CollectStage, 12}}},
        {"too few collect stages, payer", Utc(1, 12, 9), false, monday, 19, 4.99f, 0, {{K::WatchVideo, 1}, {K::WatchVideo, 2}, {K::WatchVideo, 3}, {K::WatchVideo, 4}}},
        {"no collect run", Utc(1, 5, 9), false, monday, -1, 0, 0, {{K::WatchVideo, 2}, {K::WatchVideo, 4}, {K::WatchVideo, 6}, {K::WatchVideo, 8}}},
        {"template 2, payer", Utc(1, 16, 9), false, monday, -1, 1, 2, {{K::WatchVideo, 1}, {K::WatchVideo, 2}, {K::WatchVideo, 3}, {K::WatchVideo, 4}}},
        {"template 4, payer", Utc(1, 9, 9), false, monday, -1, 1, 2, {{K::WatchVideo, 2}, {K::WatchVideo, 4}, {K::WatchVideo, 6}, {K::WatchVideo, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStore::ClearAll();
        LocalStore::SetInt(PrefKey::CurLevel, 40);
        LocalStore::SetFloat(PrefKey::TotalPay, c.paid);
        LocalStore::SetInt(PrefKey::CollectActivityState, c.collectStage >= 0 ? 1 : 0);
        // For -1 the state above is already 0; the stage is stored as 0 so that no negative value
        // gets in.
        LocalStore::SetInt(PrefKey::CollectStage, std::max(c.collectStage, 0));
        racing->Active = c.racing;
        racing->Start = c.racingStart;
        // Level, payments, collect run and racing must be set by now, because the start chooses
        // the tasks and stores them.
        Fresh();
        StartAt(c.start);
        for (int s = 0; s < 4; ++s) EXPECT_EQ(Tasks(s).at(static_cast<std::size_t>(c.column)), c.byStage[static_cast<std::size_t>(s)]) << s;
    }
}

TEST_F(MissionPursuitTest, CreditsMakeNoticesInStageOrderThatWaitForTheirKind) {
    StartAt(Utc(1, 16, 9));  // template 2: WinStreak 3, 5, 15, 25; WatchVideo 2, 4, 6, 8
    // One credit of 5 passes the targets 3 and 5, so two notices are kept back, but the hint is
    // raised once.
    mgr->AddTaskProgress(K::WinStreak, 5, false);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(hints, 1);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::MissionPersuitHint));
    // Asking for another kind posts nothing and leaves the WinStreak notices waiting.
    mgr->PostPendingNotices(K::Win);
    EXPECT_TRUE(notices.empty());
    mgr->PostPendingNotices(K::WinStreak);
    EXPECT_EQ(notices, (std::vector<MissionPursuitNoticeData>{{K::WinStreak, 0, 3, 0}, {K::WinStreak, 1, 5, 0}}));
    mgr->PostPendingNotices(K::WinStreak);
    EXPECT_EQ(notices.size(), 2u) << "posted once";

    notices.clear();
    // A negative amount sets the count to zero; it is not subtracted, or 5 would become 4.
    mgr->AddTaskProgress(K::WinStreak, -1, false);
    EXPECT_EQ(mgr->GetTaskCount(K::WinStreak), 0);
    mgr->AddTaskProgress(K::WinStreak, 3, false);
    mgr->PostPendingNotices(K::WinStreak);
    // The count passes 3 again after the reset, so stage 0 is announced a second time; 5 is not
    // reached.
    EXPECT_EQ(notices, (std::vector<MissionPursuitNoticeData>{{K::WinStreak, 0, 3, 0}})) << "a lost level starts it over";

    notices.clear();
    // A zero credit changes no count and makes no notice, but it still leaves a record, seen in
    // the stored data at the end.
    mgr->AddTaskProgress(K::WinSkyRace, 0, true);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(mgr->GetTaskCount(K::WinSkyRace), 0);
    mgr->AddTaskProgress(K::WatchVideo, 2, true);
    // An immediate credit posts its notice within the call, without PostPendingNotices.
    EXPECT_EQ(notices, (std::vector<MissionPursuitNoticeData>{{K::WatchVideo, 0, 2, 0}})) << "immediate";
    EXPECT_EQ(hints, 1) << "the hint is raised once";

    // A closed event drops credits; its kept notices of other kinds are not raised by them.
    LocalStore::SetBool(PrefKey::MissionPersuitState, false);
    mgr->AddTaskProgress(K::WatchVideo, 10, true);
    EXPECT_EQ(mgr->GetTaskCount(K::WatchVideo), 2);

    // The records, in order of first credit, in the stored form.
    mgr->Tick();
    // WinStreak went 5, 0, 3; the zero credit has its entry with count 0; WatchVideo stays at 2
    // because the 10 came after the event was closed.
    EXPECT_NE(LocalStore::GetString(PrefKey::MissionPersuitData)
                  .find(R"("TaskRecords":[{"Type":5,"Count":3},{"Type":10,"Count":0},{"Type":12,"Count":2}])"),
              std::string::npos);
}

TEST_F(MissionPursuitTest, ClaimsCheckTheirTaskReportAndPayOnceAndAreKeptAtOnce) {
    StartAt(Utc(1, 16, 9));
    struct Refusal {
        const char* name;
        int stage, task;
    };
    mgr->AddTaskProgress(K::WinStreak, 3, false);
    ASSERT_TRUE(mgr->ClaimTask(0, 0));
    // Stages and tasks are zero-based with four of each, so -1 and 4 are the nearest values
    // outside the range.
    for (const Refusal& r : {Refusal{"stage below", -1, 0}, Refusal{"stage above", 4, 0}, Refusal{"task below", 0, -1},
                             Refusal{"task above", 0, 4}, Refusal{"already claimed", 0, 0}, Refusal{"not reached", 0, 1}})
        EXPECT_FALSE(mgr->ClaimTask(r.stage, r.task)) << r.name;
    // The count of one shows that the six refused claims sent no report.
    EXPECT_EQ(calls.EventCount("mission_task_finish"), 1);

    // Kept before the next tick: a restart right after a claim does not give it again.
    LocalStore::Close();
    LocalStore::Init(engine::DataFolder(app.DataDir()));
    Fresh();
    EXPECT_FALSE(mgr->ClaimTask(0, 0));

    for (K kind : {K::CollectTeamBattle, K::WatchVideo, K::WinSkyRace}) mgr->AddTaskProgress(kind, 5, true);
    // Starts with an entry to show that a refused claim empties the list, so no old award can be
    // taken for a paid one.
    std::vector<PropConfig> awards{{PropType::Coin, 1}};
    // The tasks have reached their targets, but three of them are not claimed yet.
    EXPECT_FALSE(mgr->ClaimStage(0, awards)) << "not complete";
    EXPECT_TRUE(awards.empty());
    EXPECT_TRUE(mgr->HasClaimable()) << "claiming completes stage 1";
    calls.events.clear();
    // Task 0 was claimed before the restart.
    for (int t = 1; t < 4; ++t) ASSERT_TRUE(mgr->ClaimTask(0, t));
    const ServiceCalls::Event& last = calls.events.back();
    EXPECT_EQ(last.name, "mission_task_finish");
    // The report's ids are one-based: stage 0 is sent as 1 and task 3 as 4. The claim being
    // reported is already counted, so the fourth one gives 4.
    EXPECT_EQ(Texts(last.properties), (std::vector<std::string>{"mission_id=2", "mission_stage_id=1", "mission_task_id=4",
                                                                "mission_progress=4", "mission_stage_progress=1",
                                                                "mission_task_progress=4"}));
    EXPECT_TRUE(mgr->IsStageLocked(2));
    // Claiming the tasks of stage 0 is enough to unlock stage 1; the stage award itself is still
    // unpaid here.
    EXPECT_FALSE(mgr->IsStageLocked(1));

    calls.addPropEvents.clear();
    // Holds the PreProp1 count, which the stage award raises by one.
    const int coins = PlayerData::GetPropCount(PropType::PreProp1);
    ASSERT_TRUE(mgr->ClaimStage(0, awards));
    EXPECT_EQ(awards, (std::vector<PropConfig>{{PropType::PreProp1, 1}, {PropType::Prop1, 1}}));
    EXPECT_EQ(PlayerData::GetPropCount(PropType::PreProp1), coins + 1);
    // A stage award sends one event per prop, two here.
    EXPECT_EQ(calls.addPropEvents.size(), 2u);
    EXPECT_FALSE(mgr->ClaimStage(0, awards)) << "paid once";
    EXPECT_FALSE(mgr->ClaimFinal(awards)) << "stages left";

    ClaimEverything();
    calls.addPropEvents.clear();
    const int before = PlayerData::GetPropCount(PropType::Coin);
    ASSERT_TRUE(mgr->ClaimFinal(awards));
    EXPECT_EQ(awards.size(), 7u);
    EXPECT_EQ(PlayerData::GetPropCount(PropType::Coin), before + 1000);
    // Unlike a stage award, the final one adds its props without these events.
    EXPECT_TRUE(calls.addPropEvents.empty());
    EXPECT_FALSE(mgr->ClaimFinal(awards));
    EXPECT_FALSE(mgr->HasClaimable());

    // What is stored reads back the same.
    const std::string stored = LocalStore::GetString(PrefKey::MissionPersuitData);
    Fresh();
    EXPECT_TRUE(mgr->IsFinalClaimed());
    // 25 is the target of the last WinStreak stage, reached by topping up the one shared count.
    EXPECT_EQ(mgr->GetTaskCount(K::WinStreak), 25);
    // The manager has read its data by now; emptying the store shows that Save writes the whole
    // text again from memory, even with nothing changed.
    LocalStore::SetString(PrefKey::MissionPersuitData, "");
    mgr->Save();
    EXPECT_EQ(LocalStore::GetString(PrefKey::MissionPersuitData), stored);
    mgr->CloseIfDone(false);
    EXPECT_FALSE(mgr->IsActive()) << "closed once the final award is claimed";
}

TEST_F(MissionPursuitTest, UnreadableDataIsLoggedAndGivesAnEmptyEvent) {
    GameLog::SetEnabled(true);
    // From broken syntax through a wrong root type to one wrong value deep inside: the last text
    // has a valid ID and one stage, yet the single string count discards everything.
    for (const char* text : {"not json", "[1, 2]", R"({"ID": "one"})", R"({"Stages": 5})",
                             R"({"ID": 1, "Stages": [{"Tasks": [{"Type": 1, "Count": "3"}]}]})"}) {
        SCOPED_TRACE(text);
        engine::LogCapture log;
        LocalStore::SetBool(PrefKey::MissionPersuitState, true);
        LocalStore::SetString(PrefKey::MissionPersuitData, text);
        Fresh();
        EXPECT_EQ(mgr->GetStageCount(), 0);
        EXPECT_TRUE(mgr->GetStageTasks(0).empty());
        EXPECT_EQ(mgr->GetStage(-1), nullptr);
        // Starts at 7 to show that the total is overwritten with 0 even when the stage does not
        // exist.
        int total = 7;
        EXPECT_EQ(mgr->GetStageProgress(2, total), 0);
        EXPECT_EQ(total, 0);
        EXPECT_FALSE(mgr->IsStageComplete(0));
        // The logged line ends with the stored text as it was, so the data can be found in the
        // log.
        EXPECT_TRUE(log.Contains(std::string("解析Mission Persuit数据失败, ") + text));
        // With no stages the condition holds trivially, although IsStageComplete(0) is false. This
        // lets ClaimFinal succeed with no awards instead of leaving the event open for good.
        EXPECT_TRUE(mgr->AreAllStagesComplete());
        std::vector<PropConfig> awards;
        EXPECT_TRUE(mgr->ClaimFinal(awards)) << "an empty event can be closed";
        EXPECT_TRUE(awards.empty());
    }
}

TEST_F(MissionPursuitTest, TextsAndIconsByKindAndStage) {
    // A kind without an icon or text gives None and an empty string.
    EXPECT_EQ(MissionPursuitMgr::GetTaskTypeSprite(K::WinHard), SpriteName::None);
    EXPECT_EQ(MissionPursuitMgr::GetTaskText(K::WinHard, 3, true), "");
    EXPECT_EQ(MissionPursuitMgr::GetTaskTypeSprite(K::WatchVideo), SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_TASK_WATCH_VIDEO);
    // The stage is zero-based while the sprite names count from 1, so 3 gives AWARD_4 and 4 is
    // already out of range.
    EXPECT_EQ(MissionPursuitMgr::GetStageAwardSprite(3), SpriteName::UI_ICON_COMMON_MISSION_PURSUIT_AWARD_4);
    EXPECT_EQ(MissionPursuitMgr::GetStageAwardSprite(4), SpriteName::None);
}

}  // namespace
}  // namespace game::testing
