/*
 * Checks how the cache counts the uses of asset bundles and when it lets them go. The fixture
 * writes small text files below a temporary StreamingAssets folder, where each subfolder serves as
 * a bundle, and adds the cache to a game object. The tests load through the cache, move time
 * forward with StepSeconds and read the counts back from GetReport.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetManager.h"
#include "engine/assets/AssetTypes.h"
#include "engine/core/GameObject.h"
#include "game/core/AssetBundleCache.h"
#include "tests/game/core/CoreServicesFixture.h"
#include "tests/testkit/TempDir.h"

using game::AssetBundleCache;

namespace {

class AssetBundleCacheTest : public CoreServicesTest {
protected:
    AssetBundleCacheTest() : assets(*app.App().AddSystem<engine::AssetManager>(app.App().MainThread(), root.Path())) {
        WriteAsset("ui_common", "ui_common.txt", "common");
        WriteAsset("ui_shop", "ui_shop.txt", "shop");
        std::filesystem::create_directories(root / "StreamingAssets" / "no_asset");
        cache = engine::GameObject::Create("AssetBundleCache")->AddComponent<AssetBundleCache>();
    }

    void WriteAsset(const std::string& bundle, const std::string& file, const std::string& text) {
        const std::filesystem::path folder = root / "StreamingAssets" / bundle;
        std::filesystem::create_directories(folder);
        std::ofstream(folder / file) << text;
    }
    // A call counts as a use of the bundle if the bundle exists, even when the asset in it does
    // not.
    std::string Text(const std::string& name) {
        auto asset = cache->LoadAsset<engine::TextAsset>(name);
        return asset ? asset->Text : "<none>";
    }

    // root stands before assets because members are initialised in this order and the asset
    // manager is given root's path.
    testkit::TempDir root;
    engine::AssetManager& assets;
    AssetBundleCache* cache = nullptr;
};

TEST_F(AssetBundleCacheTest, LoadsCountEveryUseOfABundle) {
    EXPECT_EQ(AssetBundleCache::GetInstance(), cache);
    EXPECT_EQ(AssetBundleCache::GetBundlePath("ui_common"), (root / "StreamingAssets").string() + "/ui_common");
    EXPECT_EQ(Text("ui_common"), "common");
    EXPECT_EQ(cache->LoadAsset<engine::TextAsset>("ui_common"), cache->LoadAsset<engine::TextAsset>("ui_common"));
    EXPECT_EQ(Text("no_asset"), "<none>");
    EXPECT_EQ(Text("missing"), "<none>");
    EXPECT_EQ(Text(""), "<none>");
    EXPECT_EQ(cache->GetBundle("missing"), nullptr);
    // ui_common has 3 uses: one from Text and two from the comparison. The names without a bundle
    // get no row.
    EXPECT_EQ(cache->GetReport(), "数量：2\r\nno_asset    1\r\nui_common    3\r\n")
        << "a bundle without the asset is counted all the same";
}

TEST_F(AssetBundleCacheTest, TheSweepUnloadsUnusedBundlesAfterAQuietSpell) {
    Text("ui_common");
    Text("ui_shop");
    app.StepSeconds(6.5);
    cache->Release("UI_COMMON");
    EXPECT_EQ(cache->GetReport(), "数量：2\r\nui_common    0\r\nui_shop    1\r\n") << "released by its lower-case name";

    // The release came at 6.5 s, so the sweep waits until about 11.5 s: the bundle is there at 11
    // s and gone at 12.5 s.
    app.StepSeconds(4.5);
    EXPECT_NE(cache->GetBundle("ui_common"), nullptr) << "a release delays the sweep by 5 s";
    app.StepSeconds(1.5);
    EXPECT_EQ(cache->GetBundle("ui_common"), nullptr);
    EXPECT_NE(cache->GetBundle("ui_shop"), nullptr) << "a bundle in use stays";

    cache->Release("ui_shop");
    cache->Release("ui_shop");
    // The two releases took the count from 1 to -1, and TryUnload acts at once, with no time step
    // in between.
    cache->TryUnload("ui_shop");
    EXPECT_EQ(cache->GetBundle("ui_shop"), nullptr) << "a count below zero unloads too";
}

TEST_F(AssetBundleCacheTest, UnloadAllDropsBundlesInUse) {
    auto asset = cache->LoadAsset<engine::TextAsset>("ui_common");
    auto bundle = cache->GetBundle("ui_common");
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->LoadedAssetCount(), 1);
    cache->UnloadAll();
    EXPECT_EQ(cache->GetBundle("ui_common"), nullptr);
    // The bundle handle is still held, so it can be asked after the cache has dropped it.
    EXPECT_EQ(bundle->LoadedAssetCount(), 0) << "with every asset loaded from it";
    EXPECT_EQ(cache->GetReport(), "数量：0\r\n");
}

}  // namespace
