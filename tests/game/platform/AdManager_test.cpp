#include "game/platform/AdManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/Time.h"
#include "game/platform/AnalyticsServiceMgr.h"
#include "game/platform/PlatformSettings.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game {
namespace {

class AdManagerTest : public testing::PlatformTest {
protected:
    // An AdManager on a fake service that has reported its start.
    AdManager& Started() {
        // The service has to be in place before Initialize(), which starts it, and
        // OnSdkInitialized() plays the service's answer, without which nothing is shown.
        AdManager* ads = AdManager::Instance();
        auto service = std::make_unique<testing::FakeMediation>(requests);
        // The manager takes ownership in the next call, so this raw pointer is good for as long as
        // that service stays installed.
        fake = service.get();
        ads->SetService(std::move(service));
        ads->Initialize(std::nullopt);
        ads->OnSdkInitialized({});
        // Drops the consent and start requests, so a test sees just the ones it causes itself.
        requests.clear();
        return *ads;
    }
    int Count(const std::string& request) const { return static_cast<int>(std::count(requests.begin(), requests.end(), request)); }

    // Steps frames until a new request is made; the engine time it was made at.
    double StepUntilRequest(double limitSeconds) {
        // Compares the number of requests and not their content, so any new request ends the wait;
        // -1 means that none came within the limit.
        const std::size_t before = requests.size();
        const double end = engine::Time::TimeSinceStart() + limitSeconds;
        while (requests.size() == before && engine::Time::TimeSinceStart() < end) app.Step();
        return requests.size() == before ? -1 : engine::Time::TimeSinceStart();
    }

