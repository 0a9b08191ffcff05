// The attribution events and play time: the tracker against the shipped tokens, with the play
// time scripted and the engine time given by the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/platform/PlatformAttributionTracker.h"
#include "game/platform/PlatformPlayTimeTracker.h"
#include "game/platform/PlatformSdk.h"
#include "game/platform/PlatformSettings.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game::testing {
namespace {

// The getters return whatever the test last wrote, with no clock behind them, so one tick can jump
// play time over a limit or even move it backwards.
class ScriptedPlayTime : public PlayTimeTracker {
public:
    float TotalSeconds() const override { return Total; }
    float DailySeconds() const override { return Daily; }
    float Total = 0;
    float Daily = 0;
};

// Joins three inputs a test controls: the install age in LocalStore, the scripted play time and
// the engine time in now. The tracker reads them on a tick, and the resulting native calls are
// read back from calls.
class AttributionTest : public PlatformTest {
protected:
    AttributionTest() {
        PlatformSdk::InstallInstance();
        auto playTime = std::make_unique<ScriptedPlayTime>();
        // The raw pointer has to be taken before the move on the next line, which leaves playTime
        // null. The installed tracker owns the object from then on, and play only reaches into it.
        play = playTime.get();
        PlayTimeTracker::Install(std::move(playTime));
        // The clock captures this fixture and reads now on each call, so raising now in TickTo is
        // enough to move the tracker's time.
        tracker = &PlatformAttributionTracker::InstallInstance([this] { return now; });
        Record({"SetAdjustEvent", "SetAdjustEventLevelComplete"});
    }
    // Both installed trackers are global while their data belongs to one test. The attribution
    // tracker's clock also points into this fixture, so it must not stay installed after the
    // fixture is gone.
    ~AttributionTest() override {
        AttributionEventTracker::Install(nullptr);
        PlayTimeTracker::Install(nullptr);
    }
    // Installed `hours` ago; starts the tracker at `total` / `daily` seconds.
    void Start(double hours, float total, float daily) {
        // The age is measured back from the real date, not from now. Time passing during the test
        // only adds to it, so a case of 24 hours is at or just past the 24 hour limit, never below
        // it.
        LocalStore::SetDateTime(PrefKey::AppInstallTime, engine::DateTime::Now().AddHours(-hours));
        // Play time is set before StartUpdate because the tracker takes it as its starting level.
        // Limits already passed at that point send nothing: starting at 8999 s does not send the
        // 30 minute event.
        play->Total = total;
        play->Daily = daily;
        tracker->StartUpdate();
    }
    void TickTo(float total, float daily) {
        play->Total = total;
        play->Daily = daily;
        // Each tick advances the engine time by one second, however far the scripted play time
        // jumps.
        now += 1;
        tracker->Tick();
    }
    // The event names sent, in order.
    std::vector<std::string> Sent() const {
        std::vector<std::string> names;
        // The outer loop runs over the token table, so names come out in table order and a token
        // sent twice gives its name twice. Callers therefore sort or count the result instead of
        // relying on the order of sending.
        for (const auto& [name, token] : PlatformSettings::GetInstance().AttributionEventTokens())
            for (const std::string& call : calls)
                if (call.find("s:" + token) != std::string::npos) names.push_back(name);
        return names;
    }
    static void SetPlayRecord(int day, int seconds) {
        // AddDailyRecord adds to the record, so the difference is passed to reach an exact value.
        // With 1200 stored and 1000 wanted it adds -200, which lets a loop set the same day again.
        PlayerData::AddDailyRecord(DailyRecordKind::PlayTime, day,
                                   seconds - PlayerData::GetDailyRecord(DailyRecordKind::PlayTime, day));
    }
    static std::string Token(const std::string& name) { return PlatformSettings::GetInstance().AttributionEventToken(name); }

