// The cup race in the whole game, headless, with its own backend: a Monday visit home starts the
// race and the player joins its group; a Hard level won on the third multiplier earns 4 x 3 cups,
// which reach the group, and the multiplier moves on once the victory window has opened; cups the
// group has not seen reach it at the next boot.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/DataFolder.h"

#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/UIId.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/meta/CupRaceMgr.h"
#include "server/LocalServer.h"
#include "tests/e2e/EventGroupE2E.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace e2e {
namespace {

using game::CupRaceMgr;
using game::LocalStore;
using game::PrefKey;

const engine::DateTime Monday(2026, 1, 5, 10, 0, 0, engine::DateTimeKind::Utc);

// Joins the running race's group as the cup windows do.
void JoinRace(HeadlessGame& game) {
    CupRaceMgr& cup = CupRaceMgr::GetInstance();
    game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
    helper.JoinGroup(CupRaceMgr::GroupCategory, cup.GetStartTime(), cup.GetEndTime(), true, 0, false,
                     game::PlayerData::GetCupSaveFields());
    ASSERT_TRUE(game.StepUntil([&] { return helper.RunningTaskCount() == 0; }, 10.0));
    ASSERT_TRUE(cup.HasJoinedGroup());
}

TEST(CupRaceE2E, AHardLevelWonInAJoinedRaceEarnsTheMultiplierTimesThreeCupsForTheGroup) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 35);  // a Hard level, past the race's opening level 30
    HeadlessGame game(data.Path());
    ASSERT_NO_FATAL_FAILURE(BootAt(game, Monday));
    CupRaceMgr& cup = CupRaceMgr::GetInstance();
    ASSERT_TRUE(cup.IsActive()) << "the home visit started Monday's race";
    EXPECT_EQ(cup.GetEndTime(), engine::DateTime(2026, 1, 7, 8, 0, 0, engine::DateTimeKind::Utc));
    ASSERT_NO_FATAL_FAILURE(JoinRace(game));
    LocalStore::SetInt(PrefKey::CupMultipleIndex, 2);  // two wins in a row before: x4

    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    ASSERT_EQ(game.Match().LevelNumber(), 35);
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CupCnt), 12);
    if (!HeadlessGame::WindowOpen(game::UIId::Victory)) {
        EXPECT_EQ(cup.GetMultiplierIndex(), 2) << "the multiplier waits for the victory window";
    }
    ASSERT_TRUE(game.StepUntil([] { return HeadlessGame::WindowOpen(game::UIId::Victory); }, 15.0));
    game.App().Step();
    EXPECT_EQ(cup.GetMultiplierIndex(), 3);
    EXPECT_EQ(cup.GetMultiplier(-1), 6);
    const std::string record = GroupRecord(game, CupRaceMgr::GroupCategory);
    EXPECT_NE(record.find("\"CupCnt\":12"), std::string::npos) << record;
}

TEST(CupRaceE2E, TheBootOfAJoinedRaceSendsTheCupsTheGroupHasNotSeen) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 35);
    {
        HeadlessGame game(data.Path());
        ASSERT_NO_FATAL_FAILURE(BootAt(game, Monday));
        ASSERT_NO_FATAL_FAILURE(JoinRace(game));
    }
    {
        testkit::TestApp app;
        LocalStore::Init(engine::DataFolder(data.Path()));
        LocalStore::SetInt(PrefKey::CupCnt, 20);  // earned while the backend was out of reach
        LocalStore::Save();
        LocalStore::Close();
    }
    HeadlessGame game(data.Path());
    ASSERT_NO_FATAL_FAILURE(BootAt(game, Monday.AddHours(5)));
    ASSERT_TRUE(CupRaceMgr::GetInstance().HasJoinedGroup());
    const std::string record = GroupRecord(game, CupRaceMgr::GroupCategory);
    EXPECT_NE(record.find("\"CupCnt\":20"), std::string::npos) << record;
}

}  // namespace
}  // namespace e2e