    std::vector<std::string> requests;
    testing::FakeMediation* fake = nullptr;
};

TEST_F(AdManagerTest, FailedLoadsRetryWithDoublingDelaysUpTo64Seconds) {
    // Both formats share the retry rule but have their own methods, so the table lets one loop run
    // the same failures on each.
    struct Format {
        const char* name;
        std::function<void(AdManager&)> load;
        std::function<void(AdManager&)> fail;
        std::function<void(AdManager&)> succeed;
    };
    const std::vector<Format> formats = {
        {"interstitial", [](AdManager& a) { a.LoadInterstitialAds(); },
         [](AdManager& a) { a.OnInterstitialLoadFailed(a.InterstitialUnitId); },
         [](AdManager& a) { a.OnInterstitialLoaded(a.InterstitialUnitId, {}); }},
        {"rewarded", [](AdManager& a) { a.LoadRewardedAds(); },
         [](AdManager& a) { a.OnRewardedLoadFailed(a.RewardedUnitId); },
         [](AdManager& a) { a.OnRewardedLoaded(a.RewardedUnitId, {}); }},
    };
    AdManager& ads = Started();
    for (const Format& format : formats) {
        SCOPED_TRACE(format.name);
        format.load(ads);
        std::vector<long> delays;
        // The delay is 2 to the power of the failures in a row, held at 64: the sixth failure
        // gives 64 and the seventh would give 128 but stays there. Before the eighth a load
        // succeeds, so the count starts over and the delay is 2 again.
        for (int failure = 0; failure < 8; ++failure) {
            if (failure == 7) format.succeed(ads);  // a success in between starts over
            const double failedAt = engine::Time::TimeSinceStart();
            format.fail(ads);
            const double loadedAt = StepUntilRequest(100);
            ASSERT_GT(loadedAt, 0) << "no retry after failure " << failure + 1;
            // The retry fires on a frame, a little after its due time, and rounding to whole
            // seconds takes that out.
            delays.push_back(std::lround(loadedAt - failedAt));
        }
        EXPECT_EQ(delays, (std::vector<long>{2, 4, 8, 16, 32, 64, 64, 2}));
    }
    // Counts loads that succeeded, one for each format, and not the attempts.
    EXPECT_EQ(ads.InterstitialLoadCount, 1);
    EXPECT_EQ(ads.RewardedLoadCount, 1);
}

TEST_F(AdManagerTest, AnInterstitialThatIsNotReadyLoadsAtOnceInsteadOfWaiting) {
    AdManager& ads = Started();
    // Each failure schedules a retry of its own, due after 2 and 4 s, which is why two are
    // pending.
    ads.OnInterstitialLoadFailed(ads.InterstitialUnitId);
    ads.OnInterstitialLoadFailed(ads.InterstitialUnitId);
    EXPECT_EQ(ads.PendingLoads(AdFormat::Interstitial), 2);

    // With nothing ready, the call asks for a load now and cancels both waiting retries; otherwise
    // they would ask for the same ad again.
    ads.ShowInterstitial("success");
    EXPECT_EQ(requests, std::vector<std::string>{"LoadInterstitial " + ads.InterstitialUnitId});
    EXPECT_EQ(ads.PendingLoads(AdFormat::Interstitial), 0);
    // Longer than both dropped delays, so a retry that was still alive would show up as a second
    // request.
    app.StepSeconds(10);
    EXPECT_EQ(requests.size(), 1u) << "the dropped retries never fire";

    // Set on the fake directly: the show asks the service whether an ad is ready, and no load
    // callback was needed to get there.
    fake->InterstitialReady = true;
    ads.ShowInterstitial("fail");
    EXPECT_EQ(requests.back(), "ShowInterstitial " + ads.InterstitialUnitId);
    ads.OnInterstitialDisplayed(ads.InterstitialUnitId, {});
    const double closedAt = engine::Time::TimeSinceStart();
    ads.OnInterstitialHidden(ads.InterstitialUnitId);
    EXPECT_EQ(sdkLog, (std::vector<std::string>{"InterstitialShown", "InterstitialClosed"}));
    EXPECT_EQ(ads.InterstitialShowCount, 1);
    EXPECT_EQ(std::lround(StepUntilRequest(10) - closedAt), 5) << "the next one loads 5 s after the close";
}

TEST_F(AdManagerTest, AVideoReportsCancelledOnceWhenClosedEarlyAndItsRewardOnce) {
    // The close decides the report: without a reward it is a cancel, with one it is a finish. The
    // third case repeats the reward and still expects a single finish.
    struct Case {
        const char* name;
        int rewards;  // reward reports of the network during the show
        std::vector<std::string> reports;
    };
    for (const Case& c : {Case{"closed early", 0, {"RewardedShown netA", "VideoCancelled"}},
                          Case{"watched to the end", 1, {"RewardedShown netA", "VideoFinished"}},
                          Case{"reward reported twice", 2, {"RewardedShown netA", "VideoFinished"}}}) {
        SCOPED_TRACE(c.name);
        AdManager& ads = Started();
        // Cleared for each case because the log belongs to the fixture and would still hold the
        // reports of the case before.
        sdkLog.clear();
        fake->RewardedReady = true;
        ASSERT_TRUE(ads.IsRewardedReady("add_life"));
        ads.ShowRewarded("add_life");
        EXPECT_EQ(requests, std::vector<std::string>{"ShowRewarded " + ads.RewardedUnitId});
        ads.OnRewardedDisplayed(ads.RewardedUnitId, AdInfo{"netA", "c1", "", 0});
        for (int i = 0; i < c.rewards; ++i) ads.OnRewardedReceivedReward(ads.RewardedUnitId, {});
        ads.OnRewardedHidden(ads.RewardedUnitId);
        EXPECT_EQ(sdkLog, c.reports);
        // The close queues the next load and does not ask for it at once, so one load is pending
        // and no request has been made.
        EXPECT_EQ(ads.PendingLoads(AdFormat::RewardedVideo), 1) << "reloaded after 5 s";
        // Just over the 5 s delay, enough for the load to fire on a frame.
        app.StepSeconds(5.05);
        EXPECT_EQ(Count("LoadRewarded " + ads.RewardedUnitId), 1);
        // The reward flag is cleared by the new load. Left set, it would turn an early close of
        // the next video into a finish.
        EXPECT_FALSE(ads.RewardGranted) << "a new load starts without a reward";
    }
}

TEST_F(AdManagerTest, NothingIsShownBeforeTheServiceHasStarted) {
    AdManager* ads = AdManager::Instance();
    auto service = std::make_unique<testing::FakeMediation>(requests);
    // The fake claims to have both ads ready, so the missing start report is the one thing that
    // holds the shows back.
    service->RewardedReady = service->InterstitialReady = true;
    ads->SetService(std::move(service));
    ads->Initialize(std::nullopt);
    ads->ShowRewarded("add_life");
    ads->ShowInterstitial("success");
    ads->ShowBanner();
    EXPECT_FALSE(ads->IsRewardedReady("add_life"));
    // The list is compared as a whole, so it also proves that none of the three show calls reached
    // the service.
    EXPECT_EQ(requests, (std::vector<std::string>{"Consent(true)", "Start"})) << "the stored consent goes first";

    // Without a service the manager counts the platform as unsupported and answers with a height
    // of 0 instead of failing.
    ads->SetService(nullptr);
    EXPECT_FALSE(ads->IsSupportedPlatform());
    EXPECT_EQ(ads->GetBannerHeightPixels(), 0.0f);
}

TEST_F(AdManagerTest, WithoutConsentNothingStartsOrLoadsUntilThePlayerGivesIt) {
    // The stored consent is taken away before Initialize() reads it.
    LocalStore::SetInt(PrefKey::AcceptPrivacyPolocy, 0);
    AdManager* ads = AdManager::Instance();
    ads->SetService(std::make_unique<testing::FakeMediation>(requests));
    ads->Initialize(std::nullopt);
    // None of these may reach the service, and they are not queued either: after the start the
    // list holds just the load that is asked for then.
    ads->CreateBanner();
    ads->LoadInterstitialAds();
    ads->LoadRewardedAds();
    app.Step();
    EXPECT_EQ(requests, std::vector<std::string>{});
    EXPECT_FALSE(ads->IsServiceStarted());

    // The refusal is passed on to the service, but it does not start it.
    ads->SetHasUserConsent(false);
    EXPECT_EQ(requests, std::vector<std::string>{"Consent(false)"}) << "a refusal starts nothing";
    requests.clear();
    ads->SetHasUserConsent(true);
    // The repeated consent is passed on again while the start is not, so the list ends with a
    // consent and has a single start.
    ads->SetHasUserConsent(true);
    EXPECT_EQ(requests, (std::vector<std::string>{"Consent(true)", "Start", "Consent(true)"})) << "started once";
    ads->OnSdkInitialized({});
    requests.clear();
    ads->LoadRewardedAds();
    EXPECT_EQ(requests, std::vector<std::string>{"LoadRewarded " + ads->RewardedUnitId}) << "loads run once started";
}

TEST_F(AdManagerTest, APaidImpressionReachesEverySink) {
    Record({"SetAdjustEvent", "SetRevenueForAd", "LogEvent"});
    // Analytics is reported as available first, since two of the expected calls are its events.
    AnalyticsServiceMgr::GetInstance().OnDependencyStatus(AnalyticsServiceMgr::DependencyStatus::Available);
    AdManager& ads = Started();
    // Start-up makes recorded calls of its own, which would spoil the exact comparison below.
    calls.clear();
    ads.OnAdRevenuePaid(AdFormat::RewardedVideo, ads.RewardedUnitId, AdInfo{"netA", "c1", "", 0.0015});
    const std::string unit = ads.RewardedUnitId;
    // Both the format and the unit name in this event carry the unit id; the format's own name
    // goes to SetAdjustEvent instead.
    const std::string impression = "s:{\"ad_platform\":\"FakeMediation\",\"ad_source\":\"netA\",\"ad_format\":\"" + unit +
                                   "\",\"ad_unit_name\":\"" + unit + "\",\"currency\":\"USD\",\"value\":0.0015}";
    // The order counts as well as the content: revenue first, then the two analytics events, then
    // the adjust event, where the amount is text and no longer a number.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "SetRevenueForAd(d:0.0015,s:netA,s:" + unit + ",s:)",
                         "LogEvent(s:ad_impression," + impression + ")",
                         "LogEvent(s:custom_ad_impression," + impression + ")",
                         "SetAdjustEvent(s:" + unit + ",s:RewardedVideo,s:netA,s:0.0015)",
                     }));
    EXPECT_EQ(sdkLog, std::vector<std::string>{"AdRevenue RewardedVideo 0.0015"});
    // The text keeps the digits the amount needs and adds no trailing zeros, so 12.5 does not
    // become 12.5000.
    EXPECT_EQ(AdManager::RevenueText(0.0015), "0.0015");
    EXPECT_EQ(AdManager::RevenueText(12.5), "12.5");
}

