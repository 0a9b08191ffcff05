/*
 * Boots the whole game inside a test application and checks what happens on the way to the first
 * state and after it. Recording services are installed before Boot and write to one shared log,
 * from which the tests read the order of the start-up steps. Settle then runs frames until the
 * first state change is over. The game keeps its state in statics and singletons, so ResetGame has
 * to run after each boot, while the test's application still exists. Tests that need a returning
 * player write the store first, close it, and let Boot read it from the data folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TemplateLibrary.h"
#include "game/boot/Boot.h"
#include "game/boot/GameLauncher.h"
#include "game/core/GameLog.h"
#include "game/core/Singleton.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/SceneStatusManager.h"
#include "game/scenebuild/scene/ScenePosOrderManager.h"
#include "game/services/AttributionEventTracker.h"
#include "game/services/BackendSession.h"
#include "game/services/PlayTimeTracker.h"
#include "game/services/SDKInterface.h"
#include "game/ui/LanguageView.h"
#include "game/ui/PopParam.h"
#include "game/ui/ScreenMetrics.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "game/ui/UIServices.h"
#include "game/ui/widgets/CommonPop.h"
#include "game/ui/widgets/LanguageNode.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

using Log = std::vector<std::string>;

// The recorders point at a log owned by the test, so they have to be uninstalled before that log
// is destroyed. The fixtures do this in TearDown, which runs before their members go.
struct RecordingTracker : AttributionEventTracker {
    Log* log;
    explicit RecordingTracker(Log* l) : log(l) {}
    // The prefix keeps the two kinds of event apart when the keys look alike.
    void TrackOnce(std::string_view key) override { log->push_back("once:" + std::string(key)); }
    void TrackRepeat(std::string_view key) override { log->push_back("repeat:" + std::string(key)); }
    void StartUpdate() override { log->push_back("attribution"); }
};
struct RecordingPlayTime : PlayTimeTracker {
    Log* log;
    explicit RecordingPlayTime(Log* l) : log(l) {}
    void StartUpdate() override { log->push_back("playtime"); }
};
struct RecordingBackend : BackendSession {
    Log* log;
    explicit RecordingBackend(Log* l) : log(l) {}
    void Login(bool showWaiting) override { log->push_back(showWaiting ? "login+waiting" : "login"); }
    void SaveToBackend() override {
        // The player data is set up before the first cloud save.
        log->push_back(LocalStore::GetBool(PrefKey::HasInit) ? "save" : "save-before-init");
    }
    void RefreshUserTeamData(bool) override { log->push_back("team"); }
};

// Returns the process to the state before a boot: the store is closed, each installed service is
// replaced by null, and the game flow and singletons are reset. Without it the next test would
// find the services and the state of the one before.
void ResetGame() {
    LocalStore::Close();
    GameFlowHost::Install(nullptr);
    SDKInterface::Install(nullptr);
    AttributionEventTracker::Install(nullptr);
    PlayTimeTracker::Install(nullptr);
    BackendSession::Install(nullptr);
    UIServices::Install(nullptr);
    GameFlow::Reset();
    ResetSingletonsForTests();
}

// Steps past the first state change's cover. Asset loads finish on a worker thread in real
// time, so frames go on (a real-time bound) until the switch has ended.
void Settle(testkit::TestApp& app) {
    app.StepSeconds(3.0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // IsSwitching alone is not enough, since it can be false before the first change has begun;
    // that is why the Init state also keeps the loop going. When the time runs out the loop just
    // ends, so the callers check the state themselves.
    while ((GameFlow::IsSwitching() || GameFlow::CurrentState() == GameState::Init) &&
           std::chrono::steady_clock::now() < until) {
        app.Step();
        // The short sleep gives the worker thread real time to finish its loads; frames alone
        // advance just the game's clock.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// The caller gets a plain pointer to the launcher and does not own it.
GameLauncher* BootAndSettle(testkit::TestApp& app, const engine::DataFolder& data) {
    GameLauncher* launcher = Boot(app.App(), data, true);
    Settle(app);
    return launcher;
}

struct BootCase {
    int storedLevel;  // 0: a fresh data folder
    GameState expected;
};

class BootTest : public ::testing::TestWithParam<BootCase> {
protected:
    void TearDown() override { ResetGame(); }
    testkit::TestApp app;
};

TEST_P(BootTest, BootsHeadlessToTheFirstState) {
    engine::DataFolder data(app.DataDir());
    // Plays an earlier run: the level is written and saved, and the store is closed, so that Boot
    // has to read it back from the folder.
    if (GetParam().storedLevel > 0) {
        LocalStore::Init(data);
        LocalStore::OnLaunch();
        LocalStore::SetInt(PrefKey::CurLevel, GetParam().storedLevel);
        LocalStore::Save();
        LocalStore::Close();
    }
    GameLauncher* launcher = BootAndSettle(app, data);
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->BootDone());
    EXPECT_EQ(GameFlow::CurrentState(), GetParam().expected);
    EXPECT_FALSE(GameFlow::IsSwitching());
    // A fresh folder is expected to start at level 1, so the 0 in the case stands for "nothing
    // stored" and not for a level.
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), GetParam().storedLevel > 0 ? GetParam().storedLevel : 1);
}

// The fresh player goes straight into level play, and the one with level 5 stored goes to the home
// state.
INSTANTIATE_TEST_SUITE_P(Levels, BootTest,
                         ::testing::Values(BootCase{0, GameState::Game}, BootCase{5, GameState::Main}));

class BootOrderTest : public ::testing::Test {
protected:
    void TearDown() override { ResetGame(); }
    testkit::TestApp app;
    Log log;
};

TEST_F(BootOrderTest, ServicesRunInOrderAndRetentionFiresOncePerBoot) {
    engine::DataFolder data(app.DataDir());
    // The services must be in place before Boot, or their first calls would be lost to the log.
    AttributionEventTracker::Install(std::make_unique<RecordingTracker>(&log));
    PlayTimeTracker::Install(std::make_unique<RecordingPlayTime>(&log));
    BackendSession::Install(std::make_unique<RecordingBackend>(&log));
    GameLauncher* launcher = Boot(app.App(), data, true);
    app.Step(1);
    EXPECT_TRUE(log.empty()) << "the managers start from the boot task's later steps";
    EXPECT_EQ(GameFlow::CurrentState(), GameState::Init);
    Settle(app);
    EXPECT_TRUE(launcher->BootDone());
    // The list is compared as a whole, so an extra or repeated call fails as well as a wrong
    // order. "save" in place of "save-before-init" proves that the player data was set up first,
    // and plain "login" that the waiting display was not asked for.
    EXPECT_EQ(log, (Log{"playtime", "attribution", "repeat:1_star_game_act", "login", "save", "team",
                        "once:1_star_lv1_act"}));
    EXPECT_EQ(GameFlow::CurrentState(), GameState::Game);
}

TEST_F(BootOrderTest, TheHomeRenovationLoadsInItsOrderBeforeTheLogin) {
    struct LoggingBackend : BackendSession {
        // Writes to the same log as the launcher, so the login can be placed among the launcher's
        // own lines.
        void Login(bool) override { engine::Log::Info("test: login"); }
    };
    engine::DataFolder data(app.DataDir());
    BackendSession::Install(std::make_unique<LoggingBackend>());
    // The launcher's lines are what this test reads, so logging has to be on before the boot
    // starts.
    GameLog::SetEnabled(true);
    engine::LogCapture capture;
    BootAndSettle(app, data);
    GameLog::SetEnabled(false);
    Log order;
    // Keeps just the "loaded" lines of the launcher and the login line, so other messages may come
    // and go without breaking the comparison.
    for (const engine::LogCapture::Line& line : capture.Lines())
        if ((line.text.starts_with("GameLauncher: ") && line.text.ends_with(" loaded")) || line.text == "test: login")
            order.push_back(line.text);
    EXPECT_EQ(order, (Log{"GameLauncher: MissionDataManager loaded", "GameLauncher: MissionStatusManager loaded",
                          "GameLauncher: SceneDataManager loaded", "GameLauncher: ScenePosOrderManager loaded",
                          "GameLauncher: SceneSkeletons loaded", "GameLauncher: SceneStatusManager loaded",
                          "GameLauncher: SceneTextTable loaded", "GameLauncher: TalkDataManager loaded", "test: login"}));
    // The shipped tables: the first scene of the mission table is current, every scene has its nodes.
    EXPECT_EQ(MissionStatusManager::GetInstance().CurSceneName(), "room_1");
    EXPECT_EQ(SceneStatusManager::GetInstance().StatusList().size(), 3u);
    for (const char* scene : {"room_1", "room_2", "room_3"})
        EXPECT_NE(ScenePosOrderManager::GetInstance().GetSceneInfo(scene), nullptr) << scene << ": its layout";
}

TEST_F(BootOrderTest, AdReadyWaitIsBoundedAndStateNameIsInstalled) {
    engine::DataFolder data(app.DataDir());
    // A returning player: a new one also waits for the login (in real time), which would blur
    // where the ad wait ends.
    LocalStore::Init(data);
    LocalStore::OnLaunch();
    LocalStore::SetInt(PrefKey::CurLevel, 2);
    LocalStore::Save();
    LocalStore::Close();
    SDKInterface::Install(std::make_unique<SDKInterface>());  // no ad service: it never reports ready
    GameLauncher* launcher = Boot(app.App(), data, true);
    // Set after Boot has returned but before the first step, while the boot task has not yet begun
    // to run.
    launcher->WaitForAds = true;
    // The launch screens first, then the boot task with its wait.
    for (int i = 0; i < 200 && !launcher->gameObject()->ActiveSelf(); ++i) app.Step();
    // The wait is pinned from both sides: half a second before the limit the boot must still be
    // waiting, and one second later, about half a second past the limit, it must have given up and
    // gone on.
    app.StepSeconds(GameLauncher::AdReadyWaitLimit - 0.5);
    EXPECT_FALSE(launcher->BootDone());
    // The name is already available while the boot waits, before the first state change.
    EXPECT_EQ(UIServices::GetInstance().CurrentStateName(), "Init");
    app.StepSeconds(1.0);
    EXPECT_TRUE(launcher->BootDone());
    Settle(app);
    EXPECT_EQ(UIServices::GetInstance().CurrentStateName(), "Main");
}

// The build scenes loaded now, by name.
std::vector<std::string> LoadedScenes(testkit::TestApp& app) {
    std::vector<std::string> names;
    for (int i = 0; i < app.App().Scenes().SceneCount(); ++i) names.push_back(app.App().Scenes().GetSceneAt(i)->Name());
    return names;
}

// Searches the scene's root objects in turn and returns the first node found at the path. A scene
// that is not loaded and a path that no root has both give null, so callers assert the result
// first.
engine::RectTransform* SceneNode(testkit::TestApp& app, const std::string& scene, const char* path) {
    engine::Scene* loaded = app.App().Scenes().GetSceneByName(scene);
    if (!loaded) return nullptr;
    for (engine::GameObject* root : loaded->RootObjects())
        if (engine::Transform* node = root->transform()->Find(path)) return engine::RectTransform::Of(node);
    return nullptr;
}

TEST(LaunchScreensTest, TheyCoverTheScreenThenLeadToTheLauncherOnce) {
    struct Case {
        int width, height;
        engine::Vector2 background;  // 720 x 1440 as laid out, scaled to cover
        float loadingScale;          // the 1080 x 1920 loading picture on a taller screen
    };
    // Cover means taking the larger of the two ratios. For 540 x 960 these are 540/720 = 0.75 and
    // 960/1440 = 0.67, so the picture becomes 540 x 1080. For 1080 x 2340 they are 1.5 and 1.625,
    // which gives 1170 x 2340.
    for (const Case& c : {Case{540, 960, {540, 1080}, 1.0f}, Case{1080, 2340, {1170, 2340}, 2340.0f / 1920.0f}}) {
        SCOPED_TRACE(c.width);
        // There is no fixture here, so each pass resets the game itself, before the boot and again
        // at its end.
        ResetGame();
        testkit::TestApp run;
        engine::Screen::SetSize(c.width, c.height);
        engine::DataFolder data(run.DataDir());
        GameLauncher* launcher = Boot(run.App(), data, true);
        run.Step();
        EXPECT_EQ(LoadedScenes(run), std::vector<std::string>{"LaunchScreen"});
        engine::RectTransform* background = SceneNode(run, "LaunchScreen", "bg_normal");
        ASSERT_NE(background, nullptr);
        EXPECT_EQ(background->SizeDelta(), c.background);
        EXPECT_FALSE(launcher->gameObject()->ActiveSelf()) << "the launcher waits for its scene";

        run.StepSeconds(0.5);
        EXPECT_EQ(LoadedScenes(run), std::vector<std::string>{"LaunchScreen"}) << "0.6 s on the first screen";
        // Brings the total to a little over 0.7 s, past the 0.6 s of the first screen.
        run.StepSeconds(0.2);
        ASSERT_EQ(LoadedScenes(run), (std::vector<std::string>{"LaunchScreen", "LoadingScreen"}));
        engine::RectTransform* loading = SceneNode(run, "LoadingScreen", "loading");
        ASSERT_NE(loading, nullptr);
        EXPECT_NEAR(loading->LocalScale().y, c.loadingScale, 1e-4f);

        int launchLoads = 0;
        bool hadLaunch = false;
        for (int i = 0; i < 60; ++i) {
            run.Step();
            const std::vector<std::string> names = LoadedScenes(run);
            const bool hasLaunch = std::count(names.begin(), names.end(), "Launch") > 0;
            // Adds 1 only on a frame where Launch is present and was absent the frame before. A
            // scene that stays loaded counts once, and one that goes and comes back counts twice.
            launchLoads += hasLaunch && !hadLaunch;
            hadLaunch = hasLaunch;
            EXPECT_LE(std::count(names.begin(), names.end(), "LoadingScreen"), 1);
        }
        EXPECT_EQ(launchLoads, 1) << "the scene after the screens is loaded once";
        EXPECT_TRUE(launcher->gameObject()->ActiveSelf());
        // The screen size is shared by the whole process, so the default is put back before
        // anything else boots.
        engine::Screen::SetSize(engine::ScreenState::DefaultWidth, engine::ScreenState::DefaultHeight);
        ResetGame();
    }
}

TEST_F(BootOrderTest, TheFirstSceneIsGoneAfterTheFirstStateChangeAndWhatSurvivesScenesStays) {
    engine::DataFolder data(app.DataDir());
    GameLauncher* launcher = Boot(app.App(), data, true);
    Settle(app);
    // The scenes are worth looking at only once the first state change has happened, so a boot
    // that got stuck stops the test here.
    ASSERT_NE(GameFlow::CurrentState(), GameState::Init);
    const std::vector<std::string> names = LoadedScenes(app);
    EXPECT_EQ(std::count(names.begin(), names.end(), "LaunchScreen"), 0);
    ASSERT_NE(launcher, nullptr);
    EXPECT_TRUE(launcher->BootDone()) << "the launcher outlives its scene";
    EXPECT_NE(UIRoot::GetInstance(), nullptr) << "the UI root outlives every scene";
}

// What a state change asks of the platform facade once its scene is up.
struct StateChangeSdk : SDKInterface {
    Log* log;
    // The test flips this between two state changes to turn the banner from shown to hidden.
    bool bannerAllowed = true;
    explicit StateChangeSdk(Log* l) : log(l) {}
    void RefreshOnlineConfig(std::optional<RemoteConfigKey> section, bool useOverride) override {
        // Notes just the full refresh, with no section named and the override on; a refresh of one
        // section leaves no entry.
        if (!section && useOverride) log->push_back("config");
    }
    bool CanShowBanner() override { return bannerAllowed; }
    void ShowBanner() override { log->push_back("banner:show"); }
    void HideBanner() override { log->push_back("banner:hide"); }
    void SetTa(const TaFiller& fill) override {
        // The filler is run on a local set, and only the keys are noted, because the values can
        // differ between runs.
        TaProperties properties;
        fill(properties);
        for (const auto& property : properties) log->push_back("ta:" + property.first);
    }
    void SetTAOnce(const TaFiller& fill) override {
        TaProperties properties;
        fill(properties);
        for (const auto& property : properties) log->push_back("once:" + property.first);
    }
};

TEST_F(BootOrderTest, StateChangesRefreshTheConfigCopyTheIdSetTheBannerAndHideTheToast) {
    engine::DataFolder data(app.DataDir());
    auto owned = std::make_unique<StateChangeSdk>(&log);
    // Ownership moves to the facade on the next line, so the plain pointer is taken first. It is
    // valid until ResetGame replaces the service.
    StateChangeSdk* sdk = owned.get();
    SDKInterface::Install(std::move(owned));
    // A static value that ResetGame does not set itself, so the test puts it back to 0 at its end.
    ScreenMetrics::BannerHeightPx = 150;
    BootAndSettle(app, data);
    auto count = [this](const std::string& entry) { return std::count(log.begin(), log.end(), entry); };
    ASSERT_EQ(GameFlow::CurrentState(), GameState::Game);
    EXPECT_EQ(count("config"), 1);
    EXPECT_EQ(count("once:__third_party_id"), 1);
    EXPECT_FALSE(LocalStore::GetString(PrefKey::ThirdPartyUserId).empty());
    EXPECT_TRUE(GameFlow::BannerShown());
    // Being last in the log shows that the banner is handled after the config refresh and the id.
    EXPECT_EQ(log.back(), "banner:show");

    // The window manager's back key asks whether a level tutorial runs.
    MatchMgr::GetInstance().GuideRunning = true;
    EXPECT_TRUE(UIServices::GetInstance().IsGuideRunning());
    MatchMgr::GetInstance().GuideRunning = false;
    EXPECT_FALSE(UIServices::GetInstance().IsGuideRunning());

    auto* pop = dynamic_cast<CommonPop*>(UIRoot::GetInstance()->GetPop());
    ASSERT_NE(pop, nullptr) << "the UI root makes its toast when it starts";
    PopParam toast;
    toast.Content = "saved";
    UIRoot::GetInstance()->ShowPop(toast);
    EXPECT_TRUE(pop->IsShowing());

    // The permission changes before the state does, so the same step that showed the banner must
    // now hide it.
    sdk->bannerAllowed = false;
    GameFlow::ChangeState(GameState::Main, {});
    // Checked before another frame runs: the toast has to be hidden inside ChangeState and not
    // when the switch ends.
    EXPECT_FALSE(pop->IsShowing()) << "a state change hides the toast at once";
    Settle(app);
    // One refresh per change: the first into level play, the second into the home state.
    EXPECT_EQ(count("config"), 2);
    EXPECT_EQ(count("once:__third_party_id"), 1) << "the id is copied once";
    EXPECT_FALSE(GameFlow::BannerShown());
    EXPECT_EQ(log.back(), "banner:hide");
    ScreenMetrics::BannerHeightPx = 0;
}

TEST_F(BootOrderTest, TheLanguageWindowListsEveryLanguageAndATapSwitches) {
    engine::DataFolder data(app.DataDir());
    auto owned = std::make_unique<StateChangeSdk>(&log);
    SDKInterface::Install(std::move(owned));
    BootAndSettle(app, data);
    ASSERT_TRUE(UIMgr::GetInstance().Open(UIId::Language, {}));
    // Gives the window half a second of frames to come up before its view is read.
    app.StepSeconds(0.5);
    auto* view = UIMgr::GetInstance().GetView<LanguageView>(UIId::Language);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->RowCount(), LanguageCount);
    engine::GameObject* list = engine::FindNode(view->gameObject(), "main_rect/lan_rect");
    ASSERT_NE(list, nullptr);
    // The rows stand in the order of the language ids, so the id's number is also the child index.
    auto* german = list->transform()->GetChild(static_cast<int>(LanguageId::German))->gameObject();
    auto* listener = ZEventListener::Get(german);
    // Get hands out a listener even for a node that had none, so the callback is what proves that
    // the window wired this row.
    ASSERT_TRUE(listener && listener->OnClick);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ta:language"), 1) << "the first launch sent the device language";
    // Calls the callback directly, without a pointer event. One tap has to store the language,
    // mark the row, light its selection object and send the language property once more.
    listener->OnClick();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurrentLanguage), static_cast<int>(LanguageId::German));
    EXPECT_TRUE(view->IsSelected(LanguageId::German));
    auto* node = german->GetComponent<LanguageNode>();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->GetSelectGo()->ActiveSelf());
    EXPECT_EQ(std::count(log.begin(), log.end(), "ta:language"), 2);
    EXPECT_TRUE(UIMgr::GetInstance().IsUIOpen(UIId::Language)) << "the window stays open";
}

TEST_F(BootOrderTest, AScreenSizeChangeFramesTheBoardAnew) {
    engine::DataFolder data(app.DataDir());
    BootAndSettle(app, data);
    ASSERT_EQ(GameFlow::CurrentState(), GameState::Game);
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // The expected sizes are not written out; the test compares with the value before the change,
    // so it holds for whatever the board's level needs.
    const float before = camera->OrthographicSize();
    const int width = engine::Screen::Width(), height = engine::Screen::Height();
    engine::Screen::SetSize(width * 2, height);  // a much wider window: the board fits by its width
    app.Step(3);
    EXPECT_NE(camera->OrthographicSize(), before) << "the camera is fitted to the new screen";
    // Going back must give the first size again, which shows that the fit depends on the current
    // screen alone and does not build up over changes. It also restores the shared screen size.
    engine::Screen::SetSize(width, height);
    app.Step(3);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), before);
}

// The pair holds the calendar days since the install and the one-time event expected on that day,
// if there is one.
class RetentionTest : public ::testing::TestWithParam<std::pair<int, const char*>> {
protected:
    void TearDown() override { ResetGame(); }
    testkit::TestApp app;
    Log log;
};

TEST_P(RetentionTest, InstallDayEvents) {
    const auto [days, once] = GetParam();
    LocalStore::Init(engine::DataFolder(app.DataDir()));
    // Late on the install day, early on the boot day: whole calendar days count, not hours.
    const engine::DateTime today = engine::DateTime::Now().Date();
    // Installed at 23:00 and started at 01:00: with days = 1 just two hours lie between, yet the
    // second-day event is due. With days = 6 it is about 5.1 times 24 hours, which rounding down
    // would turn into 5.
    LocalStore::SetDateTime(PrefKey::AppInstallTime, today.AddDays(-days) + engine::TimeSpan::FromHours(23));
    // The clock is moved after today has been read from it, so both times are built on the same
    // date.
    app.Clock().SetLocalNow(today + engine::TimeSpan::FromHours(1));
    AttributionEventTracker::Install(std::make_unique<RecordingTracker>(&log));
    // Called directly, without a boot, so the log holds nothing but the retention events.
    GameLauncher::TrackRetention();
    // The repeated event is sent on each start, whatever the day; the one-time event follows it on
    // a milestone day.
    Log expected{"repeat:1_star_game_act"};
    if (*once) expected.push_back(std::string("once:") + once);
    EXPECT_EQ(log, expected) << days << " days";
}

// The number in a key counts the install day as the first, so 6 days later is "7day" and 29 days
// later "30day". Days 0, 2 and 30 lie beside the milestones and must add nothing.
INSTANTIATE_TEST_SUITE_P(Days, RetentionTest,
                         ::testing::Values(std::pair{0, ""}, std::pair{1, "1_start_game_at2day_act"}, std::pair{2, ""},
                                           std::pair{6, "1_start_game_at7day_act"},
                                           std::pair{13, "1_start_game_at14day_act"},
                                           std::pair{29, "1_start_game_at30day_act"}, std::pair{30, ""}));

// A whole run: a fresh install boots into level play, the player's progress is saved, and a
// second process on the same files keeps it and boots to the home state.
TEST(BootRestart, StoredStateSurvivesARestart) {
    // Declared outside the inner block, so the files outlast the first application and can be
    // handed to the second.
    testkit::TempDir saved;
    {
        testkit::TestApp app;
        engine::DataFolder data(app.DataDir());
        BootAndSettle(app, data);
        EXPECT_EQ(GameFlow::CurrentState(), GameState::Game);
        LocalStore::SetInt(PrefKey::CurLevel, 2);
        LocalStore::SetInt(PrefKey::Coin, 1234);
        // The store is saved and then closed by ResetGame before the folder is copied, so the copy
        // holds the finished files.
        LocalStore::Save();
        ResetGame();
        std::filesystem::copy(app.DataDir(), saved.Path(), std::filesystem::copy_options::recursive);
    }
    // A new application and a reset game stand in for the second process; what the two runs share
    // is the copied files.
    testkit::TestApp app;
    // Overwriting is allowed because the new application's folder may already hold files with the
    // same names.
    std::filesystem::copy(saved.Path(), app.DataDir(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    engine::DataFolder data(app.DataDir());
    BootAndSettle(app, data);
    // Level 2 is now stored, so the boot leads to the home state, where the fresh install had led
    // to level play.
    EXPECT_EQ(GameFlow::CurrentState(), GameState::Main);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::Coin), 1234);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 2);
    // Without a fixture there is no TearDown, so the reset is made here, while the application
    // still exists.
    ResetGame();
}

}  // namespace
}  // namespace game
