// The season pass manager: the monthly schedule on the UTC clock, the start behind its level, the
// credits through the stages into the bank, the home entry's numbers, the settlement, the pass with
// its two privileges, and stored values that are out of range.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/GoldPortraitPrivilege.h"
#include "game/meta/LifePrivilege.h"
#include "game/meta/SeasonPassMgr.h"
#include "game/shop/PrivilegeRegistry.h"
#include "tests/game/data/PlayerStateFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using engine::TimeSpan;
using P = PropType;

DateTime Utc(int year, int month, int day, int hour, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Utc);
}

// Fixture with the clock at noon on 10 March 2026 and the player exactly on the gift's start level
// of 20, so TryStartSeason succeeds at once and the season ends on 1 April at 08:00 UTC. Season
// events are recorded in `bus` and service reports in the base fixture's `calls`.
class SeasonPassTest : public PlayerStateTest {
protected:
    SeasonPassTest() {
        app.Clock().SetUtcNow(Utc(2026, 3, 10, 12));
        SetGift(R"({"match_pass": {"lv": 20}})");
        LocalStore::SetInt(PrefKey::CurLevel, 20);
        // The handlers capture `this` and are registered under it, so the destructor has to
        // unregister the same three ids. An id added here and not there would leave a handler
        // pointing at a destroyed fixture.
        for (ZEventType id : {ZEventType::OnRefreshSeason, ZEventType::OnBuySeasonPass, ZEventType::OnRefreshMain})
            ZEventSystem::Regist(id, this, ZeventHandler(this, [this, id](const engine::Args&) { bus.push_back(id); }));
    }
    ~SeasonPassTest() override {
        for (ZEventType id : {ZEventType::OnRefreshSeason, ZEventType::OnBuySeasonPass, ZEventType::OnRefreshMain})
            ZEventSystem::UnRegist(id, this);
    }

    static void SetGift(const char* gift) { RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::gift, gift, true); }
    // A running season at the stage and counts, ending at the end of this month's season.
    void Running(int stage, int collect = 0, int extra = 0, bool pass = false) {
        // TryStartSeason leaves a running season alone, so a loop over cases must set SeasonState
        // back to 0 before calling Running again. Otherwise the claims and the stored end of the
        // previous case would stay.
        mgr.TryStartSeason();
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(mgr.IsSeasonActive());
        LocalStore::SetInt(PrefKey::SeasonStage, stage);
        // The shown stage and the shown bank are set equal to the real ones, so nothing waits to
        // be shown. A test that needs a lag must overwrite these keys after calling Running.
        LocalStore::SetInt(PrefKey::SeasonShowStage, stage);
        LocalStore::SetInt(PrefKey::SeasonCollect, collect);
        LocalStore::SetInt(PrefKey::SeasonCollectExtra, extra);
        LocalStore::SetInt(PrefKey::SeasonShowExtraCollect, extra);
        LocalStore::SetBool(PrefKey::SeasonPassState, pass);
        // The start itself sends a "match_pass" report and OnRefreshSeason. Both records are
        // emptied last, so a test sees only what it causes afterwards.
        calls.events.clear();
        bus.clear();
    }
    // The "collect_level" of every "match_pass" report, in order; every report has the pass state.
    std::vector<int> Tracked(bool free = true) const {
        // The reports are read by position: property 0 is the level as an int, property 1 the pass
        // state as text. A change in the order of the properties fails here first.
        std::vector<int> levels;
        for (const ServiceCalls::Event& e : calls.events) {
            if (e.name != "match_pass") continue;
            EXPECT_EQ(Texts(e.properties).at(1), std::string("is_free=") + (free ? "True" : "False"));
            levels.push_back(std::get<int>(e.properties.at(0).second.data));
        }
        return levels;
    }
    // Marks the free and the paid award of stages 0 to stages - 1, so that a settlement has only
    // the bank left to pay.
    static void ClaimAll(int stages) {
        for (int s = 0; s < stages; ++s) {
            PlayerData::SetSeasonAwardClaimed(s, true);
            PlayerData::SetSeasonAwardClaimed(s, false);
        }
    }

    SeasonPassMgr mgr;
    std::vector<ZEventType> bus;
};

