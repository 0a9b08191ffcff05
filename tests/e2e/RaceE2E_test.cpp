// The group races at the level end, in the whole game headless with its own backend: on a
// Thursday the home tab starts the race day of racing, the player is in a running space mission
// as well, joins both groups, wins a level (racing reaches its target, the mission's count rises,
// the backend holds both counts with their UTC times) and then loses one (both counts start over
// at 0, also at the backend).
#include <gtest/gtest.h>

#include <algorithm>

#include <string>

#include "engine/json/Json.h"
#include "game/backend/adapter/QuillmarkHelper.h"
#include "game/backend/sdk/config/QuillmarkSdk.h"
#include "game/backend/sdk/response/GroupResponses.h"
#include "game/boot/GameBackend.h"
#include "game/core/CoroutineRunner.h"
#include "game/core/TypeObjectPool.h"
#include "game/data/LocalStore.h"
#include "game/match/MatchMgr.h"
#include "game/meta/RacingMgr.h"
#include "game/meta/SpaceMissionMgr.h"
#include "game/services/QuillmarkData.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainHomeRectViewRefs.h"
#include "game/views/home/MainWindowView.h"
#include "server/LocalServer.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/e2e/LevelSolver.h"
#include "tests/e2e/SdkAwait.h"
#include "tests/testkit/TempDir.h"

namespace e2e {
namespace {

using game::LocalStore;
using game::MatchState;
using game::PrefKey;

// The player's record in the group of the category, as the backend holds it.
engine::Json RecordAtBackend(HeadlessGame& game, int category) {
    game::QuillmarkBase* adapter = game::GameBackendAdapter();
    auto reply = Await(game, Quillmark::QuillmarkSdk::GroupQuery(adapter->GroupId(category), category));
    if (!reply || !reply->memberInfoDict) return {};
    for (const auto& [id, text] : *reply->memberInfoDict)
        if (id == adapter->UserIdMD5()) return engine::JsonParse(text).Value;
    return {};
}

// Runs a frame task of the game until it and the backend's answers have ended.
bool RunTask(HeadlessGame& game, engine::Coroutine task) {
    auto runner = game::Pool<game::CoroutineRunner>::Get();
    runner->Run(std::move(task), false);
    return game.StepUntil(
        [&] { return !runner->IsRunning() && game::GameBackendAdapter()->RunningTaskCount() == 0; }, 10.0);
}

// Lets the level's time run out, then gives up on the revive offer.
void LoseOnTime(HeadlessGame& game) {
    game::MatchMgr& match = game.Match();
    game.App().StepLongFrames(match.GetLevelData()->Duration + 2.0);
    ASSERT_TRUE(game.StepUntil([&] { return match.State() != MatchState::Play; }, 5.0));
    ASSERT_EQ(match.State(), MatchState::Lose);
    for (int i = 0; i < 5 && match.State() == MatchState::Lose; ++i) {
        game.StepUntil([] { return false; }, 1.0, 0);  // past the window's and the panel's animations
        game.TapWindowNode(game::UIId::TimeUp, "main_rect/close_btn");
    }
    ASSERT_TRUE(game.StepUntil([&] { return match.State() == MatchState::End; }, 3.0));
    ASSERT_FALSE(match.IsWin());
}

TEST(RaceE2ETest, AWonLevelRaisesTheJoinedRacesAtTheBackendAndALostOneStartsRacingAndTheMissionOver) {
    testkit::TempDir data;
    HeadlessGame::StoreLevel(data.Path(), 56, 500);  // past the shipped unlock levels of both
    HeadlessGame game(data.Path());
    const engine::DateTime thursday(2024, 1, 4, 9, 0, 0, engine::DateTimeKind::Utc);
    game.App().Clock().SetUtcOffset(engine::TimeSpan::FromHours(5));  // the device's own day is not UTC's
    game.App().Clock().SetUtcNow(thursday);
    ASSERT_TRUE(game.Boot());
    server::LocalServer* backend = game::GameOwnBackend();
    ASSERT_NE(backend, nullptr);
    backend->Backend().SetNow(thursday.ToUnixMilliseconds());
    ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));

