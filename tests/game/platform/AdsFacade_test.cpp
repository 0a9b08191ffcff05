// The device policy, the ad policy, the ads facade of PlatformSdk and the native callback table,
// on the headless phone with a fake mediation service.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/DateTime.h"
#include "game/core/ZEventSystem.h"
#include "game/core/ZEventType.h"
#include "game/data/AdPolicy.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/meta/MissionPursuitMgr.h"
#include "game/platform/AdListener.h"
#include "game/platform/AdManager.h"
#include "game/platform/PlatformSdk.h"
#include "game/services/AttributionEventTracker.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game {
namespace {

// The facade with its events, notices and banner work written to one log.
class TestSdk : public PlatformSdk {
public:
    // The log is held by reference, so the vector passed in has to outlive the facade.
    explicit TestSdk(std::vector<std::string>& log) : log_(log) {}
    // Flattens an event to one line, the name followed by " key=value" for each property in the
    // order TaProperties yields them, such as "TrackTA ad_click_button view_reason=add_life".
    // Tests match on prefixes of this text, so a changed property order changes what they find. An
    // event may come without a filler, hence the check before the call.
    void TrackTA(std::string_view name, const TaFiller& fill) override {
        TaProperties p;
        if (fill) fill(p);
        std::string text = "TrackTA " + std::string(name);
        for (const auto& [key, value] : p) text += " " + key + "=" + ToText(value);
        log_.push_back(text);
    }

protected:
    void ShowNotice(std::string_view key) override { log_.push_back("Notice " + std::string(key)); }
    // Does nothing, so a banner refresh adds no entry to the log and no call to the fake
    // mediation.
    void RefreshBannerState() override {}

private:
    std::vector<std::string>& log_;
};

// Replaces the mission manager and writes progress as "Mission kind amount atOnce". The kind
// appears as its number and the flag as True or False, which is the form the tests expect.
class RecordingMissions : public MissionPursuitMgr {
public:
    explicit RecordingMissions(std::vector<std::string>& log) : log_(log) {}
    void AddTaskProgress(MissionTaskKind kind, int amount, bool atOnce) override {
        log_.push_back(FormatComposite("Mission {0} {1} {2}", static_cast<int>(kind), amount, atOnce));
    }

private:
    std::vector<std::string>& log_;
};

// Writes each attribution event with the kind of call as its first word. The revenue test relies
// on that word to separate value events from repeat events and to check their order.
class RecordingTracker : public AttributionEventTracker {
public:
    explicit RecordingTracker(std::vector<std::string>& log) : log_(log) {}
    void TrackValue(std::string_view key, float value) override {
        log_.push_back(FormatComposite("Value {0} {1}", key, value));
    }
    void TrackRepeat(std::string_view key) override { log_.push_back("Repeat " + std::string(key)); }
    void TrackOnce(std::string_view key) override { log_.push_back("Once " + std::string(key)); }
    void TrackDaily(std::string_view key) override { log_.push_back("Daily " + std::string(key)); }

private:
    std::vector<std::string>& log_;
};

// OwnAssets has to stay the first base: bases are constructed in declaration order, and
// PlatformTest is given the path of ownAssets in the initializer list.
class AdsFacadeTest : public testing::OwnAssets, public testing::PlatformTest {
protected:
    AdsFacadeTest() : PlatformTest(ownAssets.Path()) {
        auto sdk = std::make_unique<TestSdk>(log);
        // The raw pointer is taken before the move because SDKInterface owns the facade
        // afterwards. It is valid only as long as this facade stays installed.
        facade = sdk.get();
        SDKInterface::Install(std::move(sdk));
        MissionPursuitMgr::Install(std::make_unique<RecordingMissions>(log));
        AttributionEventTracker::Install(std::make_unique<RecordingTracker>(log));
        // The four events are registered under this fixture as owner. The destructor walks the
        // same list, so a type added here has to be added there too, or its handler would keep a
        // pointer to a destroyed fixture.
        for (ZEventType type : {ZEventType::OnVideoAdOver, ZEventType::OnVideoAdCancel, ZEventType::OnFbLogin,
                                ZEventType::OnPaySuccess})
            ZEventSystem::Regist(type, this, ZeventHandler(this, [this, type](const engine::Args& a) {
                                     // The two video events carry an AdRewardReason, which is
                                     // logged by name; the login and payment events log their
                                     // first argument as text. An event without any argument would
                                     // break this handler.
                                     bool video = type == ZEventType::OnVideoAdOver || type == ZEventType::OnVideoAdCancel;
                                     std::string arg = video ? std::string(EnumName(a.GetEnum<AdRewardReason>(0)))
                                                             : ToText(*a.At(0));
                                     log.push_back(FormatComposite("Event {0} {1}", static_cast<int>(type), arg));
                                 }));
        // Starting at noon leaves room to advance the clock by minutes without crossing midnight
        // and clearing the daily counters.
        app.Clock().SetLocalNow(engine::DateTime(2026, 3, 10, 12, 0, 0));
    }
    ~AdsFacadeTest() override {
        for (ZEventType type : {ZEventType::OnVideoAdOver, ZEventType::OnVideoAdCancel, ZEventType::OnFbLogin,
                                ZEventType::OnPaySuccess})
            ZEventSystem::UnRegist(type, this);
        // Both recorders refer to log, a member that is destroyed right after this body, so they
        // are taken out while it still exists.
        MissionPursuitMgr::Install(nullptr);
        AttributionEventTracker::Install(nullptr);
    }

