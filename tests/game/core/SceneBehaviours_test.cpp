/*
 * Steps AutoRotate and RandomSpawner through frames of 0.1 s and checks how they react to pausing,
 * hiding and disabling. Rotation is read from the transform, spawning from the spawner's own list
 * of copies. Spawner settings are made while its node is inactive, because activation already
 * spawns.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/AutoRotate.h"
#include "game/core/GameRandom.h"
#include "game/core/RandomSpawner.h"
#include "tests/testkit/TestApp.h"

namespace {

TEST(SceneBehavioursTest, AutoRotateTurnsAboutZUntilPaused) {
    testkit::TestApp app(0.1f);
    auto* rotate = engine::GameObject::Create("clock")->AddComponent<game::AutoRotate>();
    rotate->RotateSpeed = 90;
    // 90 degrees a second is 9 a frame, so five frames reach 45 and two more after the pause reach
    // 63. Time spent paused or inactive is not caught up.
    app.Step(5);
    EXPECT_NEAR(rotate->transform()->LocalEulerAngles().z, 45, 1e-3);
    rotate->Pause = true;
    app.Step(5);
    EXPECT_NEAR(rotate->transform()->LocalEulerAngles().z, 45, 1e-3);
    rotate->Pause = false;
    app.Step(2);
    EXPECT_NEAR(rotate->transform()->LocalEulerAngles().z, 63, 1e-3) << "it goes on from where it stopped";
    rotate->gameObject()->SetActive(false);
    app.Step(2);
    rotate->gameObject()->SetActive(true);
    EXPECT_NEAR(rotate->transform()->LocalEulerAngles().z, 63, 1e-3);
    rotate->Reset();
    EXPECT_EQ(rotate->transform()->LocalRotation(), engine::Quaternion::Identity());
}

TEST(SceneBehavioursTest, RandomSpawnerReusesHiddenCopiesOfTheSameTemplate) {
    game::ScopedRandomSource builtIn(nullptr);
    // A fixed seed makes the drawn positions the same on every run.
    game::GameRandom::Seed(3);
    testkit::TestApp app(0.1f);
    engine::GameObject* sparkle = engine::GameObject::Create("sparkle");
    sparkle->SetActive(false);

    engine::GameObject* field = engine::GameObject::Create("field");
    // Kept inactive until the template list is filled, since the first copy is made as soon as the
    // node is activated.
    field->SetActive(false);
    auto* spawner = field->AddComponent<game::RandomSpawner>();
    spawner->mPrefabList = {sparkle};
    field->SetActive(true);
    EXPECT_EQ(spawner->Spawned().size(), 1u) << "the first copy at once";
    // One copy falls due in each frame here, so two frames bring the count from 1 to 3. The copies
    // are active although their template is not.
    app.Step(2);
    ASSERT_EQ(spawner->Spawned().size(), 3u);
    for (const game::SpawnedItem& item : spawner->Spawned()) {
        engine::GameObject* node = item.Node.Get();
        ASSERT_TRUE(node && node->ActiveSelf());
        EXPECT_EQ(node->transform()->Parent(), field->transform());
        const engine::Vector3 p = node->transform()->LocalPosition();
        EXPECT_TRUE(p.x >= -120 && p.x <= 120 && p.y >= -120 && p.y <= 100 && p.z == 0);
    }

    // Hiding a copy is what gives it back: the next spawn shows this same node again, so the list
    // stays at 3.
    engine::GameObject* hidden = spawner->Spawned()[1].Node.Get();
    hidden->SetActive(false);
    app.Step();
    EXPECT_EQ(spawner->Spawned().size(), 3u);
    EXPECT_TRUE(hidden->ActiveSelf()) << "the hidden copy is shown again";

    field->SetActive(false);
    app.Step(3);
    EXPECT_EQ(spawner->Spawned().size(), 3u) << "disabled, it spawns nothing";
}

TEST(SceneBehavioursTest, RandomSpawnerWithoutTemplatesDoesNothing) {
    testkit::TestApp app(0.1f);
    auto* spawner = engine::GameObject::Create("field")->AddComponent<game::RandomSpawner>();
    app.Step(3);
    EXPECT_TRUE(spawner->Spawned().empty());
    // Without templates no coroutine is left running, so an empty spawner costs nothing per frame.
    EXPECT_EQ(app.App().Coroutines().Count(), 0);
}

}  // namespace
