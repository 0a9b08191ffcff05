// A release build run as a player runs it, with a store a developer build left behind: level one
// won by clicks, then a restart home. Nothing is written to the developer folders of the working folder,
// the home tab has no editor button, and the developer switches in the store change nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/storage/DataFolder.h"
#include "game/core/DevBuild.h"
#include "game/data/GameFlow.h"
#include "game/data/LocalStore.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIRoot.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace {

namespace fs = std::filesystem;
using game::LocalStore;
using game::PrefKey;

TEST(ReleaseBoundary, AWholeGameWritesNoDeveloperFileAndShowsNoDeveloperControl) {
    if constexpr (game::IsDeveloperBuild) GTEST_SKIP() << "a release build's checks";
    testkit::TempDir data;
    testkit::TempDir work;
    const fs::path previous = fs::current_path();
    fs::current_path(work.Path());
    {
        // What a developer build's panel left in the store of a new player (who has accepted the
        // privacy policy).
        testkit::TestApp before;
        LocalStore::Init(engine::DataFolder(data.Path()));
        LocalStore::SetInt(PrefKey::AcceptPrivacyPolocy, 1);
        for (PrefKey key : {PrefKey::ShowFpsState, PrefKey::ShowSafeArea, PrefKey::DebugShowVarient})
            LocalStore::SetBool(key, true);
        LocalStore::SetInt(PrefKey::DebugLevelVarient, 2);
        LocalStore::Save();
        LocalStore::Close();
    }
    {
        e2e::HeadlessGame game(data.Path());
        ASSERT_NO_FATAL_FAILURE(e2e::WinLevelOneByClicks(game));
        EXPECT_FALSE(game::UIMgr::GetInstance().IsUIOpen(game::UIId::DebugInfo)) << "no frame-rate overlay";
        EXPECT_FALSE(game::UIRoot::GetInstance()->SafeArea.Get()->ActiveInHierarchy()) << "no safe-area bars";
    }
    {
        e2e::HeadlessGame again(data.Path());
        ASSERT_TRUE(again.Boot());
        ASSERT_TRUE(again.StepUntil([&] { return again.HomeReady(); }, 30)) << "past level 1 the game boots home";
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 2);
        engine::GameObject* editor = e2e::HeadlessGame::WindowNode(
            game::UIId::Main, "main_rect/middle_rect/ui_main_home_rect/home_main_rect/home_play_rect/editor_btn");
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(editor->ActiveInHierarchy()) << "no editor button";
    }
    fs::current_path(previous);
    for (const char* folder : {"Levels", "Configs", "ScreenShot"})
        EXPECT_FALSE(fs::exists(work.Path() / folder)) << folder;
}

}  // namespace