    static void Section(RemoteConfigKey key, const std::string& json) {
        RemoteConfigMgr::GetInstance().SetSection(key, json, true);
    }
    // Runs Load on the shared instance at every call. Tests therefore set their sections first,
    // call this once and keep the reference.
    static AdPolicy& Policy() {
        AdPolicy& policy = AdPolicy::GetInstance();
        policy.Load();
        return policy;
    }
    // An AdManager on a fake service that has started.
    AdManager& Ads(bool rewardedReady) {
        // The order matters: the service is configured before ownership moves to the manager, and
        // it is in place before Initialize. OnSdkInitialized is called by hand in place of the
        // SDK's own answer. The fake writes its calls to mediation, so tests that compare that
        // list exactly clear it after this call.
        AdManager* ads = AdManager::Instance();
        auto service = std::make_unique<testing::FakeMediation>(mediation);
        service->RewardedReady = rewardedReady;
        ads->SetService(std::move(service));
        ads->Initialize(std::nullopt);
        ads->OnSdkInitialized({});
        return *ads;
    }
    // Counts by prefix, so a short text takes in more lines: "Event" counts events of all four
    // types, while the trailing space in "TrackTA ad_end " ends the event name there.
    int Count(std::string_view prefix) const {
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& l) { return l.starts_with(prefix); }));
    }
    // Builds the same text as the handler in the constructor; the two formats have to change
    // together.
    std::string Event(ZEventType type, const std::string& arg) const {
        return FormatComposite("Event {0} {1}", static_cast<int>(type), arg);
    }

    // The facade, both recorders and the event handler append to this one list, so a test can
    // check order across them, for example that the event comes last.
    std::vector<std::string> log;
    std::vector<std::string> mediation;
    TestSdk* facade = nullptr;
};

// A maximum of -1 leaves the range open. An empty show_ad forbids ads, "all" puts no limit on the
// units, and other names form a list. Memory below 2048 already fits the first tier and memory
// above it the second, so the cases below never get to the third; the test installs that tier
// alone to check its units.
constexpr const char* Tiers = R"({"policy":[
    {"memory_min":0,"memory_max":2048,"version_min":0,"version_max":28,"show_ad":[]},
    {"memory_min":2048,"memory_max":-1,"version_min":28,"version_max":-1,"show_ad":["all"]},
    {"memory_min":0,"memory_max":-1,"version_min":0,"version_max":-1,"show_ad":["banner","video"]}]})";

