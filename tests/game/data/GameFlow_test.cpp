/*
 * Runs the switch between game states on app frames with a recording host in place of the real
 * scenes and windows. A change request starts a coroutine that blocks input, covers the screen,
 * leaves the old state, settles the assets, enters the new state and uncovers; the recorder notes
 * the host calls in order, with times for the fades. The resource ticker has to be registered,
 * since the asset batch of a switch settles through it. Flow, host and resource manager are shared
 * state, so each case resets them on the way in or out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/CoroutineHost.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/GlobalCoroutineHost.h"
#include "game/core/ResourceMgr.h"
#include "game/core/Singleton.h"
#include "game/core/UpdateDispatcher.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/GameFlow.h"
#include "game/data/GameFlowHost.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

// Stands in for the host of the flow: every step goes into the log as a word, so a case can
// compare order and count. The log belongs to the fixture and outlives the recorder.
struct Recorder : GameFlowHost {
    std::vector<std::string>* log;
    LevelData level;
    // Starts as true, so that a `false` handed over by the flow can be told from no call at all.
    bool enterArg = true;
    // -1 means not yet happened. The fade times are taken when a fade ends, not when it starts.
    double hideLoadingAt = -1, fadeOutAt = -1, fadeInDone = -1;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void BlockInput() override { log->push_back("block"); }
    void UnblockInput() override { log->push_back("unblock"); }
    engine::Coroutine FadeCover(bool show) override {
        log->push_back(show ? "fadeIn" : "fadeOut");
        // Lasts 0.2 real seconds; the timing checks below count on this number.
        co_await engine::WaitForSecondsRealtime(0.2f);
        (show ? fadeInDone : fadeOutAt) = engine::Time::UnscaledTime();
    }
    void HideLoading() override { log->push_back("hideLoading"); hideLoadingAt = engine::Time::UnscaledTime(); }
    void ExitGameScene() override { log->push_back("exitGame"); }
    void EnterGameScene(bool editor) override { log->push_back("enterGame"); enterArg = editor; }
    void OpenMainWindow() override { log->push_back("openMain"); }
    void OpenAlwaysOnWindows() override { log->push_back("alwaysOn"); }
    const LevelData* CurrentLevel() override { return &level; }
};

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameFlow::Reset();
        auto host = std::make_unique<Recorder>(&log);
        // The pointer is taken before ownership moves to the host, and is valid until TearDown
        // installs null.
        recorder = host.get();
        GameFlowHost::Install(std::move(host));
        // The boot registers it; the batch of a switch settles through it.
        UpdateDispatcher::Register(&ticker, UpdateDispatcher::DefaultPriority);
    }
    void TearDown() override {
        // The dispatcher holds the ticker's address, so it has to let go before the fixture
        // destroys the member.
        UpdateDispatcher::Unregister(&ticker);
        GameFlowHost::Install(nullptr);
        GameFlow::Reset();
        ResetSingletonsForTests();
    }
    // Asset loads finish on a worker thread, so the bound is real time, not frames.
    void RunUntilIdle() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (GameFlow::IsSwitching() && std::chrono::steady_clock::now() < until) app.Step();
    }
    int Count(const std::string& what) const { return static_cast<int>(std::count(log.begin(), log.end(), what)); }

    testkit::TestApp app;
    ResourceMgrTicker ticker;
    std::vector<std::string> log;
    Recorder* recorder = nullptr;
};

TEST_F(GameFlowTest, SecondRequestInTheSameFrameIsDropped) {
    GameFlow::ChangeState(GameState::Main, {});
    EXPECT_TRUE(GameFlow::IsSwitching());
    // The first switch is still under way, so this request is dropped, not queued: the game scene
    // is not entered later either, and input is blocked and freed once.
    GameFlow::ChangeState(GameState::Game, {});
    RunUntilIdle();
    EXPECT_EQ(GameFlow::CurrentState(), GameState::Main);
    EXPECT_EQ(Count("openMain"), 1);
    EXPECT_EQ(Count("enterGame"), 0);
    EXPECT_EQ(Count("block"), 1);
    EXPECT_EQ(Count("unblock"), 1);
}

TEST_F(GameFlowTest, FirstChangeOpensTheAlwaysOnWindowsFirstAndKeepsLoadingPanelUntilBootPlusMinimum) {
    // Lets some frames pass first, so BootTime is not simply the start of the clock.
    app.Step(10);
    GameFlow::BootTime = engine::Time::UnscaledTime();
    GameFlow::ChangeState(GameState::Main, {});
    RunUntilIdle();
    EXPECT_EQ(Count("fadeIn"), 0) << "the boot's loading panel is the first cover";
    ASSERT_GE(recorder->hideLoadingAt, 0);
    EXPECT_GE(recorder->hideLoadingAt - GameFlow::BootTime, GameFlow::FirstCoverSeconds);
    // The panel can only go on a frame, so the minimum may be overshot a little; 0.1 seconds is
    // the room for that.
    EXPECT_LT(recorder->hideLoadingAt - GameFlow::BootTime, GameFlow::FirstCoverSeconds + 0.1);
    // Only the last four entries are compared. The panel goes after the windows are open, and
    // input is freed last.
    const std::vector<std::string> tail(log.end() - 4, log.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"alwaysOn", "openMain", "hideLoading", "unblock"}));
}

TEST_F(GameFlowTest, LaterChangeFadesAndKeepsTheCoverBriefly) {
    // Uses up the first change, which has the boot's panel as cover; only the one after it fades.
    GameFlow::ChangeState(GameState::Main, {});
    RunUntilIdle();
    log.clear();
    GameFlow::ChangeState(GameState::Game, {});
    RunUntilIdle();
    EXPECT_EQ(log.front(), "block");
    EXPECT_EQ(log[1], "fadeIn");
    EXPECT_EQ(Count("hideLoading"), 0);
    // The log was cleared, so this one comes from the second switch: the windows are asked for at
    // each of these changes, not just at the first.
    EXPECT_EQ(Count("alwaysOn"), 1);
    EXPECT_FALSE(recorder->enterArg) << "empty arguments hand false to the scene entry";
    // Measured from the end of the fade-in to the end of the fade-out, so the gap is the cover
    // time plus the 0.2 seconds of the fade-out. The 0.02 below and 0.1 above allow for whole
    // frames.
    EXPECT_GE(recorder->fadeOutAt - recorder->fadeInDone, GameFlow::CoverSeconds + 0.2 - 0.02);
    EXPECT_LT(recorder->fadeOutAt - recorder->fadeInDone, GameFlow::CoverSeconds + 0.2 + 0.1);

    log.clear();
    GameFlow::ChangeState(GameState::Main, {});
    RunUntilIdle();
    // Leaving the game state calls its exit once; the switch from Main to Game above had nothing
    // to exit.
    EXPECT_EQ(Count("exitGame"), 1);
    GameFlow::ChangeState(GameState::Game, {true});
    RunUntilIdle();
    EXPECT_TRUE(recorder->enterArg);
}

TEST_F(GameFlowTest, ChangeStopsLocalTasksAndUntaggedTweens) {
    int localTicks = 0, globalTicks = 0;
    // The counter comes in as a parameter because a coroutine copies its parameters into its
    // frame, while captures would stay in the lambda object.
    auto ticker = [](int* n) -> engine::Coroutine {
        for (;;) { ++*n; co_await engine::NextFrame(); }
    };
    // The flag decides what a switch does to the task: `false` is local and stopped, `true` is
    // global and runs on.
    Pool<CoroutineRunner>::Get()->Run(ticker(&localTicks), false);
    Pool<CoroutineRunner>::Get()->Run(ticker(&globalTicks), true);
    float untagged = 0, kept = 0;
    engine::Tweens::To([&] { return untagged; }, [&](float v) { untagged = v; }, 1.0f, 10.0f);
    const int keptId = GameFlow::NewKeptTweenId();
    // The first kept id is 0, so 0 is a real tag here and must not be read as "no id".
    EXPECT_EQ(keptId, 0);
    EXPECT_EQ(GameFlow::NewKeptTweenId(), 1);
    auto keptTween = engine::Tweens::To([&] { return kept; }, [&](float v) { kept = v; }, 1.0f, 10.0f);
    keptTween->SetId(keptId);
    app.Step(2);

    GameFlow::ChangeState(GameState::Main, {});
    // No frame has passed since the request, so the untagged tween was brought to its end value
    // within the call itself.
    EXPECT_FLOAT_EQ(untagged, 1.0f) << "completed at once";
    // Taken after the request, so later growth can only come from tasks and tweens that survived
    // it.
    const int localBefore = localTicks, globalBefore = globalTicks;
    const float keptBefore = kept;
    app.Step(5);
    EXPECT_EQ(localTicks, localBefore);
    EXPECT_GT(globalTicks, globalBefore);
    EXPECT_GT(kept, keptBefore);
    // Still short of its end after a few frames of a 10-second tween: it was neither stopped nor
    // completed.
    EXPECT_LT(kept, 1.0f);
    EXPECT_TRUE(keptTween->IsActive());
}

// Entities built from the catalogue have no asset of their own and are not asked for.
TEST_F(GameFlowTest, GamePreloadListHoldsTheLevelsTargetsItemsAndFixedFamiliesThatAreAssets) {
    testkit::TempDir root;
    auto& assets = *app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path());
    // Just these three addresses are assets; they decide which names may appear in the list.
    for (const char* address : {"apple", "pear", "family_countdown"}) assets.RegisterBytes(address, "x");
    recorder->level.Targets = {LevelEntityInfo{}, LevelEntityInfo{}};
    recorder->level.Targets[0].Name = "apple";
    recorder->level.Targets[1].Name = "pear";
    recorder->level.Items = {LevelEntityInfo{}, LevelEntityInfo{}};
    // "apple" is a target and an item but is listed once. "plum" is not registered and is left
    // out. Targets come first, then items, then the fixed families.
    recorder->level.Items[0].Name = "apple";
    recorder->level.Items[1].Name = "plum";  // built from the catalogue
    std::vector<std::string> addresses;
    for (const auto& e : GameFlow::BuildPreloadList(GameState::Game)) addresses.push_back(e.Address);
    EXPECT_EQ(addresses, (std::vector<std::string>{"apple", "pear", "family_countdown"}));
    EXPECT_TRUE(GameFlow::BuildPreloadList(GameState::Main).empty());
}

TEST_F(GameFlowTest, AStoppedSwitchReleasesTheFlowAndTheInputBlock) {
    GameFlow::ChangeState(GameState::Main, {});
    ASSERT_TRUE(GameFlow::IsSwitching());
    // Stops the switch from outside, before its own last step can run. The flow must still become
    // idle, and every block must have its unblock, or input would stay dead.
    CoroutineHost::GetInstance()->StopAll();
    EXPECT_FALSE(GameFlow::IsSwitching());
    EXPECT_EQ(Count("block"), Count("unblock"));
    GameFlow::ChangeState(GameState::Main, {});
    RunUntilIdle();
    EXPECT_EQ(GameFlow::CurrentState(), GameState::Main) << "a later request runs";
}

struct Item {};

// Wraps the real asset service so that loads and releases are written down in order and then
// carried out as usual.
TEST_F(GameFlowTest, UnneededAssetsAreReleasedBeforeTheNewBatchLoads) {
    testkit::TempDir root;
    auto& assets = *app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path());
    for (const char* address : {"old", "kept", "apple", "family_lightning_blue", "family_countdown"})
        assets.Register<Item>(address, std::make_shared<Item>());
    std::vector<std::string> events;
    ResourceMgr::Service items = ResourceMgr::AssetService<Item>();
    // The wrappers hold copies of the real functions but refer to `events` by reference, so they
    // must not outlive this body.
    ResourceMgr::SetService({[&, load = items.Load](const std::string& address) {
                                 events.push_back("load:" + address);
                                 return load(address);
                             },
                             [&, release = items.Release](engine::AssetOperation& handle) {
                                 events.push_back("release:" + handle.Address());
                                 release(handle);
                             }});
    // The second value marks an asset to be kept: the switch releases "old" and leaves "kept"
    // loaded.
    ResourceMgr::LoadAsync({{"old", false}, {"kept", true}});
    app.Step(2);
    ASSERT_TRUE(ResourceMgr::IsLoaded("old"));
    // Drops the two loads above, so that only the switch's own work is compared.
    events.clear();
    recorder->level.Targets = {LevelEntityInfo{}};
    recorder->level.Targets[0].Name = "apple";

    GameFlow::ChangeState(GameState::Game, {});
    RunUntilIdle();
    // The release comes before the first load, so old and new assets need not fit in memory
    // together. "kept" shows up neither as released nor as loaded again.
    EXPECT_EQ(events, (std::vector<std::string>{"release:old", "load:apple", "load:family_lightning_blue",
                                                "load:family_countdown"}));
    EXPECT_TRUE(ResourceMgr::IsLoaded("kept"));
    EXPECT_TRUE(ResourceMgr::IsLoaded("apple"));
    // The order matters: the release still runs through the wrappers and their log, and only then
    // is the service swapped out, before `events` goes away.
    ResourceMgr::ReleaseAllExcept({});
    ResourceMgr::SetService({});
}

}  // namespace
}  // namespace game
