// The cup race in the whole game, headless, with its own backend: a Monday visit home starts the
// race, the player is in its group, and a Hard level won on the third multiplier earns 4 x 3 cups,
// which reach the group; the multiplier moves on once the victory window has opened.
#include <gtest/gtest.h>

#include <string>

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/boot/GameBackend.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/events/competitive/CupRaceMgr.h"
#include "game/match/MatchMgr.h"
#include "game/ui/UIId.h"
#include "server/LocalServer.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::CupRaceMgr;
using game::LocalStore;
using game::PrefKey;

TEST(CupRaceE2E, AHardLevelWonInAJoinedRaceEarnsTheMultiplierTimesThreeCupsForTheGroup) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 35);  // a Hard level, past the race's opening level 30
    HeadlessGame game(data.Path());
    const engine::DateTime monday(2026, 1, 5, 10, 0, 0, engine::DateTimeKind::Utc);
    game.App().Clock().SetUtcNow(monday);
    ASSERT_TRUE(game.Boot());
    server::LocalServer* backend = game::GameOwnBackend();
    ASSERT_NE(backend, nullptr);
    backend->Backend().SetNow(game::QuillmarkHelper::DateTimeToServerTime(monday));
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0, 60));
    CupRaceMgr& cup = CupRaceMgr::GetInstance();
    ASSERT_TRUE(cup.IsActive()) << "the home visit started Monday's race";
    EXPECT_EQ(cup.GetEndTime(), engine::DateTime(2026, 1, 7, 8, 0, 0, engine::DateTimeKind::Utc));

    game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
    ASSERT_TRUE(game.StepUntil([&] { return helper.HasLogin() && helper.RunningTaskCount() == 0; }, 10.0));
    helper.JoinGroup(CupRaceMgr::GroupCategory, cup.GetStartTime(), cup.GetEndTime(), true, 0, false,
                     game::PlayerData::GetCupSaveFields());
    ASSERT_TRUE(game.StepUntil([&] { return helper.RunningTaskCount() == 0; }, 10.0));
    ASSERT_TRUE(cup.HasJoinedGroup());
    LocalStore::SetInt(PrefKey::CupMultipleIndex, 2);  // two wins in a row before: x4

    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    ASSERT_EQ(game.Match().LevelNumber(), 35);
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin());
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CupCnt), 12);
    if (!HeadlessGame::WindowOpen(game::UIId::Victory)) {
        EXPECT_EQ(cup.GetMultiplierIndex(), 2) << "the multiplier waits for the victory window";
    }
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(game::UIId::Victory); }, 15.0));
    game.App().Step();
    EXPECT_EQ(cup.GetMultiplierIndex(), 3);
    EXPECT_EQ(cup.GetMultiplier(-1), 6);

    // The group at the backend holds the player's new total.
    ASSERT_TRUE(game.StepUntil([&] { return helper.RunningTaskCount() == 0; }, 10.0));
    auto group = Await(game, Quillmark::QuillmarkSdk::GroupQuery(helper.GroupId(CupRaceMgr::GroupCategory),
                                                                 CupRaceMgr::GroupCategory));
    ASSERT_TRUE(group && group->code == 200 && group->memberInfoDict);
    const std::string* mine = group->memberInfoDict->Find(helper.UserIdMD5());
    ASSERT_NE(mine, nullptr);
    EXPECT_NE(mine->find("\"CupCnt\":12"), std::string::npos) << *mine;
}

}  // namespace
}  // namespace e2e