TEST_F(AdsFacadeTest, TheDeviceTierIsTheFirstWhoseMemoryOrVersionFits) {
    Section(RemoteConfigKey::device_level_policy, Tiers);
    struct Case {
        int memory, version, index;
        bool allows;
        std::optional<std::vector<std::string>> units;
    };
    const std::vector<Case> cases = {
        {3000, 30, 1, true, std::nullopt},  // the second tier: every unit
        {1024, 40, 0, false, std::nullopt}, // the memory fits the first tier although the version does not
        {4096, 20, 0, false, std::nullopt}, // the version alone fits the first tier
        {0, 30, -1, true, std::nullopt},    // no native answer: no tier, ads allowed
        {3000, 0, -1, true, std::nullopt},
    };
    // The extra path steps into the "policy" array, so ChooseDeviceTier receives the list of tiers
    // and not the section around it.
    GlboalConfigData tiers = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::device_level_policy, {"policy"});
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatComposite("memory {0} version {1}", c.memory, c.version));
        DeviceTierChoice choice = PlatformSdk::ChooseDeviceTier(tiers, c.memory, c.version);
        EXPECT_EQ(choice.Index, c.index);
        EXPECT_EQ(choice.AllowsAds, c.allows);
        // AdUnits is empty both for the tier that allows every unit and for the one that allows
        // none. Only AllowsAds tells them apart, so it has to be read along with the list.
        EXPECT_EQ(choice.AdUnits, c.units);
    }
    Section(RemoteConfigKey::device_level_policy,
            R"({"policy":[{"memory_min":0,"memory_max":-1,"version_min":0,"version_max":-1,"show_ad":["banner","video"]}]})");
    tiers = RemoteConfigMgr::GetInstance().GetValue(RemoteConfigKey::device_level_policy, {"policy"});
    EXPECT_EQ(PlatformSdk::ChooseDeviceTier(tiers, 100, 10).AdUnits, (std::vector<std::string>{"banner", "video"}));
}

TEST_F(AdsFacadeTest, ApplyDevicePolicyLogsTheTierAndTheForbiddenListIgnoresCase) {
    Section(RemoteConfigKey::device_level_policy, Tiers);
    // The policy gets its inputs from two places: the version from this native call, the memory
    // and the device name from the local store.
    Record({"GetSystemVersion"}, engine::Value(30));
    LocalStore::SetInt(PrefKey::SystemMemory, 3000);
    LocalStore::SetString(PrefKey::DeviceInfo, "Maker Phone-X");
    Ads(false);

    engine::LogCapture capture;
    facade->ApplyDevicePolicy();
    EXPECT_TRUE(facade->DeviceAllowsAds()) << "no forbidden list shipped: nothing forbidden";
    EXPECT_TRUE(capture.Contains("SystemVersion 30 DeviceMemory 3000"));
    // The logged tier number counts from zero. Memory 3000 and version 30 both lie outside the
    // first tier (0 to 2048, 0 to 28), so the second one is chosen as number 1, and its "all"
    // shows up as a null unit list in the next check.
    EXPECT_TRUE(capture.Contains("device_level_policy选择第1档"));
    EXPECT_TRUE(capture.Contains("设备广告单元:null"));

    // The list has Windows line ends, a blank line and different letter case, and "Maker Phone-X"
    // still has to match its last entry.
    assets->RegisterBytes("AdsForbiddenDevice", "Other Phone\r\n\r\nmaker PHONE-x\r\n");
    capture.Clear();
    // The same tier would allow ads, but a match in the forbidden list overrides it. Applying the
    // policy again also picks up the newly registered list and passes the block on to AdPolicy.
    facade->ApplyDevicePolicy();
    EXPECT_FALSE(facade->DeviceAllowsAds());
    EXPECT_TRUE(capture.Contains("设备列表存在该设备，禁用广告"));
    EXPECT_EQ(AdPolicy::GetInstance().GetDeviceBlock(), AdBlockReason::DeviceNotAllow);
}

