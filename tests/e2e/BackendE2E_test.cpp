// The whole game headless and its backend: from an empty data folder it starts its own backend,
// logs in by device and saves the player's record; a restart on the same folder logs in as the
// same user by its id; a level won by clicks and the player's name reach the backend. A backend
// file that was damaged or deleted, or another backend, still gets the player and their progress;
// a local store that was lost gets the progress back from the backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/backend/adapter/QuillmarkBase.h"
#include "game/boot/GameBackend.h"
#include "game/data/LocalStore.h"
#include "game/data/GameFlow.h"
#include "game/data/PlayerData.h"
#include "game/events/windows/MainRankPage.h"
#include "game/ui/UIMgr.h"
#include "game/views/home/MainWindowView.h"
#include "server/LocalServer.h"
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

namespace fs = std::filesystem;
using game::LocalStore;
using game::PrefKey;

// Values put into the closed local store of a data folder, as an earlier run left them.
void EditStore(const fs::path& dir, const std::function<void()>& edit) {
    testkit::TestApp app;
    LocalStore::Init(engine::DataFolder(dir));
    edit();
    LocalStore::Save();
    LocalStore::Close();
}

int FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(dir)) found += entry.path().filename().string().rfind(prefix, 0) == 0;
    return found;
}

// Whether a label in view on the rank tab shows the text.
bool RankTabShows(const std::string& text) {
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    engine::Component* page = main ? dynamic_cast<engine::Component*>(main->GetPage(game::MainView::RankTab)) : nullptr;
    if (!page) return false;
    for (const engine::Text* label : page->gameObject()->GetComponentsInChildren<engine::Text>()) {
        if (!label->gameObject()->ActiveInHierarchy()) continue;
        const std::string shown = label->SupportRichText()
                                      ? engine::RunsToDisplayedText(engine::ParseRichText(label->GetText(), {}))
                                      : label->GetText();
        if (shown == text) return true;
    }
    return false;
}

// As a player: from home, a tap on the rank tab; the name prompt of its first visit is closed.
// True once the tab shows the name.
bool RankTabListsPlayer(e2e::HeadlessGame& game, const std::string& name) {
    if (!game.StepUntil([&] { return game.HomeReady(); }, 10.0)) return false;
    auto* main = game::UIMgr::GetInstance().GetView<game::MainWindowView>(game::UIId::Main);
    if (!main) return false;
    game.ClickAt(main->GetTabNodeRect(game::MainView::RankTab)->ScreenCenter());
    return game.StepUntil(
        [&] {
            auto& windows = game::UIMgr::GetInstance();
            if (windows.IsUIOpen(game::UIId::ChangeName) && !windows.GetCtrl(game::UIId::ChangeName)->IsBusy) {
                if (engine::Transform* close =
                        windows.GetCtrl(game::UIId::ChangeName)->GetView()->transform()->Find("main_rect/close_btn"))
                    game.ClickAt(engine::RectTransform::Of(close)->ScreenCenter());
                return false;
            }
            return main->CurrentTab() == game::MainView::RankTab && RankTabShows(name);
        },
        10.0);
}