// The boundary is an instant in UTC: at 07:59 on 1 March the season ends one minute later, and at
// 08:00 the next one runs until 1 April. The December rows check that the month and the year roll
// over together.
TEST_F(SeasonPassTest, ASeasonEndsAt0800UtcOnTheFirstOfTheNextMonthInAnyZone) {
    struct Case {
        const char* name;
        DateTime start, end;
    };
    const Case cases[] = {
        {"07:59 on the 1st belongs to the month before", Utc(2026, 3, 1, 7, 59), Utc(2026, 3, 1, 8)},
        {"08:00 on the 1st starts the month's season", Utc(2026, 3, 1, 8), Utc(2026, 4, 1, 8)},
        {"the middle of the month", Utc(2026, 3, 17, 23, 30), Utc(2026, 4, 1, 8)},
        {"December into January", Utc(2026, 12, 20, 1), Utc(2027, 1, 1, 8)},
        {"New Year's night before 08:00", Utc(2027, 1, 1, 3), Utc(2027, 1, 1, 8)},
    };
    // Two offsets far apart, 26 hours from each other, put the local date on different days for
    // the same instant. An end computed from the local date would differ between the two runs.
    for (int zone : {14, -12}) {
        app.Clock().SetUtcOffset(TimeSpan::FromHours(zone));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", zone " + std::to_string(zone));
            // Without this the season of the previous case would still be running, TryStartSeason
            // would do nothing and the old end would be compared.
            LocalStore::SetInt(PrefKey::SeasonState, 0);
            app.Clock().SetUtcNow(c.start);
            mgr.TryStartSeason();
            EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SeasonEndTime), c.end);
            EXPECT_EQ(SeasonPassMgr::GetCurrentSeasonEndTime(), c.end);
            // The clock has not moved since the start, so the remaining time is the whole distance
            // to the end: 60 seconds in the first case.
            EXPECT_DOUBLE_EQ(mgr.GetRemainingTime().TotalSeconds(), (c.end - c.start).TotalSeconds());
            EXPECT_TRUE(mgr.HasTimeLeft());
        }
    }
}

TEST_F(SeasonPassTest, ASeasonStartsFromTheGiftLevelWithEveryKeyReset) {
    // One level below the gate. The refused start must leave no trace: no stored end, no report
    // and no event.
    LocalStore::SetInt(PrefKey::CurLevel, 19);
    mgr.TryStartSeason();
    EXPECT_FALSE(mgr.IsSeasonActive());
    EXPECT_FALSE(LocalStore::HasKey(PrefKey::SeasonEndTime));
    EXPECT_TRUE(calls.events.empty());
    EXPECT_TRUE(bus.empty());

    // What an earlier season left.
    for (PrefKey key : {PrefKey::SeasonCollect, PrefKey::SeasonShowCollect, PrefKey::SeasonCollectExtra,
                        PrefKey::SeasonShowExtraCollect, PrefKey::SeasonCollectTmp})
        LocalStore::SetInt(key, 9);
    // The leftovers all differ from their reset values, so a key that the start forgets to reset
    // shows up below.
    LocalStore::SetInt(PrefKey::SeasonStage, 12);
    LocalStore::SetInt(PrefKey::SeasonShowStage, 12);
    LocalStore::SetBool(PrefKey::SeasonPassState, true);
    LocalStore::SetBool(PrefKey::SeasonPopState, true);
    LocalStore::SetBool(PrefKey::SeasonOldUser, true);
    PlayerData::SetSeasonAwardClaimed(3, true);
    LocalStore::SetInt(PrefKey::CurLevel, 20);
    mgr.TryStartSeason();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonState), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonStage), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonShowStage), 1);
    for (PrefKey key : {PrefKey::SeasonCollect, PrefKey::SeasonShowCollect, PrefKey::SeasonCollectExtra,
                        PrefKey::SeasonShowExtraCollect, PrefKey::SeasonCollectTmp})
        EXPECT_EQ(LocalStore::GetInt(key), 0) << EnumName(key);
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::SeasonPassState));
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::SeasonPopState));
    // The one key in this list that survives a start, unlike the pass and pop states set beside
    // it.
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::SeasonOldUser)) << "never cleared";
    EXPECT_FALSE(PlayerData::IsSeasonAwardClaimed(3, true));
    EXPECT_EQ(LocalStore::GetString(PrefKey::SeasonClaimState), "");
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SeasonEndTime), Utc(2026, 4, 1, 8));
    // One event for two calls: the refused start at level 19 sent none.
    EXPECT_EQ(bus, std::vector<ZEventType>{ZEventType::OnRefreshSeason});
    ASSERT_EQ(calls.events.size(), 1u);
    EXPECT_EQ(calls.events[0].name, "match_pass");
    // The start reports level 0, which stays apart from the stage numbers, as those begin at 1.
    EXPECT_EQ(Texts(calls.events[0].properties), (std::vector<std::string>{"collect_level=0", "is_free=True"}));

    // A running season is not started again.
    LocalStore::SetInt(PrefKey::SeasonCollect, 4);
    mgr.TryStartSeason();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollect), 4);
    EXPECT_EQ(calls.events.size(), 1u);
}

