// The graduate rounds in the whole game, headless, with its own backend: while a cycle runs the
// home tab's play button starts the next round's level, and a won round raises the round count
// in the graduate group; a count the group has not seen reaches it at the next boot.
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/DataFolder.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/boot/GameBackend.h"
#include "game/data/LocalStore.h"
#include "game/data/PlayerData.h"
#include "game/match/MatchMgr.h"
#include "game/meta/GraduateMgr.h"
#include "server/LocalServer.h"
#include "tests/e2e/EventGroupE2E.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace e2e {
namespace {

using engine::DateTime;
using engine::TimeSpan;
using game::GraduateMgr;
using game::LocalStore;
using game::PrefKey;

const DateTime Now(2027, 2, 1, 10, 0, 0, engine::DateTimeKind::Utc);

// A player past the last level with a cycle running until the end of the month, `rounds` won.
void StoreRunningCycle(const std::filesystem::path& data, int rounds) {
    HeadlessGame::StoreLevel(data, 301);
    testkit::TestApp app;
    LocalStore::Init(engine::DataFolder(data));
    LocalStore::SetInt(PrefKey::GraduateActivityState, 1);
    LocalStore::SetInt(PrefKey::GraduateActivityCycle, 1);
    LocalStore::SetDateTime(PrefKey::GraduateActivityEndTime, DateTime(2027, 2, 28, 0, 0, 0, engine::DateTimeKind::Utc));
    LocalStore::SetInt(PrefKey::RoundCompCnt, rounds);
    LocalStore::Save();
    LocalStore::Close();
}

// Joins the graduate group of the shipped window as the graduate window's join does.
void JoinGroup(HeadlessGame& game) {
    game::QuillmarkHelper& helper = game::QuillmarkHelper::GetInstance();
    const DateTime start(2027, 2, 14, 0, 0, 0, engine::DateTimeKind::Utc);
    helper.JoinGroup(GraduateMgr::GroupCategory, start, start.AddMonths(2), false, 0, false,
                     game::PlayerData::GetGraduateSaveFields());
    ASSERT_TRUE(game.StepUntil([&] { return helper.RunningTaskCount() == 0; }, 10.0));
    ASSERT_FALSE(helper.GroupId(GraduateMgr::GroupCategory).empty());
}

TEST(GraduateE2E, ThePlayButtonPlaysTheNextRoundAndAWonRoundRaisesTheGroupsCount) {
    testkit::TempDir data;
    StoreRunningCycle(data.Path(), 0);
    HeadlessGame game(data.Path());
    ASSERT_NO_FATAL_FAILURE(BootAt(game, Now));
    ASSERT_TRUE(GraduateMgr::GetInstance().IsActive());
    ASSERT_NO_FATAL_FAILURE(JoinGroup(game));

    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    EXPECT_EQ(game.Match().GetLevelMode(), game::LevelMode::Round);
    ASSERT_NE(game.Match().GetLevelData(), nullptr);
    EXPECT_EQ(game.Match().GetLevelData()->Id, 151) << "the first line of the shipped round list";
    game.PlayBySolver();
    ASSERT_TRUE(game.Match().IsWin()) << game.SolverStop();
    EXPECT_EQ(LocalStore::GetInt(PrefKey::RoundCompCnt), 1);
    const std::string record = GroupRecord(game, GraduateMgr::GroupCategory);
    EXPECT_NE(record.find("\"RoundCompCnt\":1"), std::string::npos) << record;
}

TEST(GraduateE2E, TheBootOfARunningCycleSendsTheRoundsTheGroupHasNotSeen) {
    testkit::TempDir data;
    StoreRunningCycle(data.Path(), 0);
    {
        HeadlessGame game(data.Path());
        ASSERT_NO_FATAL_FAILURE(BootAt(game, Now));
        ASSERT_NO_FATAL_FAILURE(JoinGroup(game));
    }
    {
        testkit::TestApp app;
        LocalStore::Init(engine::DataFolder(data.Path()));
        LocalStore::SetInt(PrefKey::RoundCompCnt, 3);  // won while the backend was out of reach
        LocalStore::Save();
        LocalStore::Close();
    }
    HeadlessGame game(data.Path());
    ASSERT_NO_FATAL_FAILURE(BootAt(game, Now + TimeSpan::FromHours(5)));
    const std::string record = GroupRecord(game, GraduateMgr::GroupCategory);
    EXPECT_NE(record.find("\"RoundCompCnt\":3"), std::string::npos) << record;
}

}  // namespace
}  // namespace e2e
