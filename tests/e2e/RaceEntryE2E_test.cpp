// A race from the home entry to its group, in the whole game headless with its own backend: on a
// Monday past racing's unlock level, with four other racers in the day's group, the player taps
// racing's home entry, then start in the racing window, and is in the group with the start popup
// open; a join whose answer comes after the window was closed is kept and opens nothing; and a
// race is joined after the backend file was lost and the game logged in by device again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/boot/GameBackend.h"
#include "game/data/LocalStore.h"
#include "game/meta/RacingMgr.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "server/LocalServer.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::PrefKey;
using game::UIId;

// Another racer of the backend in racing's group of the day, at stage 0.
bool OtherRacerJoins(HeadlessGame& game, server::LocalServer& backend, const std::string& name) {
    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    Quillmark::entry::JoinGroupParams params;
    params.userId = backend.Backend().AddUser({.Uid = "", .Country = "DE", .Record = {{"Name", name}}});
    params.startTime = game::QuillmarkBase::DateTimeToServerTime(racing.GetStartTime());
    params.endTime = game::QuillmarkBase::DateTimeToServerTime(racing.GetEndTime());
    params.data = R"({"Name":")" + name + R"(","RacingCnt":0})";
    params.category = game::RacingMgr::GroupIndex;
    params.level = 0;
    auto reply = Await(game, Quillmark::QuillmarkSdk::GroupJoin(&params));
    return reply && reply->code == 200;
}

TEST(RaceEntryE2ETest, TheHomeRacingEntryAndItsStartButtonPutThePlayerInTheDaysGroup) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 50, 500);  // past the shipped racing unlock (45)
    HeadlessGame game(data.Path());
    const engine::DateTime monday(2024, 1, 1, 9, 0, 0, engine::DateTimeKind::Utc);
    game.App().Clock().SetUtcNow(monday);
    ASSERT_TRUE(game.Boot());
    server::LocalServer* backend = game::GameOwnBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));
    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    ASSERT_TRUE(racing.IsActive()) << "the home tab started Monday's race day";
    ASSERT_FALSE(racing.HasJoinedGroup());
    backend->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    for (const char* name : {"Bob", "Cy", "Dee", "Eve"}) ASSERT_TRUE(OtherRacerJoins(game, *backend, name)) << name;

    game::MainHomeRectViewRefs* home = HeadlessGame::HomeTab();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->GetRacingRect()->gameObject()->ActiveInHierarchy());
    game.ClickAt(engine::RectTransform::Of(home->GetRacingRect()->transform())->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Racing); }, 3.0));
    ASSERT_TRUE(game.StepUntil([] { return !game::UIMgr::GetInstance().GetCtrl(UIId::Racing)->IsBusy; }, 3.0));

    ASSERT_TRUE(game.TapWindowNode(UIId::Racing, "main_rect/start_btn"));
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::RacingStart); }, 10.0));
    EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::Racing));
    EXPECT_TRUE(racing.HasJoinedGroup());
    EXPECT_EQ(racing.GetRows().size(), 5u) << "the player and the four others";
    EXPECT_TRUE(LocalStore::GetBool(PrefKey::RacingStartAwardState));
}

