/*
 * Drives the play button's decision and the close-then-open coroutines through a real window
 * manager, with level files in a temporary folder and a faked graduate manager. A running round
 * comes first, then the main level up to the configured cap; past the cap the result is the
 * graduate window, a build event or a pop. Results are read from the arguments the Level test
 * window recorded and from two event listeners. Local storage, mission state and window
 * controllers outlive a table row, so each loop sets its inputs again and clears the recorded
 * openings.
 */
#include "game/ui/GameFlowUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/storage/DataFolder.h"
#include "game/data/LocalStore.h"
#include "game/meta/GraduateMgr.h"
#include "game/meta/MissionStatusManager.h"
#include "game/scenebuild/core/MissionDataManager.h"
#include "game/ui/PopParam.h"
#include "tests/game/ui/UiTestWindows.h"
#include "tests/testkit/TempDir.h"

namespace {

using game::LevelMode;
using game::PrefKey;
using game::UIId;
using game::ZEventType;

// Active makes a round count as running, while Available says whether the graduate window can be
// entered; tests set them independently.
struct FakeGraduate : game::GraduateMgr {
    bool Active = false, Available = false;
    bool IsActive() override { return Active; }
    bool IsAvailable() override { return Available; }
};
// One scene of one build task, whose completion stands for "the last scene is built".
void SetLastSceneComplete(bool complete) {
    // Columns after the first two stay empty. The row makes \"room\" and \"task\" the whole
    // mission table, so completing that one task completes the last scene.
    game::MissionRawRow row{};
    row[0] = "room";
    row[1] = "task";
    game::MissionDataManager::GetInstance().LoadRows({row});
    // The stored status is blanked before Load reads it; otherwise a completion from an earlier
    // table row would still count when complete is false.
    game::LocalStore::SetStringByName(game::MissionStatusManager::KeyMissionStatus, "");
    game::MissionStatusManager& missions = game::MissionStatusManager::GetInstance();
    missions.Load();
    if (complete) missions.CompleteMission("room", "task");
}

class PlayEntryTest : public uitest::UiSystemTest {
protected:
    // The cap written to level_config.json and also the number of level files created, so each
    // level up to it can be loaded.
    static constexpr int LevelMax = 5;

    // The asset folder and local store are set up before the windows, and the graduate fake before
    // any play call. The Graduate window gets a plain test controller, so its opening can be
    // observed without the real view.
    PlayEntryTest() {
        app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), assets.Path());
        game::LocalStore::Init(engine::DataFolder(app.DataDir()));
        Write("level_config.json", "{\"level_repeat\":1,\"level_max\":" + std::to_string(LevelMax) + "}");
        for (int id = 1; id <= LevelMax; ++id) Write("Levels/" + std::to_string(id) + ".json", LevelText(id));
        game::UICtrlRegistry::Register(UIId::Graduate, [] { return std::make_shared<uitest::TestWindowCtrl>(UIId::Graduate); });
        auto graduateFake = std::make_unique<FakeGraduate>();
        graduate = graduateFake.get();
        game::GraduateMgr::Install(std::move(graduateFake));
        MakeRoot();
        app.Step();
        game::ZEventSystem::Regist(ZEventType::OnMainPop, this, game::ZeventHandler(this, [this](const engine::Args& a) {
                                       // A pop without a PopParam payload is recorded as \"?\", so
                                       // it shows up as a mismatch instead of a null dereference.
                                       const game::PopParam* pop = a.GetPayload<game::PopParam>(0);
                                       pops.push_back(pop ? pop->Content + (pop->Translate ? " translated" : "") : "?");
                                   }));
        game::ZEventSystem::Regist(ZEventType::OnMainExcuteBuild, this,
                                   game::ZeventHandler(this, [this](const engine::Args&) { ++builds; }));
    }
    // Both handlers capture this, so they are removed under the same owner key before the
    // fixture's members go away.
    ~PlayEntryTest() override {
        game::ZEventSystem::UnRegist(ZEventType::OnMainPop, this);
        game::ZEventSystem::UnRegist(ZEventType::OnMainExcuteBuild, this);
        game::GraduateMgr::Install(nullptr);
    }

    static std::string LevelText(int id) {
        return "{\"Ver\":\"1.0.0\",\"Id\":" + std::to_string(id) +
               ",\"Duration\":120,\"Hard\":0,\"Fail\":0,\"Items\":[{\"Name\":\"family_cup_blue\",\"Num\":3}],"
               "\"Targets\":[{\"Name\":\"family_apple_red\",\"Num\":6}]}";
    }
    // Creates the parent folder first, because an ofstream does not create directories and the
    // first level file would otherwise not be written.
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = assets.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // The arguments of the last Level opening, as "mode level"; "" when it never opened.
    std::string LevelOpened() {
        // The mode is written as its enum number: \"1 5\" is the main level 5 and \"3 7\" is round
        // 7. Only the latest opening is reported, so a loop must clear Opens to tell a new opening
        // from an old one.
        uitest::TestWindowCtrl* ctrl = Ctrl(UIId::Level);
        if (!ctrl || ctrl->Opens.empty()) return "";
        const engine::Args& a = ctrl->Opens.back();
        return std::to_string(static_cast<int>(a.GetEnum<LevelMode>(0))) + " " + std::to_string(a.GetInt(1));
    }

    testkit::TempDir assets;
    FakeGraduate* graduate = nullptr;
    std::vector<std::string> pops;
    int builds = 0;
};

