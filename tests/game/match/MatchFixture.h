// A fresh level-play world for each test: a headless app with a temporary asset folder holding a
// small entity catalogue and the levels a test writes, the local store in the app's data folder,
// the scene objects of the game scene ("GameCamera", "Light") and recording stand-ins for the
// services the match manager calls.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/storage/DataFolder.h"
#include "game/core/CoroutineHost.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/Singleton.h"
#include "game/data/LocalStore.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchHost.h"
#include "game/match/MatchMgr.h"
#include "game/services/SDKInterface.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game::testing {

struct HostCalls {
    std::vector<MatchWindow> opened;
    int blocks = 0;
    int unblocks = 0;
    int gameStates = 0;
    int musicStarts = 0;
    float canvasHeight = 1920.0f;
    bool videoReady = false;
    int propAdOpenFrames = 0;  // frames the PropAd window stays open once opened
    std::vector<AudioName> sounds;
    std::vector<PrefabName> effects;
    int vibrations = 0;
    int inputBlocks = 0;                          // the UI root's block count the picker sees
    std::function<bool(engine::Vector2)> overUI;  // a UI element under the point
};

class RecordingHost : public MatchHost {
public:
    explicit RecordingHost(HostCalls& calls) : calls_(calls) {}
    bool OpenWindow(MatchWindow window) override {
        calls_.opened.push_back(window);
        if (window == MatchWindow::PropAd) propAdLeft_ = calls_.propAdOpenFrames;
        return true;
    }
    bool IsWindowOpen(MatchWindow window) override {
        return window == MatchWindow::PropAd && propAdLeft_-- > 0;
    }
    void BlockInput() override { ++calls_.blocks; }
    void UnblockInput() override { ++calls_.unblocks; }
    void ChangeToGameState() override { ++calls_.gameStates; }
    float GetMiddleCanvasHeight() override { return calls_.canvasHeight; }
    bool IsMusicPlaying() override { return calls_.musicStarts > 0; }
    void PlayGameMusic() override { ++calls_.musicStarts; }
    bool IsVideoReady(std::string_view placement) override { return calls_.videoReady && placement == "prop_ad"; }
    void PlaySound(AudioName name, float /*guard*/) override { calls_.sounds.push_back(name); }
    void PlayEffect(PrefabName name, engine::Vector3, engine::Vector3, float) override {
        calls_.effects.push_back(name);
    }
    void Vibrate() override { ++calls_.vibrations; }
    int GetInputBlockCount() override { return calls_.inputBlocks; }
    bool IsPointerOverUI(engine::Vector2 point) override { return calls_.overUI && calls_.overUI(point); }

private:
    HostCalls& calls_;
    int propAdLeft_ = 0;
};

// The value at a position when it holds exactly a T.
template <class T>
std::optional<T> ValueAs(const engine::Value& value) {
    if (const T* held = std::get_if<T>(&value.data)) return *held;
    return std::nullopt;
}

struct TrackedEvent {
    std::string name;
    TaProperties properties;
};

class RecordingAnalytics : public SDKInterface {
public:
    explicit RecordingAnalytics(std::vector<TrackedEvent>& events) : events_(events) {}
    void TrackTA(std::string_view name, const TaFiller& fill) override {
        TrackedEvent event{std::string(name), {}};
        if (fill) fill(event.properties);
        events_.push_back(std::move(event));
    }

private:
    std::vector<TrackedEvent>& events_;
};