// The player taps start, then closes the racing window while the backend is still answering the
// join: once the answer comes the player is in the group (the join is kept), and no window opens
// by itself, neither the start popup nor the racing window again.
TEST(RaceEntryE2ETest, AJoinThatEndsAfterItsWindowClosedIsKeptAndOpensNothing) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 50, 500);
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcNow(engine::DateTime(2024, 1, 1, 9, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_TRUE(game.Boot());
    server::LocalServer* backend = game::GameOwnBackend();
    ASSERT_NE(backend, nullptr);
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));
    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    ASSERT_TRUE(racing.IsActive());
    ASSERT_FALSE(racing.HasJoinedGroup());
    backend->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());

    game::MainHomeRectViewRefs* home = HeadlessGame::HomeTab();
    ASSERT_NE(home, nullptr);
    game.ClickAt(engine::RectTransform::Of(home->GetRacingRect()->transform())->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Racing); }, 3.0));
    ASSERT_TRUE(game.StepUntil([] { return !game::UIMgr::GetInstance().GetCtrl(UIId::Racing)->IsBusy; }, 3.0));

    backend->ScriptNextReply("v3/joinGroup", {.Delay = std::chrono::milliseconds(1500)});
    ASSERT_TRUE(game.TapWindowNode(UIId::Racing, "main_rect/start_btn"));
    game.App().StepSeconds(0.3);
    ASSERT_FALSE(racing.HasJoinedGroup()) << "the answer came before the window could be closed";
    ASSERT_TRUE(game.TapWindowNode(UIId::Racing, "main_rect/close_btn"));
    ASSERT_TRUE(game.StepUntil([] { return !HeadlessGame::WindowOpen(UIId::Racing); }, 3.0));

    ASSERT_TRUE(game.StepUntil([&] { return racing.HasJoinedGroup(); }, 10.0)) << "the late join was lost";
    game.StepUntil([] { return false; }, 3.0, 3);
    EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::RacingStart)) << "the start popup opened after the window closed";
    EXPECT_FALSE(HeadlessGame::WindowOpen(UIId::Racing));
    EXPECT_TRUE(racing.HasJoinedGroup());
}

// The backend file was deleted between two boots: the stored user is unknown to the new backend
// (2003), the game logs in by device again, and the player taps racing's entry and start and is in
// the day's group, on the new account.
TEST(RaceEntryE2ETest, ARaceIsJoinedAfterTheReloginThatFollowsAnUnknownUser) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 50, 500);
    const engine::DateTime monday(2024, 1, 1, 9, 0, 0, engine::DateTimeKind::Utc);
    std::string oldId;
    {
        HeadlessGame game(data.Path());
        game.App().Clock().SetUtcNow(monday);
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));
        ASSERT_TRUE(game.StepUntil(
            [] {
                game::QuillmarkBase* adapter = game::GameBackendAdapter();
                return adapter && adapter->HasLogin() && adapter->RunningTaskCount() == 0;
            },
            5.0));
        oldId = LocalStore::GetRawString("Quillmark_UserId");
        ASSERT_EQ(oldId.size(), 32u);
    }
    std::error_code ignored;
    for (const char* file : {"backend.db", "backend.db-wal", "backend.db-shm"}) std::filesystem::remove(data.Path() / file, ignored);

    engine::LogCapture capture;
    HeadlessGame game(data.Path());
    game.App().Clock().SetUtcNow(monday.AddMinutes(10));
    ASSERT_TRUE(game.Boot());
    server::LocalServer* backend = game::GameOwnBackend();
    ASSERT_NE(backend, nullptr);
    backend->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));
    ASSERT_TRUE(game.StepUntil([] { return game::GameBackendAdapter()->HasLogin(); }, 5.0));
    EXPECT_GE(capture.Count(engine::LogLevel::Info, "### Req_UserLogin Serialize"), 1) << "the stored user was not tried";
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Req_UserUidLogin Serialize"), 1) << "no device login again";
    const std::string newId = LocalStore::GetRawString("Quillmark_UserId");
    EXPECT_EQ(newId.size(), 32u);
    EXPECT_NE(newId, oldId);

    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    ASSERT_TRUE(racing.IsActive());
    game::MainHomeRectViewRefs* home = HeadlessGame::HomeTab();
    ASSERT_NE(home, nullptr);
    game.ClickAt(engine::RectTransform::Of(home->GetRacingRect()->transform())->ScreenCenter());
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::Racing); }, 3.0));
    ASSERT_TRUE(game.StepUntil([] { return !game::UIMgr::GetInstance().GetCtrl(UIId::Racing)->IsBusy; }, 3.0));
    ASSERT_TRUE(game.TapWindowNode(UIId::Racing, "main_rect/start_btn"));
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(UIId::RacingStart); }, 10.0)) << "the join failed";
    EXPECT_TRUE(racing.HasJoinedGroup());
    EXPECT_FALSE(racing.GetRows().empty()) << "the group's standings did not come";
}

}  // namespace
}  // namespace e2e
