// The line between developer and release builds, checked from both sides: a developer build
// (test_game_devtools) has the developer windows and acts on the stored switches; a release build
// (test_game_release_boundary) registers no developer window, installs none of their templates,
// and a store carrying every switch gives it no developer power.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/RichText.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/TemplateValidator.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/HttpTools.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/DevBuild.h"
#include "game/core/GameLog.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/DevSwitches.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerLevelProgress.h"
#include "game/level/LevelConfigMgr.h"
#include "game/ui/LanguageView.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "server/LocalServer.h"
#include "tests/game/devtools/PhonePlatform.h"
#include "tests/game/homeviews/HomePopupsFixture.h"
#include "tests/testkit/Files.h"
#include "tests/testkit/StepUntil.h"
#include "tests/testkit/TempDir.h"
#ifdef TRAYFALL_DEV
#include "game/devtools/DevWindows.h"
#endif

namespace devtools {
namespace {

using game::DevSwitches;
using game::IsDeveloperBuild;
using game::LocalStore;
using game::PrefKey;
using game::UIId;

// Both builds compile these same tests; most expectations compare a result with IsDeveloperBuild,
// so one line demands presence in one build and absence in the other. The fixture points the
// backend client at a server on the loopback address and puts a PhonePlatform in the SDK's place,
// so tests can choose live answers and read what was sent.
class DevBoundaryTest : public homeviews::HomePopupsTest {
protected:
    DevBoundaryTest() {
#ifdef TRAYFALL_DEV
        // The header declaring this call is included only under the same macro, so the guard must
        // be the preprocessor's: an if constexpr outside a template would still need the name to
        // exist.
        game::RegisterDevWindows();
#endif
        UseDeveloperTemplates();
        UseTexts({});
        auto phone = std::make_unique<PhonePlatform>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        // phone_ does not own the platform.
        phone_ = phone.get();
        game::SDKInterface::Install(std::move(phone));
        // The server starts first because the URL needs the port that Start returns.
        game::QuillmarkBase::SetBackendUrl("http://127.0.0.1:" + std::to_string(local.Start()));
        game::QuillmarkHelper::GetInstance().SetUserId(local.Backend().AddUser({.Uid = "", .Country = "DE"}));
    }
    ~DevBoundaryTest() override {
        // The client side goes first: the helper is destroyed and the connections closed while the
        // server still runs, then the server stops and the URL is emptied.
        game::QuillmarkHelper::DestroyInstance();
        Quillmark::HttpTools::CloseConnections();
        local.Stop();
        game::QuillmarkBase::SetBackendUrl({});
    }
    // Every switch and choice the debug panel stores, as a developer would leave them.
    static void StoreEverySwitch() {
        for (PrefKey key : {PrefKey::ShowFpsState, PrefKey::DisableSaveData, PrefKey::DisableValidTime,
                            PrefKey::DebugShowVarient, PrefKey::ShowSafeArea, PrefKey::UseServerLevel,
                            PrefKey::EnableLog})
            LocalStore::SetBool(key, true);
        // The tests expect this same 2 back from the developer build, and an empty optional from a
        // release build.
        LocalStore::SetInt(PrefKey::DebugLevelVarient, 2);
        LocalStore::SetInt(PrefKey::QuillmarkInitDataIndex, 2);
        game::PlayerData::SetOnlineParamTest("misc_config", R"({"victory_quit_lv":3})");
    }

