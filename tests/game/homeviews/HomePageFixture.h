// The home tab inside the opened main window (MainWindowTest), with an asset folder for level files
// and a text table, and fakes in the slots of the graduate event and the collect activity. Taps
// land on the widgets' screen positions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "engine/json/JsonRecord.h"
#include "game/core/ZEventSystem.h"
#include "game/data/PlayerData.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/LevelConfigMgr.h"
#include "game/meta/CollectActivityMgr.h"
#include "game/meta/GraduateMgr.h"
#include "game/services/RewardReason.h"
#include "tests/game/homeviews/MainWindowFixture.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/TempDir.h"

namespace homeviews {

// The graduate slot: whether a cycle runs or can start, the round's hardness, the place and the countdown.
class FakeRounds : public game::GraduateMgr {
public:
    bool Active = false;
    bool Available = false;
    int Asks = 0;  // calls of IsActive
    game::LevelHardness Difficulty = game::LevelHardness::Normal;
    int Rank = 0;
    bool IsActive() override {
        ++Asks;
        return Active;
    }
    bool IsAvailable() override { return Available; }
    game::LevelHardness GetRoundDifficulty(int /*round*/) override { return Difficulty; }
    int GetMyRank() override { return Rank; }
    void ShowRemainingTime(engine::RichText* label) override {
        if (label) label->SetText("round time");
    }
};
using FakeGraduateStatus = FakeRounds;

class FakeCollect : public game::CollectActivityMgr {
public:
    bool Running = false;
    std::vector<game::CollectActivityTaskData> Tasks;
    bool IsInProgress() override { return Running; }
    const std::vector<game::CollectActivityTaskData>& GetTasks() override { return Tasks; }
    game::SpriteName GetSpName() override { return game::SpriteName::UI_COMMON_COLLECT_ACTIVITY_ENTITY_DUCK; }
};

class HomePageTest : public MainWindowTest {
protected:
    HomePageTest() {
        auto* assets = app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assetDir.Path());
        assets->RegisterBytes("Language",
                              "key\ttexts\n"
                              "LevelTittle\tLevel {0}\n"
                              "GraduateRoundDesc\tRound {0}\n"
                              "HardLevelDesc\tHard level\n"
                              "SuperHardLevelDesc\tSuper hard level\n"
                              "GraduateRankDesc\tRank {0}\n"
                              "CollectActivityLockHint\tUnlocks at level {0}\n"
                              "LifeFullHintDesc\tYour lives are full!\n"
                              "ChangeNameAtMax\tOnly one change\n"
                              "CommonTimeDayHourDesc\t{0} T. {1} Std.\n");
        WriteAsset("level_config.json", R"({"level_repeat":1000,"level_max":1000})");
        WriteLevel(7, game::LevelHardness::Normal);
        WriteLevel(8, game::LevelHardness::Hard);
        WriteLevel(9, game::LevelHardness::ExtremeHard);
        rounds = Install<game::GraduateMgr, FakeRounds>();
        graduate = rounds;
        collect = Install<game::CollectActivityMgr, FakeCollect>();
        SetMisc(R"({"show_hard_level": true})");
        game::LocalStore::SetInt(game::PrefKey::CurLevel, 7);
        SetOwned(game::PropType::Life, 5);
        main = OpenMain();
        home = dynamic_cast<game::MainHomePage*>(main->GetPage(game::MainView::HomeTab));
        app.Step();
    }
    ~HomePageTest() override {
        game::GraduateMgr::Install(nullptr);
        game::CollectActivityMgr::Install(nullptr);
        game::LevelConfigMgr::ClearCache();
    }

    void WriteAsset(const std::filesystem::path& relative, const std::string& text) {
        testkit::WriteFile(assetDir.Path() / relative, text);
    }
    void WriteLevel(int id, game::LevelHardness hard) {
        game::LevelData level;
        level.Ver = "1.0.0";
        level.Id = id;
        level.Duration = 120;
        level.Hard = hard;
        level.Targets = {{"family_apple_red", 3}};
        level.Items = {{"family_cup_blue", 3}};
        WriteAsset("Levels/" + std::to_string(id) + ".json", engine::JsonWrite(level).dump());
        game::LevelConfigMgr::ClearCache();
    }
    static void SetMisc(const std::string& json) {
        game::RemoteConfigMgr::GetInstance().SetSection(game::RemoteConfigKey::misc_config, json, true);
    }
    static void SetOwned(game::PropType type, int count) {
        const int now = game::PlayerData::GetPropCount(type);
        game::PlayerData::AddProp(type, count - now, game::RewardReason::EnterLv, true, true);
    }

    // A player's tap on the widget's centre.
    void Tap(const engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        Input().ClickAt(CentreOf(engine::RectTransform::Of(widget->transform())));
    }
    bool Open(game::UIId id) { return Windows().IsUIOpen(id); }
    // Lets the windows' open animations end first (a window is not closed while it animates).
    void CloseAll() {
        std::vector<game::UIId> open;
        Windows().GetOpenUIs(&open);
        auto animating = [&] {
            for (game::UIId id : open)
                if (Windows().GetCtrl(id)->IsBusy) return true;
            return false;
        };
        for (int i = 0; i < 3 * 64 && animating(); ++i) app.Step();
        for (game::UIId id : open)
            if (id != game::UIId::Main) Windows().CloseImmediately(id);
    }
    // The home screen's widgets slide back in (the main window holds the input meanwhile).
    void ShowHomeWidgets() {
        game::ZEventSystem::Dispatch(game::ZEventType::HomeWidget_Show, {});
        app.StepSeconds(1);
    }
    // What the home screen does when it comes back to the page: it refreshes it.
    void RefreshHome() { home->Refresh(); }

    testkit::TempDir assetDir;
    FakeGraduateStatus* graduate = nullptr;
    FakeRounds* rounds = nullptr;
    FakeCollect* collect = nullptr;
    game::MainWindowView* main = nullptr;
    game::MainHomePage* home = nullptr;
};

}  // namespace homeviews