TEST_F(AdsFacadeTest, InterstitialRateLimitRefusesTheFourthWithinTheInterval) {
    // Both cooldowns are 0 and a maximum of 0 sets no daily limit, which leaves the rate limit as
    // the only rule that can refuse here.
    Section(RemoteConfigKey::ads_interstitial,
            R"({"level":0,"interstitial_cd":0,"after_video_cd":0,"rate_times":3,"rate_interval":600,"success":{"max":0}})");
    AdPolicy& policy = Policy();
    engine::LogCapture capture;
    // The uses are recorded at 12:00, 12:01 and 12:02. The next question comes at 12:03, when all
    // three are younger than 600 seconds, so the count of 3 reaches the limit. Eight minutes later
    // the first is 660 seconds old and drops out.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(policy.CanPlayInterstitial(LevelResult::success)) << i;
        policy.RecordInterstitial(LevelResult::success);
        app.Clock().Advance(engine::TimeSpan::FromMinutes(1));
    }
    EXPECT_FALSE(policy.CanPlayInterstitial(LevelResult::success));
    EXPECT_TRUE(capture.Contains("can't play interstitial, rate count 3 rate times 3 rate interval 600"));
    app.Clock().Advance(engine::TimeSpan::FromMinutes(8));  // the first request is now over 600 s old
    EXPECT_TRUE(policy.CanPlayInterstitial(LevelResult::success));
    // Asking does not count as a use: five questions were put to the policy, but only the three
    // recorded calls are in the total.
    EXPECT_EQ(policy.GetUseCount("success"), 3);
}

TEST_F(AdsFacadeTest, DailyMaximumsBelowZeroMeanNeverAndZeroMeansUnlimited) {
    // A limit of 100 requests per second-long interval keeps the rate rule out of the way, so a
    // refusal comes from the daily maximum. Both sections use the same three maximums, 0, -1 and
    // 2, which lets one case check an interstitial and a video.
    Section(RemoteConfigKey::ads_interstitial, R"({"rate_times":100,"rate_interval":1,
        "success":{"max":0},"fail":{"max":-1},"pause":{"max":2}})");
    Section(RemoteConfigKey::ads_video, R"({"free":{"clear_slot":{"max":0},"add_life":{"max":-1},"add_game_time":{"max":2}}})");
    AdPolicy& policy = Policy();
    struct Case {
        LevelResult result;
        AdRewardReason reason;
        int allowed;  // uses allowed in a row (5 = no limit seen)
        const char* interstitialLog;
        const char* videoLog;
    };
    const std::vector<Case> cases = {
        {LevelResult::success, AdRewardReason::clear_slot, 5, nullptr, nullptr},
        {LevelResult::fail, AdRewardReason::add_life, 0, "can't play interstitial, useMax -1",
         "can't play video, hasPayFalse useMax:-1"},
        {LevelResult::pause, AdRewardReason::add_game_time, 2, "can't play interstitial cur use:2 useMax 2",
         "can't play video, hasPayFalse curUse:2 useMax:2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.result)));
        engine::LogCapture capture;
        int interstitials = 0, videos = 0;
        // Counts the uses granted in a row and stops at five, which stands for no limit. With a
        // maximum of 2, uses 0 and 1 pass and the third question is refused with a current use of
        // 2.
        for (int i = 0; i < 5 && policy.CanPlayInterstitial(c.result); ++i, ++interstitials) {
            policy.RecordInterstitial(c.result);
            // Two seconds take the clock past the one-second rate interval before the next
            // request.
            app.Clock().Advance(engine::TimeSpan::FromSeconds(2));
        }
        for (int i = 0; i < 5 && policy.CanPlayVideo(c.reason); ++i, ++videos) policy.RecordVideo(c.reason);
        EXPECT_EQ(interstitials, c.allowed);
        EXPECT_EQ(videos, c.allowed);
        if (c.interstitialLog) {
            EXPECT_TRUE(capture.Contains(c.interstitialLog));
        }
        if (c.videoLog) {
            EXPECT_TRUE(capture.Contains(c.videoLog));
        }
    }
}

