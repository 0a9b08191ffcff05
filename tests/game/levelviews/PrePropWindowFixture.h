// The world of the level start and fail window tests: the window manager with every real
// controller and the level views, real templates from assets/ui, a level catalogue in a temporary
// asset folder, the local store, recording stand-ins of the platform facade, the match host and
// the limited-time events, and recording views for the windows these two open (life purchase,
// booster purchase, crown window).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/storage/DataFolder.h"
#include "game/core/CoroutineHost.h"
#include "game/core/ResourceMgr.h"
#include "game/core/UpdateDispatcher.h"
#include "game/core/ZEventListener.h"
#include "game/data/GameFlow.h"
#include "game/data/LifeManager.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"
#include "game/meta/LimitTimeActivities.h"
#include "game/ui/GameWindows.h"
#include "game/ui/windows/ShopWindowViews.h"
#include "game/views/level/LevelViews.h"
#include "tests/game/match/MatchFixture.h"
#include "tests/game/ui/UiTestWindows.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace levelviews {

// A test sets videoReady; the other fields are written by FakeSdk and read back afterwards.
struct SdkCalls {
    bool videoReady = false;
    std::vector<game::testing::TrackedEvent> events;
    std::vector<game::AdRewardReason> videos;
    int interstitials = 0;
    int bannerHides = 0;
    int bannerShows = 0;
};

// Stands in for the platform facade and writes what the windows ask of it into the fixture's
// SdkCalls, which it refers to and does not own.
class FakeSdk : public game::SDKInterface {
public:
    explicit FakeSdk(SdkCalls& calls) : calls_(calls) {}
    void TrackTA(std::string_view name, const game::TaFiller& fill) override {
        // The filler is run during the call, so the event holds the values as they were when it
        // was tracked. A null filler leaves the properties empty.
        game::testing::TrackedEvent event{std::string(name), {}};
        if (fill) fill(event.properties);
        calls_.events.push_back(std::move(event));
    }
    // Ready for the pre-level prop reason alone: with videoReady set, a question about any other
    // reason still gets false.
    bool IsVideoReady(game::AdRewardReason reason) override {
        return calls_.videoReady && reason == game::AdRewardReason::level_add_preprop;
    }
    void PlayVideo(game::AdRewardReason reason) override { calls_.videos.push_back(reason); }
    void PlayInterstitial(game::LevelResult result) override {
        // Only interstitials after a fail are counted; one requested with another result leaves
        // the counter as it was.
        if (result == game::LevelResult::fail) ++calls_.interstitials;
    }
    void HideBanner() override { ++calls_.bannerHides; }
    void ShowBanner() override { ++calls_.bannerShows; }

private:
    SdkCalls& calls_;
};

// `visible` and `height` are set by a test, while `shown` collects what the banners were told to
// show, in order.
struct BannerCalls {
    std::vector<game::LimitTimeActivityType> visible;
    float height = 0;
    std::vector<game::LimitTimeActivityType> shown;
};

// Only ShowActivity and GetCurrentHeight do anything. The other calls are empty, so no nodes are
// built and layout code sees just the height that the test chose.
class FakeBanner : public game::ILimitTimeActivityBanner {
public:
    explicit FakeBanner(BannerCalls& calls) : calls_(calls) {}
    void Init(engine::Transform* /*parent*/) override {}
    void ShowActivity(game::LimitTimeActivityType type) override { calls_.shown.push_back(type); }
    float GetCurrentHeight() override { return calls_.height; }
    void RefreshTexts() override {}
    void SetWidth(float /*width*/) override {}
    void HideAll() override {}

private:
    BannerCalls& calls_;
};

class FakeActivities : public game::LimitTimeActivities {
public:
    explicit FakeActivities(BannerCalls& calls) : calls_(calls) {}
    bool IsEntryVisible(game::LimitTimeActivityType type) override {
        // An activity is visible exactly when the test listed it, so with the default empty list
        // no entry is.
        return std::find(calls_.visible.begin(), calls_.visible.end(), type) != calls_.visible.end();
    }
    // Each banner made refers to the same BannerCalls, so `shown` gathers the calls of all of them
    // when more than one window asks for a banner.
    std::unique_ptr<game::ILimitTimeActivityBanner> MakeBanner() override { return std::make_unique<FakeBanner>(calls_); }

private:
    BannerCalls& calls_;
};

// What a window opened with, read back as ints.
struct Opened {
    int count = 0;
    std::vector<int> args;
};

// Records instead of drawing the life purchase window. The result is static because the registry
// creates the view by name and a test has no instance to ask.
struct RecBuyLivesView : game::BuyLivesView {
    static inline Opened Got;
    void SetParam(game::UIId opener, const std::optional<engine::Args>& rest) override {
        ++Got.count;
        // The opener comes first and the remaining arguments follow: opened with 7 and 2, `args`
        // holds the opener's number, 7, 2. The list is replaced at each opening while `count` goes
        // on growing, so only the last opening's arguments can be read.
        Got.args = {static_cast<int>(opener)};
        if (rest)
            for (int i = 0; i < rest->Size(); ++i) Got.args.push_back(rest->GetInt(i));
    }
};

