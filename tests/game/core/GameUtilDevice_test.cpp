/*
 * Covers the helpers that depend on the device or on a running application: text language, network
 * state, reusable waits and resource loading. They take no application argument, so a test sets
 * the scene by creating a TestApp and adding a Device or AssetManager system before the call. Time
 * moves only when the test steps the app.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "game/core/GameUtil.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

using game::GameUtil;
using game::LanguageId;

namespace {

TEST(GameUtilDevice, LanguageTagsMapToTheTextLanguages) {
    // Case is ignored and both "-" and "_" separate the parts. The first part has to match as a
    // whole, so "frx" falls back to English. For Chinese a script outranks the region: zh_HK is
    // traditional, yet zh-Hans-HK is simplified.
    const std::pair<const char*, LanguageId> cases[] = {
        {"fr", LanguageId::French},           {"de-DE", LanguageId::German},
        {"it_IT", LanguageId::Italian},       {"ja", LanguageId::Japanese},
        {"ko-KR", LanguageId::Korean},        {"ru", LanguageId::Russian},
        {"es-419", LanguageId::Spanish},      {"zh", LanguageId::SimplifiedChinese},
        {"zh-Hans", LanguageId::SimplifiedChinese}, {"zh_CN", LanguageId::SimplifiedChinese},
        {"zh-Hant", LanguageId::TraditionalChinese}, {"zh-TW", LanguageId::TraditionalChinese},
        {"ZH-HANT-HK", LanguageId::TraditionalChinese}, {"zh-Hans-HK", LanguageId::SimplifiedChinese},
        {"en-US", LanguageId::English},       {"pt-BR", LanguageId::English},
        {"", LanguageId::English},            {"frx", LanguageId::English},
        // As the device reports the locale environment.
        {"fr_FR", LanguageId::French},        {"zh_TW", LanguageId::TraditionalChinese},
        {"zh_HK", LanguageId::TraditionalChinese}, {"ko_KR", LanguageId::Korean},
        {"pt_BR", LanguageId::English},       {"ru_RU", LanguageId::Russian},
    };
    for (auto [tag, id] : cases) EXPECT_EQ(GameUtil::LanguageIdFromTag(tag), id) << "'" << tag << "'";
}

TEST(GameUtilDevice, LanguageAndNetworkComeFromTheDevice) {
    // These two checks have to come before the TestApp, as they cover the fallbacks without an
    // application.
    EXPECT_EQ(GameUtil::GetSystemLanguageId(), LanguageId::English) << "no application, no device";
    EXPECT_TRUE(GameUtil::IsNetworkReachable());

    testkit::TestApp app;
    auto* device = app.App().AddSystem<engine::Device>(app.DataDir());
    // Set after the device was added and after an earlier English answer, so the language is not
    // remembered from the first call.
    device->Settings().Info.Language = "ko";
    EXPECT_EQ(GameUtil::GetSystemLanguageId(), LanguageId::Korean);
    EXPECT_TRUE(GameUtil::IsNetworkReachable()) << "a device without the query counts as online";

    int reachability = 0;
    // The bridge function reads the local by reference, so later changes reach the next query. 0
    // means offline, while 1 and 2 both count as online.
    device->Bridge().Define(std::string(GameUtil::NetworkReachabilityCall),
                            [&](const engine::Args&) { return engine::Value(reachability); });
    EXPECT_FALSE(GameUtil::IsNetworkReachable());
    for (int kind : {1, 2}) {
        reachability = kind;
        EXPECT_TRUE(GameUtil::IsNetworkReachable()) << kind;
    }
}

TEST(GameUtilWaits, OneReusableWaitPerMillisecondValue) {
    testkit::TestApp app(0.1f);
    // Kept as a reference while waits for other values are requested, so existing entries have to
    // stay where they are.
    const game::SecondsWait& half = GameUtil::GetWaitForSeconds(500);
    EXPECT_EQ(&GameUtil::GetWaitForSeconds(500), &half);
    EXPECT_NE(&GameUtil::GetWaitForSeconds(250), &half);
    EXPECT_FLOAT_EQ(half.Seconds(), 0.5f);
    EXPECT_FLOAT_EQ(GameUtil::GetWaitForSeconds(1250).Seconds(), 1.25f);

    // Each await starts a wait of its own, so the same object serves twice in a row.
    auto twice = [&half]() -> engine::Coroutine {
        co_await half;
        co_await half;
    };
    engine::CoroutineHandle routine = app.App().Coroutines().Start(nullptr, twice());
    // Two waits of 0.5 s need about 1 s. At 0.85 s the second is still open, and at 1.15 s both
    // are over. If the second await reused the first one's elapsed time, the routine would already
    // have ended here.
    app.StepSeconds(0.85);
    EXPECT_TRUE(routine.IsRunning());
    app.StepSeconds(0.3);
    EXPECT_FALSE(routine.IsRunning());
}

class GameUtilResourceTest : public ::testing::Test {
protected:
    GameUtilResourceTest() { app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path()); }

    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = root.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Load(const char* name) {
        // The text is copied out and the asset handle dropped on return, which the zero reference
        // count at the end of the test relies on.
        auto asset = GameUtil::LoadResource<engine::TextAsset>("OnlineParam", name);
        return asset ? asset->Text : "<none>";
    }

    // Declared before the app, so the folder exists when the asset manager is given its path and
    // is removed after the app is gone.
    testkit::TempDir root;
    testkit::TestApp app;
    engine::LogCapture logs;
};

TEST_F(GameUtilResourceTest, ThePlatformCopyWinsOverThePlainOne) {
    // Both copies of misc_config exist, so the result shows the order of lookup. version has no
    // platform copy and shows the fallback.
    Write("OnlineParam/android/misc_config.txt", "android");
    Write("OnlineParam/misc_config.txt", "plain");
    Write("OnlineParam/version.txt", "plain only");
    EXPECT_EQ(Load("misc_config"), "android");
    EXPECT_EQ(Load("version"), "plain only");
    EXPECT_EQ(Load("absent"), "<none>");
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "GameUtil.LoadResource"), 0) << "missing files are not failures";
    EXPECT_EQ(engine::AssetManager::Instance()->ReferenceCount<engine::TextAsset>("OnlineParam/android/misc_config"), 0);
}

}  // namespace