TEST_F(PlayEntryTest, ARunningGraduateRoundPlaysTheRoundWhateverTheMainLevel) {
    graduate->Active = true;
    graduate->Available = true;
    game::LocalStore::SetInt(PrefKey::RoundCompCnt, 7);
    // Level 8 is past the cap of 5, where the main path would not open a level; the round must win
    // before that check is reached.
    game::LocalStore::SetInt(PrefKey::CurLevel, LevelMax + 3);
    game::GameFlowUtil::PlayCurrentLevel();
    // Mode 3 is Round, and its number is the stored RoundCompCnt as it is, with nothing added.
    EXPECT_EQ(LevelOpened(), "3 7");
    EXPECT_FALSE(IsOpen(UIId::Graduate));
    EXPECT_EQ(builds, 0);
}

TEST_F(PlayEntryTest, TheMainLevelUpToTheCapThenTheBuildingPageThenThePop) {
    struct Case {
        const char* name;
        int level;
        bool available, lastScene;
        std::string level_opened, pop;
        int builds;
        bool graduate;
    };
    // The cap is inclusive: level 5 still plays, and 6 is the first to leave the main path. From
    // there an unfinished scene raises the build event, and with the scene complete the graduate
    // flag chooses between its window and the translated pop.
    const Case cases[] = {
        {"at level_max", LevelMax, false, true, "1 5", "", 0, false},
        {"one above, scene unfinished", LevelMax + 1, false, false, "", "", 1, false},
        {"one above, everything done", LevelMax + 1, false, true, "", "GraduateCannotOpen translated", 0, false},
        {"graduate can be entered", LevelMax + 1, true, true, "", "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::LocalStore::SetInt(PrefKey::CurLevel, c.level);
        graduate->Available = c.available;
        // Rebuilds the mission state for this row, since the previous row may have completed the
        // task.
        SetLastSceneComplete(c.lastScene);
        pops.clear();
        builds = 0;
        game::GameFlowUtil::PlayCurrentLevel();
        EXPECT_EQ(LevelOpened(), c.level_opened);
        EXPECT_EQ(pops, c.pop.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.pop});
        EXPECT_EQ(builds, c.builds);
        EXPECT_EQ(IsOpen(UIId::Graduate), c.graduate);
        // The windows and the Level controller survive the row. Without this cleanup, an open
        // Graduate window or an old \"1 5\" would be read as the next row's result.
        Mgr().CloseAllImmediately();
        if (Ctrl(UIId::Level)) Ctrl(UIId::Level)->Opens.clear();
    }
}

TEST_F(PlayEntryTest, AMissingLevelIsLoggedAndOpensNothing) {
    // Level 3 is under the cap, so the main path is still chosen and the failure comes from the
    // absent file; the count of 1 also rules out a repeated log line.
    std::filesystem::remove(assets.Path() / "Levels/3.json");
    game::LocalStore::SetInt(PrefKey::CurLevel, 3);
    game::GameFlowUtil::PlayCurrentLevel();
    EXPECT_EQ(LevelOpened(), "");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "找不到关卡:3"), 1);
    EXPECT_EQ(builds, 0);
    EXPECT_TRUE(pops.empty());
}