    game::RacingMgr& racing = game::RacingMgr::GetInstance();
    game::SpaceMissionMgr& space = game::SpaceMissionMgr::GetInstance();
    ASSERT_TRUE(racing.IsActive()) << "the home tab started Thursday's race day";
    EXPECT_EQ(racing.GetStartTime(), engine::DateTime(2024, 1, 4, 8, 0, 0, engine::DateTimeKind::Utc));
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    ASSERT_NE(main, nullptr);
    auto* home = dynamic_cast<game::MainHomeRectViewRefs*>(main->GetPage(game::MainView::HomeTab));
    ASSERT_NE(home, nullptr);
    game.App().StepSeconds(1.1);
    EXPECT_TRUE(home->GetRacingRect()->gameObject()->ActiveInHierarchy()) << "the home tab shows racing's entry";
    EXPECT_EQ(home->GetRacingTmpu()->GetText().substr(0, 4), "22:5") << "with the day's time left (23 h from 09:00)";
    // A space mission the player was already in before this session (one runs from Friday 08:00).
    LocalStore::SetInt(PrefKey::SpaceMissionActivityState, 1);
    LocalStore::SetDateTime(PrefKey::SpaceMissionActivityStartTime, thursday.AddHours(-1));
    LocalStore::SetDateTime(PrefKey::SpaceMissionActivityEndTime, thursday.AddDays(3));
    backend->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    ASSERT_TRUE(RunTask(game, racing.JoinRace(false)));
    ASSERT_TRUE(RunTask(game, space.JoinMission(false)));
    ASSERT_TRUE(racing.HasJoinedGroup());
    ASSERT_TRUE(space.HasJoinedGroup());
    LocalStore::SetInt(PrefKey::RacingCnt, 4);  // one win to go

    // A won level: racing reaches its target, the mission's count rises, both times are UTC now.
    ASSERT_TRUE(game.StartStoredLevel());
    WinAndGoHome(game);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::RacingCnt), 5);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SpaceMissionCnt), 1);
    const engine::DateTime racingTime = LocalStore::GetDateTime(PrefKey::RacingTime);
    EXPECT_LE(engine::DateTime::UtcNow() - racingTime, engine::TimeSpan::FromMinutes(5)) << "stored as UTC";
    EXPECT_GE(engine::DateTime::UtcNow() - racingTime, engine::TimeSpan::Zero());
    const engine::Json racingRecord = RecordAtBackend(game, 6);
    ASSERT_TRUE(racingRecord.is_object());
    EXPECT_EQ(racingRecord.value("RacingCnt", -1), 5);
    EXPECT_EQ(racingRecord.value("RacingTime", std::string()), game::QuillmarkData::Dt2Str(racingTime));
    const engine::Json spaceRecord = RecordAtBackend(game, 3);
    EXPECT_EQ(spaceRecord.value("SpaceMissionCnt", -1), 1);
    EXPECT_EQ(spaceRecord.value("SpaceMissionTime", std::string()),
              game::QuillmarkData::Dt2Str(LocalStore::GetDateTime(PrefKey::SpaceMissionTime)));
    EXPECT_EQ(racing.GetMyRank(), 1) << "the rows were queried after the win";
    bool isMe = false;
    EXPECT_TRUE(racing.HasWinner(isMe));
    EXPECT_TRUE(isMe);
    EXPECT_EQ(home->GetRacingRankTmpu()->GetText(), "1") << "the entry shows the player's place";
    EXPECT_TRUE(home->GetRacingHintGo()->ActiveInHierarchy()) << "and that a result waits";
    EXPECT_TRUE(home->GetRacingEntryClaimGo()->ActiveInHierarchy()) << "with an award to claim";

    // A lost level: both counts start over, at the backend too.
    backend->Backend().SetNow(engine::DateTime::UtcNow().ToUnixMilliseconds());
    ASSERT_TRUE(game.StartStoredLevel());
    ASSERT_TRUE(game.WaitForPlay());
    LoseOnTime(game);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::RacingCnt), 0);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::SpaceMissionCnt), 0);
    ASSERT_TRUE(game.StepUntil([&] { return game::GameBackendAdapter()->RunningTaskCount() == 0; }, 5.0));
    EXPECT_EQ(RecordAtBackend(game, 6).value("RacingCnt", -1), 0);
    EXPECT_EQ(RecordAtBackend(game, 3).value("SpaceMissionCnt", -1), 0);
    const auto own = std::find_if(racing.GetRows().begin(), racing.GetRows().end(),
                                  [](const game::RaceRow& row) { return row.Member.IsMe; });
    ASSERT_NE(own, racing.GetRows().end());
    EXPECT_EQ(own->Member.Data.RacingCnt, 0) << "the forced query brought the rows back with the player at 0";
    EXPECT_FALSE(racing.IsDecided());
}

