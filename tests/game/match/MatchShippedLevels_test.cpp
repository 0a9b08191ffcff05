// Every shipped level, spawned headless from the built content, comes to rest on the board: no
// item leaves the walls and every item of the level has a template. The first sixty levels are
// shaken three times each and keep every item on the board, so each stays winnable.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameLog.h"
#include "game/core/GameRandom.h"
#include "game/core/Singleton.h"
#include "game/data/RemoteConfigMgr.h"
#include "game/level/LevelConfigMgr.h"
#include "game/match/MatchEntity.h"
#include "game/match/MatchMgr.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

std::filesystem::path BuiltAssets() {
    const char* assets = std::getenv("TRAYFALL_ASSETS_DIR");
    return assets && *assets ? std::filesystem::path(assets) : std::filesystem::path(TRAYFALL_BUILT_ASSETS_DIR);
}

// Both drop placements: the stacked layers (the shipped setting) over every level file, and the
// cloud that the drop A/B flag selects over every eighth one, which is enough to meet each size of
// heap and keeps the heavily overlapping cloud affordable.
class ShippedLevels : public ::testing::TestWithParam<bool> {};

TEST_P(ShippedLevels, EveryLevelSettlesInsideTheWalls) {
    ResetSingletonsForTests();
    LevelConfigMgr::ClearCache();
    testkit::TestApp app(0.02f);  // one physics step per frame
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), BuiltAssets());
    GameRandom::Seed(7);
    engine::LogCapture log;

    RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::misc_config,
                                              GetParam() ? R"({"drop_ab_test_rate":100})" : "{}", true);
    MatchMgr& mgr = MatchMgr::GetInstance();
    mgr.EnterGameScene(true);  // the editor's entry: the board without a level
    ASSERT_EQ(mgr.DropCloud(), GetParam());
    const engine::Vector3 centre = mgr.Board().GetBoardOffset();
    const float halfWidth = MatchBoard::BoardSize.x / 2;
    const float halfDepth = MatchBoard::BoardSize.y / 2;

    int levels = 0;
    int visited = 0;
    LevelConfigMgr::ForEachLevel([&](int id, int variant, const LevelData& level) {
        SCOPED_TRACE("level " + LevelConfigMgr::GetLevelFileName(id, variant, false));
        if (GetParam() && visited++ % 8 != 0) return;
        ++levels;
        std::vector<LevelEntityInfo> goals;
        mgr.CreateLevelEntities(&level, 0, 0, goals);
        int expected = 0;
        for (const auto* rows : {&level.Targets, &level.Items})
            for (const LevelEntityInfo& row : *rows) expected += row.Num;
        const std::vector<MatchEntity*> items = mgr.BoardEntities();
        EXPECT_EQ(static_cast<int>(items.size()), expected) << "every item has a template";

        bool settled = false;
        for (int frame = 0; frame < 1500 && !settled; ++frame) {
            app.Step();
            settled = mgr.IsBoardSettled();
        }
        EXPECT_TRUE(settled) << "still moving after 30 s";
        for (MatchEntity* item : items) {
            const engine::Vector3 p = item->transform()->LocalPosition() + centre;
            const bool inside = std::fabs(p.x - centre.x) < halfWidth && std::fabs(p.z - centre.z) < halfDepth &&
                                p.y > -0.05f && p.y < 10.0f;
            EXPECT_TRUE(inside) << item->EntityName << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
        }
    });
    mgr.ClearBoard();
    app.Step();
    EXPECT_GE(levels, GetParam() ? 25 : 200) << "the built content holds the shipped levels";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ResetSingletonsForTests();
    LevelConfigMgr::ClearCache();
}

INSTANTIATE_TEST_SUITE_P(Placements, ShippedLevels, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Cloud" : "Layers"; });

// A shake on a resting heap, three times with the prop's cool-down between, played by the frames
// the level would run (the manager's frame keeps the items on the board): afterwards every item
// is still a board item, lies within the walls and rests there, and each goal's kind still has
// all its items on the board. Ten levels a case keeps each case within a few minutes.
class ShakenLevels : public ::testing::TestWithParam<int> {};

TEST_P(ShakenLevels, ThreeShakesKeepEveryItemOnTheBoard) {
    ResetSingletonsForTests();
    LevelConfigMgr::ClearCache();
    testkit::TestApp app(0.02f);
    app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), BuiltAssets());
    GameRandom::Seed(11 + GetParam());
    engine::LogCapture log;
    RemoteConfigMgr::GetInstance().SetSection(RemoteConfigKey::misc_config, "{}", true);
    MatchMgr& mgr = MatchMgr::GetInstance();
    mgr.EnterGameScene(true);
    const engine::Vector3 centre = mgr.Board().GetBoardOffset();
    const float halfWidth = MatchBoard::BoardSize.x / 2;
    const float halfDepth = MatchBoard::BoardSize.y / 2;
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            app.Step();
            mgr.OnFrame();
        }
    };

    int highest = 0;
    int broughtBack = 0;
    for (int id = GetParam(); id < GetParam() + 10; ++id) {
        SCOPED_TRACE("level " + std::to_string(id));
        LevelPtr level = LevelConfigMgr::LoadLevel(id, 0);
        ASSERT_TRUE(level) << "no level file";
        std::vector<LevelEntityInfo> goals;
        mgr.CreateLevelEntities(level.get(), 0, 0, goals);
        const std::size_t count = mgr.BoardEntities().size();
        for (int frame = 0; frame < 1500 && !mgr.IsBoardSettled(); ++frame) frames(1);
        for (int shake = 0; shake < 3; ++shake) {
            mgr.ShakeBoard();
            frames(static_cast<int>(MatchMgr::ShakeCoolDown / 0.02f) + 1);
        }
        for (int frame = 0; frame < 1500 && !mgr.IsBoardSettled(); ++frame) frames(1);
        EXPECT_TRUE(mgr.IsBoardSettled()) << "still moving 30 s after the shakes";

        const std::vector<MatchEntity*> items = mgr.BoardEntities();
        EXPECT_EQ(items.size(), count) << "an item left the board's items";
        std::map<std::string, int> onBoard;
        for (MatchEntity* item : items) {
            const engine::Vector3 p = item->transform()->LocalPosition() + centre;
            highest = std::max(highest, static_cast<int>(p.y));
            const bool inside = std::fabs(p.x - centre.x) < halfWidth && std::fabs(p.z - centre.z) < halfDepth &&
                                p.y > -0.05f && p.y < MatchBoard::WallHeight;
            EXPECT_TRUE(inside) << item->EntityName << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
            if (inside) ++onBoard[item->EntityName];
        }
        for (const LevelEntityInfo& goal : goals)
            EXPECT_GE(onBoard[goal.Name], goal.Num) << "goal " << goal.Name << " cannot be met";
        broughtBack += mgr.KeepItemsOnBoard();
        mgr.ClearBoard();
        app.Step();
    }
    EXPECT_EQ(broughtBack, 0) << "nothing is left off the board once the frames have run";
    EXPECT_LT(highest, 10) << "the heaps came back to rest";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    ResetSingletonsForTests();
    LevelConfigMgr::ClearCache();
}

INSTANTIATE_TEST_SUITE_P(FirstSixty, ShakenLevels, ::testing::Values(1, 11, 21, 31, 41, 51),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Levels" + std::to_string(info.param) + "To" + std::to_string(info.param + 9);
                         });

}  // namespace
}  // namespace game
