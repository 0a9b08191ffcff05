// Every shipped level, spawned headless from the built content, comes to rest on the board: no
// item leaves the walls and every item of the level has a template.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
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

}  // namespace
}  // namespace game