TEST_F(SeasonPassTest, WithoutAGiftSectionASeasonStartsAtAnyLevel) {
    // With no "match_pass" entry there is no level to wait for, so even level 1 starts a season.
    SetGift("{}");
    LocalStore::SetInt(PrefKey::CurLevel, 1);
    mgr.TryStartSeason();
    EXPECT_TRUE(mgr.IsSeasonActive());
}

// Tickets complete as many stages as they can pay for, the rest stays in the current stage, and
// after stage 30 the rest goes to the bank. Each completed stage reports its number; a bank credit
// reports 100 plus the full tens in the bank, so 17 gives 101 and 6005 gives 700.
TEST_F(SeasonPassTest, TicketsFillTheStagesInOrderAndThenTheBank) {
    struct Case {
        const char* name;
        int stage, collect, extra;
        int tickets;
        int newStage, newCollect, newExtra;
        std::vector<int> events;
    };
    // The costs follow from the rows: stages 1 to 6 take 23 of the 25 tickets and leave 2, stage 5
    // takes 6 (1 held plus 5), and stage 30 takes 15 (12 held plus 3). With 20 tickets on stage
    // 30, 3 complete it and 17 reach the bank. Stage 31 means that all stages are complete.
    const Case cases[] = {
        {"25 from stage 1 complete stages 1 to 6", 1, 0, 0, 25, 7, 2, 0, {1, 2, 3, 4, 5, 6}},
        {"within a stage", 5, 1, 0, 2, 5, 3, 0, {}},
        {"exactly one stage", 5, 1, 0, 5, 6, 0, 0, {5}},
        {"20 with 3 missing on stage 30", 30, 12, 0, 20, 31, 0, 17, {30, 101}},
        {"stage 30 completed exactly", 30, 12, 0, 3, 31, 0, 0, {30, 100}},
        {"all complete: to the bank", 31, 0, 17, 5, 31, 0, 22, {102}},
        {"a large bank keeps counting", 31, 0, 5995, 10, 31, 0, 6005, {700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running(c.stage, c.collect, c.extra);
        mgr.AddCollect(c.tickets);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonStage), c.newStage);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollect), c.newCollect);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollectExtra), c.newExtra);
        EXPECT_EQ(Tracked(), c.events);
        // Ends the season so that the next Running starts a fresh one.
        LocalStore::SetInt(PrefKey::SeasonState, 0);
    }

    // With the pass the reports say so; with no season nothing is credited.
    Running(1, 0, 0, true);
    // Stage 1 costs a single ticket, so this one credit completes it and sends exactly one report,
    // now with is_free=False.
    mgr.AddCollect(1);
    EXPECT_EQ(Tracked(false), std::vector<int>{1});
    LocalStore::SetInt(PrefKey::SeasonState, 0);
    calls.events.clear();
    // Ten tickets would complete several stages in a running season; here the stage stays at 2 and
    // no report goes out.
    mgr.AddCollect(10);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonStage), 2);
    EXPECT_TRUE(calls.events.empty());
}