// The test catalogue: sizes at most 0.8, so items placed in neighbouring grid cells never touch.
inline const char* TestEntityTable() {
    return R"({"List":[
      {"id":"family_apple_red","Type":1,"Tags":["red","fruit","random_0"],"Shape":"sphere","Color":"#D7263D","Size":[0.8]},
      {"id":"family_cherry_red","Type":1,"Tags":["red","fruit"],"Shape":"sphere","Color":"#A0102A","Size":[0.5,0.5,0.5]},
      {"id":"family_cup_blue","Type":1,"Tags":["blue"],"Shape":"cylinder","Color":"#2255CC","Size":[0.6,0.75,0.6]},
      {"id":"family_block_blue","Type":1,"Tags":["blue","random_1"],"Shape":"box","Color":"#3344FF","Size":[0.6,0.6,0.6]},
      {"id":"family_donut_pink","Type":1,"Tags":["pink"],"Shape":"torus","Color":"#FF88AA","Size":[0.8,0.3,0.8]},
      {"id":"family_banana_yellow","Type":1,"Tags":["yellow"],"Shape":"capsule","Color":"#F4D35E","Size":[0.35,0.8,0.35]},
      {"id":"family_carrot_orange","Type":1,"Tags":["orange"],"Shape":"cone","Color":"#F28C28","Size":[0.35,0.8,0.35]},
      {"id":"family_ghost_white","Type":1,"Tags":["white"],"Shape":"blob","Color":"#FFFFFF","Size":[0.5]}
    ],"Tags":["red","fruit","blue","pink","yellow","orange","white","random_0","random_1"]})";
}

class MatchTest : public ::testing::Test {
protected:
    MatchTest() {
        ResetSingletonsForTests();
        GameLog::SetEnabled(true);
        GameRandom::Seed(20240611);
        app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets.Path());
        WriteAsset("Configs/Entity.json", TestEntityTable());
        WriteAsset("level_config.json", R"({"level_repeat":1000,"level_max":1000})");
        LocalStore::Init(engine::DataFolder(app.DataDir()));
        SetMiscConfig(R"({"drop_ab_test_rate":0,"free_revive_lv":5})");
        MatchHost::Install(std::make_unique<RecordingHost>(host));
        SDKInterface::Install(std::make_unique<RecordingAnalytics>(events));
        camera = engine::GameObject::Create("GameCamera")->AddComponent<engine::Camera>();
        light = engine::GameObject::Create("Light")->AddComponent<engine::Light>();
    }
    ~MatchTest() override {
        MatchHost::Install(nullptr);
        SDKInterface::Install(nullptr);
        LevelConfigMgr::ClearCache();
        LocalStore::Close();
        GameLog::SetEnabled(false);
        ResetSingletonsForTests();
    }

    MatchMgr& Mgr() { return MatchMgr::GetInstance(); }

    std::vector<TrackedEvent> EventsNamed(std::string_view name) const {
        std::vector<TrackedEvent> found;
        for (const TrackedEvent& event : events)
            if (event.name == name) found.push_back(event);
        return found;
    }

    void WriteAsset(const std::filesystem::path& relative, const std::string& text) {
        const std::filesystem::path path = assets / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // A plain (unencrypted) level file, read as it stands.
    void WriteLevel(const LevelData& level) {
        WriteAsset("Levels/" + std::to_string(level.Id) + ".json", engine::JsonWrite(level).dump());
        LevelConfigMgr::ClearCache();
    }
    void SetMiscConfig(const std::string& json) {
        RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::misc_config, json, true);
    }

    static LevelData MakeLevel(int id, std::vector<LevelEntityInfo> targets, std::vector<LevelEntityInfo> items,
                               LevelHardness hard = LevelHardness::Normal) {
        LevelData level;
        level.Ver = "1.0.0";
        level.Id = id;
        level.Duration = 120;
        level.Hard = hard;
        level.Targets = std::move(targets);
        level.Items = std::move(items);
        return level;
    }

    // Runs a frame task to its end, one frame per step.
    void Run(engine::Coroutine routine, int maxFrames = 600) {
        auto handle = CoroutineHost::GetInstance()->StartCoroutine(std::move(routine));
        for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) app.Step();
        ASSERT_FALSE(handle.IsRunning()) << "the routine did not end";
    }
    // Steps until the board has come to rest; false when it did not within `seconds`.
    bool StepUntilSettled(double seconds) {
        const int frames = static_cast<int>(seconds / app.FrameSeconds());
        for (int i = 0; i < frames; ++i) {
            app.Step();
            if (Mgr().IsBoardSettled()) return true;
        }
        return false;
    }
    // The last board item of the kind (the picker's search order).
    MatchEntity* Board(const std::string& kind) {
        std::vector<MatchEntity*> board = Mgr().BoardEntities();
        for (auto it = board.rbegin(); it != board.rend(); ++it)
            if ((*it)->EntityName == kind) return *it;
        return nullptr;
    }
    // That item put in the tray, as a tap does.
    MatchEntity* Tap(const std::string& kind) {
        MatchEntity* entity = Board(kind);
        EXPECT_NE(entity, nullptr) << kind;
        EXPECT_TRUE(Mgr().PutEntityInSlot(entity)) << kind;
        return entity;
    }

    testkit::TempDir assets;
    testkit::TestApp app;
    HostCalls host;
    std::vector<TrackedEvent> events;
    engine::Camera* camera = nullptr;
    engine::Light* light = nullptr;
};