    ScriptedPlayTime* play = nullptr;
    PlatformAttributionTracker* tracker = nullptr;
    double now = 0;
};

// An event is due when a tick takes total play time from below its limit to the limit or beyond.
// The install age picks the set of names: 1_24h below 24 hours, 1_48h from 24 to below 48, and
// none from 48 on.
TEST_F(AttributionTest, TotalPlayTimeMilestones) {
    struct Case { double hours; float before, after; std::vector<std::string> sent; };
    // One tick can cross several limits: 1799 to 5401 passes 1800, 2700, 3600, 4500 and 5400 s,
    // giving five events. The step from 8999 to 9000 shows that landing exactly on a limit counts.
    const Case cases[] = {
        {1, 1199, 1201, {"1_24h_playing20min_act"}},
        {1, 1100, 1199, {}},
        {23.5, 1799, 5401, {"1_24h_playing30min_act", "1_24h_playing45min_act", "1_24h_playing60min_act",
                            "1_24h_playing75min_act", "1_24h_playing90min_act"}},
        {24, 1199, 1801, {"1_48h_playing30min_act"}},
        {47.5, 8999, 9000, {"1_48h_playing150min_act"}},
        {48, 1799, 9001, {}},
    };
    for (const Case& c : cases) {
        // The marks of events already sent are stored under this key, so they are cleared to keep
        // one case from silencing the next.
        LocalStore::DeleteKey(PrefKey::AdjustEventSingle);
        calls.clear();
        // Daily play time stays at 0 through the whole case, so no daily event can mix with the
        // expected names.
        Start(c.hours, c.before, 0);
        TickTo(c.after, 0);
        std::vector<std::string> sent = Sent();
        std::vector<std::string> expected = c.sent;
        // The cases list names by rising limit while Sent follows the token table, so both sides
        // are sorted before comparing.
        std::sort(expected.begin(), expected.end());
        std::sort(sent.begin(), sent.end());
        EXPECT_EQ(sent, expected) << c.hours << "h " << c.before << "->" << c.after;
    }
}

// Single and daily events keep their marks under separate keys. Falling back to 1199 and rising to
// 1201 crosses 1200 a second time, and only the marks stop a second event.
TEST_F(AttributionTest, OnceIsOnceAndDailyComesBackAfterReset) {
    auto count = [&](const std::string& name) {
        return std::count(calls.begin(), calls.end(), "SetAdjustEvent(s:" + Token(name) + ")");
    };
    Start(1, 1199, 1199);
    TickTo(1201, 1201);
    TickTo(1199, 1199);
    TickTo(1201, 1201);
    EXPECT_EQ(count("1_24h_playing20min_act"), 1);
    EXPECT_EQ(count("1_playing20min_act"), 1);
    LocalStore::DeleteKey(PrefKey::AdjustEventDaily);  // what the daily reset does
    // Clearing the marks is not enough, since the last daily level was 1201. This tick lowers it
    // to 0 so the next one crosses 1200 again, while the total stays at 1201 and crosses nothing.
    TickTo(1201, 0);
    TickTo(1201, 1200);
    EXPECT_EQ(count("1_playing20min_act"), 2);
    EXPECT_EQ(count("1_24h_playing20min_act"), 1);
}

// The three-day event needs every one of days 0, 1 and 2 to reach the limit. Records of 1500, 1200
// and 1200 s send the 20 minute event, and a single day of 1199 s blocks it. The 25 minute event
// needs 1500 s, which only day 0 has.
TEST_F(AttributionTest, ThreeDayPlayTimeNeedsEveryDay) {
    for (int lowest : {1200, 1199}) {
        LocalStore::DeleteKey(PrefKey::AdjustEventSingle);
        calls.clear();
        SetPlayRecord(0, 1500);
        SetPlayRecord(1, lowest);
        SetPlayRecord(2, 1000);
        // An install 50 hours ago, two days and two hours, makes the current day number 2. The
        // daily level starts at 1000 to match that day's record, and the total stays fixed so that
        // no total limit is crossed.
        Start(50, 99999, 1000);
        TickTo(99999, 1200);  // day 2 gains 200 s
        EXPECT_EQ(PlayerData::GetDailyRecord(DailyRecordKind::PlayTime, 2), 1200);
        std::vector<std::string> sent = Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "1_3d_playing20min_act"), lowest >= 1200 ? 1 : 0) << lowest;
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "1_3d_playing25min_act"), 0);
    }
}

// An unknown name is logged as an error and is neither sent nor stored as done, so only names that
// have a token enter the once-only record.
TEST_F(AttributionTest, NameWithoutTokenIsNotMarked) {
    engine::LogCapture log;
    tracker->TrackOnce("no_such_event");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no_such_event"), 1);
    EXPECT_EQ(LocalStore::GetString(PrefKey::AdjustEventSingle), "");
    EXPECT_TRUE(calls.empty());
}

TEST_F(AttributionTest, LogsNameNeverToken) {
    engine::LogCapture log;
    tracker->TrackOnce("1_star_lv1_act");
    // The level goes out as text padded to five digits, so 12 is sent as 00012.
    tracker->TrackLevel("each_pass", 12);
    EXPECT_TRUE(log.Contains("1_star_lv1_act"));
    EXPECT_FALSE(log.Contains(Token("1_star_lv1_act")));
    EXPECT_FALSE(log.Contains(Token("each_pass")));
    EXPECT_EQ(CallsOf("SetAdjustEventLevelComplete"),
              (std::vector<std::string>{"SetAdjustEventLevelComplete(s:" + Token("each_pass") + ",s:00012)"}));
}