TEST_F(SeasonPassTest, TheHomeEntryReadsProgressClaimsAndUnshownBankSteps) {
    struct Case {
        const char* name;
        int stage, collect, extra, shownStage, shownExtra;
        float progress;
        int unshownBank;
    };
    // Stage 5 needs 6 tickets, so 3 fill half the bar. In the bank the bar counts within a step of
    // ten: 57 gives 0.7. While a stage or a bank step is still unshown the bar reads full, and the
    // unshown steps are the difference in full tens: 57 against a shown 30 gives 5 - 3 = 2.
    const Case cases[] = {
        {"half of stage 5", 5, 3, 0, 5, 0, 0.5f, 0},
        {"a stage-up waits to be shown", 5, 3, 0, 4, 0, 1, 0},
        {"the bank after the last stage", 31, 0, 57, 31, 50, 0.7f, 0},
        {"a bank step waits to be shown", 31, 0, 57, 31, 30, 1, 2},
        {"the bank's own steps only", 31, 0, 9, 31, 0, 0.9f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Running(c.stage, c.collect, c.extra);
        // These must follow Running, which sets both shown values equal to the real ones.
        LocalStore::SetInt(PrefKey::SeasonShowStage, c.shownStage);
        LocalStore::SetInt(PrefKey::SeasonShowExtraCollect, c.shownExtra);
        EXPECT_FLOAT_EQ(mgr.GetStageProgress(), c.progress);
        EXPECT_EQ(mgr.GetUnshownBankSteps(), c.unshownBank);
        LocalStore::SetInt(PrefKey::SeasonState, 0);
    }

    struct Claims {
        const char* name;
        int stage;
        bool pass;
        std::vector<std::pair<int, bool>> claimed;  // (stage, free)
        int claimable;
    };
    // At stage n the awards of stages 0 to n - 1 are reached: n free ones, and n more with the
    // pass. Stage 7 with the pass gives 14, less 4 claimed is 10. A claim on a stage not yet
    // reached takes nothing off, and stage 31 gives 31 * 2 = 62.
    const Claims claims[] = {
        {"stage 0 at the start", 1, false, {}, 1},
        {"seven reached, no pass", 7, false, {}, 7},
        {"seven reached, with the pass", 7, true, {}, 14},
        {"some claimed", 7, true, {{0, true}, {0, false}, {3, false}, {6, true}}, 10},
        {"paid claims do not count without the pass", 7, false, {{2, false}}, 7},
        {"a stage not yet reached", 3, false, {{5, true}}, 3},
        {"everything", 31, true, {}, 62},
    };
    for (const Claims& c : claims) {
        SCOPED_TRACE(c.name);
        Running(c.stage, 0, 0, c.pass);
        // The claims are set after Running because a season start clears them.
        for (const auto& [stage, free] : c.claimed) PlayerData::SetSeasonAwardClaimed(stage, free);
        EXPECT_EQ(mgr.GetClaimableCount(), c.claimable);
        LocalStore::SetInt(PrefKey::SeasonState, 0);
    }
}

// CloseSeason returns nothing while time is left. Once the end is reached it returns the awards,
// turns the season off, sends OnRefreshSeason and reports level 999. An empty list is still a
// result: it means closed with nothing to pay.
TEST_F(SeasonPassTest, ClosingPaysTheReachedUnclaimedAwardsMergedAndSortedByKind) {
    Running(7, 0, 0, true);
    // One minute before the end, so the call must change nothing and report nothing.
    app.Clock().SetUtcNow(Utc(2026, 4, 1, 7, 59));
    EXPECT_FALSE(mgr.CloseSeason().has_value());
    EXPECT_TRUE(mgr.IsSeasonActive());
    EXPECT_TRUE(calls.events.empty());

    struct Case {
        const char* name;
        int stage, extra;
        bool pass, allClaimed;
        std::vector<PropConfig> awards;
    };
    // Every kind appears once with its amounts added up. The bank pays only with the pass, 100
    // coins for each full ten: 57 gives 500. A bank of 600 would come to 6000 and is held at 5000.
    // Below ten the coin entry is still there, with 0.
    const Case cases[] = {
        {"stage 7 with the pass", 7, 0, true, false,
         {{P::Coin, 300}, {P::PreProp1, 3}, {P::Prop1, 1}, {P::Prop2, 2}, {P::Prop3, 2}, {P::Prop4, 2},
          {P::InfinityLife, 1800}, {P::InfinityPreProp1, 900}}},
        {"stage 7 without", 7, 0, false, false,
         {{P::Coin, 100}, {P::PreProp1, 1}, {P::Prop2, 2}, {P::Prop3, 1}, {P::Prop4, 1}, {P::InfinityPreProp1, 900}}},
        {"a bank of 57", 31, 57, true, true, {{P::Coin, 500}}},
        {"a bank of 600", 31, 600, true, true, {{P::Coin, 5000}}},
        {"a bank of 6005 stops at the cap", 31, 6005, true, true, {{P::Coin, 5000}}},
        {"a bank below one step", 31, 7, true, true, {{P::Coin, 0}}},
        {"no bank without the pass", 31, 57, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock goes back before the start. At 1 April 08:00, where the previous case left it,
        // a new season would run until 1 May and CloseSeason would refuse.
        app.Clock().SetUtcNow(Utc(2026, 3, 10, 12));
        Running(c.stage, 0, c.extra, c.pass);
        if (c.allClaimed) ClaimAll(mgr.StageCount());
        // The end instant itself already counts as over.
        app.Clock().SetUtcNow(Utc(2026, 4, 1, 8));
        const std::optional<std::vector<PropConfig>> awards = mgr.CloseSeason();
        ASSERT_TRUE(awards.has_value());
        EXPECT_EQ(*awards, c.awards);
        EXPECT_FALSE(mgr.IsSeasonActive());
        EXPECT_EQ(bus, std::vector<ZEventType>{ZEventType::OnRefreshSeason});
        EXPECT_EQ(Tracked(!c.pass), std::vector<int>{999});
        EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonStage), c.stage) << "left for the next start";
    }

    // A coin award before the bank's coin entry takes it in.
    app.Clock().SetUtcNow(Utc(2026, 3, 10, 12));
    // A bank of 7 has no full step and adds 0 coins, so the merged entry stays at 200. Without
    // merging, the list would hold a second coin entry of 0.
    Running(31, 0, 7, true);
    for (int stage = 0; stage < mgr.StageCount(); ++stage) {
        PlayerData::SetSeasonAwardClaimed(stage, true);
        if (stage != 5) PlayerData::SetSeasonAwardClaimed(stage, false);  // stage 5's paid 200 coins are left
    }
    // Sixteen hours after the end: the settlement does not depend on being called at the exact
    // moment.
    app.Clock().SetUtcNow(Utc(2026, 4, 2, 0));
    EXPECT_EQ(mgr.CloseSeason(), std::optional(std::vector<PropConfig>{{P::Coin, 200}}));
}