TEST_F(AdsFacadeTest, PayingPlayerUsesThePaySegmentAndCampaignOnlyRaisesTheLevel) {
    // The two segments refuse for different reasons, level 3 for free players and a maximum of -1
    // for paying ones, so the log shows which segment was used.
    Section(RemoteConfigKey::ads_video, R"({"free":{"clear_slot":{"lv":3,"max":0}},"pay":{"clear_slot":{"lv":0,"max":-1}}})");
    Section(RemoteConfigKey::ads_interstitial, R"({"level":5,"rate_times":100,"rate_interval":1})");
    AdPolicy& policy = Policy();
    engine::LogCapture capture;

    LocalStore::SetInt(PrefKey::CurLevel, 2);
    EXPECT_FALSE(policy.CanPlayVideo(AdRewardReason::clear_slot));
    EXPECT_TRUE(capture.Contains("can't play video, hasPay:False useLevel:3"));
    // The level bound is inclusive: level 2 is refused and level 3 passes.
    LocalStore::SetInt(PrefKey::CurLevel, 3);
    EXPECT_TRUE(policy.CanPlayVideo(AdRewardReason::clear_slot));

    LocalStore::SetFloat(PrefKey::TotalPay, 0.5f);  // pays, but ads are not removed
    // At level 3 the interstitial is still blocked by its own level of 5. The reason stays
    // LevelProtect, so a small payment has not switched interstitials off by itself.
    EXPECT_EQ(policy.GetInterstitialBlock(), AdBlockReason::LevelProtect);
    EXPECT_FALSE(policy.CanPlayVideo(AdRewardReason::clear_slot));
    EXPECT_TRUE(capture.Contains("can't play video, hasPayTrue useMax:-1"));
    // Back to a free player, because the campaign section below only fills in the "free" segment.
    LocalStore::SetFloat(PrefKey::TotalPay, 0);

    struct Case {
        int campaignLevel, curLevel;
        bool interstitialAllowed, videoAllowed;
    };
    const std::vector<Case> cases = {
        {1, 5, true, true},    // lower than the sections' levels: no effect
        {1, 4, false, true},
        {8, 6, false, false},  // higher: raises both thresholds
        {8, 8, true, true},
    };
    // The campaign "fb_spring" has to match the key "FB" below, so letter case does not count.
    PlayerData::SetCampaignInfo("fb_spring");
    // The higher of the section's level and the campaign's level applies. Campaign 1 at level 4
    // leaves 5 for interstitials and 3 for videos, so only the video passes. Campaign 8 at level 6
    // raises both to 8 and refuses both. The section changes without another Load, so the policy
    // has to read it at each question.
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatComposite("campaign {0} level {1}", c.campaignLevel, c.curLevel));
        Section(RemoteConfigKey::campaign_ad_policy,
                FormatComposite(R"({{"campaign_keys":[{{"key":"FB","free":{{"banner":0,"interstitial":{0},"video":{0}}}}}]}})",
                                c.campaignLevel));
        LocalStore::SetInt(PrefKey::CurLevel, c.curLevel);
        EXPECT_EQ(policy.CanPlayInterstitial(LevelResult::success), c.interstitialAllowed);
        EXPECT_EQ(policy.CanPlayVideo(AdRewardReason::clear_slot), c.videoAllowed);
    }
    EXPECT_TRUE(capture.Contains("can't play interstitial, reason:LevelProtect"));
}

