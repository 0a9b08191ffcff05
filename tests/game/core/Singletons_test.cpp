/*
 * Checks the lifetimes of three kinds of singleton: a plain one, one ticked by the frame loop and
 * one living on a scene node. Small types defined here count their constructions or ticks, so a
 * remade instance can be told from a kept one. The fixture resets the singletons before and after
 * each of its tests.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/SceneSingleton.h"
#include "game/core/Singleton.h"
#include "game/core/UpdatableSingleton.h"
#include "tests/testkit/TestApp.h"

using game::ResetSingletonsForTests;

namespace {

struct Registry : game::Singleton<Registry> {
    // Static, so it survives resets and adds up over the whole run. Tests compare it with a value
    // taken beforehand, not with a fixed number.
    static inline int made = 0;
    Registry() { ++made; }
    int value = 0;
};

struct Ticker : game::UpdatableSingleton<Ticker> {
    int ticks = 0;

protected:
    void Tick() override { ++ticks; }
};

struct Keeper : game::SceneSingleton<Keeper> {};

class SingletonsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSingletonsForTests(); }
    // Runs before the app member is destroyed, so the singletons go while their application still
    // exists.
    void TearDown() override { ResetSingletonsForTests(); }
    testkit::TestApp app;
};

TEST_F(SingletonsTest, SingletonIsMadeOnceUntilResetForTests) {
    int before = Registry::made;
    Registry::GetInstance().value = 7;
    EXPECT_EQ(Registry::GetInstance().value, 7);
    EXPECT_EQ(Registry::made, before + 1);
    ResetSingletonsForTests();
    EXPECT_EQ(Registry::GetInstance().value, 0);
    EXPECT_EQ(Registry::made, before + 2);
}

TEST_F(SingletonsTest, UpdatableSingletonTicksWhileStartedAndNotPaused) {
    Ticker& t = Ticker::GetInstance();
    t.StartUpdate();
    // Starting twice must register once: with two registrations the three frames below would give
    // 4 ticks, not 2.
    t.StartUpdate();
    app.Step(3);
    EXPECT_EQ(t.ticks, 2);  // from the frame after StartUpdate
    t.Paused = true;
    app.Step(2);
    EXPECT_EQ(t.ticks, 2);
    t.StopUpdate();
    EXPECT_FALSE(t.Paused) << "StopUpdate clears the pause";
    app.Step(2);
    EXPECT_EQ(t.ticks, 2);
    t.StartUpdate();
    // The first frame after a start does not tick, so two frames add one: 2 becomes 3.
    app.Step(2);
    EXPECT_EQ(t.ticks, 3);
}

TEST_F(SingletonsTest, ResettingARegisteredSingletonDropsItFromTheDispatcher) {
    Ticker::GetInstance().StartUpdate();
    app.Step(2);
    ResetSingletonsForTests();
    app.Step(2);  // must not call the destroyed instance
    // This call makes a new Ticker. Being made does not register it; only StartUpdate does.
    EXPECT_EQ(Ticker::GetInstance().ticks, 0);
    EXPECT_FALSE(Ticker::GetInstance().IsRegistered());
}

TEST_F(SingletonsTest, SceneSingletonSurvivesSceneLoadsAndIsRemadeAfterDestroy) {
    auto& scenes = app.App().Scenes();
    scenes.RegisterScene("Next", [](engine::Scene&) {});
    // A component added by hand must not be adopted, so GetInstance below makes its own node,
    // named after the type.
    engine::GameObject::Create("stray")->AddComponent<Keeper>();  // not the instance

    Keeper* first = Keeper::GetInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->Name(), "Keeper");
    EXPECT_EQ(first->gameObject()->GetScene(), scenes.PersistentScene());
    EXPECT_EQ(Keeper::GetInstance(), first);

    scenes.LoadScene("Next");
    EXPECT_EQ(Keeper::GetInstance(), first);

    engine::Object::Destroy(first->gameObject());
    // Destruction has taken effect once a frame has passed, so the instance is asked for again
    // only after this step.
    app.Step();
    Keeper* second = Keeper::GetInstance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject()->Name(), "Keeper");
    EXPECT_EQ(Keeper::ExistingInstance(), second);
}

// Runs without the fixture, so no reset comes between the two applications and the end of the
// first one alone must clear the instance.
TEST(SceneSingletonAcrossAppsTest, ANewApplicationStartsWithoutTheInstance) {
    {
        testkit::TestApp app;
        Keeper::GetInstance();
        EXPECT_NE(Keeper::ExistingInstance(), nullptr);
    }
    testkit::TestApp app;
    // Asked before GetInstance, which would make an instance and hide a stale one.
    EXPECT_EQ(Keeper::ExistingInstance(), nullptr);
    EXPECT_NE(Keeper::GetInstance(), nullptr);
}

}  // namespace