TEST_F(SeasonPassTest, ThePassGrantsThePaidTrackAndBothPrivilegesUntilTheSeasonEndsOnTheLocalClock) {
    PrivilegeRegistry::GetInstance().RegisterAll();
    std::vector<ZEventType> order;
    // The address of `order` serves as the owner of the handler, so it must be unregistered before
    // this local goes out of scope.
    ZEventSystem::Regist(ZEventType::OnGoldPortraitChange, &order, ZeventHandler(&order, [&](const engine::Args&) {
                             order.push_back(ZEventType::OnGoldPortraitChange);
                         }));
    for (int zone : {8, -5}) {
        SCOPED_TRACE(zone);
        app.Clock().SetUtcOffset(TimeSpan::FromHours(zone));
        LocalStore::SetInt(PrefKey::SeasonState, 0);
        Running(4);
        // Privileges that ran beyond the season end are moved back to it.
        LifePrivilege::GetInstance().AddDuration(60, 0, 0, 0);
        GoldPortraitPrivilege::GetInstance().AddDuration(60, 0, 0, 0);
        // Both records are emptied after the privileges are extended, so that only the events of
        // ActivatePass are compared.
        bus.clear();
        order.clear();
        mgr.ActivatePass();
        EXPECT_TRUE(LocalStore::GetBool(PrefKey::SeasonPassState));
        // The privileges store local time, so their end is the UTC end shifted by the zone: 16:00
        // on 1 April at +8 and 03:00 at -5.
        const DateTime localEnd(Utc(2026, 4, 1, 8).Ticks() + TimeSpan::FromHours(zone).Ticks());
        EXPECT_EQ(LifePrivilege::GetInstance().GetEndTime(), localEnd);
        EXPECT_EQ(GoldPortraitPrivilege::GetInstance().GetEndTime(), localEnd);
        EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SeasonEndTime), Utc(2026, 4, 1, 8)) << "the season keeps UTC";
        // The two remaining times agree only if each end is compared with its own clock, local for
        // the privilege and UTC for the season.
        EXPECT_DOUBLE_EQ(LifePrivilege::GetInstance().GetRemainingSeconds(), mgr.GetRemainingTime().TotalSeconds());
        // Buying the pass takes the paid award of stage 0 at once; its free award stays open.
        EXPECT_TRUE(PlayerData::IsSeasonAwardClaimed(0, false));
        EXPECT_FALSE(PlayerData::IsSeasonAwardClaimed(0, true));
        EXPECT_EQ(bus, (std::vector<ZEventType>{ZEventType::OnBuySeasonPass, ZEventType::OnRefreshSeason,
                                                ZEventType::OnRefreshMain}));
        EXPECT_EQ(order, std::vector<ZEventType>{ZEventType::OnGoldPortraitChange});
        // Stage 4 has reached stages 0 to 3: four free awards and three paid ones.
        EXPECT_EQ(mgr.GetClaimableCount(), 4 + 3) << "stage 0's paid award is taken";
    }
    ZEventSystem::UnRegist(ZEventType::OnGoldPortraitChange, &order);

    // After the local clock has passed the season's end the privileges stay as they are.
    LifePrivilege::GetInstance().AddDuration(0, 1, 0, 0);
    const DateTime before = LifePrivilege::GetInstance().GetEndTime();
    // The zone is still -5 from the loop, so this is 04:00 local time, one hour past the local
    // end. The privilege now runs beyond the season, and the second activation must not cut it
    // back.
    app.Clock().SetUtcNow(Utc(2026, 4, 1, 9));
    mgr.ActivatePass();
    EXPECT_EQ(LifePrivilege::GetInstance().GetEndTime(), before);
}