TEST_F(AdsFacadeTest, TheCountersClearOnceAfterMidnight) {
    AdPolicy& policy = Policy();
    // The local time is set after the step, so the policy sees exactly the given time at its tick.
    auto tickAt = [&](engine::DateTime local) {
        app.StepSeconds(1.1);  // a tick needs a second of engine time
        app.Clock().SetLocalNow(local);
        policy.Tick();
    };
    tickAt(engine::DateTime(2026, 3, 10, 23, 59, 50));
    policy.RecordVideo(AdRewardReason::clear_slot);
    tickAt(engine::DateTime(2026, 3, 10, 23, 59, 55));
    EXPECT_EQ(policy.GetUseCount("clear_slot"), 1);
    tickAt(engine::DateTime(2026, 3, 11, 0, 0, 5));
    EXPECT_EQ(policy.GetUseCount("clear_slot"), 0);
    // This use is recorded after the reset. The two later ticks fall on the same date and must
    // leave it alone, which shows that the counters clear once per date and not at each tick after
    // midnight.
    policy.RecordVideo(AdRewardReason::clear_slot);
    tickAt(engine::DateTime(2026, 3, 11, 0, 0, 10));
    tickAt(engine::DateTime(2026, 3, 11, 9, 0, 0));
    EXPECT_EQ(policy.GetUseCount("clear_slot"), 1);
    // The count also has to reach the stored JSON, since that is what survives a restart.
    EXPECT_NE(LocalStore::GetString(PrefKey::UserAdData).find("\"UseCount\":1"), std::string::npos);
}

TEST_F(AdsFacadeTest, AVideoNotReadyShowsNoAdsAndDispatchesNothing) {
    Policy();
    Ads(false);
    mediation.clear();
    engine::LogCapture capture;
    // The click is tracked before readiness is checked, so it is logged even though no video can
    // be shown. After that the player only gets the notice: the mediation is not asked, and the
    // playing flag stays off.
    facade->PlayVideo(AdRewardReason::add_life);
    EXPECT_EQ(log, (std::vector<std::string>{"TrackTA ad_click_button view_reason=add_life", "Notice NoAds"}));
    EXPECT_TRUE(capture.Contains("Play Video add_life"));
    EXPECT_TRUE(mediation.empty());
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::IsPlayingVideo));
}

TEST_F(AdsFacadeTest, AFinishedVideoIsRecordedReportedCreditedAndAnnouncedOnce) {
    AdPolicy& policy = Policy();
    AdManager& ads = Ads(true);
    mediation.clear();
    facade->PlayVideo(AdRewardReason::clear_slot);
    EXPECT_EQ(mediation, std::vector<std::string>{"ShowRewarded " + ads.RewardedUnitId});
    // The flag goes up when the video is requested and has to be down again once it closes, as
    // checked at the end.
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::IsPlayingVideo));
    log.clear();

    // The mediation reports the reward, then the close; the close after a reward is no cancel.
    ads.OnRewardedDisplayed(ads.RewardedUnitId, {});
    ads.OnRewardedReceivedReward(ads.RewardedUnitId, {});
    ads.OnRewardedHidden(ads.RewardedUnitId);

    EXPECT_EQ(policy.GetUseCount("clear_slot"), 1);
    EXPECT_EQ(Count("TrackTA ad_start ad_type=2 view_reason=clear_slot"), 1);
    // An assertion and not an expectation, because end is dereferenced below and would be invalid
    // without a matching line.
    ASSERT_EQ(Count("TrackTA ad_end "), 1);
    auto end = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("TrackTA ad_end"); });
    EXPECT_NE(end->find("view_reason=clear_slot view_complete=True"), std::string::npos) << *end;
    EXPECT_EQ(Count("Mission 12 1 True"), 1);
    EXPECT_EQ(Count("Event"), 1);
    // As the last entry, the event comes after the tracking and the mission credit, so its
    // listeners run when both are done.
    EXPECT_EQ(log.back(), Event(ZEventType::OnVideoAdOver, "clear_slot"));
    EXPECT_FALSE(LocalStore::GetBool(PrefKey::IsPlayingVideo));
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalVideoTimes), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::DailyVideoTimes), 1);
}