// The event windows' play buttons: close the window, then open the next level.
TEST_F(PlayEntryTest, CloseThenOpenLevelStartHoldsTheBackgroundUntilTheWindowHasClosed) {
    struct Case {
        const char* name;
        bool roundRunning;
        int level;
        bool lastScene;
        std::string opened;  // "" when only the window closes
    };
    // Unlike PlayCurrentLevel, an unfinished scene past the cap still opens a level here: LevelMax
    // + 2 gives \"1 7\". Only a finished scene with no running round leaves nothing to open.
    const Case cases[] = {
        {"the main level", false, 4, false, "1 4"},
        {"past the cap, scene unfinished: the level number as it is", false, LevelMax + 2, false, "1 7"},
        {"a running round, whatever the main level", true, LevelMax + 1, true, "3 9"},
        {"everything done: only closes", false, LevelMax + 1, true, ""},
    };
    game::LocalStore::SetInt(PrefKey::RoundCompCnt, 9);
    // Makes the Season window stay busy for three frames when closing, which leaves time to
    // observe the state between close and open.
    uitest::TestWindowCtrl::CloseFrames[UIId::Season] = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        graduate->Active = c.roundRunning;
        SetLastSceneComplete(c.lastScene);
        game::LocalStore::SetInt(PrefKey::CurLevel, c.level);
        ASSERT_TRUE(Mgr().OpenImmediately(UIId::Season, {}));

        // Start runs the coroutine up to its first wait, so the checks below already see the close
        // under way without a frame having passed.
        engine::CoroutineHandle task =
            app.App().Coroutines().Start(nullptr, game::GameFlowUtil::CloseThenOpenLevelStart(UIId::Season));
        EXPECT_TRUE(Ctrl(UIId::Season)->IsBusy) << "its close animation runs";
        EXPECT_EQ(Mgr().HoldBackground, !c.opened.empty());
        EXPECT_EQ(task.IsRunning(), !c.opened.empty()) << "with nothing to open it only closes";
        EXPECT_EQ(LevelOpened(), "") << "nothing opens while the window is still closing";
        // The bound keeps a coroutine that never ends from hanging the run; the check after the
        // loop then reports it.
        for (int i = 0; i < 10 && task.IsRunning(); ++i) {
            EXPECT_EQ(Mgr().HoldBackground, !c.opened.empty());
            app.Step();
        }
        EXPECT_FALSE(task.IsRunning());
        if (!c.opened.empty()) {
            EXPECT_FALSE(Ctrl(UIId::Season)->IsBusy) << "the level opened after the close";
        }
        EXPECT_EQ(LevelOpened(), c.opened);
        EXPECT_FALSE(Mgr().HoldBackground);
        // In the row that only closes, the task ended at once while the window was still
        // animating. These frames let the three-frame close finish before the next row opens
        // Season again.
        app.Step(5);
        Mgr().CloseAllImmediately();
        if (Ctrl(UIId::Level)) Ctrl(UIId::Level)->Opens.clear();
    }
}

TEST_F(PlayEntryTest, WaitWindowClosedWaitsWhileTheWindowIsOpenOrClosing) {
    // Starts the wait without an owner object, as the null first argument shows, and returns its
    // handle, so IsRunning can be asked before any frame is stepped.
    auto start = [this](UIId id) {
        return app.App().Coroutines().Start(nullptr, game::GameFlowUtil::WaitWindowClosed(id));
    };
    EXPECT_FALSE(start(UIId::Season).IsRunning()) << "closed and idle: ends in the frame it starts";
    EXPECT_FALSE(start(UIId::Guide).IsRunning()) << "no controller: ends at once";

    uitest::TestWindowCtrl::CloseFrames[UIId::Season] = 2;
    ASSERT_TRUE(Mgr().OpenImmediately(UIId::Season, {}));
    engine::CoroutineHandle wait = start(UIId::Season);
    app.Step(3);
    EXPECT_TRUE(wait.IsRunning()) << "open";
    Mgr().Close(UIId::Season);
    // Confirms that the close takes time; if the window closed at once, the \"closing\" check
    // below would test nothing.
    ASSERT_TRUE(Ctrl(UIId::Season)->IsBusy);
    app.Step();
    EXPECT_TRUE(wait.IsRunning()) << "closing";
    for (int i = 0; i < 5 && Ctrl(UIId::Season)->IsBusy; ++i) app.Step();
    // One more frame lets the waiting coroutine resume and notice that the window is idle,
    // whichever of the two was updated first in the last frame.
    app.Step();
    EXPECT_FALSE(wait.IsRunning());
}

}  // namespace