// Records in the same layout as RecBuyLivesView, the opener first, but into a list of its own.
struct RecCrownLvView : game::CrownLvView {
    static inline Opened Got;
    void SetParam(game::UIId opener, const std::optional<engine::Args>& rest) override {
        ++Got.count;
        Got.args = {static_cast<int>(opener)};
        if (rest)
            for (int i = 0; i < rest->Size(); ++i) Got.args.push_back(rest->GetInt(i));
    }
};

// Holds three numbers in a fixed order: prop type, count, price.
struct RecBuyPropView : game::BuyPropView {
    static inline Opened Got;
    void SetParam(game::PropType type, int count, int price) override {
        ++Got.count;
        Got.args = {static_cast<int>(type), count, price};
    }
};

class PrePropWindowTest : public uitest::UiSystemTest {
protected:
    PrePropWindowTest() {
        // Game flow and the recorders are static and survive from one test to the next, so they
        // are put back before anything is opened.
        game::GameFlow::Reset();
        RecBuyLivesView::Got = {};
        RecCrownLvView::Got = {};
        RecBuyPropView::Got = {};
        // Rooted in the temporary folder, so level files written by WriteLevel are what the game
        // loads, and nothing comes from the real assets by accident.
        auto* assetManager = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets.Path());
        // A table with one tab-separated key and text per line under a header row. A test that
        // needs another text has to add its key here.
        assetManager->RegisterBytes("Language", "key\ttexts\n"
                                                "LevelTittle\tLevel {0}\n"
                                                "GraduateRoundDesc\tRound {0}\n"
                                                "ChallengePlay\t{0} {1}\n"
                                                "March\tMarch\n"
                                                "HardLevelDesc\tHard level\n"
                                                "SuperHardLevelDesc\tSuper hard level\n");
        WriteAsset("Configs/Entity.json", game::testing::TestEntityTable());
        WriteAsset("level_config.json", R"({"level_repeat":1000,"level_max":1000})");
        // Levels exist only for these ids and the two below: 2 is hard, 3 is extremely hard, the
        // others normal. A test using another id must call WriteLevel for it first.
        for (int id : {1, 5, 11, 13, 20}) WriteLevel(id, game::LevelHardness::Normal);
        WriteLevel(2, game::LevelHardness::Hard);
        WriteLevel(3, game::LevelHardness::ExtremeHard);
        // The store has to be open before SetStored and SetOwned are used at the end of this
        // constructor.
        game::LocalStore::Init(engine::DataFolder(app.DataDir()));
        // 100 lies well above the stored current level of 20; a test that needs another value
        // calls SetMisc again.
        SetMisc(R"({"crown_open_lv":100})");
        game::MatchHost::Install(std::make_unique<game::testing::RecordingHost>(host));
        game::SDKInterface::Install(std::make_unique<FakeSdk>(sdk));
        game::LimitTimeActivities::Install(std::make_unique<FakeActivities>(banner));
        MakeSceneObjects();
        // The dispatcher is given the address of a member, so the destructor must unregister it
        // before the fixture goes away.
        game::UpdateDispatcher::Register(&ticker, game::UpdateDispatcher::DefaultPriority);

