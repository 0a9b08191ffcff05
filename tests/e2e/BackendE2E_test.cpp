// The whole game headless and its backend: from an empty data folder it starts its own backend,
// logs in by device and saves the player's record; a restart on the same folder logs in as the
// same user by its id; a level won by clicks and the player's name reach the backend.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/boot/GameBackend.h"
#include "game/data/LocalStore.h"
#include "tests/e2e/HeadlessGame.h"
#include "tests/e2e/LevelScenarios.h"
#include "tests/server/ServerTestKit.h"
#include "tests/testkit/TempDir.h"

namespace {

// Boots the game and steps until its backend work of the boot has ended; the stored user id.
std::string BootAndSettle(e2e::HeadlessGame& game) {
    EXPECT_TRUE(game.Boot());
    bool settled = game.StepUntil(
        [] {
            game::QuillmarkBase* adapter = game::GameBackendAdapter();
            return adapter && adapter->HasLogin() && adapter->RunningTaskCount() == 0;
        },
        5.0);
    EXPECT_TRUE(settled) << "the boot's login and save did not end";
    return game::LocalStore::GetRawString("Quillmark_UserId");
}

// The saved members of the user's record in the backend's database.
engine::Json SavedRecord(const std::filesystem::path& database, const std::string& id) {
    servertest::Harness backend(database);
    servertest::Reply login = backend.Post("v2/userLogin", {servertest::S(id), servertest::S("1.0"), servertest::I(2)});
    EXPECT_EQ(login.Code, 200);
    if (login.Code != 200) return {};
    servertest::Values values(login);
    values.Array();
    EXPECT_EQ(values.Str(), id);
    return values.Json()["userData"];
}

TEST(BackendE2ETest, TheGamePlaysAgainstItsOwnBackendAndARestartKeepsTheUser) {
    testkit::TempDir dir;
    std::string id;
    {
        engine::LogCapture capture;
        e2e::HeadlessGame game(dir.Path());
        id = BootAndSettle(game);
        ASSERT_EQ(id.size(), 32u);
        EXPECT_TRUE(capture.Contains("backend: the game's own, at http://127.0.0.1:"));
        EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Req_UserUidLogin Serialize"), 1);
        EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Res_UserSaveData Deserialize"), 1);
    }
    ASSERT_TRUE(std::filesystem::exists(dir / "backend.db"));
    {
        // The record the boot saved is the server's: level and coins of a new player.
        engine::Json saved = SavedRecord(dir / "backend.db", id);
        EXPECT_EQ(saved["CurLevel"], 1);
        EXPECT_EQ(saved["Coin"], 1000);
    }
    {
        engine::LogCapture capture;
        e2e::HeadlessGame game(dir.Path());
        EXPECT_EQ(BootAndSettle(game), id);
        EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Req_UserUidLogin Serialize"), 0);
        EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Req_UserLogin Serialize"), 1);
        EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Res_UserSaveData Deserialize"), 1);
    }
}

TEST(BackendE2ETest, ALevelWonByClicksAndThePlayersNameReachTheBackend) {
    testkit::TempDir dir;
    std::string id;
    std::string name;
    {
        e2e::HeadlessGame game(dir.Path());
        ASSERT_NO_FATAL_FAILURE(e2e::WinLevelOneByClicks(game));
        EXPECT_TRUE(game.StepUntil(
            [] {
                game::QuillmarkBase* adapter = game::GameBackendAdapter();
                return adapter && adapter->HasLogin() && adapter->RunningTaskCount() == 0;
            },
            5.0));
        id = game::LocalStore::GetRawString("Quillmark_UserId");
        name = game::LocalStore::GetString(game::PrefKey::Name);
        ASSERT_EQ(id.size(), 32u);
        ASSERT_EQ(name.rfind("Player_", 0), 0u) << "a new player's generated name";
    }
    {
        // The level end's save, before any restart could send the level again.
        engine::Json saved = SavedRecord(dir / "backend.db", id);
        EXPECT_EQ(saved["CurLevel"], 2);
        EXPECT_EQ(saved["Name"], name);
    }
    e2e::HeadlessGame game(dir.Path());
    EXPECT_EQ(BootAndSettle(game), id) << "the restart is the same user";
}

}  // namespace