TEST_F(AdManagerTest, OnlyAListOfThreeUnitsReplacesTheBuiltInOnes) {
    const PlatformSettings& settings = PlatformSettings::GetInstance();
    ASSERT_FALSE(settings.RewardedUnitId().empty());
    {
        AdManager* ads = AdManager::Instance();
        auto service = std::make_unique<testing::FakeMediation>(requests);
        testing::FakeMediation* seen = service.get();
        ads->SetService(std::move(service));
        // A list of two cannot be matched to banner, interstitial and video, so the manager keeps
        // all three built-in ids and does not mix the two sets.
        ads->Initialize(std::vector<std::string>{"a", "b"});
        EXPECT_EQ(ads->BannerUnitId, settings.BannerUnitId());
        EXPECT_EQ(ads->InterstitialUnitId, settings.InterstitialUnitId());
        EXPECT_EQ(ads->RewardedUnitId, settings.RewardedUnitId());
        EXPECT_EQ(seen->StartedUnits, (std::vector<std::string>{"a", "b"})) << "still handed to the service";
        EXPECT_EQ(seen->StartedKey, settings.MediationSdkKey());
        // The manager has to be gone before the second half, so that Instance() makes a new one
        // whose ids are not left over from the first. The pointer to the fake is not used after
        // this.
        engine::Object::DestroyImmediate(ads->gameObject());
        app.Step();
    }
    AdManager* ads = AdManager::Instance();
    ads->SetService(std::make_unique<testing::FakeMediation>(requests));
    ads->Initialize(std::vector<std::string>{"banner", "inter", "video"});
    EXPECT_EQ(ads->BannerUnitId, "banner");
    EXPECT_EQ(ads->InterstitialUnitId, "inter");
    EXPECT_EQ(ads->RewardedUnitId, "video");
}