    // The path needs app to exist already, and the constructor body needs this server, which holds
    // because members are initialised before the body runs.
    server::LocalServer local{{app.DataDir() / "backend.db"}};
    PhonePlatform* phone_ = nullptr;
};

TEST_F(DevBoundaryTest, TheDeveloperWindowsExistOnlyInDeveloperBuilds) {
    for (UIId id : game::DeveloperWindowIds) {
        SCOPED_TRACE(game::EnumName(id));
        EXPECT_EQ(Windows().GetCtrl(id) != nullptr, IsDeveloperBuild);
        if constexpr (!IsDeveloperBuild) {
            // Logging is turned on first so that the refusal can be counted. The capture is new
            // for each window, so an error from one window cannot satisfy the check for the next.
            game::GameLog::SetEnabled(true);
            engine::LogCapture log;
            EXPECT_FALSE(Windows().Open(id, {})) << "refused";
            EXPECT_GE(log.Count(engine::LogLevel::Error), 1) << "and logged";
            logs.Clear();
        }
    }
    bool overlayAlwaysOn = false;
    for (UIId id : game::UIMgr::AlwaysOnUIs()) overlayAlwaysOn = overlayAlwaysOn || id == UIId::DebugInfo;
    EXPECT_EQ(overlayAlwaysOn, IsDeveloperBuild);

    // The build installs the developer templates beside the others only in a developer build.
    const std::filesystem::path built = std::filesystem::path(TRAYFALL_BUILT_ASSETS_DIR) / "ui";
    // Without this check a wrong folder would let a release build pass, since the four developer
    // templates would be missing there too.
    ASSERT_TRUE(std::filesystem::exists(built / "UI_MAIN.json"));
    for (const char* name : {"UI_DEBUG.json", "UI_DEBUG_INFO.json", "UI_EDITOR.json", "UI_ADJUST_ENTITY.json"})
        EXPECT_EQ(std::filesystem::exists(built / name), IsDeveloperBuild) << name;
}

#ifdef TRAYFALL_DEV
TEST_F(DevBoundaryTest, TheDeveloperTemplatesAreValid) {
    const char* source = std::getenv("TRAYFALL_SOURCE_DIR");
    const auto problems = engine::ValidateTemplateFolder(std::filesystem::path(source ? source : ".") / "assets/ui/dev");
    // Each problem becomes its own failure with its file and message, so one run lists them all.
    for (const auto& p : problems) ADD_FAILURE() << p.File << ": " << p.Message;
    EXPECT_TRUE(problems.empty());
}
#endif

TEST_F(DevBoundaryTest, EightTapsOnTheLanguageWindowsHiddenSpot) {
    // A 9:16 phone, its canvas matched to the width as the game's is: 720 x 1280 units.
    game::UIRoot::GetInstance()->GetComponent<engine::CanvasScaler>()->SetMatchWidthOrHeight(0);
    // At 540 pixels for 720 units the scale is 0.75, and 960 / 0.75 gives the 1280 units of
    // height. The step that follows comes before the spot's rectangle is read.
    engine::Screen::SetSize(540, 960);
    app.Step();
    ASSERT_TRUE(Open(UIId::Language));
    const engine::Rect spot = engine::RectTransform::Of(Node(UIId::Language, "debug_go")->transform())->ScreenRect();
    EXPECT_TRUE(spot.x >= 0 && spot.y >= 0 && spot.XMax() <= 540 && spot.YMax() <= 960) << "a finger can reach it";
    for (int i = 0; i < 8; ++i) {
        Tap(UIId::Language, "debug_go");
        app.Step(8);
    }
    app.Step(64);
    // The two windows must end in opposite states: a developer build swaps Language for Debug,
    // while in a release build the same eight taps leave Language open.
    EXPECT_EQ(IsOpen(UIId::Debug), IsDeveloperBuild);
    EXPECT_EQ(IsOpen(UIId::Language), !IsDeveloperBuild) << "it closes itself when it opens the panel";
}

TEST_F(DevBoundaryTest, AStoreWithEverySwitchActsOnlyInDeveloperBuilds) {
    StoreEverySwitch();
    EXPECT_EQ(DevSwitches::ShowFps(), IsDeveloperBuild);
    EXPECT_EQ(DevSwitches::DisableSaveData(), IsDeveloperBuild);
    EXPECT_EQ(DevSwitches::DisableValidTime(), IsDeveloperBuild);
    EXPECT_EQ(DevSwitches::ShowLevelVariant(), IsDeveloperBuild);
    EXPECT_EQ(DevSwitches::UseServerLevel(), IsDeveloperBuild);
    EXPECT_EQ(DevSwitches::LevelVariant(), IsDeveloperBuild ? std::optional<int>(2) : std::nullopt);
    EXPECT_EQ(DevSwitches::ServerIndex(), IsDeveloperBuild ? std::optional<int>(2) : std::nullopt);
    EXPECT_EQ(DevSwitches::EnableLog(), IsDeveloperBuild);

    // The readers: the game log when the store opens, the level variant, the online configuration,
    // the safe-area bars, the backend.
    game::GameLog::SetEnabled(false);
    // The log was just switched off and the store is saved, then opened again, so a log found
    // enabled afterwards was enabled by opening the store.
    LocalStore::Save();
    LocalStore::Init(engine::DataFolder(app.DataDir()));
    EXPECT_EQ(game::GameLog::Enabled(), IsDeveloperBuild);
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::EnableLog)) << "the store still holds the switch";
    game::PlayerLevelProgress progress;
    EXPECT_EQ(progress.GetDebugLevelVariant(), IsDeveloperBuild ? std::optional<int>(2) : std::nullopt);
    EXPECT_EQ(progress.UseServerLevel(), IsDeveloperBuild);
    // The live value is 12 and the stored test value is 3, so the answer shows which source was
    // used.
    phone_->Live["misc_config"] = R"({"victory_quit_lv":12})";
    EXPECT_EQ(phone_->GetOnlineParam("misc_config", true),
              IsDeveloperBuild ? R"({"victory_quit_lv":3})" : R"({"victory_quit_lv":12})");
    game::UIRoot::GetInstance()->RefreshSafeAreaBars();
    EXPECT_EQ(game::UIRoot::GetInstance()->SafeArea.Get()->ActiveSelf(), IsDeveloperBuild);

