// The authoring walks, the screenshot and the mesh bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/DataFolder.h"
#include "game/core/CommonExtensions.h"
#include "game/core/GameUtil.h"
#include "tests/testkit/TempDir.h"
#include "tests/testkit/TestApp.h"

namespace game {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) {
    // Missing parent folders are made on the way, so a test can name a deep path directly. An
    // existing file would be overwritten.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "{}";
}

class GameUtilFilesTest : public ::testing::Test {
protected:
    // The app has to come first, because the data folder below is initialized from its directory.
    testkit::TestApp app;
    engine::DataFolder data{app.DataDir()};
};

TEST_F(GameUtilFilesTest, ModulePrefabsAreFoundInSubFoldersAndAMissingTemplatesFolderIsNamed) {
    const fs::path root = app.DataDir() / "modules";
    Touch(root / "shop" / "templates" / "UI_SHOP.json");
    Touch(root / "shop" / "templates" / "cards" / "UI_CARD.json");
    Touch(root / "shop" / "templates" / "notes.txt");
    // The name would fit, but the file lies in "views". The team module has no templates folder
    // and so adds a log line and no prefab.
    Touch(root / "team" / "views" / "UI_TEAM.json");
    std::vector<std::string> found;
    engine::LogCapture log;
    GameUtil::ForEachModulePrefab(data, "modules", [&](const std::string& module, const fs::path& path) {
        found.push_back(module + ":" + fs::relative(path, root).generic_string());
    });
    // Vectors compare by position, so the visiting order is fixed too: UI_SHOP.json comes before
    // the file in the cards folder. notes.txt is passed over.
    EXPECT_EQ(found, (std::vector<std::string>{"shop:shop/templates/UI_SHOP.json", "shop:shop/templates/cards/UI_CARD.json"}));
    // The message says in Chinese that the directory does not exist, and it has to carry the full
    // path.
    EXPECT_TRUE(log.Contains("目录" + (root / "team" / "templates").string() + "不存在"));
}

TEST_F(GameUtilFilesTest, FilesMatchTheirNamePatternInTheFolderAndBelow) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    for (const Case& c : {Case{"level_12.txt", "level_??.txt", true}, Case{"level_123.txt", "level_??.txt", false},
                          Case{"a.json", "*.json", true}, Case{"a.json.bak", "*.json", false},
                          Case{"abc", "a*b*c", true}, Case{"acb", "a*b*c*", false}, Case{"", "*", true}})
        EXPECT_EQ(GameUtil::MatchesFilePattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;

    Touch(app.DataDir() / "levels" / "1.json");
    Touch(app.DataDir() / "levels" / "old" / "2.json");
    Touch(app.DataDir() / "levels" / "readme.md");
    std::vector<std::string> found;
    GameUtil::ForEachFile(data, "levels", "*.json", [&](const fs::path& path) {
        found.push_back(fs::relative(path, app.DataDir() / "levels").generic_string());
    });
    EXPECT_EQ(found, (std::vector<std::string>{"1.json", "old/2.json"}));
}

TEST_F(GameUtilFilesTest, PathsThatLeaveTheDataFolderAreRefused) {
    testkit::TempDir outside;
    Touch(outside / "templates" / "UI_OUT.json");
    // Matches the "*" pattern of the file walk, so zero calls below come from the refusal and not
    // from an empty folder.
    Touch(outside / "secret.json");
    fs::create_directory_symlink(outside.Path(), app.DataDir() / "link");
    Touch(app.DataDir() / "walk" / "inside.json");
    fs::create_directory_symlink(outside.Path(), app.DataDir() / "walk" / "out");
    // Three ways out: up through the parent, by an absolute path, and through a link that lies
    // inside the data folder. The last one can be told only by resolving the link, as its path
    // text looks harmless.
    for (const std::string& root : {std::string(".."), outside.Path().string(), std::string("link")}) {
        SCOPED_TRACE(root);
        engine::LogCapture log;
        int calls = 0;
        GameUtil::ForEachFile(data, root, "*", [&](const fs::path&) { ++calls; });
        GameUtil::ForEachModulePrefab(data, root, [&](const std::string&, const fs::path&) { ++calls; });
        EXPECT_EQ(calls, 0);
        // One refusal from each of the two walks.
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "is outside the data folder; refused"), 2);
    }
    std::vector<std::string> found;
    // Here the root itself is fine and the link lies below it. The walk carries on and leaves out
    // what is behind the link, where secret.json would have matched.
    GameUtil::ForEachFile(data, "walk", "*.json", [&](const fs::path& path) { found.push_back(path.filename().string()); });
    EXPECT_EQ(found, std::vector<std::string>{"inside.json"}) << "a link inside is not followed";
}

