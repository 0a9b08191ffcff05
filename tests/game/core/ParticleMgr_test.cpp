/*
 * Exercises the particle manager against three small inactive templates whose renderer orders are
 * known, so that sorting orders, pooling and instance counts can be checked exactly. The fixture
 * puts the templates into the prefab registry, and a test sets a particle root with EnterLevel
 * before it expects an effect to appear. Effects then go from Spawn or PlayAtPos through Recycle,
 * or a run-out duration, back to the pool of their name. The particle root and the sorting layer
 * lookup are static, so the fixture's destructor clears them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/EffectComponents.h"
#include "game/core/ParticleMgr.h"
#include "game/core/SortingLayerCache.h"
#include "tests/game/core/CoreServicesFixture.h"

using game::EffectRenderer;
using game::ParticleMgr;
using game::ParticleObject;
using game::PrefabName;

namespace {

constexpr PrefabName Eliminate = PrefabName::EFFECT_ENTITY_ELIMINATE;
constexpr PrefabName Lighting = PrefabName::EFFECT_LIGHTING;
constexpr PrefabName Star = PrefabName::EFFECT_STAR_ARRIVE;

class ParticleMgrTest : public CoreServicesTest {
protected:
    ParticleMgrTest() {
        game::SortingLayerCache::SetLookup([](std::string_view name) { return name == "Particle" ? 7 : -1; });
        templates = engine::GameObject::Create("templates");
        // The list covers the whole enumeration because a template is found by using the name's
        // value as an index. Names that get no AddTemplate call, such as WALL, keep an entry
        // without a template.
        Registry().AllPrefabs.resize(static_cast<std::size_t>(game::PrefabNameCount));
        AddTemplate(Eliminate, {2});
        AddTemplate(Lighting, {0, 4});
        AddTemplate(Star, {5, 1, 3});
        particles = &ParticleMgr::GetInstance();
    }
    ~ParticleMgrTest() override {
        ParticleMgr::SetParticleRoot(nullptr);
        game::SortingLayerCache::SetLookup({});
    }

    // An inactive template: a root with the emitter and one renderer per order (the last a trail).
    void AddTemplate(PrefabName name, std::vector<int> orders) {
        engine::GameObject* root = engine::GameObject::Create(game::EnumName(name), templates->transform());
        root->AddComponent<game::ParticleSystem>();
        for (std::size_t i = 0; i < orders.size(); ++i) {
            engine::GameObject* part = engine::GameObject::Create("part", root->transform());
            // With a single order the condition already holds at i = 0, so Eliminate's one
            // renderer is a trail.
            EffectRenderer* renderer = i + 1 == orders.size() ? part->AddComponent<game::TrailRenderer>()
                                                               : part->AddComponent<EffectRenderer>();
            renderer->SortingOrder = orders[i];
        }
        root->SetActive(false);
        Registry().AllPrefabs[static_cast<std::size_t>(name)] = {{game::EnumName(name)}, root};
    }
    void EnterLevel() { ParticleMgr::SetParticleRoot(engine::GameObject::Create("ParticleRoot")->transform()); }
    static std::vector<int> Orders(const ParticleObject& object) {
        std::vector<int> orders;
        for (EffectRenderer* r : object.GetRenderers()) orders.push_back(r->SortingOrder);
        return orders;
    }

    engine::GameObject* templates = nullptr;
    ParticleMgr* particles = nullptr;
};

// Each new name takes a base 20 below the previous one, here 0, -20 and -40, and each renderer
// adds its rank among the template's orders. Star's {5, 1, 3} has the ranks 2, 0, 1, which gives
// -38, -40, -39. The gaps between the template's orders are lost, as Lighting's {0, 4} becomes
// -20, -19.
TEST_F(ParticleMgrTest, EachEffectGetsConsecutiveOrdersBehindTheEffectsMadeBeforeIt) {
    EnterLevel();
    auto first = particles->Spawn(Eliminate, {0, 0}, 0, true);
    auto second = particles->Spawn(Lighting, {0, 0}, 0, true);
    auto third = particles->Spawn(Star, {0, 0}, 0, true);
    ASSERT_TRUE(first && second && third);
    EXPECT_EQ(Orders(*first), (std::vector<int>{0}));
    EXPECT_EQ(Orders(*second), (std::vector<int>{-20, -19}));
    EXPECT_EQ(Orders(*third), (std::vector<int>{-38, -40, -39}));
    for (EffectRenderer* r : third->GetRenderers()) EXPECT_EQ(r->SortingLayerId, 7);

    auto again = particles->Spawn(Star, {0, 0}, 0, true);
    EXPECT_EQ(Orders(*again), (std::vector<int>{-38, -40, -39})) << "a second instance of a name keeps its base";

    // A new base keeps the ranks, so 100 gives 102, 100, 101, while SetAllSortingOrders flattens
    // them to one value.
    third->SetSortingOrder(100);
    EXPECT_EQ(Orders(*third), (std::vector<int>{102, 100, 101}));
    third->SetAllSortingOrders(5);
    EXPECT_EQ(Orders(*third), (std::vector<int>{5, 5, 5}));
}

TEST_F(ParticleMgrTest, AnEffectWithADurationReturnsToItsPoolByItself) {
    EnterLevel();
    auto timed = particles->PlayAtPos({1, 2, 3}, Eliminate, 1.0f);
    auto kept = particles->PlayAtPos({0, 0, 0}, Lighting, 0.0f);
    ASSERT_TRUE(timed && kept);
    EXPECT_EQ(timed->GetTransform()->LocalPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(timed->GetTransform()->Parent(), ParticleMgr::GetParticleRoot());

    // The two steps end at 0.9 and 1.1 seconds, on either side of the 1.0 second duration.
    app.StepSeconds(0.9);
    EXPECT_FALSE(timed->InPool());
    app.StepSeconds(0.2);
    EXPECT_TRUE(timed->InPool());
    EXPECT_FALSE(timed->GetTransform()->gameObject()->ActiveSelf());
    // The argument true makes the search include inactive objects, and the recycled effect is
    // inactive by now.
    EXPECT_FALSE(timed->GetTransform()->GetComponentInChildren<game::ParticleSystem>(true)->IsPlaying());
    EXPECT_EQ(particles->PooledCount(Eliminate), 1);

    app.StepSeconds(5.0);
    EXPECT_FALSE(kept->InPool()) << "duration 0 stays out until recycled";
    particles->Recycle(kept);
    // A second recycle must not queue the object twice, or two later spawns would share one
    // instance.
    particles->Recycle(kept);
    EXPECT_EQ(particles->PooledCount(Lighting), 1);

    EXPECT_EQ(particles->Spawn(Eliminate, {4, 5}, 0, false), timed) << "the pooled instance is reused";
    EXPECT_EQ(timed->GetTransform()->LocalPosition(), (engine::Vector3{4, 5, 0}));
    EXPECT_EQ(particles->PooledCount(Eliminate), 0);
}

TEST_F(ParticleMgrTest, PrewarmFillsThePoolOnlyInALevelScene) {
    // Without a root each of the three instances fails and logs its own error, and none of them
    // may enter the pool.
    particles->Prewarm(Star, 3);
    EXPECT_EQ(particles->PooledCount(Star), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "ParticleObject.Init failed resName EFFECT_STAR_ARRIVE, particle_root is null"), 3);
    EXPECT_EQ(particles->PlayAtPos({0, 0, 0}, Star, 0), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "ParticleMgr.PlayAtPos, invalid resName EFFECT_STAR_ARRIVE"), 1);

    EnterLevel();
    particles->Prewarm(Star, 3);
    EXPECT_EQ(particles->PooledCount(Star), 3);
    std::vector<std::shared_ptr<ParticleObject>> out;
    for (int i = 0; i < 3; ++i) out.push_back(particles->Spawn(Star, {0, 0}, 0, true));
    EXPECT_EQ(ParticleMgr::GetParticleRoot()->ChildCount(), 3) << "no instance was made beyond the three";
}

TEST_F(ParticleMgrTest, AnInstanceDestroyedByASceneChangeIsMadeAgainWithTheStoredRanks) {
    EnterLevel();
    particles->Spawn(Eliminate, {0, 0}, 0, true);
    auto star = particles->Spawn(Star, {0, 0}, 0, true);
    EXPECT_EQ(Orders(*star), (std::vector<int>{-18, -20, -19}));
    particles->Recycle(star);
    engine::Object::DestroyImmediate(ParticleMgr::GetParticleRoot()->gameObject());
    EXPECT_EQ(star->GetTransform(), nullptr);

    // Were the ranks worked out again, the first renderer would now come first.
    engine::GameObject* starTemplate = Registry().AllPrefabs[static_cast<std::size_t>(Star)].Res.Get();
    // A new ranking of {0, 1, 3} would give -20, -19, -18 instead of the stored -18, -20, -19.
    starTemplate->GetComponentsInChildren<EffectRenderer>(true)[0]->SortingOrder = 0;
    auto again = particles->Spawn(Star, {0, 0}, 0, false);
    ASSERT_EQ(again, star);
    ASSERT_NE(star->GetTransform(), nullptr);
    EXPECT_EQ(Orders(*star), (std::vector<int>{-18, -20, -19}));
    // Lighting is the third name used, so its base of -40 shows that remaking the star took no
    // further step of 20.
    auto lighting = particles->Spawn(Lighting, {0, 0}, 0, false);
    EXPECT_EQ(Orders(*lighting), (std::vector<int>{-40, -39}));
}

TEST_F(ParticleMgrTest, ANameWithoutATemplateFailsToStart) {
    // The failed spawn gives null and leaves nothing in WALL's pool, and recycling null does not
    // change that.
    EXPECT_EQ(particles->Spawn(PrefabName::WALL, {0, 0}, 0, false), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "ParticleObject.Init failed , resName WALL"), 1);
    particles->Recycle(nullptr);
    EXPECT_EQ(particles->PooledCount(PrefabName::WALL), 0);
}

}  // namespace
