/*
 * Two tests hold the platform settings to what the outside services expect. One checks the form of
 * the shipped values: lengths, alphabets, distinct event tokens and usable page addresses. The
 * other runs the ad, consent and attribution paths with the game log on, then searches the
 * captured lines for each value that Secrets() collected. Both read the PlatformSettings
 * singleton, and the second relies on the fixture for the simulated device and the enabled log.
 * The capture has to start before the services do, or their start-up lines would escape the
 * search.
 */
#include "game/platform/PlatformSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "game/platform/AdListener.h"
#include "game/platform/AdManager.h"
#include "game/platform/AnalyticsServiceMgr.h"
#include "game/platform/SocialSdkInitializer.h"
#include "tests/game/platform/PlatformTestFixture.h"

namespace game {
namespace {

// An empty text passes, because all_of holds for an empty range, so callers check the length as
// well. Letter case counts: "0a" fits kHex and "0A" does not.
bool AllOf(const std::string& text, std::string_view alphabet) {
    return std::all_of(text.begin(), text.end(), [&](char c) { return alphabet.find(c) != std::string_view::npos; });
}

constexpr std::string_view kHex = "0123456789abcdef";
constexpr std::string_view kLowerAlnum = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view kUrlBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

class PlatformSettingsTest : public testing::PlatformTest {
protected:
    // The mediation key must stay at index 0, since the log test builds its broken JSON from that
    // entry.
    std::vector<std::string> Secrets() const {
        const PlatformSettings& s = PlatformSettings::GetInstance();
        std::vector<std::string> secrets = {s.MediationSdkKey(), s.InterstitialUnitId(), s.RewardedUnitId(),
                                            s.BannerUnitId(), s.AttributionAppToken()};
        for (const auto& [name, token] : s.AttributionEventTokens()) secrets.push_back(token);
        return secrets;
    }
};

TEST_F(PlatformSettingsTest, TheShippedSettingsHaveTheServicesForms) {
    const PlatformSettings& s = PlatformSettings::GetInstance();
    EXPECT_EQ(s.MediationSdkKey().size(), 86u);
    EXPECT_TRUE(AllOf(s.MediationSdkKey(), kUrlBase64));
    for (const std::string& unit : {s.InterstitialUnitId(), s.RewardedUnitId(), s.BannerUnitId()}) {
        EXPECT_EQ(unit.size(), 16u) << unit;
        EXPECT_TRUE(AllOf(unit, kHex)) << unit;
    }
    EXPECT_EQ(s.AttributionAppToken().size(), 12u);
    EXPECT_TRUE(AllOf(s.AttributionAppToken(), kLowerAlnum));
    EXPECT_EQ(s.AttributionEventTokens().size(), 204u);
    // Equal tokens collapse in the set, so its size reaches 204 only if no two events share one.
    std::set<std::string> tokens;
    for (const auto& [name, token] : s.AttributionEventTokens()) {
        EXPECT_EQ(token.size(), 6u) << name;
        EXPECT_TRUE(AllOf(token, kLowerAlnum)) << name;
        tokens.insert(token);
    }
    EXPECT_EQ(tokens.size(), 204u) << "every event has its own token";
    EXPECT_FALSE(s.AttributionEventToken("1_star_lv500_act").empty());
    EXPECT_EQ(s.AttributionEventToken("1_star_lv501_act"), "");
    // The pages the settings and the consent window open: web addresses of the game's own host.
    for (const std::string& page : {s.PrivacyPolicyAddress(), s.TermsOfUseAddress()}) {
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
        EXPECT_EQ(page.find("example"), std::string::npos) << page << ": not a placeholder host";
    }
    EXPECT_NE(s.PrivacyPolicyAddress(), s.TermsOfUseAddress());
}

// A start-up with every service, an ad of each kind and every attribution event, with the log on.
TEST_F(PlatformSettingsTest, NoSecretReachesTheLog) {
    engine::LogCapture log;
    const std::vector<std::string> secrets = Secrets();
    // Five single values plus 204 event tokens make 209. Without this check a missing token list
    // would shrink the search unnoticed.
    ASSERT_EQ(secrets.size(), 209u);

    AdListener::Instance();
    SocialSdkInitializer::Instance();
    AdManager* ads = AdManager::Instance();
    ads->Initialize(std::nullopt);
    NativeSdkBridge::LoadAds();
    app.Step(3);
    ASSERT_TRUE(ads->IsInitialized());
    ASSERT_TRUE(AnalyticsServiceMgr::GetInstance().IsReady());
    NativeSdkBridge::SetConsent(true);
    ads->CreateBanner();
    ads->LoadInterstitialAds();
    ads->LoadRewardedAds();
    app.Step();
    NativeSdkBridge::ShowBanner();
    NativeSdkBridge::ShowRewarded("add_life");
    app.StepSeconds(3);
    NativeSdkBridge::ShowInterstitial("success");
    device->Settings().Ads.VideoReady = false;
    ads->LoadRewardedAds();
    app.StepSeconds(3);
    ads->ShowMediationDebugger();
    for (const auto& [name, token] : PlatformSettings::GetInstance().AttributionEventTokens()) {
        NativeSdkBridge::TrackAttribution(name, token);
        NativeSdkBridge::TrackAttributionLevel(name, token, 3);
        NativeSdkBridge::TrackAttributionValue(name, token, 0.01f);
    }
    app.Step();
    ASSERT_EQ(sdkLog.front(), "RewardedShown DeviceSim") << "the ads ran";

    // The text holds the real key but is not valid JSON, so loading fails and the error line must
    // report that without quoting its input.
    PlatformSettings::GetInstance().Load(R"({"MediationSdkKey": ")" + secrets[0] + R"(", broken)");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a JSON object"), 1);

    const auto lines = log.Lines();
    // An empty capture would pass the search below without proving anything.
    ASSERT_GT(lines.size(), 10u);
    for (const auto& line : lines)
        for (const std::string& secret : secrets) ASSERT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

}  // namespace
}  // namespace game