TEST_F(GameUtilFilesTest, HeadlessAScreenshotSaysItNeedsAWindowAndWritesNothing) {
    engine::LogCapture log;
    app.App().Coroutines().Start(nullptr, GameUtil::CaptureScreenshot(data, "shot.png"));
    app.Step(2);
    EXPECT_TRUE(log.Contains("a screenshot needs a window"));
    EXPECT_FALSE(fs::exists(app.DataDir() / "shot.png"));
    // Nothing is expected of this pair beyond running through without a window.
    GameUtil::BeginSample("LoadTemplate", "UI_SHOP");
    GameUtil::EndSample();
}

// A unit cube's mesh on `parent`'s child.
engine::GameObject* Box(engine::GameObject* parent, engine::Vector3 size) {
    engine::GameObject* go = engine::GameObject::Create("box");
    if (parent) go->transform()->SetParent(parent->transform(), false);
    auto mesh = std::make_shared<engine::Mesh>("box");
    // Two opposite corners are enough to set the mesh bounds: size 1 gives h = 0.5 and corners at
    // -0.5 and 0.5 on the three axes.
    const engine::Vector3 h = size * 0.5f;
    mesh->SetVertices({{-h.x, -h.y, -h.z}, {h.x, h.y, h.z}});
    go->AddComponent<engine::MeshFilter>(mesh);
    go->AddComponent<engine::MeshRenderer>();
    return go;
}

TEST_F(GameUtilFilesTest, MeshWorldBoundsAreTheBoundsOfTheWorldCorners) {
    float minX, maxX, minY, maxY, minZ, maxZ;
    engine::GameObject* empty = engine::GameObject::Create("empty");
    EXPECT_FALSE(CommonExtensions::GetMeshWorldBounds(empty, minX, maxX, minY, maxY, minZ, maxZ));
    // With nothing to measure the outputs stay inverted, the minimum at the largest float and the
    // maximum at its negative. They do not describe a box, so callers have to look at the return
    // value first.
    EXPECT_EQ(minX, std::numeric_limits<float>::max());
    EXPECT_EQ(maxZ, -std::numeric_limits<float>::max());

    struct Case {
        const char* name;
        engine::Vector3 parentPosition;
        float yaw;  // degrees about y
        engine::Vector3 scale;
        engine::Vector3 min, max;
    };
    // Scale 2 puts the box corners at 1 from the centre in x and z, and the 45 degree turn brings
    // them onto the axes at sqrt(2). Around centre 1 that spans about -0.414 to 2.414. The two
    // stored vertices alone would collapse to zero width on one axis, so the other corners of the
    // mesh box have to be transformed as well.
    const float d = std::sqrt(2.0f);  // a unit square's diagonal
    const Case cases[] = {
        {"moved", {5, 0, 0}, 0, {1, 1, 1}, {4.5f, -0.5f, -0.5f}, {5.5f, 0.5f, 0.5f}},
        {"scaled", {0, 2, 0}, 0, {2, 4, 1}, {-1, 0, -0.5f}, {1, 4, 0.5f}},
        {"rotated 45 and scaled", {1, 0, 1}, 45, {2, 1, 2}, {1 - d, -0.5f, 1 - d}, {1 + d, 0.5f, 1 + d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* parent = engine::GameObject::Create("parent");
        parent->transform()->SetPosition(c.parentPosition);
        // The bounds are asked of the parent, which has no mesh of its own, so the search has to
        // reach the child.
        engine::GameObject* box = Box(parent, {1, 1, 1});
        box->transform()->SetLocalRotation(engine::Quaternion::Euler(0, c.yaw, 0));
        // Scale applies about the box's own centre. In the "scaled" case the half height is 0.5 *
        // 4 = 2, which around y = 2 gives 0 to 4.
        box->transform()->SetLocalScale(c.scale);
        ASSERT_TRUE(CommonExtensions::GetMeshWorldBounds(parent, minX, maxX, minY, maxY, minZ, maxZ));
        EXPECT_NEAR(minX, c.min.x, 1e-4f);
        EXPECT_NEAR(maxX, c.max.x, 1e-4f);
        EXPECT_NEAR(minY, c.min.y, 1e-4f);
        EXPECT_NEAR(maxY, c.max.y, 1e-4f);
        EXPECT_NEAR(minZ, c.min.z, 1e-4f);
        EXPECT_NEAR(maxZ, c.max.z, 1e-4f);
    }
}

}  // namespace
}  // namespace game