TEST(BackendE2ETest, ADamagedDeletedOrSwitchedBackendGetsThePlayerAndTheirProgressBack) {
    enum class Change { Damaged, Deleted, Switched, Unusable };
    struct Case {
        const char* name;
        Change change;
    };
    const Case cases[] = {{"damaged", Change::Damaged},
                          {"deleted", Change::Deleted},
                          {"switched", Change::Switched},
                          {"a folder in its place", Change::Unusable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testkit::TempDir dir;
        testkit::TempDir otherDir;
        e2e::HeadlessGame::StoreLevel(dir.Path(), 7);
        std::string oldId;
        {
            e2e::HeadlessGame game(dir.Path());
            oldId = BootAndSettle(game);
            ASSERT_EQ(oldId.size(), 32u);
        }
        // Points won offline that the backend has not confirmed yet.
        EditStore(dir.Path(), [] { LocalStore::SetInt(PrefKey::CRScore, 5); });
        const std::string name = [&] {
            std::string n;
            EditStore(dir.Path(), [&] { n = LocalStore::GetString(PrefKey::Name); });
            return n;
        }();
        ASSERT_FALSE(name.empty());

        std::unique_ptr<server::LocalServer> other;
        fs::path database = dir / "backend.db";
        std::error_code ignored;
        switch (c.change) {
            case Change::Damaged:
                fs::remove(dir / "backend.db-wal", ignored);
                fs::remove(dir / "backend.db-shm", ignored);
                std::ofstream(dir / "backend.db", std::ios::binary | std::ios::trunc) << std::string(5000, 'Z');
                break;
            case Change::Deleted:
                for (const char* file : {"backend.db", "backend.db-wal", "backend.db-shm"}) fs::remove(dir / file, ignored);
                break;
            case Change::Unusable:
                for (const char* file : {"backend.db", "backend.db-wal", "backend.db-shm"}) fs::remove(dir / file, ignored);
                fs::create_directory(dir / "backend.db");
                break;
            case Change::Switched:
                database = otherDir / "backend.db";
                other = std::make_unique<server::LocalServer>(server::LocalServer::Options{database});
                other->Start();
                break;
        }

        std::string id;
        {
            engine::LogCapture capture;
            e2e::HeadlessGame game(dir.Path());
            if (other) game.SetBackendUrl("http://127.0.0.1:" + std::to_string(other->Port()));
            id = BootAndSettle(game);
            EXPECT_EQ(id.size(), 32u);
            EXPECT_NE(id, oldId) << "an account on the backend the game now talks to";
            if (!other) EXPECT_TRUE(capture.Contains("backend: the game's own, at http://127.0.0.1:"));
            EXPECT_EQ(capture.Count(engine::LogLevel::Info, "### Req_UserUidLogin Serialize"), 1) << "one device login";
            EXPECT_EQ(LocalStore::GetInt(PrefKey::CRScore), 0) << "the offline points were confirmed";
            EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 7);
            EXPECT_TRUE(RankTabListsPlayer(game, name)) << "the rank tab lists " << name;
        }
        EXPECT_EQ(FilesStartingWith(dir.Path(), "backend.db.corrupt-"), c.change == Change::Damaged ? 1 : 0);
        if (other) other->Stop();
        if (c.change == Change::Unusable) continue;  // that run's backend lived in memory
        engine::Json saved = SavedRecord(database, id);
        EXPECT_EQ(saved["CurLevel"], 7) << "the local progress reached the backend";
        EXPECT_EQ(saved["Name"], name);
    }
}

TEST(BackendE2ETest, ALostLocalStoreGetsTheProgressBackFromTheBackendAndKeepsIt) {
    testkit::TempDir dir;
    e2e::HeadlessGame::StoreLevel(dir.Path(), 9, 4321);
    std::string id;
    {
        e2e::HeadlessGame game(dir.Path());
        id = BootAndSettle(game);
        ASSERT_EQ(id.size(), 32u);
    }
    // The local store and its copy are lost; the device's id and the backend's file are kept.
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        if (entry.path().filename().string().rfind("prefs.db", 0) == 0) fs::remove(entry.path());
    {
        e2e::HeadlessGame game(dir.Path());
        EXPECT_EQ(BootAndSettle(game), id) << "the device's account";
        EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 9);
        EXPECT_EQ(game::PlayerData::GetPropCount(game::PropType::Coin), 4321);
        EXPECT_EQ(game::GameFlow::CurrentState(), game::GameState::Main) << "home, not a new player's first level";
    }
    engine::Json saved = SavedRecord(dir / "backend.db", id);
    EXPECT_EQ(saved["CurLevel"], 9) << "a new player's record did not replace it";
    EXPECT_EQ(saved["Coin"], 4321);
    // And the restored store stays: a later start keeps the level.
    e2e::HeadlessGame game(dir.Path());
    EXPECT_EQ(BootAndSettle(game), id);
    EXPECT_EQ(LocalStore::GetInt(PrefKey::CurLevel), 9);
}

}  // namespace