TEST_F(AdManagerTest, TheStartUpStateIsKeptForTheNextRun) {
    Record({"SetAdjustEEA"});
    // Stands for a value left by an earlier run. Initialize() hands it to the bridge, so that it
    // can be read while the service is still starting.
    LocalStore::SetInt(PrefKey::SDKShowPrivacyWindowValue, 2);
    AdManager* ads = AdManager::Instance();
    ads->SetService(std::make_unique<testing::FakeMediation>(requests));
    ads->Initialize(std::nullopt);
    EXPECT_EQ(NativeSdkBridge::PrivacyWindowValue, 2) << "known before the service has started";
    // The service's answer replaces the bridge's value, 2 becoming 1, but the stored 2 stays
    // because the key already exists.
    ads->OnSdkInitialized(MediationConfiguration{true});
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_EQ(NativeSdkBridge::PrivacyWindowValue, 1);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SDKShowPrivacyWindowValue), 2) << "a stored value stays";
    EXPECT_EQ(calls, std::vector<std::string>{"SetAdjustEEA(i:1)"});

    // With the key gone, the next start writes its value, and 1 is found in the store. The default
    // configuration also turns the flag sent to SetAdjustEEA from 1 to 0.
    LocalStore::DeleteKey(PrefKey::SDKShowPrivacyWindowValue);
    engine::Object::DestroyImmediate(ads->gameObject());
    app.Step();
    ads = AdManager::Instance();
    ads->SetService(std::make_unique<testing::FakeMediation>(requests));
    ads->Initialize(std::nullopt);
    ads->OnSdkInitialized({});
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SDKShowPrivacyWindowValue), 1);
    EXPECT_EQ(calls.back(), "SetAdjustEEA(i:0)");
}

// The whole path on this build's phone: the device stand-in plays the mediation service.
TEST_F(AdManagerTest, TheDeviceStandInPlaysTheAdNetwork) {
    // Both outcomes bring the same impression and the same revenue; just the last report depends
    // on whether the video was watched to its end.
    struct Case {
        const char* outcome;
        std::vector<std::string> reports;
    };
    for (const Case& c : {Case{"complete", {"RewardedShown DeviceSim", "AdRevenue RewardedVideo 0.01", "VideoFinished"}},
                          Case{"cancel", {"RewardedShown DeviceSim", "AdRevenue RewardedVideo 0.01", "VideoCancelled"}}}) {
        SCOPED_TRACE(c.outcome);
        sdkLog.clear();
        device->Settings().Ads.VideoOutcome = c.outcome;
        AdManager* ads = AdManager::Instance();
        // No SetService() here, so the manager works with the service the device provides.
        ads->Initialize(std::nullopt);
        app.Step();
        ASSERT_TRUE(ads->IsInitialized());
        ads->LoadRewardedAds();
        app.Step();
        ASSERT_TRUE(ads->IsRewardedReady("add_life"));
        ads->ShowRewarded("add_life");
        EXPECT_FALSE(ads->IsRewardedReady("add_life")) << "a shown video is used up";
        // Plays the video for its full length and leaves 0.2 s for the closing callbacks.
        app.StepSeconds(device->Settings().Ads.VideoSeconds + 0.2);
        EXPECT_EQ(sdkLog, c.reports);
        EXPECT_EQ(ads->RewardedShowCount, 1);
        // The next case needs a new manager, or its show count would be 2.
        engine::Object::DestroyImmediate(ads->gameObject());
        app.Step();
    }
}

TEST_F(AdManagerTest, TheDeviceStandInFailsLoadsWhileItHasNoAd) {
    device->Settings().Ads.InterstitialReady = false;
    AdManager* ads = AdManager::Instance();
    ads->Initialize(std::nullopt);
    app.Step();
    ads->LoadInterstitialAds();
    app.Step();
    // The failed load came back through the real callback and counts as the first attempt, with a
    // retry due in 2 s.
    EXPECT_EQ(ads->InterstitialRetryAttempt, 1);
    device->Settings().Ads.InterstitialReady = true;
    // Covers the 2 s delay and the frame for the answer. The retry now finds an ad, which sets the
    // attempts back to 0 without a further call from the test.
    app.StepSeconds(2.5);
    EXPECT_EQ(ads->InterstitialRetryAttempt, 0);
    EXPECT_EQ(ads->InterstitialLoadCount, 1);
    ads->ShowInterstitial("success");
    app.StepSeconds(device->Settings().Ads.InterstitialSeconds + 0.2);
    EXPECT_EQ(sdkLog, (std::vector<std::string>{"InterstitialShown", "AdRevenue Interstitial 0.01", "InterstitialClosed"}));
}

}  // namespace
}  // namespace game
