/*
 * Drives ParticleEmitter by hand and inside a running app. The first three tests build a bare
 * emitter, set its fields, call Play and then either step it with Simulate or read the burst at
 * once. The last one attaches the component to a GameObject, lets the app's frames advance it, and
 * follows it through hiding, showing and copying by reading what RenderSystem lists for the
 * current frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "tests/testkit/TestApp.h"

using namespace engine;

namespace {

// Plays at rest: only the test's Simulate calls move it on.
ParticleEmitter MakeEmitter() {
    ParticleEmitter emitter;
    emitter.Rate = 0;
    // Longer than the 1 s that the emission test simulates, so no particle dies there and the
    // count equals the number emitted.
    emitter.Lifetime = 10;
    return emitter;
}

TEST(ParticleEmitterTest, EmitsTheBurstThenAtTheRateUntilTheDurationOrTheCap) {
    struct Case {
        const char* what;
        int burst;
        float rate, duration;
        int cap;
        int expected;  // after 1 s in steps of 0.1 s
        bool playing;
    };
    // Expected is the burst plus the whole particles the rate has earned. Row three stops at 0.45
    // s: 10 * 0.45 = 4.5 gives 4, and 2 + 4 = 6. In row two 2.5 gives 2. A duration of 0 sets no
    // end, since those rows still play after 1 s.
    const Case cases[] = {
        {"burst and rate", 3, 10, 0, 256, 13, true},
        {"fractional rate adds up", 0, 2.5f, 0, 256, 2, true},
        {"duration ends the emission", 2, 10, 0.45f, 256, 6, false},
        {"the cap holds", 5, 100, 0, 20, 20, true},
    };
    for (const Case& c : cases) {
        ParticleEmitter emitter = MakeEmitter();
        emitter.Burst = c.burst;
        emitter.Rate = c.rate;
        emitter.Duration = c.duration;
        emitter.MaxParticles = c.cap;
        emitter.Play();
        for (int i = 0; i < 10; ++i) emitter.Simulate(0.1f);
        EXPECT_EQ(static_cast<int>(emitter.Particles().size()), c.expected) << c.what;
        EXPECT_EQ(emitter.IsPlaying(), c.playing) << c.what;
    }
}

TEST(ParticleEmitterTest, ParticlesFlyFadeAndDieAtTheEndOfTheirLife) {
    ParticleEmitter emitter = MakeEmitter();
    emitter.Burst = 1;
    emitter.Lifetime = 1;
    emitter.Speed = 2;
    emitter.Spread = 0;
    emitter.Direction = {1, 0, 0};
    emitter.Gravity = {0, -4, 0};
    emitter.StartSize = 1;
    emitter.EndSize = 0;
    emitter.StartColor = {1, 0, 0, 1};
    emitter.EndColor = {0, 0, 1, 0};
    emitter.Play();
    // Play has already emitted the burst, and stopping must not clear it.
    emitter.Stop();  // the burst only
    for (int i = 0; i < 5; ++i) emitter.Simulate(0.1f);
    ASSERT_EQ(emitter.Particles().size(), 1u);
    const Particle& p = emitter.Particles().front();
    // After 0.5 s x is 2 * 0.5 = 1 and the fall speed is 4 * 0.5 = 2. The height depends on how
    // the steps are integrated (about -0.4 to -0.6), so it only gets a loose bound.
    EXPECT_NEAR(p.Position.x, 1.0f, 1e-4f);
    EXPECT_LT(p.Position.y, -0.3f) << "gravity pulls it down";
    EXPECT_NEAR(p.Velocity.y, -2.0f, 1e-4f);
    EXPECT_NEAR(p.Size, 0.5f, 1e-4f);
    EXPECT_NEAR(p.Tint.r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.Tint.a, 0.5f, 1e-4f);
    EXPECT_TRUE(emitter.IsAlive()) << "stopped, with a live particle";

    // Brings the age to 1.1 s, past the lifetime of 1. The reference p points into the list that
    // this call empties, so it must not be read afterwards.
    emitter.Simulate(0.6f);
    EXPECT_TRUE(emitter.Particles().empty());
    EXPECT_FALSE(emitter.IsAlive());
}

TEST(ParticleEmitterTest, DirectionsStayWithinTheSpreadAndRepeatWithTheSeed) {
    for (float spread : {0.0f, 30.0f, 90.0f, 180.0f}) {
        ParticleEmitter emitter = MakeEmitter();
        emitter.Burst = 200;
        emitter.Spread = spread;
        // The length of 2 must not scale the speed: the velocities below still have length 1.
        emitter.Direction = {0, 0, 2};
        emitter.SetSeed(7);
        emitter.Play();
        float widest = 0;
        bool backwards = false;
        for (const Particle& p : emitter.Particles()) {
            ASSERT_NEAR(p.Velocity.Magnitude(), 1.0f, 1e-3f);
            // With unit speed along z, Velocity.z is the cosine of the angle to the axis. Rounding
            // can push it just past 1, where acos would give NaN, hence the clamp.
            widest = std::max(widest, std::acos(std::clamp(p.Velocity.z, -1.0f, 1.0f)) * Mathf::Rad2Deg);
            backwards = backwards || p.Velocity.z < -0.5f;
        }
        EXPECT_LE(widest, spread + 0.1f) << spread;
        EXPECT_GE(widest, spread * 0.8f) << spread << ": the spread is used";
        // Below -0.5 means more than 120 degrees off the axis, which a spread of 90 cannot reach.
        EXPECT_EQ(backwards, spread == 180.0f) << spread;

        ParticleEmitter again = MakeEmitter();
        again.Burst = 200;
        again.Spread = spread;
        again.Direction = {0, 0, 2};
        again.SetSeed(7);
        again.Play();
        EXPECT_EQ(again.Particles().back().Velocity, emitter.Particles().back().Velocity) << spread;
    }
}

TEST(ParticleEmitterTest, PlaysWhileEnabledAndIsDrawnOnlyThen) {
    testkit::TestApp app;
    GameObject* go = GameObject::Create("effect");
    auto* emitter = go->AddComponent<ParticleEmitter>();
    emitter->Rate = 60;
    app.Step(30);
    ASSERT_TRUE(emitter->IsPlaying());
    EXPECT_GT(emitter->Particles().size(), 20u) << "the frames move it on";
    FrameView frame = RenderSystem::Get()->CurrentFrame();
    ASSERT_EQ(frame.emitters.size(), 1u);
    EXPECT_EQ(frame.emitters.front(), emitter);

    go->SetActive(false);
    EXPECT_TRUE(emitter->Particles().empty()) << "hidden, it forgets its particles";
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_TRUE(RenderSystem::Get()->CurrentFrame().emitters.empty());

    // No Play call is needed here: becoming active starts the emitter again.
    go->SetActive(true);
    EXPECT_TRUE(emitter->IsPlaying()) << "shown again, it starts over";
    GameObject* copy = GameObject::Instantiate(*go);
    auto* copied = copy->GetComponent<ParticleEmitter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Rate, 60);
    EXPECT_EQ(RenderSystem::Get()->CurrentFrame().emitters.size(), 2u);
}

}  // namespace