TEST_F(SeasonPassTest, StoredValuesOutOfRangeAreClampedOnReadAndLogged) {
    engine::LogCapture logs;
    struct Case {
        const char* name;
        PrefKey key;
        int stored;
        int tickets;
        int newStage, newCollect;
    };
    // A stage is read as at least 1 and at most 31, a collect count as at least 0. Stage -3 reads
    // as 1, so of 2 tickets one completes stage 1 and one is left in stage 2. Stage 40 reads as
    // 31, so its 4 tickets go to the bank.
    const Case cases[] = {
        {"stage 0", PrefKey::SeasonStage, 0, 1, 2, 0},
        {"stage 40", PrefKey::SeasonStage, 40, 4, 31, 0},
        {"a negative stage", PrefKey::SeasonStage, -3, 2, 2, 1},
        {"a negative collect", PrefKey::SeasonCollect, -8, 1, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        Running(1);
        // The bad value is written after Running, which would overwrite it. AddCollect then stores
        // the corrected result and logs a single warning.
        LocalStore::SetInt(c.key, c.stored);
        mgr.AddCollect(c.tickets);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonStage), c.newStage);
        EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollect), c.newCollect);
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Season: stored"), 1);
        LocalStore::SetInt(PrefKey::SeasonState, 0);
    }

    Running(31, 0, 0);
    LocalStore::SetInt(PrefKey::SeasonCollectExtra, -25);
    EXPECT_EQ(mgr.GetUnshownBankSteps(), 0);
    // The negative bank counts as 0 before the credit, so 5 tickets give 5 and not -20.
    mgr.AddCollect(5);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SeasonCollectExtra), 5);
    LocalStore::SetInt(PrefKey::SeasonStage, 99);
    // Stage 99 reads as 31, so the bar shows the bank, 5 of 10.
    EXPECT_FLOAT_EQ(mgr.GetStageProgress(), 0.5f) << "read as all stages complete";

    // Before the first season the stage reads 1 quietly (the home entry reads it while hidden).
    LocalStore::ClearAll();
    logs.Clear();
    // A missing key is not a bad value: it reads as stage 1 with no warning, unlike a stored 0.
    // The one claimable award is the free one of stage 0.
    EXPECT_EQ(mgr.GetClaimableCount(), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Season: stored"), 0);
}

// A season marked as running with no stored end has negative time left. The next launch fills in
// the end from the current clock, but only if none is stored.
TEST_F(SeasonPassTest, ARunningSeasonWithoutAnEndIsOverUntilTheStartUpStoresOne) {
    LocalStore::OnLaunch();
    // Set after the first launch, so the second OnLaunch is the one that finds a running season
    // without an end.
    LocalStore::SetInt(PrefKey::SeasonState, 1);
    LocalStore::SetInt(PrefKey::SeasonStage, 3);
    EXPECT_FALSE(mgr.HasTimeLeft());
    EXPECT_LT(mgr.GetRemainingTime(), TimeSpan::Zero());
    LocalStore::OnLaunch();
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SeasonEndTime), Utc(2026, 4, 1, 8));
    EXPECT_TRUE(mgr.HasTimeLeft());
    // A stored end is left as it is.
    LocalStore::SetDateTime(PrefKey::SeasonEndTime, Utc(2026, 3, 1, 8));
    LocalStore::OnLaunch();
    // The stored end lies in the past and must stay there; a launch that renewed it would prolong
    // a season that is already over.
    EXPECT_EQ(LocalStore::GetDateTime(PrefKey::SeasonEndTime), Utc(2026, 3, 1, 8));
}

}  // namespace
}  // namespace game::testing