// Counts that a level end could not save (the player was offline) reach the race groups at the
// next start: the boot saves every running race the player joined.
TEST(RaceE2ETest, RaceCountsLeftUnsavedReachTheirGroupsAtTheNextStart) {
    testkit::TempDir data;
    testkit::TempDir backendDir;
    HeadlessGame::StoreLevel(data.Path(), 56, 500);
    const engine::DateTime thursday(2024, 1, 4, 9, 0, 0, engine::DateTimeKind::Utc);
    // One backend for both runs, on the game's clock from its start.
    server::LocalServer backend(server::LocalServer::Options{backendDir / "backend.db"});
    backend.Start();
    backend.Backend().SetNow(thursday.ToUnixMilliseconds());
    const std::string url = "http://127.0.0.1:" + std::to_string(backend.Port());
    auto start = [&](HeadlessGame& game) {
        game.SetBackendUrl(url);
        game.App().Clock().SetUtcNow(thursday);
        ASSERT_TRUE(game.Boot());
        ASSERT_TRUE(game.StepUntil([&] { return game.HomeReady(); }, 20.0));
        ASSERT_TRUE(game.StepUntil(
            [] { return game::GameBackendAdapter() && game::GameBackendAdapter()->RunningTaskCount() == 0; }, 10.0));
    };
    {
        HeadlessGame game(data.Path());
        ASSERT_NO_FATAL_FAILURE(start(game));
        game::RacingMgr& racing = game::RacingMgr::GetInstance();
        game::SpaceMissionMgr& space = game::SpaceMissionMgr::GetInstance();
        ASSERT_TRUE(racing.IsActive());
        LocalStore::SetInt(PrefKey::SpaceMissionActivityState, 1);
        LocalStore::SetDateTime(PrefKey::SpaceMissionActivityStartTime, thursday.AddHours(-1));
        LocalStore::SetDateTime(PrefKey::SpaceMissionActivityEndTime, thursday.AddDays(3));
        ASSERT_TRUE(RunTask(game, racing.JoinRace(false)));
        ASSERT_TRUE(RunTask(game, space.JoinMission(false)));
        ASSERT_TRUE(racing.HasJoinedGroup());
        ASSERT_TRUE(space.HasJoinedGroup());
        EXPECT_EQ(RecordAtBackend(game, 6).value("RacingCnt", -1), 0);
        // What two wins' level ends counted while their group saves did not get through.
        LocalStore::SetInt(PrefKey::RacingCnt, 2);
        LocalStore::SetDateTime(PrefKey::RacingTime, thursday);
        LocalStore::SetInt(PrefKey::SpaceMissionCnt, 2);
        LocalStore::SetDateTime(PrefKey::SpaceMissionTime, thursday);
        LocalStore::Save();
    }
    HeadlessGame game(data.Path());
    ASSERT_NO_FATAL_FAILURE(start(game));
    ASSERT_TRUE(game::RacingMgr::GetInstance().IsActive() && game::RacingMgr::GetInstance().HasJoinedGroup());
    EXPECT_EQ(RecordAtBackend(game, 6).value("RacingCnt", -1), 2);
    EXPECT_EQ(RecordAtBackend(game, 6).value("RacingTime", std::string()), game::QuillmarkData::Dt2Str(thursday));
    EXPECT_EQ(RecordAtBackend(game, 3).value("SpaceMissionCnt", -1), 2);
}

}  // namespace
}  // namespace e2e