        game::RegisterGameWindows();
        game::RegisterLevelViews();
        // Registered after the real windows and level views, under the same names, so the
        // recording views are the ones created. Moved above those calls, they would be replaced by
        // the real ones.
        auto& components = engine::ComponentRegistry::Instance();
        components.Register<RecBuyLivesView>("BuyLivesView");
        components.Register<RecCrownLvView>("CrownLvView");
        components.Register<RecBuyPropView>("BuyPropView");
        ui->Templates().SetSource([](const std::string& name) { return uitest::ReadTemplate(name); });
        MakeRoot();
        // Default player for the tests: level 20, for which a file was written above, and five
        // lives. Tests change these before opening a window.
        SetStored(game::PrefKey::CurLevel, 20);
        SetOwned(game::PropType::Life, 5);
    }
    // Every flow of these windows finds each node it binds in the templates.
    void TearDown() override { EXPECT_EQ(logs.Count(engine::LogLevel::Error, "no node at path"), 0); }

    ~PrePropWindowTest() override {
        game::UpdateDispatcher::Unregister(&ticker);
        game::MatchHost::Install(nullptr);
        game::SDKInterface::Install(nullptr);
        game::LimitTimeActivities::Install(nullptr);
        game::GameFlow::Reset();
        game::LevelConfigMgr::ClearCache();
        game::LocalStore::Close();
    }

    void WriteAsset(const std::filesystem::path& relative, const std::string& text) {
        testkit::WriteFile(assets.Path() / relative, text);
    }
    // Writes a minimal level of 120 seconds with one target and one other item. Only the id and
    // the hardness differ between files.
    void WriteLevel(int id, game::LevelHardness hard) {
        game::LevelData level;
        level.Ver = "1.0.0";
        level.Id = id;
        level.Duration = 120;
        level.Hard = hard;
        level.Targets = {{"family_apple_red", 3}};
        level.Items = {{"family_cup_blue", 3}};
        WriteAsset("Levels/" + std::to_string(id) + ".json", engine::JsonWrite(level).dump());
        // Levels are cached once loaded, so without this a test that rewrites an id could still be
        // given the earlier content.
        game::LevelConfigMgr::ClearCache();
    }
    static void SetMisc(const std::string& json) {
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::misc_config, json, true);
    }
    static void SetStored(game::PrefKey key, int value) { game::LocalStore::SetInt(key, value); }
    // Sets a total through a call that takes a change: owning 5 and asking for 2 adds -3.
    static void SetOwned(game::PropType type, int count) {
        const int now = game::PlayerData::GetPropCount(type);
        game::PlayerData::AddProp(type, count - now, game::RewardReason::EnterLv, true, true);
    }
    static int Owned(game::PropType type) { return game::PlayerData::GetPropCount(type); }

    template <class T>
    T* Open(game::UIId id, const engine::Args& args = {}) {
        // A failed open is reported but does not stop the test, as ASSERT is not possible in a
        // function returning a value.
        EXPECT_TRUE(Mgr().Open(id, args));
        app.StepSeconds(0.4);  // past the open pop: a window is busy until then
        return Mgr().GetView<T>(id);
    }
    // Lets a running open animation end first: a window is busy until then.
    void CloseNow(game::UIId id) {
        // 0.5 seconds outlasts the open pop even when this is called straight after opening, and
        // the step at the end lets the close take effect.
        app.StepSeconds(0.5);
        Mgr().CloseImmediately(id);
        app.Step();
    }
    // Works from a view rather than a window id. A null view gives a null node, so Shown answers
    // false and Text answers empty instead of crashing.
    static engine::GameObject* Node(engine::Component* view, const std::string& path) {
        return view ? engine::FindNode(view->gameObject(), path) : nullptr;
    }
    // Reads the flag of this one node; whether a parent is hidden is not looked at.
    static bool Shown(engine::Component* view, const std::string& path) {
        engine::GameObject* node = Node(view, path);
        return node && node->ActiveSelf();
    }
    // Missing node, missing label and empty label all give an empty string.
    static std::string Text(engine::Component* view, const std::string& path) {
        engine::GameObject* node = Node(view, path);
        auto* label = node ? node->GetComponent<engine::RichText>() : nullptr;
        return label ? label->GetText() : std::string();
    }
    void Click(engine::Component* view, const std::string& path) {
        engine::GameObject* node = Node(view, path);
        ASSERT_NE(node, nullptr) << path;
        // The path version only finds the node. Tests that already have one, such as an item made
        // at run time, can call ClickObject directly, which is why it repeats the null check.
        ClickObject(node);
    }
    void ClickObject(engine::GameObject* node) {
        ASSERT_NE(node, nullptr);
        auto* listener = node->GetComponent<game::ZEventListener>();
        ASSERT_TRUE(listener && listener->OnClick) << node->Name() << " has no click";
        listener->OnClick();
        // Three frames let the click's immediate results appear. Longer animations still need more
        // steps from the test.
        app.Step(3);
    }
    // Seconds of the booster's timed infinite use (0 stops it).
    static void SetInfinite(game::PropType type, float seconds) {
        // The value goes straight into the store under the key that LifeManager gives for the
        // type, so no purchase or reward is involved.
        game::LocalStore::SetFloat(game::LifeManager::GetTimedKey(type), seconds);
    }
    void RunTask(engine::Coroutine routine) {
        auto handle = game::CoroutineHost::GetInstance()->StartCoroutine(std::move(routine));
        // Bounded at 600 frames, so a coroutine that never ends fails the check below instead of
        // hanging the run.
        for (int i = 0; i < 600 && handle.IsRunning(); ++i) app.Step();
        ASSERT_FALSE(handle.IsRunning());
    }
    // A state change ends on a worker thread's asset loads, so the bound is real time.
    void EnterGameState() {
        game::GameFlow::ChangeState(game::GameState::Game, {});
        // steady_clock cannot jump when the system time is changed, so the ten seconds hold.
        // Leaving the loop on a timeout is caught by the state check that follows.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (game::GameFlow::IsSwitching() && std::chrono::steady_clock::now() < until) app.Step();
        ASSERT_EQ(game::GameFlow::CurrentState(), game::GameState::Game);
        MakeSceneObjects();  // the new scene has none of the old objects
    }
    // Used by the constructor and again after a change of scene, since the objects belong to the
    // scene they were created in.
    static void MakeSceneObjects() {
        engine::GameObject::Create("GameCamera")->AddComponent<engine::Camera>();
        engine::GameObject::Create("Light")->AddComponent<engine::Light>();
    }
    game::MatchMgr& Match() { return game::MatchMgr::GetInstance(); }

    testkit::TempDir assets;
    game::testing::HostCalls host;
    SdkCalls sdk;
    BannerCalls banner;
    game::ResourceMgrTicker ticker;
};

}  // namespace levelviews