    game::QuillmarkHelper& backend = game::QuillmarkHelper::GetInstance();
    // The stored switches say "disable" and these getters say "enable", hence the negation: a true
    // switch must give false in a developer build.
    EXPECT_EQ(backend.enableSaveData(), !IsDeveloperBuild);
    EXPECT_EQ(backend.enableTimeValid(), !IsDeveloperBuild);
    EXPECT_EQ(backend.getInitData().has_value(), IsDeveloperBuild) << "a release build keeps its own backend";
}

// The saves and the clock check reach the backend in a release build whatever the store says.
TEST_F(DevBoundaryTest, AReleaseBuildSavesAndChecksTheTimeWhateverTheStoreSays) {
    if constexpr (IsDeveloperBuild) GTEST_SKIP() << "the switches act in a developer build (see the debug panel's tests)";
    game::QuillmarkHelper& backend = game::QuillmarkHelper::GetInstance();
    StoreEverySwitch();
    backend.SaveData({game::IntDataField("CurLevel", 9)});
    bool answered = false;
    game::Pool<game::CoroutineRunner>::Get()->Run(backend.ValidateTime(false, [&](bool) { answered = true; }), false);
    // Both conditions are needed: the callback reports only the time check, while the task count
    // reaching zero also covers the save. The callback ignores its result, as the proof is the
    // request bodies the server received.
    EXPECT_TRUE(testkit::StepUntil(app, [&] { return answered && backend.RunningTaskCount() == 0; }));
    EXPECT_TRUE(local.LastBody("v2/userSaveData").has_value()) << "the save was sent";
    EXPECT_TRUE(local.LastBody("v1/queryServerTime").has_value())
        << "the time was asked for, not taken as valid";
}

// A release build has no level server: a fetch gives nothing at once, and the uploads end in
// their first step without a notice, whatever the store and the working folder hold.
TEST_F(DevBoundaryTest, AReleaseBuildFetchesAndUploadsNoLevelFiles) {
    if constexpr (IsDeveloperBuild) GTEST_SKIP() << "a developer build installs the level client (see its tests)";
    testkit::TempDir work;
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work.Path());
    // A level file is put in place so that the uploads cannot end early merely for want of one.
    testkit::WriteFile(work.Path() / "Levels" / "1.bytes", "level");
    StoreEverySwitch();
    EXPECT_EQ(game::LevelConfigMgr::LevelServer(), nullptr);
    game::LevelData level;
    level.Id = 1;
    bool fetched = false;
    // It starts non-null, so the null expected at the end must have come from the callback.
    game::LevelPtr got = std::make_shared<game::LevelData>();
    std::vector<engine::Coroutine> tasks;
    tasks.push_back(game::LevelConfigMgr::FetchServerLevel(1, 0, [&](game::LevelPtr l) {
        fetched = true;
        got = std::move(l);
    }));
    tasks.push_back(game::LevelConfigMgr::UploadLevel(&level, 0));
    tasks.push_back(game::LevelConfigMgr::UploadAllLevels());
    for (engine::Coroutine& task : tasks) {
        // No frame is stepped between the start and the check, so a task that waited even once
        // would still be running.
        engine::CoroutineHandle handle = app.App().Coroutines().Start(nullptr, std::move(task));
        EXPECT_FALSE(handle.IsRunning()) << "ends in its first step";
    }
    EXPECT_TRUE(fetched);
    EXPECT_EQ(got, nullptr);
    // A few frames give a notice time to appear. The scan then fails only on a label that is both
    // active and contains the Chinese word for "upload".
    app.Step(3);
    for (auto* text : game::UIRoot::GetInstance()->gameObject()->GetComponentsInChildren<engine::RichText>())
        EXPECT_FALSE(text->gameObject()->ActiveInHierarchy() && text->GetText().find("上传") != std::string::npos)
            << text->GetText();
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    // An ASSERT there would return early and leave later tests in the temporary folder.
    std::filesystem::current_path(previous);
}

}  // namespace
}  // namespace devtools