TEST_F(AdsFacadeTest, ACancelledVideoAnnouncesCancelWithItsReason) {
    AdPolicy& policy = Policy();
    AdManager& ads = Ads(true);
    facade->PlayVideo(AdRewardReason::add_game_time);
    log.clear();
    ads.OnRewardedDisplayed(ads.RewardedUnitId, {});
    // Closing without a reward before it is what makes a cancel. The event carries the reason
    // given to PlayVideo, and neither a use nor mission progress is counted.
    ads.OnRewardedHidden(ads.RewardedUnitId);
    EXPECT_EQ(Count("Event"), 1);
    EXPECT_EQ(log.back(), Event(ZEventType::OnVideoAdCancel, "add_game_time"));
    EXPECT_EQ(Count("Mission"), 0);
    EXPECT_EQ(policy.GetUseCount("add_game_time"), 0);
    auto end = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.starts_with("TrackTA ad_end"); });
    ASSERT_NE(end, log.end());
    EXPECT_NE(end->find("view_complete=False"), std::string::npos) << *end;
}

TEST_F(AdsFacadeTest, TheFirstInterstitialRequestStartsTheTimesControlAfterThePolicyWasAsked) {
    Section(RemoteConfigKey::ads_interstitial,
            R"({"interstitial_cd":60,"rate_times":100,"rate_interval":1,"times_control":3})");
    Policy();
    Ads(false);
    mediation.clear();
    facade->PlayInterstitial(LevelResult::success);  // counter 0: no cooldown yet
    // The policy was asked while the counter was still 0, so the 60-second cooldown did not apply.
    // The request then started the control at 3 and used one, leaving 2. The second request comes
    // at once, meets the cooldown with the counter at 2, and never reaches the mediation.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::InterstitialTimesControl), 2);
    EXPECT_EQ(mediation.size(), 1u);
    engine::LogCapture capture;
    facade->PlayInterstitial(LevelResult::success);
    EXPECT_TRUE(capture.Contains("PlayInterstitial failed"));
    EXPECT_TRUE(capture.Contains("in times control 2"));
    EXPECT_EQ(mediation.size(), 1u);
}

TEST_F(AdsFacadeTest, RevenueMilestonesCountEveryStepCrossedInWholeMicroUnits) {
    struct Case {
        float before;    // the stored sum of interstitial and video revenue
        double revenue;  // one more impression
        std::map<std::string, int> events;  // value and repeat events by name, each sent so often
    };
    // Steps are counted between the old and the new sum, and landing exactly on one counts. From
    // 0.009 to 0.061 is 9000 to 61000 micro units, which crosses six steps of 10000 and one of
    // 50000. From 0.99 to 1.00 completes a step of all five sizes at once. From 0.004 to 0.009
    // crosses none.
    const Case cases[] = {
        {0, 0.01, {{"Value 2_firebase_ad_001 0.01", 1}, {"Repeat 2_ad_value_001", 1}}},
        {0, 0.03, {{"Value 2_firebase_ad_001 0.01", 3}, {"Repeat 2_ad_value_001", 3}}},
        {0.009f, 0.052,
         {{"Value 2_firebase_ad_001 0.01", 6}, {"Value 2_firebase_ad_005 0.05", 1}, {"Repeat 2_ad_value_001", 6},
          {"Repeat 2_ad_value_005", 1}}},
        {0.99f, 0.01,
         {{"Value 2_firebase_ad_001 0.01", 1}, {"Value 2_firebase_ad_005 0.05", 1}, {"Value 2_firebase_ad_010 0.1", 1},
          {"Value 2_firebase_ad_050 0.5", 1}, {"Value 2_firebase_ad_100 1", 1}, {"Repeat 2_ad_value_001", 1},
          {"Repeat 2_ad_value_005", 1}, {"Repeat 2_ad_value_010", 1}, {"Repeat 2_ad_value_050", 1},
          {"Repeat 2_ad_value_100", 1}}},
        {0.004f, 0.005, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FormatComposite("{0} + {1}", c.before, c.revenue));
        // OnAdRevenue adds to this sum, so it is set anew for each case. Only the last case is
        // still visible in the final check, as 0.004 + 0.005.
        LocalStore::SetFloat(PrefKey::AdjustAdAmount, c.before);
        log.clear();
        facade->OnAdRevenue(AdFormat::Interstitial, c.revenue);
        std::map<std::string, int> sent;
        std::vector<std::string> order;
        for (const std::string& line : log)
            if (line.starts_with("Value ") || line.starts_with("Repeat ")) {
                ++sent[line];
                order.push_back(line.substr(0, line.find(' ')));
            }
        EXPECT_EQ(sent, c.events);
        // "Value" sorts after "Repeat", so a descending order of these first words means that no
        // repeat event comes before a value event.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end(), std::greater<>())) << "every value event before the repeats";
    }
    EXPECT_FLOAT_EQ(LocalStore::GetFloat(PrefKey::AdjustAdAmount), 0.009f);
}

