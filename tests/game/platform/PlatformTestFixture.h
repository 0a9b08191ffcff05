// The platform tests' headless phone: a test application with the device stand-in, the assets
// the content tool built (or a folder of the test's own), the local store, the game log on, and
// a recorder of native calls by method name.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/storage/DataFolder.h"
#include "game/core/FormatComposite.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/platform/AdMediationService.h"
#include "game/platform/NativeAnalyticsBridge.h"
#include "game/platform/NativeSdkBridge.h"
#include "game/platform/SocialSdkInitializer.h"
#include "game/services/SDKInterface.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game::testing {

inline std::filesystem::path BuiltAssetsDir() {
    const char* assets = std::getenv("TRAYFALL_ASSETS_DIR");
    return assets && *assets ? assets : TRAYFALL_BUILT_ASSETS_DIR;
}

// A value as "<kind>:<text>", so a check sees how the argument was boxed.
inline std::string Typed(const engine::Value& value) {
    const char* kind = std::visit(
        [](const auto& v) -> const char* {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return "b";
            else if constexpr (std::is_same_v<T, int>) return "i";
            else if constexpr (std::is_same_v<T, float>) return "f";
            else if constexpr (std::is_same_v<T, double>) return "d";
            else if constexpr (std::is_same_v<T, std::string>) return "s";
            else return "?";
        },
        value.data);
    return std::string(kind) + ":" + ToText(value);
}

// "Method(i:1,s:x)".
inline std::string CallText(const std::string& method, const engine::Args& args) {
    std::string text = method + "(";
    for (int i = 0; i < args.Size(); ++i) text += (i ? "," : "") + Typed(*args.At(i));
    return text + ")";
}

// The facade's reports of the ad mediation, as texts in arrival order.
class RecordingSdk : public SDKInterface {
public:
    explicit RecordingSdk(std::vector<std::string>& log) : log_(log) {}
    bool DeviceAllowsAds() override { return AllowAds; }
    void OnInterstitialShown() override { log_.push_back("InterstitialShown"); }
    void OnInterstitialClosed() override { log_.push_back("InterstitialClosed"); }
    void OnRewardedShown(std::string_view network) override { log_.push_back("RewardedShown " + std::string(network)); }
    void OnVideoFinished() override { log_.push_back("VideoFinished"); }
    void OnVideoCancelled() override { log_.push_back("VideoCancelled"); }
    void OnAdRevenue(AdFormat format, double revenue) override {
        log_.push_back("AdRevenue " + std::string(EnumName(format)) + " " + FormatComposite("{0}", revenue));
    }
    bool AllowAds = true;

private:
    std::vector<std::string>& log_;
};

// An assets folder of the test's own; inherit it before PlatformTest, so it exists first.
struct OwnAssets {
    testkit::TempDir ownAssets;
};

class PlatformTest : public ::testing::Test {
protected:
    explicit PlatformTest(std::filesystem::path assetsRoot = BuiltAssetsDir(), float frameSeconds = 0.1f)
        : app(frameSeconds) {
        ResetSingletonsForTests();
        ResetStatics();
        GameLog::SetEnabled(true);
        device = app.App().AddSystem<engine::Device>(app.DataDir());
        assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), std::move(assetsRoot));
        SDKInterface::Install(std::make_unique<RecordingSdk>(sdkLog));
        LocalStore::Init(engine::DataFolder(app.DataDir()));
        // The player accepted the privacy policy at the first start, so the ad service may start.
        LocalStore::SetInt(PrefKey::AcceptPrivacyPolocy, 1);
    }
    ~PlatformTest() override {
        LocalStore::Close();
        SDKInterface::Install(nullptr);
        GameLog::SetEnabled(false);
        ResetStatics();
        ResetSingletonsForTests();
    }

    static void ResetStatics() {
        NativeSdkBridge::Enabled = true;
        NativeSdkBridge::PrivacyWindowValue = -1;
        NativeSdkBridge::BannerShown = false;
        NativeAnalyticsBridge::Enabled = true;
        SocialSdkInitializer::ResetService();
    }

    // From now on the methods answer `answer` and append their call to `calls` (replacing the
    // device's own handlers of those names).
    void Record(std::initializer_list<std::string> methods, engine::Value answer = {}) {
        for (const std::string& method : methods)
            device->Bridge().Define(method, [this, method, answer](const engine::Args& args) {
                calls.push_back(CallText(method, args));
                return answer;
            });
    }
    // The recorded calls of one method.
    std::vector<std::string> CallsOf(const std::string& method) const {
        std::vector<std::string> found;
        for (const std::string& call : calls)
            if (call.starts_with(method + "(")) found.push_back(call);
        return found;
    }

    testkit::TestApp app;
    engine::Device* device = nullptr;
    engine::AssetManager* assets = nullptr;
    std::vector<std::string> calls;
    std::vector<std::string> sdkLog;
};

// A mediation service that records what is asked of it.
class FakeMediation : public AdMediationService {
public:
    explicit FakeMediation(std::vector<std::string>& log) : log_(log) {}

    std::string_view PlatformName() const override { return "FakeMediation"; }
    void Start(std::string_view sdkKey, const std::vector<std::string>& adUnits) override {
        StartedKey = std::string(sdkKey);
        StartedUnits = adUnits;
        Note("Start");
    }
    void SetHasUserConsent(bool granted) override { Note(granted ? "Consent(true)" : "Consent(false)"); }
    void ShowMediationDebugger() override { Note("Debugger"); }
    void LoadInterstitial(const std::string& unitId) override { Note("LoadInterstitial " + unitId); }
    bool IsInterstitialReady(const std::string&) const override { return InterstitialReady; }
    void ShowInterstitial(const std::string& unitId) override { Note("ShowInterstitial " + unitId); }
    void LoadRewarded(const std::string& unitId) override { Note("LoadRewarded " + unitId); }
    bool IsRewardedReady(const std::string&) const override { return RewardedReady; }
    void ShowRewarded(const std::string& unitId) override { Note("ShowRewarded " + unitId); }
    void CreateBanner(const std::string& unitId) override { Note("CreateBanner " + unitId); }
    void ShowBanner(const std::string& unitId) override { Note("ShowBanner " + unitId); }
    void HideBanner(const std::string& unitId) override { Note("HideBanner " + unitId); }
    float AdaptiveBannerHeight() const override { return 50; }
    float ScreenDensity() const override { return 2.625f; }

    bool InterstitialReady = false;
    bool RewardedReady = false;
    std::string StartedKey;
    std::vector<std::string> StartedUnits;

private:
    void Note(std::string what) { log_.push_back(std::move(what)); }
    std::vector<std::string>& log_;
};

}  // namespace game::testing
