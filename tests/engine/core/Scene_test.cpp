/*
 * Covers scene loading, the queue that brings work to the main thread, and the app's clocks.
 * Scenes are registered as builder functions that create objects, and lookups by name then show
 * which objects a load kept or removed. An immediate load takes effect within the call, while
 * asynchronous loads and posted work wait for the next step.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
    int updates = 0;
    int destroyed = 0;
    void Update() override { ++updates; }
};

TEST(SceneTest, SurvivingObjectKeepsStateAcrossTwoLoads) {
    testkit::TestApp app;
    SceneManager& scenes = app.App().Scenes();
    // Counts builder runs: Main, Game and Main again make 3.
    int built = 0;
    scenes.RegisterScene("Main", [&](Scene&) { ++built; GameObject::Create("main-thing"); });
    scenes.RegisterScene("Game", [&](Scene&) { ++built; GameObject::Create("game-thing"); });

    ASSERT_TRUE(scenes.LoadScene("Main"));
    GameObject* keeper = GameObject::Create("keeper");
    auto* counter = keeper->AddComponent<Counter>();
    GameObject::Create("child", keeper->transform());
    // Moves the object to the persistent scene, and its child goes with it.
    scenes.DontDestroyOnLoad(keeper);
    WeakRef<GameObject> mainThing(GameObject::Find("main-thing"));
    app.Step(3);

    ASSERT_TRUE(scenes.LoadScene("Game"));
    // No frame has run since the load, so the old scene's objects are gone as soon as the call
    // returns.
    EXPECT_FALSE(mainThing);
    app.Step(2);
    auto op = scenes.LoadSceneAsync("Main");
    EXPECT_FALSE(op->IsDone());
    // The old scene stays in place until the asynchronous load is carried out in the next frame.
    EXPECT_NE(GameObject::Find("game-thing"), nullptr);
    app.Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(op->Failed());
    EXPECT_EQ(GameObject::Find("game-thing"), nullptr);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Main");

    app.Step();
    EXPECT_EQ(built, 3);
    ASSERT_EQ(GameObject::Find("keeper"), keeper);
    // 3 + 2 + 1 + 1 frames. The frame that swaps the scenes still updates the survivor, and its
    // count is not reset.
    EXPECT_EQ(counter->updates, 7);
    EXPECT_NE(keeper->transform()->Find("child"), nullptr);
    EXPECT_EQ(keeper->GetScene(), scenes.PersistentScene());
}

TEST(SceneTest, AdditiveLoadBuildsIntoTheNewSceneAndUnknownNamesFail) {
    testkit::TestApp app;
    SceneManager& scenes = app.App().Scenes();
    scenes.RegisterScene("Base", [](Scene&) { GameObject::Create("base"); });
    scenes.RegisterScene("Extra", [](Scene&) { GameObject::Create("extra"); });
    scenes.LoadScene("Base");
    scenes.LoadScene("Extra", LoadSceneMode::Additive);
    EXPECT_EQ(scenes.GetActiveScene()->Name(), "Base");
    // The object belongs to the scene being built, although "Base" remains the active one.
    EXPECT_EQ(GameObject::Find("extra")->GetScene()->Name(), "Extra");
    EXPECT_TRUE(scenes.UnloadScene("Extra"));
    EXPECT_EQ(GameObject::Find("extra"), nullptr);
    EXPECT_NE(GameObject::Find("base"), nullptr);

    LogCapture log;
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    auto op = scenes.LoadSceneAsync("Nowhere");
    app.Step();
    EXPECT_TRUE(op->Failed());
    // One error from the immediate load and one from the asynchronous load.
    EXPECT_EQ(log.Count(LogLevel::Error, "Nowhere"), 2);
    EXPECT_NE(GameObject::Find("base"), nullptr) << "a failed load leaves the loaded scenes alone";
}

TEST(MainThreadQueueTest, WorkPostedFromThreadsRunsAtNextFrameStart) {
    testkit::TestApp app;
    std::vector<int> seen;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([q = app.App().MainThread(), &seen, i] {
            // The posted work touches the vector on the main thread during a step, so it needs no
            // lock. The loop index is copied into the work.
            for (int k = 0; k < 25; ++k) q->Post([&seen, i] { seen.push_back(i); });
        });
    // After the joins everything is posted, so the empty vector shows that posting alone runs
    // nothing.
    for (auto& t : threads) t.join();
    EXPECT_TRUE(seen.empty());
    app.Step();
    EXPECT_EQ(seen.size(), 100u);
}

TEST(TimeTest, FixedStepsFollowScaledTime) {
    testkit::TestApp app(0.05f);
    struct Fixed : Behaviour {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = GameObject::Create("f")->AddComponent<Fixed>();
    app.App().TimeData().fixedDeltaTime = 0.02f;
    // A frame of 0.05 s holds 2.5 fixed steps, so the remainder must carry over. Dropping it would
    // give 2 * 4 = 8 steps.
    app.Step(4);  // 0.2 s -> 10 steps
    EXPECT_EQ(f->steps, 10);
    Time::SetTimeScale(0);
    app.Step(4);
    EXPECT_EQ(f->steps, 10);
    // The unscaled clock covers all 8 frames, the scaled one the first 4.
    EXPECT_NEAR(Time::UnscaledTime(), 0.4, 1e-6);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.2, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 8);
}

}  // namespace