TEST_F(AdsFacadeTest, AFourthVideoRevenueSetsNoFirstPriceNorMaximum) {
    // The fourth amount, 0.5, is the largest, yet the maximum stays at 0.03 from the first three.
    // It still counts in both sums, 0.01 + 0.03 + 0.02 + 0.5 = 0.56, and is tracked like the
    // others.
    for (double revenue : {0.01, 0.03, 0.02, 0.5}) facade->OnAdRevenue(AdFormat::RewardedVideo, revenue);
    EXPECT_EQ(Count("TrackTA ad_ecpm"), 4);
    EXPECT_FLOAT_EQ(LocalStore::GetFloat(PrefKey::MaxVideoAmount), 0.03f);
    EXPECT_FLOAT_EQ(LocalStore::GetFloat(PrefKey::VideoAdAmount), 0.56f);
    EXPECT_FLOAT_EQ(LocalStore::GetFloat(PrefKey::TotalAdAmount), 0.56f);
}

TEST_F(AdsFacadeTest, ShowBannerTwiceAsksOnceAndHideAlwaysAsks) {
    AdManager& ads = Ads(false);
    mediation.clear();
    facade->ShowBanner();
    facade->ShowBanner();
    facade->HideBanner();
    facade->HideBanner();
    // The second show is dropped because the banner was already requested, but both hides are
    // passed on.
    EXPECT_EQ(mediation, (std::vector<std::string>{"ShowBanner " + ads.BannerUnitId, "HideBanner " + ads.BannerUnitId,
                                                    "HideBanner " + ads.BannerUnitId}));
}

TEST_F(AdsFacadeTest, CallbacksRouteToTheirHandlers) {
    AdListener* listener = AdListener::Instance();
    facade->RegisterCallbacks(*listener);
    engine::LogCapture capture;

    listener->Receive("OnVideoAdTap", "");
    listener->Receive("OnPlayInsertAd", "x");
    listener->Receive("OnPlayVideo", "admob");
    // The two spellings give one True and one False event, so the result text is compared with
    // regard to case.
    listener->Receive("OnFbResult", "true");
    listener->Receive("OnFbResult", "True");
    // These names need an entry in the table even where little happens, because a name without one
    // logs the "no handler" warning checked below.
    for (const char* quiet : {"OnPayError", "OnPayCancel", "OnRestoreError", "OnRestoreCancel", "OnGamePause",
                              "OnGameResume", "OnFbLogin"})
        listener->Receive(quiet, "x");
    EXPECT_EQ(Count("TrackTA ad_tap view_reason=None"), 1);
    EXPECT_EQ(Count("TrackTA ad_start ad_type=1 view_reason=success"), 1);
    EXPECT_EQ(Count("TrackTA ad_start ad_type=2"), 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::TotalInterstitialTimes), 1);
    EXPECT_EQ(Count(Event(ZEventType::OnFbLogin, "True")), 1);
    EXPECT_EQ(Count(Event(ZEventType::OnFbLogin, "False")), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "no handler"), 0);

    // The device's own ad callbacks belong to the mediation, not to this table.
    EXPECT_FALSE(listener->HasCallback("OnVideoAdCancel"));

    capture.Clear();
    log.clear();
    // A payment result that cannot be parsed ends in a single error: no event is sent, nothing is
    // tracked, and the payment count stays at 0.
    listener->Receive("OnPayOver", "not json");
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::PayCount), 0);
}

}  // namespace
}  // namespace game