// What the losses and the level end ask of the host beyond plain window opens.
struct EndCalls {
    std::vector<std::pair<MatchWindow, engine::Args>> openedWith;
    std::vector<AudioName> fadedOut;
    int goalNodeBusyFrames = 0;  // frames the in-level goal nodes still animate
    int lavaOpenFrames = 0;      // frames the LavaActivity window stays open once opened
};

class EndRecordingHost : public RecordingHost {
public:
    EndRecordingHost(HostCalls& calls, EndCalls& end) : RecordingHost(calls), calls_(calls), end_(end) {}
    bool OpenWindowWith(MatchWindow window, const engine::Args& args) override {
        calls_.opened.push_back(window);
        end_.openedWith.emplace_back(window, args);
        if (window == MatchWindow::LavaActivity) lavaLeft_ = end_.lavaOpenFrames;
        return true;
    }
    bool IsWindowOpen(MatchWindow window) override {
        if (window == MatchWindow::LavaActivity) return lavaLeft_-- > 0;
        return RecordingHost::IsWindowOpen(window);
    }
    void FadeOutSound(AudioName name) override { end_.fadedOut.push_back(name); }
    bool AreGoalNodesIdle() override { return end_.goalNodeBusyFrames-- <= 0; }

private:
    HostCalls& calls_;
    EndCalls& end_;
    int lavaLeft_ = 0;
};

// A normal level started in place and come to rest, with taps by kind.
class MatchPlayTest : public MatchTest {
protected:
    MatchPlayTest() {
        MatchHost::Install(std::make_unique<EndRecordingHost>(host, end));
        Mgr().EnterGameScene(true);
    }

    // Starts level `number` (its file written beforehand) with `lives` held.
    void StartNormal(int number, int lives = 3) {
        LocalStore::SetInt(PrefKey::Life, lives);
        LocalStore::SetInt(PrefKey::CurLevel, number);
        Run(Mgr().StartNormalLevel(true, number, std::nullopt));
        ASSERT_TRUE(StepUntilSettled(20.0)) << "the heap did not come to rest";
        ASSERT_EQ(Mgr().State(), MatchState::Play);
    }
    void StartLevel(const LevelData& level, int lives = 3) {
        WriteLevel(level);
        StartNormal(level.Id, lives);
    }
    // Puts the last board item of the kind into the tray.
    void Tap(const std::string& kind) {
        std::vector<MatchEntity*> board = Mgr().BoardEntities();
        for (auto it = board.rbegin(); it != board.rend(); ++it)
            if ((*it)->EntityName == kind) {
                EXPECT_TRUE(Mgr().PutEntityInSlot(*it)) << kind;
                return;
            }
        ADD_FAILURE() << "no " << kind << " on the board";
    }
    void Tap(const std::string& kind, int times) {
        for (int i = 0; i < times; ++i) Tap(kind);
    }
    int Opened(MatchWindow window) const {
        return static_cast<int>(std::count(host.opened.begin(), host.opened.end(), window));
    }

    EndCalls end;
};

}  // namespace game::testing