// A purchase sends up to three events in a fixed order: where it was made, the coins held and the
// props held. RemoveAds from Main and a purchase from UnKnown have no source event, so they send
// two.
TEST_F(AttributionTest, PurchaseEventsBySourceCoinsAndProps) {
    struct Case { PayProduct product; AdPlacement source; int coins; int props; std::vector<std::string> sent; };
    // The values sit on the band edges: 99 and 100 coins fall in different bands, 499 is still in
    // 400to500, and 500 is already in more500. For props, 5 and 6, 10 and 11, and 20 and 21 are
    // the neighbours that part.
    const Case cases[] = {
        {PayProduct::BuyCoin1, AdPlacement::AddLife, 0, 0, {"2_addlife_pay_act", "2_coins_less100_pay_act", "2_item_0_pay_act"}},
        {PayProduct::GiftPackage1, AdPlacement::Main, 99, 1, {"2_pack_pay_act", "2_coins_less100_pay_act", "2_item_1to5_pay_act"}},
        {PayProduct::BuyCoin6, AdPlacement::Main, 100, 5, {"2_addcoins_pay_act", "2_coins_100to199_pay_act", "2_item_1to5_pay_act"}},
        {PayProduct::RemoveAds, AdPlacement::Main, 199, 6, {"2_coins_100to199_pay_act", "2_item_6to10_pay_act"}},
        {PayProduct::BuyCoin1, AdPlacement::PreProp, 200, 10, {"2_staritem_pay_act", "2_coins_200to299_pay_act", "2_item_6to10_pay_act"}},
        {PayProduct::BuyCoin1, AdPlacement::GameProp, 399, 11, {"2_gameingitem_pay_act", "2_coins_300to399_pay_act", "2_item_11to20_pay_act"}},
        {PayProduct::BuyCoin1, AdPlacement::ReviveSlot, 499, 20, {"2_revive_pay_act", "2_coins_400to500_pay_act", "2_item_11to20_pay_act"}},
        {PayProduct::BuyCoin1, AdPlacement::RevieveTime, 500, 21, {"2_revive_pay_act", "2_coins_more500_pay_act", "2_item_more20_pay_act"}},
        {PayProduct::BuyCoin1, AdPlacement::UnKnown, 300, 0, {"2_coins_300to399_pay_act", "2_item_0_pay_act"}},
    };
    for (const Case& c : cases) {
        // AddProp takes a change, so the wanted balance minus the current one sets it exactly.
        // Going from 500 coins to 300 in the last case adds -200.
        PlayerData::AddProp(PropType::Coin, c.coins - PlayerData::GetPropCount(PropType::Coin), RewardReason::None, true);
        for (PropType prop : {PropType::Prop1, PropType::Prop2, PropType::Prop3, PropType::Prop4})
            PlayerData::AddProp(prop, -PlayerData::GetPropCount(prop), RewardReason::None, true);
        // The props are split over two kinds to show that the band uses their sum. For 21 they
        // become 10 and 11, and neither alone would reach more20.
        PlayerData::AddProp(PropType::Prop1, c.props / 2, RewardReason::None, true);
        PlayerData::AddProp(PropType::Prop4, c.props - c.props / 2, RewardReason::None, true);
        calls.clear();
        tracker->TrackPurchase(c.product, c.source);
        std::vector<std::string> expected;
        for (const std::string& name : c.sent) expected.push_back("SetAdjustEvent(s:" + Token(name) + ")");
        EXPECT_EQ(CallsOf("SetAdjustEvent"), expected) << EnumName(c.source) << " " << c.coins << " " << c.props;
    }
}

class PlayTimeTest : public PlatformTest {};

// Ticks less than a second apart store nothing, but the live total already includes the fraction.
// The play time is pushed on the first stored tick and then once 60 seconds have passed since the
// last push.
TEST_F(PlayTimeTest, AccumulatesPerSecondAndPushesEveryMinute) {
    Record({"UserSet"});
    double now = 0;
    PlatformPlayTimeTracker tracker([&] { return now; });
    LocalStore::SetFloat(PrefKey::GameTime, 100);
    LocalStore::SetFloat(PrefKey::GameTimeDaily, 10);
    PlatformSdk::InstallInstance();
    tracker.StartUpdate();

    now = 0.5;
    tracker.Tick();
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::GameTime), 100);  // under a second: nothing
    EXPECT_FLOAT_EQ(tracker.TotalSeconds(), 100.5f);
    // The half second left over from the previous tick is not lost: the stored total goes from 100
    // to 102, the full two seconds since the start.
    now = 2;
    tracker.Tick();
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::GameTime), 102);
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::GameTimeDaily), 12);
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::GameTimeLogin), 2);
    EXPECT_EQ(CallsOf("UserSet").size(), 1u);  // the first tick pushes
    // The last push was at 2, so 61 is only 59 seconds later and sends nothing, while 62 completes
    // the minute.
    now = 61;
    tracker.Tick();
    EXPECT_EQ(CallsOf("UserSet").size(), 1u);
    now = 62;
    tracker.Tick();
    // The value is in minutes: 102 s is 1.7 and 162 s is 2.7. The long digits come from a float
    // widened to a double, so changing the type of the calculation changes this text.
    EXPECT_EQ(CallsOf("UserSet"), (std::vector<std::string>{"UserSet(s:{\"play_time\":1.7000000476837158})",
                                                                    "UserSet(s:{\"play_time\":2.700000047683716})"}));
    // By now the daily time has grown from 10 to 72 s. The reset has to clear both the stored
    // value and the live one.
    tracker.ResetDaily();
    EXPECT_EQ(LocalStore::GetFloat(PrefKey::GameTimeDaily), 0);
    EXPECT_FLOAT_EQ(tracker.DailySeconds(), 0);
}

}  // namespace
}  // namespace game::testing
