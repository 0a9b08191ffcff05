/*
 * Tests three caches that turn names into numbers: the first request for a name asks a lookup, and
 * later ones repeat the stored answer. The caches are static and outlive a single test, so the
 * tests use names of their own, and the order of calls within a test matters. Replacing a lookup
 * does not alter answers already stored.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/Layers.h"
#include "engine/render/Material.h"
#include "game/core/LayerCache.h"
#include "game/core/ShaderPropertyCache.h"
#include "game/core/SortingLayerCache.h"

using game::LayerCache;
using game::ShaderPropertyCache;
using game::SortingLayerCache;

namespace {

TEST(LayerCacheTest, NamesAreAskedOnceAndAnUnknownNameStaysUnknown) {
    EXPECT_EQ(LayerCache::GetUILayer(), engine::Layers::UI);
    EXPECT_EQ(LayerCache::GetLayer("Default"), 0);
    // Asked before the layer exists, so -1 is the answer that gets stored.
    EXPECT_EQ(LayerCache::GetLayer("CacheTestLayer"), -1);
    ASSERT_TRUE(engine::Layers::SetLayerName(20, "CacheTestLayer"));
    EXPECT_EQ(LayerCache::GetLayer("CacheTestLayer"), -1);  // the first answer is kept
    ASSERT_TRUE(engine::Layers::SetLayerName(21, "CacheTestLayer2"));
    EXPECT_EQ(LayerCache::GetLayer("CacheTestLayer2"), 21);
    ASSERT_TRUE(engine::Layers::SetLayerName(21, "Renamed"));
    EXPECT_EQ(LayerCache::GetLayer("CacheTestLayer2"), 21);
}

TEST(SortingLayerCacheTest, UILayersAreBuiltOnceFromTheInstalledLookup) {
    EXPECT_EQ(SortingLayerCache::GetSortingLayer("UI1"), -1);  // no lookup yet: nothing is kept
    std::map<std::string, int> asked;
    // The lookup captures the local map by reference, so it has to be removed before the test
    // ends.
    SortingLayerCache::SetLookup([&](std::string_view name) {
        ++asked[std::string(name)];
        if (name == "Overlay") return 40;
        if (name.starts_with("UI")) return std::stoi(std::string(name.substr(2)));
        return 99;
    });
    const auto& layers = SortingLayerCache::GetUILayers();
    // Entries 0 to 9 hold UI1 to UI10, and entry 10 holds Overlay.
    EXPECT_EQ(layers[0], 1);
    EXPECT_EQ(layers[9], 10);
    EXPECT_EQ(layers[10], 40);
    EXPECT_EQ(&SortingLayerCache::GetUILayers(), &layers);
    EXPECT_EQ(SortingLayerCache::GetSortingLayer("UI3"), 3);
    EXPECT_EQ(SortingLayerCache::GetParticleLayer(), 99);
    EXPECT_EQ(SortingLayerCache::GetParticleLayer(), 99);
    // UI1 was requested before the lookup existed, but that -1 was not stored, so building the
    // list asked for it once. UI3 was asked for at that time too, and the later request for it
    // came from the store.
    EXPECT_EQ(asked["UI1"], 1);
    EXPECT_EQ(asked["UI3"], 1);
    EXPECT_EQ(asked["Overlay"], 1);
    EXPECT_EQ(asked["Particle"], 1);
    SortingLayerCache::SetLookup({});
}

TEST(ShaderPropertyCacheTest, TheEnginesIdsNameTheSamePropertiesOfAMaterial) {
    // No lookup is installed here, so the ids come from the engine and work on its materials.
    const int width = ShaderPropertyCache::GetPropertyId("_OutlineWidth");
    const int cutoff = ShaderPropertyCache::GetPropertyId("_Cutoff");
    EXPECT_GT(width, 0);
    EXPECT_GT(cutoff, 0);
    EXPECT_NE(width, cutoff);
    EXPECT_EQ(ShaderPropertyCache::GetPropertyId("_OutlineWidth"), width);
    engine::Material material;
    material.SetFloat(width, 0.05f);
    EXPECT_FLOAT_EQ(material.GetFloat("_OutlineWidth"), 0.05f);
    EXPECT_FALSE(material.HasProperty("_Cutoff"));
    material.SetFloat(-1, 2.0f);  // the id of no name sets nothing
    EXPECT_FLOAT_EQ(material.GetFloat(-1), 0.0f);
}

TEST(ShaderPropertyCacheTest, IdsAreAskedOncePerName) {
    int asks = 0;
    ShaderPropertyCache::SetLookup([&](std::string_view name) {
        ++asks;
        // Ten times the length of the name: _Color has 6 characters and gives 60, _MainTex has 8
        // and gives 80.
        return static_cast<int>(name.size()) * 10;
    });
    // Neither name occurs in the test above; one used there would already have its engine id
    // stored and would not reach this lookup.
    EXPECT_EQ(ShaderPropertyCache::GetPropertyId("_Color"), 60);
    EXPECT_EQ(ShaderPropertyCache::GetPropertyId("_Color"), 60);
    EXPECT_EQ(ShaderPropertyCache::GetPropertyId("_MainTex"), 80);
    EXPECT_EQ(asks, 2);
    ShaderPropertyCache::SetLookup({});
    EXPECT_EQ(ShaderPropertyCache::GetPropertyId("_Color"), 60);  // kept answers stay
    // An empty lookup does not bring the engine's ids back: a name not stored yet now gives -1.
    EXPECT_EQ(ShaderPropertyCache::GetPropertyId("_Other"), -1);
}

}  // namespace
